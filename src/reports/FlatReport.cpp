/*
 * Turns a ReportDocument into one list of FlatLines in reading order: the title band, the column
 * header, the captions, an optional rule, the detail rows and then the footer. flattenBlocks
 * reduces each block kind to text lines and drops pictures. WELL_FORMED_TEXT and MARKUP_SAFE_TEXT
 * clean strings before a writer stores them. TEXT_COLUMN_STARTS measures the flattened rows and
 * captions to place fixed-pitch columns.
 */
#include "reports/FlatReport.h"

#include <algorithm>

namespace reports {
namespace {

void flattenBlocks(const QList<Block>& blocks, QList<FlatLine>& out)
{
    for (const Block& b : blocks) {
        switch (b.kind) {
        case Block::Kind::Line: {
            FlatLine line;
            for (const TextSpan& s : b.spans)
                line.cells << s.text;
            // A line takes the style of its first span only, and the styles of later spans are
            // lost. A line with no spans keeps the default TextStyle and has no cells.
            if (!b.spans.isEmpty())
                line.style = b.spans.first().style;
            out << line;
            break;
        }
        case Block::Kind::Rule:
            out << FlatLine{FlatLine::Kind::Rule, {}, {}};
            break;
        case Block::Kind::Memo:
            for (const QString& text : b.lines)
                out << FlatLine{FlatLine::Kind::Text, {text}, b.style};
            break;
        case Block::Kind::Boxes:
            // Each box becomes a bold title line, followed by Row lines that read the box's
            // columns side by side.
            for (const Box& box : b.boxes) {
                TextStyle title = b.style;
                title.bold = true;
                out << FlatLine{FlatLine::Kind::Text, {box.title}, title};
                qsizetype lines = 0;
                for (const QStringList& column : box.columns)
                    lines = std::max(lines, column.size());
                for (qsizetype i = 0; i < lines; ++i) {
                    FlatLine row{FlatLine::Kind::Row, {}, b.style};
                    for (const QStringList& column : box.columns)
                        row.cells << column.value(i);
                    out << row;
                }
            }
            break;
        case Block::Kind::Image:
            break;  // a picture has no text to write
        }
    }
}

}  // namespace

QList<FlatLine> FLATTEN_REPORT(const ReportDocument& doc)
{
    QList<FlatLine> out;
    flattenBlocks(doc.titleBand, out);
    flattenBlocks(doc.columnHeader, out);
    if (doc.hasCaptions()) {
        FlatLine captions{FlatLine::Kind::Captions, {}, doc.captionStyle};
        for (const Column& c : doc.columns)
            captions.cells << c.caption;
        out << captions;
    }
    if (doc.ruleUnderCaptions)
        out << FlatLine{FlatLine::Kind::Rule, {}, {}};
    // The reserve covers the detail rows plus a possible footer line.
    out.reserve(out.size() + doc.rows.size() + 1);
    for (const QStringList& row : doc.rows)
        out << FlatLine{FlatLine::Kind::Row, row, doc.detailStyle};
    if (doc.footer.shown)
        out << FlatLine{FlatLine::Kind::Footer,
                        {QStringLiteral("Date: ") + doc.footer.date,
                         QStringLiteral("Time: ") + doc.footer.time, doc.footer.title},
                        doc.footer.style};
    return out;
}

QString WELL_FORMED_TEXT(const QString& text)
{
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        // A valid high-low pair is skipped as a whole. Any other surrogate is replaced: a low half
        // on its own, a high half at the end, or a high half before a non-low character. For
        // example, a high half followed by 'a' becomes U+FFFD, 'a'.
        if (out[i].isHighSurrogate() && i + 1 < out.size() && out[i + 1].isLowSurrogate())
            ++i;
        else if (out[i].isSurrogate())
            out[i] = QChar::ReplacementCharacter;
    }
    return out;
}

QString MARKUP_SAFE_TEXT(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : WELL_FORMED_TEXT(text)) {
        const char16_t u = c.unicode();
        // These characters are dropped rather than replaced, so the result can be shorter than the
        // input.
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF)
            continue;
        out += c;
    }
    return out;
}

QList<int> TEXT_COLUMN_STARTS(const QList<FlatLine>& lines)
{
    QList<int> widths;
    for (const FlatLine& l : lines) {
        // Only Row and Captions lines set the widths, and box rows count because they are Row
        // lines. Text, rule and footer lines never widen a column, even when they are longer.
        if (l.kind != FlatLine::Kind::Row && l.kind != FlatLine::Kind::Captions)
            continue;
        for (int c = 0; c < l.cells.size(); ++c) {
            if (widths.size() <= c)
                widths.append(0);
            // The width is the QString size in UTF-16 units, so a surrogate pair counts as two.
            widths[c] = std::max(widths[c], int(l.cells.at(c).size()));
        }
    }
    QList<int> starts;
    int at = 0;
    for (int w : widths) {
        starts << at;
        // Each start is the previous start plus the widest cell plus two blanks. Widths 5, 3 and 4
        // give starts 0, 7 and 12. The last column's width adds nothing.
        at += w + 2;
    }
    return starts;
}

}  // namespace reports
