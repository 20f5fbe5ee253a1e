#include "reports/ReportPainter.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace reports {
namespace {

constexpr double kRuleHeight = 8;
constexpr double kBoxPadding = 6;

double pixelSize(const TextStyle& style)
{
    return std::round(style.pointSize * DESIGN_DPI / 72.0);
}

QFont fontOf(const TextStyle& style)
{
    QFont font(style.family);
    font.setPixelSize(int(pixelSize(style)));
    font.setBold(style.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// No tab and no control character: the text is shown as it stands, not as a copy.
bool showsAsItStands(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c != u'\t' && c.category() != QChar::Other_Control; });
}

// A label shows no tab; its caption is laid out as if the tab were blanks. A line
// break inside a text shows as a blank, and so does any other control character that
// spaces text (form feed, next line); the others print nothing and are left out. The
// font has no glyph for a control character, and which fallback font then lends one
// depends on the fonts loaded before: once a symbol font served any text, it answers
// for control characters too, so the same text measured and wrapped differently from
// one painting to the next.
QString shownText(const QString& text)
{
    if (showsAsItStands(text))
        return text;
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\t')
            shown += QStringLiteral("    ");
        else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            continue;  // CR LF is one break
        else if (c.category() != QChar::Other_Control)
            shown += c;
        else if (c.isSpace())
            shown += u' ';
    }
    return shown;
}

void drawSpan(QPainter& painter, const TextSpan& span, double left, double width, double top)
{
    const QFont font = fontOf(span.style);
    const QFontMetricsF metrics(font);
    const QString text = shownText(span.text);
    double x = left + span.x;
    if (span.align != Align::Left) {
        const double advance = metrics.horizontalAdvance(text);
        x = span.align == Align::Centre ? left + (width - advance) / 2 : left + width - advance;
    }
    painter.setFont(font);
    painter.drawText(QPointF(x, top + metrics.ascent()), text);
}

// The entries of a box's longest column: the others are padded to as many.
int boxEntries(const Box& box)
{
    qsizetype entries = 0;
    for (const QStringList& column : box.columns)
        entries = std::max(entries, column.size());
    return int(entries);
}

// How many texts a box wraps: each entry of each column.
int boxTextCount(const Box& box)
{
    return boxEntries(box) * int(box.columns.size());
}

// A one-line label no wider than `width`: where it would run past its room it is cut
// short with an ellipsis (nothing where not even that fits). A label that fits stays as
// it is.
QString oneLine(const QString& text, const TextStyle& style, double width)
{
    const QFontMetricsF metrics(fontOf(style));
    const QString shown = shownText(text);
    if (metrics.horizontalAdvance(shown) <= width)
        return text;
    return metrics.elidedText(shown, Qt::ElideRight, std::max(0.0, width));
}

// The detail columns where they stand on a band `width` wide. A band narrower than a
// Letter page's that leaves the last column holding text no room for its caption or its
// longest word closes the columns up in proportion to it; elsewhere each column stands
// where the report puts it.
QList<Column> columnsOnBand(const ReportDocument& doc, double width)
{
    const double letterWidth = QPageSize(QPageSize::Letter).size(QPageSize::Inch).width() * DESIGN_DPI -
                               2 * doc.options.marginPixels;
    QList<Column> columns = doc.columns;
    if (width >= letterWidth)
        return columns;
    int last = int(columns.size()) - 1;
    const auto inUse = [&doc](int c) {
        return !doc.columns.at(c).caption.isEmpty() ||
               std::any_of(doc.rows.begin(), doc.rows.end(),
                           [c](const QStringList& cells) { return !cells.value(c).isEmpty(); });
    };
    while (last > 0 && !inUse(last))
        --last;
    if (last <= 0)
        return columns;
    double needed = TEXT_WIDTH(columns.at(last).caption, doc.captionStyle);
    const QFontMetricsF metrics(fontOf(doc.detailStyle));
    for (const QStringList& cells : doc.rows)
        for (const QString& word : shownText(cells.value(last)).split(u' ', Qt::SkipEmptyParts))
            needed = std::max(needed, metrics.horizontalAdvance(word));
    if (columns.at(last).x + needed <= width)
        return columns;
    for (Column& c : columns)
        c.x = int(std::round(c.x * width / letterWidth));
    return columns;
}

}  // namespace

QList<FooterPart> FOOTER_PARTS(const PageFooter& footer, double width, int index)
{
    constexpr double kGap = 16;
    TextStyle bold = footer.style;
    bold.bold = true;
    QList<FooterPart> parts;
    // Returns where the value ends.
    const auto labelled = [&](const QString& label, const QString& value, double x) {
        parts.append({label, x, TEXT_WIDTH(label, bold), true});
        const double valueX = x + TEXT_WIDTH(label + ' ', bold);
        parts.append({value, valueX, TEXT_WIDTH(value, footer.style), false});
        return valueX + parts.last().width;
    };
    const double dateEnd = labelled(QStringLiteral("Date:"), footer.date, 0);
    const double leftEnd = labelled(QStringLiteral("Time:"), footer.time, dateEnd + kGap);
    double rightStart = width;
    if (footer.pageNumbers) {
        const QString number = QString::number(index + 1);
        rightStart = width - TEXT_WIDTH(number, footer.style) - TEXT_WIDTH(QStringLiteral("Page: "), bold);
        labelled(QStringLiteral("Page:"), number, rightStart);
    }
    QString title = footer.title;
    double titleWidth = TEXT_WIDTH(title, footer.style);
    double left = (width - titleWidth) / 2;
    if (left < leftEnd + kGap || left + titleWidth > rightStart - kGap) {
        // Where it would run into the page number or past the band, it is cut short to the
        // room between, a gap from each side.
        if (leftEnd + kGap + titleWidth > rightStart) {
            title = oneLine(title, footer.style, rightStart - kGap - (leftEnd + kGap));
            titleWidth = TEXT_WIDTH(title, footer.style);
        }
        left = std::max(leftEnd + kGap, (leftEnd + rightStart - titleWidth) / 2);
    }
    parts.append({title, left, titleWidth, false});
    return parts;
}

double LINE_HEIGHT(const TextStyle& style)
{
    return std::ceil(pixelSize(style) * 1.25);
}

double TEXT_WIDTH(const QString& text, const TextStyle& style)
{
    return QFontMetricsF(fontOf(style)).horizontalAdvance(shownText(text));
}

ReportPainter::ReportPainter(const ReportDocument& document) : m_doc(document)
{
    m_doc.columns = columnsOnBand(document, document.bandWidth());
    m_pageSize = document.pageSize();
    const double margin = document.options.marginPixels;
    m_left = margin;
    m_top = margin;
    m_width = document.bandWidth();
    m_bottom = m_pageSize.height() - margin;
    wrapTexts();

    if (document.rows.isEmpty() && !document.options.printIfEmpty)
        return;
    const int titleItems = int(document.titleBand.size());
    const int items = itemCount();
    const double header = columnHeaderHeight();
    const double room = m_bottom - footerHeight();
    Spot at;
    double y = m_top;
    do {
        const double headerHere = !m_pages.isEmpty() || document.options.pageHeaderOnFirstPage ? header : 0.0;
        Page page{at, at};
        y = m_top;
        bool empty = true;
        bool rows = false;
        while (at.item < items) {
            const bool row = at.item >= titleItems;
            // The column header stands above the first row of the page.
            const double above = row && !rows ? headerHere : 0.0;
            const double lineHeight = itemLineHeight(at.item);
            const double frame = partFrame(at.item);
            const int lines = itemLines(at.item) - at.line;
            if (y + above + frame + lines * lineHeight <= room) {
                y += above + frame + lines * lineHeight;
                at = Spot{at.item + 1, 0};
                empty = false;
                rows = rows || row;
                continue;
            }
            if (!empty && frame + lines * lineHeight <= room - m_top - (row ? header : 0.0))
                break;
            // Taller than a page: as many lines as fit here, and at least one on a page of
            // its own, so that nothing stalls.
            int fit = 0;
            while (fit + 1 < lines && y + above + frame + (fit + 1) * lineHeight <= room)
                ++fit;
            if (fit > 0 || empty) {
                at.line += std::max(1, fit);
                if (at.line >= itemLines(at.item))
                    at = Spot{at.item + 1, 0};
            }
            break;
        }
        page.to = at;
        m_pages.append(page);
    } while (at.item < items);
    // A report without rows shows its column header under the title band, or on a page
    // of its own where the last page has no room left for it.
    const bool headerShown = m_pages.size() > 1 || document.options.pageHeaderOnFirstPage;
    if (document.rows.isEmpty() && headerShown && y + header > room)
        m_pages.append(Page{at, at});
}

void ReportPainter::wrapTexts()
{
    // Read through a const view: the painter's copy of the document shares its lists with
    // the caller's, and walking them as changeable would copy them (the rows of a 16 MB log).
    const ReportDocument& doc = m_doc;
    m_texts.reserve(doc.rows.size());
    m_itemTexts.reserve(itemCount() + 1);
    for (const Block& block : doc.titleBand) {
        m_itemTexts << m_texts.count();
        wrapTexts(block);
    }
    const QFontMetricsF detail(fontOf(doc.detailStyle));
    for (const QStringList& cells : doc.rows) {
        m_itemTexts << m_texts.count();
        for (int c = 0; c < cells.size() && c < doc.columns.size(); ++c)
            if (!cells.at(c).isEmpty())
                wrap(cells.at(c), detail, cellWidth(cells, c));
    }
    m_itemTexts << m_texts.count();
    for (const Block& block : doc.columnHeader) {
        m_headerTexts << m_texts.count();
        wrapTexts(block);
    }
}

void ReportPainter::wrapTexts(const Block& block)
{
    const QFontMetricsF metrics(fontOf(block.style));
    if (block.kind == Block::Kind::Memo) {
        for (const QString& line : block.lines)
            wrap(line, metrics, m_width);
    } else if (block.kind == Block::Kind::Boxes) {
        for (const Box& box : block.boxes) {
            const double width = boxColumnWidth(box, block);
            for (int i = 0; i < boxEntries(box); ++i)
                for (const QStringList& column : box.columns)
                    wrap(column.value(i), metrics, width);
        }
    }
}

void ReportPainter::wrap(const QString& text, const QFontMetricsF& metrics, double width)
{
    if (showsAsItStands(text)) {
        m_texts.add(text, metrics, width);
        return;
    }
    const QString shown = shownText(text);
    m_shownTexts.insert(m_texts.add(shown, metrics, width), shown);
}

QString ReportPainter::wrappedLine(int text, int line, const QString& source) const
{
    return m_texts.line(text, line, m_shownTexts.value(text, source));
}

int ReportPainter::firstRow(int index) const
{
    return std::max(0, m_pages.at(index).from.item - int(m_doc.titleBand.size()));
}

int ReportPainter::rowCount(int index) const
{
    const Page& page = m_pages.at(index);
    const int titleItems = int(m_doc.titleBand.size());
    const int end = page.to.item + (page.to.line > 0 ? 1 : 0);
    return std::max(0, end - std::max(page.from.item, titleItems));
}

int ReportPainter::itemCount() const
{
    return int(m_doc.titleBand.size() + m_doc.rows.size());
}

int ReportPainter::itemLines(int item) const
{
    const int titleItems = int(m_doc.titleBand.size());
    if (item >= titleItems)
        return rowLines(item);
    const Block& block = m_doc.titleBand.at(item);
    if (block.kind == Block::Kind::Boxes)
        return 1 + boxRowLines(block, m_itemTexts.at(item));  // the titles' line, then the boxes' contents
    return block.kind == Block::Kind::Memo ? memoLines(block, m_itemTexts.at(item)) : 1;
}

double ReportPainter::itemLineHeight(int item) const
{
    const int titleItems = int(m_doc.titleBand.size());
    if (item >= titleItems)
        return LINE_HEIGHT(m_doc.detailStyle);
    const Block& block = m_doc.titleBand.at(item);
    // A box's title is in bold of its contents' size, so it takes a line of their height.
    return block.kind == Block::Kind::Memo || block.kind == Block::Kind::Boxes
               ? LINE_HEIGHT(block.style)
               : blockHeight(block, m_itemTexts.at(item));
}

double ReportPainter::partFrame(int item) const
{
    const int titleItems = int(m_doc.titleBand.size());
    if (item >= titleItems || m_doc.titleBand.at(item).kind != Block::Kind::Boxes)
        return 0;
    return 2 * kBoxPadding + kRuleHeight;
}

double ReportPainter::cellWidth(const QStringList& cells, int c) const
{
    const int x = m_doc.columns.at(c).x;
    // An empty neighbour leaves its room to this cell: a long option text of a
    // single-setting overview stays whole.
    int next = c + 1;
    while (next < cells.size() && cells.at(next).isEmpty())
        ++next;
    const bool toEdge = next >= cells.size() || next >= m_doc.columns.size();
    return (toEdge ? m_width : columnRight(next - 1)) - x;
}

int ReportPainter::rowLines(int item) const
{
    int lines = 1;
    for (int text = m_itemTexts.at(item); text < m_itemTexts.at(item + 1); ++text)
        lines = std::max(lines, m_texts.lineCount(text));
    return lines;
}

int ReportPainter::memoLines(const Block& block, int firstText) const
{
    return std::max(1, m_texts.lineCount(firstText, int(block.lines.size())));
}

double ReportPainter::blockHeight(const Block& block, int firstText) const
{
    switch (block.kind) {
    case Block::Kind::Line: {
        double h = 0;
        for (const TextSpan& s : block.spans)
            h = std::max(h, LINE_HEIGHT(s.style));
        return h;
    }
    case Block::Kind::Rule:
        return kRuleHeight;
    case Block::Kind::Memo:
        return LINE_HEIGHT(block.style) * memoLines(block, firstText);
    case Block::Kind::Boxes: {
        TextStyle titleStyle = block.style;
        titleStyle.bold = true;
        return 2 * kBoxPadding + LINE_HEIGHT(titleStyle) +
               LINE_HEIGHT(block.style) * double(boxRowLines(block, firstText)) + kRuleHeight;
    }
    case Block::Kind::Image:
        return imageSize(block).height();
    }
    return 0;
}

QSizeF ReportPainter::imageSize(const Block& block) const
{
    if (block.image.isNull())
        return {};
    double width = block.imageSize.width() > 0 ? std::min(block.imageSize.width(), m_width) : m_width;
    double height = block.imageSize.height() > 0 ? block.imageSize.height()
                                                 : width * block.image.height() / block.image.width();
    // A picture never runs past the page: one taller than the room between the margins
    // and the footer is made smaller, keeping its proportions.
    const double room = m_bottom - m_top - footerHeight();
    if (height > room && room > 0) {
        width *= room / height;
        height = room;
    }
    return {width, height};
}

double ReportPainter::boxWidth(const Box& box, const Block& block) const
{
    return box.width > 0 ? box.width : m_width / std::max<qsizetype>(1, block.boxes.size());
}

double ReportPainter::boxColumnWidth(const Box& box, const Block& block) const
{
    return (boxWidth(box, block) - 3 * kBoxPadding) / std::max<qsizetype>(1, box.columns.size());
}

int ReportPainter::boxRowLines(const Block& block, int firstText) const
{
    qsizetype lines = 0;
    for (const Box& box : block.boxes) {
        for (const QStringList& column : boxColumns(box, firstText))
            lines = std::max(lines, column.size());
        firstText += boxTextCount(box);
    }
    return int(lines);
}

QList<QStringList> ReportPainter::boxColumns(const Box& box, int firstText) const
{
    const int count = int(box.columns.size());
    QList<QStringList> columns(count);
    for (int i = 0; i < boxEntries(box); ++i) {
        const int entry = firstText + i * count;
        int height = 1;
        for (int c = 0; c < count; ++c)
            height = std::max(height, m_texts.lineCount(entry + c));
        for (int c = 0; c < count; ++c)
            for (int l = 0; l < height; ++l)
                columns[c] << (l < m_texts.lineCount(entry + c)
                                   ? wrappedLine(entry + c, l, box.columns.at(c).value(i))
                                   : QString());
    }
    return columns;
}

double ReportPainter::columnHeaderHeight() const
{
    double h = 0;
    for (int b = 0; b < m_doc.columnHeader.size(); ++b)
        h += blockHeight(m_doc.columnHeader.at(b), m_headerTexts.at(b));
    if (m_doc.hasCaptions())
        h += LINE_HEIGHT(m_doc.captionStyle);
    if (m_doc.ruleUnderCaptions)
        h += kRuleHeight;
    return h;
}

double ReportPainter::footerHeight() const
{
    return m_doc.footer.shown ? LINE_HEIGHT(m_doc.footer.style) + kRuleHeight : 0.0;
}

double ReportPainter::columnRight(int column) const
{
    return column + 1 < m_doc.columns.size() ? m_doc.columns.at(column + 1).x - 4 : m_width;
}

double ReportPainter::paintBlock(QPainter& painter, const Block& block, int firstText, double y) const
{
    const double height = blockHeight(block, firstText);
    switch (block.kind) {
    case Block::Kind::Line:
        for (TextSpan span : block.spans) {
            span.text = oneLine(span.text, span.style, span.align == Align::Left ? m_width - span.x : m_width);
            drawSpan(painter, span, m_left, m_width, y);
        }
        break;
    case Block::Kind::Rule:
        painter.drawLine(QPointF(m_left, y + kRuleHeight / 2), QPointF(m_left + m_width, y + kRuleHeight / 2));
        break;
    case Block::Kind::Memo:
        paintMemoLines(painter, block, firstText, 0, -1, y);
        break;
    case Block::Kind::Boxes:
        paintBoxes(painter, block, firstText, 0, -1, y);
        break;
    case Block::Kind::Image: {
        const QSizeF size = imageSize(block);
        if (size.isEmpty())
            break;
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF(m_left + (m_width - size.width()) / 2, y), size), block.image);
        painter.restore();
        break;
    }
    }
    return y + height;
}

double ReportPainter::paintBoxes(QPainter& painter, const Block& block, int firstText, int first, int end,
                                 double y) const
{
    const int lines = 1 + boxRowLines(block, firstText);
    end = end < 0 ? lines : std::min(end, lines);
    const double lh = LINE_HEIGHT(block.style);
    const double height = 2 * kBoxPadding + (end - first) * lh;
    double x = m_left;
    TextStyle titleStyle = block.style;
    titleStyle.bold = true;
    for (const Box& box : block.boxes) {
        const double w = boxWidth(box, block);
        painter.drawRect(QRectF(x, y, w - kBoxPadding, height));
        const double inner = x + kBoxPadding;
        double top = y + kBoxPadding;
        if (first == 0) {
            drawSpan(painter, TextSpan{oneLine(box.title, titleStyle, w - 3 * kBoxPadding), 0, titleStyle}, inner, w,
                     top);
            top += LINE_HEIGHT(titleStyle);
        }
        // Lines of the contents, which follow the titles' line.
        const int from = std::max(0, first - 1);
        const int to = end - 1;
        const double columnWidth = boxColumnWidth(box, block);
        const QList<QStringList> columns = boxColumns(box, firstText);
        firstText += boxTextCount(box);
        double left = 0;
        for (int c = 0; c < columns.size(); ++c) {
            if (c > 0) {
                // A column stands at a whole pixel, unless a text of the one before it
                // reaches past that: then where its room begins.
                const double previous = left;
                left = int(c * columnWidth);
                for (const QString& line : columns.at(c - 1))
                    if (previous + TEXT_WIDTH(line, block.style) > left)
                        left = c * columnWidth;
            }
            for (int i = from; i < to && i < columns.at(c).size(); ++i)
                drawSpan(painter, TextSpan{columns.at(c).at(i), 0, block.style}, inner + left, columnWidth,
                         top + (i - from) * lh);
        }
        x += w;
    }
    return y + height + kRuleHeight;
}

void ReportPainter::paintColumnHeader(QPainter& painter, double& y) const
{
    for (int b = 0; b < m_doc.columnHeader.size(); ++b)
        y = paintBlock(painter, m_doc.columnHeader.at(b), m_headerTexts.at(b), y);
    if (m_doc.hasCaptions()) {
        // A caption reaches to the next one, or to the band's edge.
        for (int c = 0; c < m_doc.columns.size(); ++c) {
            int next = c + 1;
            while (next < m_doc.columns.size() && m_doc.columns.at(next).caption.isEmpty())
                ++next;
            const Column& column = m_doc.columns.at(c);
            const double right = next < m_doc.columns.size() ? m_doc.columns.at(next).x - 4 : m_width;
            drawSpan(painter, TextSpan{oneLine(column.caption, m_doc.captionStyle, right - column.x), column.x,
                                       m_doc.captionStyle},
                     m_left, m_width, y);
        }
        y += LINE_HEIGHT(m_doc.captionStyle);
    }
    if (m_doc.ruleUnderCaptions)
        y = paintBlock(painter, Block::rule(), -1, y);
}

void ReportPainter::paintFooter(QPainter& painter, int index) const
{
    const PageFooter& f = m_doc.footer;
    const double y = m_bottom - LINE_HEIGHT(f.style);
    TextStyle bold = f.style;
    bold.bold = true;
    for (const FooterPart& part : FOOTER_PARTS(f, m_width, index)) {
        const QFont font = fontOf(part.bold ? bold : f.style);
        painter.setFont(font);
        painter.drawText(QPointF(m_left + part.left, y + QFontMetricsF(font).ascent()), shownText(part.text));
    }
}

double ReportPainter::paintLines(QPainter& painter, int item, int first, int end, double y) const
{
    const int titleItems = int(m_doc.titleBand.size());
    if (item < titleItems) {
        const Block& block = m_doc.titleBand.at(item);
        if (block.kind == Block::Kind::Boxes)
            return paintBoxes(painter, block, m_itemTexts.at(item), first, end, y);
        if (block.kind != Block::Kind::Memo)
            return paintBlock(painter, block, m_itemTexts.at(item), y);
        return paintMemoLines(painter, block, m_itemTexts.at(item), first, end, y);
    }
    const QStringList& cells = m_doc.rows.at(item - titleItems);
    const double lineHeight = LINE_HEIGHT(m_doc.detailStyle);
    int text = m_itemTexts.at(item);
    for (int c = 0; c < cells.size() && c < m_doc.columns.size(); ++c) {
        if (cells.at(c).isEmpty())
            continue;
        for (int i = first; (end < 0 || i < end) && i < m_texts.lineCount(text); ++i)
            drawSpan(painter, TextSpan{wrappedLine(text, i, cells.at(c)), m_doc.columns.at(c).x, m_doc.detailStyle},
                     m_left, m_width, y + (i - first) * lineHeight);
        ++text;
    }
    return y + double((end < 0 ? rowLines(item) : end) - first) * lineHeight;
}

double ReportPainter::paintMemoLines(QPainter& painter, const Block& block, int firstText, int first, int end,
                                     double y) const
{
    const double lineHeight = LINE_HEIGHT(block.style);
    const int texts = int(block.lines.size());
    // A page of a long memo starts at its own first line, not at the memo's.
    int at = 0;  // the memo's line
    const int start = first < m_texts.lineCount(firstText, texts) ? m_texts.textAtLine(firstText, texts, first, at)
                                                                    : firstText + texts;
    for (int text = start; text < firstText + texts && (end < 0 || at < end); ++text) {
        const QString& source = block.lines.at(text - firstText);
        for (int i = 0; i < m_texts.lineCount(text) && (end < 0 || at < end); ++i, ++at)
            if (at >= first)
                drawSpan(painter, TextSpan{wrappedLine(text, i, source), 0, block.style}, m_left, m_width,
                         y + (at - first) * lineHeight);
    }
    return y + double((end < 0 ? memoLines(block, firstText) : end) - first) * lineHeight;
}

void ReportPainter::paintPage(QPainter& painter, int index) const
{
    const Page& page = m_pages.at(index);
    painter.save();
    const double scale = painter.device()->width() / m_pageSize.width();
    painter.scale(scale, scale);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);

    const int titleItems = int(m_doc.titleBand.size());
    const bool header = index > 0 || m_doc.options.pageHeaderOnFirstPage;
    bool rows = false;
    double y = m_top;
    for (int item = page.from.item; item <= page.to.item && item < itemCount(); ++item) {
        const int first = item == page.from.item ? page.from.line : 0;
        const int end = item == page.to.item ? page.to.line : -1;
        if (end >= 0 && first >= end)
            continue;
        if (item >= titleItems && !rows) {
            rows = true;
            if (header)
                paintColumnHeader(painter, y);
        }
        y = paintLines(painter, item, first, end, y);
    }
    if (m_doc.rows.isEmpty() && header && index + 1 == pageCount())
        paintColumnHeader(painter, y);

    const bool last = index + 1 == pageCount();
    if (m_doc.footer.shown && (!last || m_doc.options.pageFooterOnLastPage))
        paintFooter(painter, index);
    painter.restore();
}

bool ReportPainter::paintAll(QPagedPaintDevice& device, int first, int last, int copies) const
{
    last = last < 0 ? pageCount() - 1 : std::min(last, pageCount() - 1);
    first = std::max(0, first);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int copy = 0; copy < copies; ++copy)
        for (int i = first; i <= last; ++i) {
            if ((copy > 0 || i > first) && !device.newPage())
                return false;
            paintPage(painter, i);
        }
    return painter.end();
}

}  // namespace reports
