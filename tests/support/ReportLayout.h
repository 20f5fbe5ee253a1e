#pragma once
// A report's pages as the painter draws them, read back through a recording device:
// every text run with the box it takes, in design pixels from the page's corner, and
// the faults a printed page must not have (texts over each other, texts off the band,
// a text that does not stand whole on its page).

#include "reports/MetafilePage.h"
#include "reports/ReportPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <QStringList>

namespace testing {

struct PlacedText {
    QString text;
    QRectF box;
    double pixelSize = 0;
};

// A page as drawn: what the painter recorded, and the factor that takes its positions
// back to design pixels.
struct PaintedPage {
    QList<reports::MetafileOp> ops;
    double scale = 1;
};

// The page at 96 per inch, so that device pixels are design pixels. A paper whose
// width is no whole number of design pixels is painted a little larger or smaller; its
// positions are taken back to design pixels.
inline PaintedPage paintedPage(const reports::ReportPainter& painter, int page)
{
    reports::MetafilePage device(painter.pageSize().toSize(), int(reports::DESIGN_DPI));
    {
        QPainter p(&device);
        painter.paintPage(p, page);
    }
    return {device.ops(), device.size().width() / painter.pageSize().width()};
}

// Where the footer's line begins, in design pixels from the page's top.
inline double footerTop(const reports::ReportPainter& painter, const reports::ReportDocument& doc)
{
    return painter.pageSize().height() - doc.options.marginPixels - reports::LINE_HEIGHT(doc.footer.style);
}

inline QList<PlacedText> placedTexts(const reports::ReportPainter& painter, int page)
{
    const auto [ops, scale] = paintedPage(painter, page);
    QList<PlacedText> texts;
    for (const reports::MetafileOp& op : ops) {
        if (op.kind != reports::MetafileOp::Kind::Text || op.text.trimmed().isEmpty())
            continue;
        // Across: the advance, as the layout measures a text; up and down: the ink, as
        // the font's own ascent and descent may reach into the lines next to it.
        const QFontMetricsF metrics(op.font);
        const QRectF ink = metrics.tightBoundingRect(op.text);
        const QPointF from = op.from / scale;
        const QRectF box(from.x(), from.y() + ink.top(), metrics.horizontalAdvance(op.text), ink.height());
        texts.append({op.text, box, op.pixelSize / scale});
    }
    return texts;
}

// The texts of a page in the order they are drawn, one blank between them: a cell
// wrapped over several lines reads as its whole text.
inline QString pageWords(const QList<PlacedText>& texts)
{
    QStringList words;
    for (const PlacedText& t : texts)
        words << t.text;
    return words.join(u' ').simplified();
}

// The texts of every page above its footer, in the order they are drawn, one blank
// between them: a text wrapped over several lines, or over several pages, reads whole.
inline QString reportWords(const reports::ReportPainter& painter, const reports::ReportDocument& doc)
{
    const double footer = footerTop(painter, doc);
    QStringList words;
    for (int page = 0; page < painter.pageCount(); ++page)
        for (const PlacedText& t : placedTexts(painter, page))
            if (!doc.footer.shown || t.box.top() < footer)
                words << t.text;
    return words.join(u' ').simplified();
}

// Empty when no text runs over another or off the band between the margins; else what
// is wrong.
inline QString overprinted(const QList<PlacedText>& texts, const reports::ReportDocument& doc)
{
    constexpr double kSlack = 0.01;
    const double left = doc.options.marginPixels;
    const QRectF band(left, left, doc.bandWidth(), doc.pageSize().height() - 2 * left);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QRectF& a = texts[i].box;
        if (a.left() < band.left() - kSlack || a.right() > band.right() + kSlack || a.top() < band.top() - kSlack ||
            a.bottom() > band.bottom() + kSlack)
            return QStringLiteral("off the band: \"%1\"").arg(texts[i].text);
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            const QRectF both = a.intersected(texts[j].box);
            if (both.width() > kSlack && both.height() > kSlack)
                return QStringLiteral("\"%1\" runs over \"%2\"").arg(texts[i].text, texts[j].text);
        }
    }
    return {};
}

}  // namespace testing
