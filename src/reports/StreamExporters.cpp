// The text-like exports: text, HTML, XHTML and RTF, each written as one stream.

#include "reports/FlatReport.h"
#include "reports/Exporters.h"

namespace reports {
namespace {

// Each cell starts at its column's start, unless an earlier cell already ran past it; in that case
// the cell follows directly. Cells beyond `starts` are appended unpadded. For example, starts {0,
// 6} and cells "ab", "cd" give "ab    cd".
QString padded(const QStringList& cells, const QList<int>& starts)
{
    QString line;
    for (int c = 0; c < cells.size(); ++c) {
        if (c < starts.size() && line.size() < starts.at(c))
            line += QString(starts.at(c) - line.size(), ' ');
        line += cells.at(c);
    }
    while (line.endsWith(' '))
        line.chop(1);
    return line;
}

QString escapedHtml(const QString& text)
{
    // Tabs become four spaces.
    QString out = MARKUP_SAFE_TEXT(text).toHtmlEscaped();
    return out.replace('\t', QStringLiteral("    "));
}

}  // namespace

QByteArray TEXT_REPORT(const ReportDocument& document)
{
    const QList<FlatLine> lines = FLATTEN_REPORT(document);
    const QList<int> starts = TEXT_COLUMN_STARTS(lines);
    // Rules are as wide as the widest row or caption line, and at least 20 characters.
    qsizetype tableWidth = 20;
    for (const FlatLine& l : lines)
        if (l.kind == FlatLine::Kind::Row || l.kind == FlatLine::Kind::Captions)
            tableWidth = std::max(tableWidth, padded(l.cells, starts).size());
    QString out;
    for (const FlatLine& l : lines) {
        switch (l.kind) {
        case FlatLine::Kind::Rule:
            out += QString(tableWidth, '-');
            break;
        case FlatLine::Kind::Footer:
            out += l.cells.join(QStringLiteral("   "));
            break;
        case FlatLine::Kind::Text:
            out += l.cells.join(QStringLiteral("  "));
            break;
        case FlatLine::Kind::Captions:
        case FlatLine::Kind::Row:
            out += padded(l.cells, starts);
            break;
        }
        // Every line, the last included, ends in CR LF.
        out += QStringLiteral("\r\n");
    }
    return WELL_FORMED_TEXT(out).toUtf8();
}

QByteArray HTML_REPORT(const ReportDocument& document, bool xhtml)
{
    const QList<FlatLine> lines = FLATTEN_REPORT(document);
    // XHTML needs empty elements closed as " />"; HTML 4.01 takes a plain ">".
    const QString close = xhtml ? QStringLiteral(" />") : QStringLiteral(">");
    QString out;
    if (xhtml)
        out += QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
            "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
            "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">\n");
    else
        out += QStringLiteral(
            "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
            "\"http://www.w3.org/TR/html4/strict.dtd\">\n<html>\n");
    out += QStringLiteral("<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"") +
           close + QStringLiteral("\n<title>") + escapedHtml(document.title) +
           QStringLiteral("</title>\n<style type=\"text/css\">body { font-family: Arial, sans-serif; } "
                          "td, th { white-space: pre; text-align: left; padding-right: 2em; } "
                          "th { border-bottom: 1px solid black; }</style>\n"
                          "</head>\n<body>\n");
    bool inTable = false;
    // This starts as Text, so a rule at the very top is kept.
    FlatLine::Kind previous = FlatLine::Kind::Text;
    const auto cell = [](const QString& tag, const QString& text) {
        // An empty cell keeps its height; a numeric character reference needs no DTD.
        return '<' + tag + '>' + (text.isEmpty() ? QStringLiteral("&#160;") : escapedHtml(text)) +
               QStringLiteral("</") + tag + '>';
    };
    for (const FlatLine& l : lines) {
        // The rule under the captions is the header row's own border, so the captions
        // stay in the table of the rows they head.
        const bool captionRule = l.kind == FlatLine::Kind::Rule && previous == FlatLine::Kind::Captions;
        previous = l.kind;
        if (captionRule)
            continue;
        const bool tableLine = l.kind == FlatLine::Kind::Captions || l.kind == FlatLine::Kind::Row;
        // A table opens at the first caption or row line and closes at the next line of another
        // kind, so consecutive rows share one table.
        if (tableLine && !inTable)
            out += QStringLiteral("<table>\n");
        if (!tableLine && inTable)
            out += QStringLiteral("</table>\n");
        inTable = tableLine;
        switch (l.kind) {
        case FlatLine::Kind::Rule:
            out += QStringLiteral("<hr") + close + '\n';
            break;
        case FlatLine::Kind::Text:
        case FlatLine::Kind::Footer: {
            const QString text = escapedHtml(l.cells.join(QStringLiteral("  ")));
            // Text of 16 points or more becomes a heading. Only a plain empty paragraph gets a
            // non-breaking space, which keeps it as a blank line.
            if (l.style.pointSize >= 16)
                out += QStringLiteral("<h1>") + text + QStringLiteral("</h1>\n");
            else if (l.style.bold)
                out += QStringLiteral("<p><b>") + text + QStringLiteral("</b></p>\n");
            else
                out += QStringLiteral("<p>") + (text.isEmpty() ? QStringLiteral("&#160;") : text) +
                       QStringLiteral("</p>\n");
            break;
        }
        case FlatLine::Kind::Captions:
        case FlatLine::Kind::Row: {
            const QString tag = l.kind == FlatLine::Kind::Captions ? QStringLiteral("th") : QStringLiteral("td");
            out += QStringLiteral("<tr>");
            for (const QString& c : l.cells)
                out += cell(tag, c);
            out += QStringLiteral("</tr>\n");
            break;
        }
        }
    }
    if (inTable)
        out += QStringLiteral("</table>\n");
    out += QStringLiteral("</body>\n</html>\n");
    return out.toUtf8();
}

namespace {

QByteArray rtfText(const QString& text)
{
    QByteArray out;
    const QString safe = MARKUP_SAFE_TEXT(text);
    for (qsizetype i = 0; i < safe.size(); ++i) {
        const char16_t u = safe[i].unicode();
        // Characters that are special in RTF are escaped with a backslash.
        if (u == '\\' || u == '{' || u == '}')
            out += '\\' + QByteArray(1, char(u));
        else if (u == '\t')
            out += "\\tab ";
        else if (u == '\r' || u == '\n') {
            // CR LF, LF and CR each break the line once.
            if (u == '\r' && i + 1 < safe.size() && safe[i + 1] == u'\n')
                ++i;
            out += "\\line ";
        }
        else if (u < 0x80)
            out += char(u);
        else  // RTF counts in signed 16-bit units; "?" stands in for older readers
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
    }
    return out;
}

QByteArray rtfFont(const TextStyle& style)
{
    // \fs counts half-points: a 10-point style gives \fs20.
    return "\\plain\\f0\\fs" + QByteArray::number(style.pointSize * 2) + (style.bold ? "\\b " : " ");
}

}  // namespace

QByteArray RTF_REPORT(const ReportDocument& document)
{
    const QList<FlatLine> lines = FLATTEN_REPORT(document);
    // For example, a column at x 100 pixels ends the previous cell at 1500 twips.
    constexpr int kTwipsPerPixel = 15;  // 1440 per inch, 96 pixels per inch
    const int bandWidth = int(document.bandWidth()) * kTwipsPerPixel;
    QByteArray cellEdges;
    // Each cell ends where the next column begins, and the last one ends at the band's width.
    for (int c = 0; c < document.columns.size(); ++c)
        cellEdges += "\\cellx" + QByteArray::number(c + 1 < document.columns.size()
                                                        ? document.columns.at(c + 1).x * kTwipsPerPixel
                                                        : bandWidth);
    // The page is 12240 by 15840 twips, 8.5 by 11 inches, with 720-twip (half-inch) margins.
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n"
                     "\\paperw12240\\paperh15840\\margl720\\margr720\\margt720\\margb720\n";
    for (const FlatLine& l : lines) {
        switch (l.kind) {
        case FlatLine::Kind::Rule:
            out += "\\pard\\brdrb\\brdrs\\brdrw10\\brsp20 \\par\n";
            break;
        case FlatLine::Kind::Text:
        case FlatLine::Kind::Footer:
            out += "\\pard" + rtfFont(l.style) + rtfText(l.cells.join(QStringLiteral("  "))) + "\\par\n";
            break;
        case FlatLine::Kind::Captions:
        case FlatLine::Kind::Row: {
            out += "\\trowd\\trgaph60" + cellEdges + '\n';
            for (int c = 0; c < document.columns.size(); ++c)
                out += "\\pard\\intbl" + rtfFont(l.style) + rtfText(l.cells.value(c)) + "\\cell ";
            out += "\\row\n";
            break;
        }
        }
    }
    // The document ends with a paragraph outside any table row.
    out += "\\pard\\par\n}\n";
    return out;
}

namespace {

// Turns a function that builds a whole file into an exporter that writes those bytes as page 0,
// the target itself, through the staged files.
class BytesExporter final : public ReportExporter {
public:
    using Make = QByteArray (*)(const ReportDocument&);
    explicit BytesExporter(Make make) : m_make(make) {}
    bool write(const ReportDocument& document, StagedFiles& files) const override
    {
        return files.write(0, m_make(document));
    }

private:
    Make m_make;
};

QByteArray htmlReport(const ReportDocument& d)
{
    // These adapters fit HTML_REPORT, which also takes the XHTML flag, to the one-argument Make
    // signature.
    return HTML_REPORT(d, false);
}
QByteArray xhtmlReport(const ReportDocument& d)
{
    return HTML_REPORT(d, true);
}

}  // namespace

const ReportExporter& TEXT_EXPORTER()
{
    // Each exporter is a function-local static, built on the first call and shared after that.
    static const BytesExporter e(&TEXT_REPORT);
    return e;
}
const ReportExporter& HTML_EXPORTER()
{
    static const BytesExporter e(&htmlReport);
    return e;
}
const ReportExporter& XHTML_EXPORTER()
{
    static const BytesExporter e(&xhtmlReport);
    return e;
}
const ReportExporter& RTF_EXPORTER()
{
    static const BytesExporter e(&RTF_REPORT);
    return e;
}

}  // namespace reports
