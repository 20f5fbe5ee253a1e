/*
 * Builds blocks and cells, and derives a document's page size and band width from its paper,
 * orientation and margins. It also formats the footer's date and time, and wraps plain lines into
 * a one-column document.
 */
#include "reports/ReportDocument.h"

#include <QLocale>

#include <algorithm>

namespace reports {

SheetCell SheetCell::of(const QString& text)
{
    SheetCell c;
    // Empty text becomes an Empty cell rather than a Text cell.
    c.kind = text.isEmpty() ? Kind::Empty : Kind::Text;
    c.text = text;
    return c;
}

SheetCell SheetCell::of(double number, int decimals)
{
    SheetCell c;
    c.kind = Kind::Number;
    c.number = number;
    c.decimals = decimals;
    return c;
}

Block Block::line(const QString& text, const TextStyle& style, int x, Align align)
{
    Block b;
    b.kind = Kind::Line;
    b.spans = {TextSpan{text, x, style, align}};
    return b;
}

Block Block::rule()
{
    Block b;
    b.kind = Kind::Rule;
    return b;
}

Block Block::memo(const QStringList& lines, const TextStyle& style)
{
    Block b;
    b.kind = Kind::Memo;
    b.lines = lines;
    b.style = style;
    return b;
}

Block Block::boxRow(const QList<Box>& boxes, const TextStyle& style)
{
    Block b;
    b.kind = Kind::Boxes;
    b.boxes = boxes;
    b.style = style;
    return b;
}

Block Block::picture(const QImage& image, const QSizeF& size)
{
    Block b;
    b.kind = Kind::Image;
    b.image = image;
    b.imageSize = size;
    return b;
}

bool ReportDocument::hasCaptions() const
{
    return std::any_of(columns.begin(), columns.end(),
                       [](const Column& c) { return !c.caption.isEmpty(); });
}

QSizeF ReportDocument::pageSize() const
{
    // Example: Letter is 8.5 x 11 inches, so 816 x 1056 design pixels in portrait, and 1056 x 816
    // once transposed for landscape.
    const QSizeF inches = QPageSize(options.paper).size(QPageSize::Inch);
    const QSizeF pixels(inches.width() * DESIGN_DPI, inches.height() * DESIGN_DPI);
    return options.orientation == QPageLayout::Portrait ? pixels : pixels.transposed();
}

double ReportDocument::bandWidth() const
{
    // With the default 48-pixel margins, Letter portrait leaves 816 - 96 = 720 pixels.
    return pageSize().width() - 2 * options.marginPixels;
}

QString REPORT_DATE(const QDateTime& when)
{
    // The C locale keeps month-first numeric order whatever the system's locale is.
    return QLocale::c().toString(when.date(), QStringLiteral("MM/dd/yyyy"));
}

QString REPORT_TIME(const QDateTime& when)
{
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));  // the zone name is no part of a Windows time
    // Trimming drops the blank left where the zone field was removed.
    return QLocale::system().toString(when.time(), format.trimmed());
}

ReportDocument PLAIN_TEXT_DOCUMENT(const QString& title, const QStringList& lines,
                                   const QString& family, int pointSize)
{
    ReportDocument doc;
    doc.title = title;
    // A single caption-less column at x 0: hasCaptions is false and no rule is drawn, so each line
    // becomes one row.
    doc.columns = {Column{0, {}}};
    doc.ruleUnderCaptions = false;
    doc.detailStyle = TextStyle{family, pointSize, false};
    doc.rows.reserve(lines.size());
    for (const QString& line : lines)
        doc.rows.append(QStringList{line});
    return doc;
}

}  // namespace reports
