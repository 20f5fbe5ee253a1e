// Every export format, opened by the reader that format is meant for.

#include "HandMadeRows.h"

#include "ProgramMemory.h"
#include "ScriptedPrompter.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "reports/ExportFormats.h"
#include "reports/OverviewReport.h"
#include "reports/OverviewRows.h"
#include "reports/ReportPainter.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using reports::ExportFormat;

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a reader program to its end and collects its exit code and its standard output and error,
// both decoded as UTF-8. If the program does not start within 10 seconds, the result is a default
// Run, whose exitCode of -1 fails every check that expects 0. A crash also gives -1, so only a
// normal exit can pass.
Run run(const QString& program, const QStringList& args, const QByteArray& input = {})
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return {};
    // Any input is written before the write channel is closed. Closing it even when there is no
    // input ends the reader's standard input, so a script that loops over sys.stdin finishes
    // instead of waiting.
    if (!input.isEmpty())
        p.write(input);
    p.closeWriteChannel();
    // Without a timeout check: a run that is still going after 60 seconds is read as it stands,
    // and its exit code is then judged like any other.
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// Runs a script given inline with -c under the interpreter that READER_PYTHON names; the script
// reads the further arguments as sys.argv[1:].
Run python(const QString& script, const QStringList& args)
{
    return run(QStringLiteral(READER_PYTHON), QStringList{"-c", script} + args);
}

// Builds an overview report over the given number of hand-made parameter rows. The tests use mode
// 0 for the single-setting overview and mode 2 for the comparison. The fixed moment is what makes
// every footer read 03/07/2024 and lets the checks below look for that date.
reports::ReportDocument overviewDocument(int mode, int parameters)
{
    HandMadeRows rows(parameters);
    reports::OverviewReportSetup setup;
    setup.renderMode = mode;
    setup.family = 0;
    setup.printTitles = false;
    setup.when = QDateTime(QDate(2024, 3, 7), QTime(9, 5, 2));
    return reports::OVERVIEW_REPORT(setup, rows);
}

// A word of a PDF as pdftotext -bbox reads it: across in report units (design pixels
// from the band's left edge, 72 points and 96 pixels an inch), down and high in points.
struct PdfWord {
    QString text;
    double left, right, top, height;
};

// Turns pdftotext's points into report units across and keeps points down. Example: at a
// DESIGN_DPI of 96, an xMin of 300 points is 400 pixels, and the report's left margin in pixels is
// then taken off. "&amp;" is turned back into "&" so that texts can be compared as the report
// holds them; no other entity is turned back.
QList<PdfWord> pdfWords(const QString& bbox, const reports::ReportDocument& doc)
{
    // Holds only across: the band starts at the margin in pixels, so the page's left margin maps
    // to 0.
    const auto units = [&doc](double points) { return points * reports::DESIGN_DPI / 72.0 - doc.options.marginPixels; };
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<PdfWord> words;
    for (auto m = word.globalMatch(bbox); m.hasNext();) {
        const QRegularExpressionMatch w = m.next();
        words << PdfWord{w.captured(5).replace("&amp;", "&"), units(w.captured(1).toDouble()),
                         units(w.captured(3).toDouble()), w.captured(2).toDouble(),
                         w.captured(4).toDouble() - w.captured(2).toDouble()};
    }
    return words;
}

// The words of the detail rows, between the column captions and the footer, top to
// bottom and left to right; none where the page lacks either.
QList<PdfWord> rowWords(const QList<PdfWord>& words)
{
    // The top of the first word with exactly this text, or -1 if no word has it, so a missing
    // caption or footer fails the range check below.
    const auto topOf = [&words](const QString& text) {
        const auto at = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) { return w.text == text; });
        return at == words.end() ? -1.0 : at->top;
    };
    const double captions = topOf(QStringLiteral("Description")), footer = topOf(QStringLiteral("Date:"));
    QList<PdfWord> rows;
    // Holds up a missing caption, since its top is -1. It also catches a footer that is missing or
    // sits above the captions. Either way the result is empty, and the caller's checks on counts
    // then fail.
    if (captions <= 0 || footer <= captions)
        return rows;
    for (const PdfWord& w : words)
        if (w.top > captions + 1 && w.top < footer - 1)
            rows << w;
    // Tops within one point of each other count as one line and are ordered by left edge; other
    // words go by top. The stable sort keeps the reader's order for words that tie.
    std::stable_sort(rows.begin(), rows.end(), [](const PdfWord& a, const PdfWord& b) {
        return qAbs(a.top - b.top) > 1 ? a.top < b.top : a.left < b.left;
    });
    return rows;
}

}  // namespace

// Each test exports a report into a temporary folder and reads the file with an outside reader
// (pdfinfo, pdftotext, xmllint, unrtf, xlrd, PIL, wmf2svg) or walks its bytes itself.
class TestReportExports : public QObject {
    Q_OBJECT

private slots:
    void init();
    void pdfHasTextAndPages();
    void cellRunsIntoEmptyNeighbour();
    void programSettingWrapsInPdf();
    void htmlRowsAndEscaping();
    void xhtmlIsWellFormed();
    void rtfRows();
    void xlsTableOfStandardOverview();
    void xlsComparison();
    void xlsInSecondReader();
    void hostileTextStaysWellFormed();
    void cellAtThePageEdgeIsNotCut();
    void images_data();
    void images();
    void wmfKeepsStrings();
    void emfRecords();
    void statusShapedReport();
    void footerPartsStandApart_data();
    void footerPartsStandApart();
    void pictureBlock();

private:
    QString exportTo(ExportFormat format, const QString& name, const reports::ReportDocument& doc);
    // Replaced before each test function, so every test writes into an empty folder. The files
    // written by the previous test go away when the old folder is destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The largest overview: 137 parameters over seven groups, on more than two pages.
    reports::ReportDocument m_large = overviewDocument(0, 137);
    // A 12-parameter comparison (mode 2), small enough for one page; the HTML, XHTML, RTF, XLS,
    // WMF and EMF tests read this one.
    reports::ReportDocument m_comparison = overviewDocument(2, 12);
};

void TestReportExports::init()
{
    // Qt calls init before every test function, and the test functions run in order. exportTo
    // relies on m_dir being set here.
    m_dir = std::make_unique<QTemporaryDir>();
}

// Writes the document through the exporter for the format into staged files and commits them at
// the given path. An empty path means either the write or the commit failed; callers check for
// that before they read. For image formats the path is that of the first page.
QString TestReportExports::exportTo(ExportFormat format, const QString& name, const reports::ReportDocument& doc)
{
    const QString path = m_dir->filePath(name);
    reports::StagedFiles files(path);
    // The commit runs only after a successful write, so a failed export never leaves a committed
    // file behind.
    if (!reports::EXPORTER(format).write(doc, files) || !files.commit())
        return {};
    return path;
}

void TestReportExports::pdfHasTextAndPages()
{
    const QString pdf = exportTo(ExportFormat::Pdf, "overview.PDF", m_large);
    QVERIFY(!pdf.isEmpty());
    const Run info = run("pdfinfo", {pdf});
    QCOMPARE(info.exitCode, 0);
    // The \b keeps a count such as 30 from matching "3".
    QVERIFY2(info.out.contains(QRegularExpression("Pages:\\s+3\\b")), qPrintable(info.out));
    QVERIFY(info.out.contains("Parameter Settings Overview"));
    // pdfinfo names the paper, or at least gives its size in points: 8.5 x 72 = 612 and 11 x 72 =
    // 792.
    QVERIFY(info.out.contains("Letter") || info.out.contains("612 x 792"));

    const Run text = run("pdftotext", {"-layout", pdf, "-"});
    QCOMPARE(text.exitCode, 0);
    for (const char* expected : {"Parameter Settings Overview", "User Information", "Project:",
                                 "Parameter Description", "Parameter Setting", "[GROUP 20: Quick Start]",
                                 "20.01 Parameter number 1", "Date:", "03/07/2024", "Time:",
                                 "JOV6600 Programming Software for Windows", "Page: 3"})
        QVERIFY2(text.out.contains(QLatin1String(expected)), expected);
    // The setting must follow its description on the same line of the layout, separated only by
    // spaces.
    QVERIFY(text.out.contains(QRegularExpression("20\\.01 Parameter number 1\\s+1\\.50 Hz")));
    // Every page carries the column captions and its footer.
    QCOMPARE(text.out.count("Parameter Description"), 3);
    QCOMPARE(text.out.count("Programming Software for Windows"), 3);
    // The name with markup characters and a degree sign must come out as plain text, neither
    // escaped nor lost.
    QVERIFY(text.out.contains(QString::fromUtf8("Motor <rated> current & \u00b0C limit")));
}

// A setting wider than its column runs on where the next column is empty (a long option
// text of a single-setting overview), and wraps within its column where the next column
// holds text.
void TestReportExports::cellRunsIntoEmptyNeighbour()
{
    // Wider than its column, so where it lands shows whether it ran on or wrapped.
    const QString longSetting = QStringLiteral("02: DI1-RUN/STOP, DI2-REV/FWD, DI3-STOP (3-wire operation)");
    reports::ReportDocument doc = overviewDocument(0, 1);
    // The first row's third cell is empty, so its setting may run on; the second row's drive cell
    // holds "05: Preset", so its setting has to wrap.
    doc.rows = {{QStringLiteral("    30.11 Digital Input Terminal DI1,DI2"), longSetting, {}},
                {QStringLiteral("    30.12 Digital Input Terminal DI3"), longSetting, QStringLiteral("05: Preset")}};
    const QString pdf = exportTo(ExportFormat::Pdf, "cells.PDF", doc);
    QVERIFY(!pdf.isEmpty());
    const Run text = run("pdftotext", {"-layout", pdf, "-"});
    QCOMPARE(text.exitCode, 0);
    QVERIFY2(text.out.contains(QRegularExpression("DI1,DI2\\s+" + QRegularExpression::escape(longSetting))),
             qPrintable(text.out));
    // Exactly once: whole in the first row, and broken over lines in the second.
    QCOMPARE(text.out.count(longSetting), 1);
    // '.' stops at a line break here, so the start of the wrapped setting and the drive setting
    // must share one line of the layout.
    QVERIFY(text.out.contains(QRegularExpression("DI3\\s+02: DI1-RUN/STOP.*05: Preset")));
}

// The comparison's program settings of the options that printed cut, read back from the
// PDF word by word: each whole, in the lines of its own column, none reaching the drive
// setting's column at 496 (report units: design pixels from the band's left edge).
void TestReportExports::programSettingWrapsInPdf()
{
    // The third text is cut to 45 characters, the length the standard overview allows option texts
    // (see the XLS test).
    const QStringList settings{QStringLiteral("04: RS-485 Serial, STOP key is NOT active"),
                               QStringLiteral("03: DI1-RUN mom.(N.O.),DI2-REV / FWD,DI3-STOP"),
                               QStringLiteral("04: Warning (PID feedback loss, communication fault)").left(45)};
    reports::ReportDocument doc = overviewDocument(2, 1);
    doc.rows.clear();
    for (int i = 0; i < settings.size(); ++i)
        doc.rows.append({QStringLiteral("    20.0%1 Setting %1").arg(i + 1), settings[i], QStringLiteral("00: Keypad")});
    const QString pdf = exportTo(ExportFormat::Pdf, "wrapped.PDF", doc);
    QVERIFY(!pdf.isEmpty());
    const Run bbox = run("pdftotext", {"-bbox", pdf, "-"});
    QCOMPARE(bbox.exitCode, 0);

    QList<PdfWord> programColumn;
    int driveColumn = 0;
    for (const PdfWord& found : rowWords(pdfWords(bbox.out, doc))) {
        // Words that start between 336 and 496 belong to the program column. The one unit of slack
        // allows for rounding in the change from points to pixels.
        if (found.left >= 336 - 1 && found.left < 496 - 1)
            programColumn << found;
        else if (found.left >= 496 - 1 && found.text == QLatin1String("00:"))
            ++driveColumn;
    }
    // One "00:" per row shows that every row's drive setting was found in its own column.
    QCOMPARE(driveColumn, settings.size());
    QVERIFY(!programColumn.isEmpty());
    for (const PdfWord& w : programColumn)
        QVERIFY2(w.right < 496, qPrintable(QStringLiteral("%1 ends at %2").arg(w.text).arg(w.right)));
    // Top to bottom, left to right: the settings one after the other.
    QStringList read;
    for (const PdfWord& w : programColumn)
        read << w.text;
    // Joined with single spaces, the words read in sorted order must give back the settings in
    // full, one after the other. A cut or a wrap that loses a word fails here.
    QCOMPARE(read.join(u' '), settings.join(u' '));
}

void TestReportExports::htmlRowsAndEscaping()
{
    const QString html = exportTo(ExportFormat::Html, "overview.HTM", m_comparison);
    QVERIFY(!html.isEmpty());
    // The script keeps the text of the title and, for each tr, the texts of its td and th cells.
    // It prints the title first and then one line per row with the cells joined by '|'.
    const char* script = R"(
import sys, html.parser
class P(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(); self.rows=[]; self.cell=None; self.title=''; self.intitle=False
    def handle_starttag(self, tag, a):
        if tag == 'tr': self.rows.append([])
        if tag in ('td','th'): self.cell=''
        if tag == 'title': self.intitle=True
    def handle_endtag(self, tag):
        if tag in ('td','th'): self.rows[-1].append(self.cell); self.cell=None
        if tag == 'title': self.intitle=False
    def handle_data(self, d):
        if self.cell is not None: self.cell += d
        if self.intitle: self.title += d
p = P(); p.feed(open(sys.argv[1], encoding='utf-8').read())
print(p.title)
for r in p.rows: print('|'.join(c.strip() for c in r))
)";
    const Run parsed = python(script, {html});
    QCOMPARE(parsed.exitCode, 0);
    const QStringList lines = parsed.out.split('\n');
    // The first printed line is the title, so the document's title element carries the report's
    // name.
    QCOMPARE(lines.first(), QStringLiteral("JOV6600 Parameter Settings Comparison"));
    QVERIFY(lines.contains("Parameter Description|Program Setting|Drive Setting"));
    // A group header row keeps three cells, two of them empty, so it lines up with the columns.
    QVERIFY(lines.contains("[GROUP 20: Quick Start]||"));
    // The HTML parser hands back decoded text, so "<rated>" and "&" are found only if the exporter
    // escaped them and the parser read them back as text.
    QVERIFY2(parsed.out.contains(QRegularExpression(
                 QString::fromUtf8("30\\.03 Motor <rated> current & \u00b0C limit\\s*\\|4\\.50 Hz\\|7\\.50 Hz"))),
             qPrintable(parsed.out));
}

void TestReportExports::xhtmlIsWellFormed()
{
    const QString xhtml = exportTo(ExportFormat::Xhtml, "overview.HTM", m_comparison);
    QVERIFY(!xhtml.isEmpty());
    // --nonet keeps xmllint from fetching a DTD over the network; a non-zero exit means the file
    // is not well-formed.
    const Run lint = run("xmllint", {"--noout", "--nonet", xhtml});
    QVERIFY2(lint.exitCode == 0, qPrintable(lint.err));
    const Run rows = run("xmllint", {"--nonet", "--xpath", "count(//*[local-name()='tr'])", xhtml});
    // local-name() matches tr whatever namespace XHTML puts it in. The count is one row per report
    // row plus the caption row.
    QCOMPARE(rows.out.trimmed().toInt(), int(m_comparison.rows.size()) + 1);
}

void TestReportExports::rtfRows()
{
    const QString rtf = exportTo(ExportFormat::Rtf, "overview.RTF", m_comparison);
    QVERIFY(!rtf.isEmpty());
    // unrtf --text prints the document's text with the RTF control words removed.
    const Run text = run("unrtf", {"--text", rtf});
    QCOMPARE(text.exitCode, 0);
    for (const char* expected : {"JOV6600 Parameter Settings Comparison", "Program Setting", "Drive Setting",
                                 "[GROUP 20: Quick Start]", "20.01 Parameter number 1", "1.50 Hz", "2.50 Hz",
                                 "Motor <rated> current & "})
        QVERIFY2(text.out.contains(QLatin1String(expected)), expected);
}

namespace {

// The first sheet as xlrd reads it: per cell its type (0 empty, 1 text, 2 number), value
// and number format.
const char* const kXlrdCells = R"(
import sys, json, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
rows = []
for r in range(sheet.nrows):
    row = []
    for c in range(sheet.ncols):
        cell = sheet.cell(r, c)
        fmt = '' if cell.xf_index is None else book.format_map[book.xf_list[cell.xf_index].format_key].format_str
        row.append([cell.ctype, cell.value, fmt])
    rows.append(row)
print(json.dumps({'sheets': book.nsheets, 'name': sheet.name, 'rows': rows}))
)";

// The decoded JSON of kXlrdCells. Each cell is an array of type, value and number format. Reading
// a row or column past the sheet gives an undefined value, whose toArray is empty, so such reads
// return an empty text and type 0 instead of failing.
struct SheetRead {
    int sheets = 0;
    QString name;
    QJsonArray rows;

    // A missing row or column yields an empty array, so text and type below fall back to "" and 0.
    QJsonArray cell(int row, int column) const { return rows.at(row).toArray().at(column).toArray(); }
    QString text(int row, int column) const { return cell(row, column).at(1).toString(); }
    int type(int row, int column) const { return cell(row, column).at(0).toInt(); }
    // The row whose first cell is `first`, -1 none.
    int rowOf(const QString& first) const
    {
        for (int r = 0; r < rows.size(); ++r)
            if (type(r, 0) == 1 && text(r, 0) == first)
                return r;
        return -1;
    }
};

// Runs xlrd on the file and fills sheet from its JSON. On a failed read, xlrd's error text is
// logged and false is returned, and the caller's QVERIFY stops the test.
bool readXls(const QString& xls, SheetRead& sheet)
{
    const Run read = python(kXlrdCells, {xls});
    if (read.exitCode != 0) {
        qWarning("%s", qPrintable(read.err));
        return false;
    }
    // A JSON parse failure gives an empty object, so the sheet reads as 0 sheets with no rows.
    const QJsonObject o = QJsonDocument::fromJson(read.out.toUtf8()).object();
    sheet = SheetRead{o.value("sheets").toInt(), o.value("name").toString(), o.value("rows").toArray()};
    return true;
}

}  // namespace

// The JOV6600 standard overview as a table: the title, user-information and heading rows,
// then column captions and one row per parameter with its designation, name, value and
// unit in their own cells; numeric settings are numbers shown with their decimals.
void TestReportExports::xlsTableOfStandardOverview()
{
    testing::ScriptedPrompter prompter;
    // The tables must be loaded and selected before VIEWPARAMETERTABLE can render; selectTables
    // reports whether the selection took.
    INITIALIZE_TABLES();
    QVERIFY(testing::selectTables(0, 0, 0, 0));
    const reports::OverviewRender render = reports::VIEWPARAMETERTABLE(PARAM_LIST, CONTROL_METHOD, 0, DRIVE_SIZE);
    // The same render feeds both the report and the expected values below, so the sheet is checked
    // line by line against it.
    reports::OverviewRows rows(render);
    reports::OverviewReportSetup setup;
    setup.printTitles = false;
    setup.when = QDateTime(QDate(2024, 3, 7), QTime(9, 5, 2));
    const QString xls = exportTo(ExportFormat::Xls, "standard.XLS", reports::OVERVIEW_REPORT(setup, rows));
    QVERIFY(!xls.isEmpty());
    SheetRead sheet;
    QVERIFY(readXls(xls, sheet));
    QCOMPARE(sheet.sheets, 1);
    QCOMPARE(sheet.name, QStringLiteral("Parameter Settings Overview"));
    QCOMPARE(sheet.text(0, 0), QStringLiteral("Parameter Settings Overview"));
    QVERIFY(sheet.rowOf("User Information") > 0);
    QVERIFY(sheet.rowOf("Drive Type: " + render.driveType) > 0);
    QVERIFY(sheet.rowOf("Firmware Version: Standard Firmware") > 0);

    const int captions = sheet.rowOf("Designation");
    QVERIFY(captions > 0);
    QCOMPARE((QStringList{sheet.text(captions, 1), sheet.text(captions, 2), sheet.text(captions, 3)}),
             (QStringList{"Parameter Name", "Parameter Setting", "Unit"}));
    // Detail rows follow the caption row directly, one per render line, in the same order.
    int r = captions + 1;
    int numbers = 0, texts = 0;
    for (const reports::OverviewLine& line : render.lines) {
        if (line.kind == reports::OverviewLine::Kind::GroupHeader) {
            // A group header takes one row, its text in brackets in the first cell.
            QCOMPARE(sheet.text(r++, 0), '[' + line.text + ']');
            continue;
        }
        QCOMPARE(sheet.text(r, 0), line.designation.trimmed());
        QCOMPARE(sheet.text(r, 1), line.name.trimmed());
        if (line.parts.kind == reports::SettingParts::Kind::Number) {
            QCOMPARE(sheet.type(r, 2), 2);
            QCOMPARE(sheet.cell(r, 2).at(1).toDouble(), line.parts.number);
            // The number format shows exactly the setting's decimals. For example, 2 decimals
            // gives "0.00" and 0 decimals gives "0".
            const QString format = line.parts.decimals == 0 ? QStringLiteral("0")
                                                            : "0." + QString(line.parts.decimals, '0');
            QCOMPARE(sheet.cell(r, 2).at(2).toString(), format);
            QCOMPARE(sheet.text(r, 3), line.parts.unit.trimmed());
            ++numbers;
        } else {
            QCOMPARE(sheet.type(r, 2), 1);
            // Option texts are cut to 45 characters; any other text setting stays whole.
            QCOMPARE(sheet.text(r, 2), line.option ? line.setting.left(45) : line.setting);
            ++texts;
        }
        ++r;
    }
    // Makes sure that both kinds of cell were really checked, and not only a few.
    QVERIFY(numbers > 50 && texts > 20);
    // The footer follows directly after the last detail row.
    QVERIFY(sheet.text(r, 0).startsWith("Date: 03/07/2024"));
    // No cell carries the padding of the printed columns.
    for (int row = 0; row < sheet.rows.size(); ++row)
        for (int c = 0; c < sheet.rows.at(row).toArray().size(); ++c)
            if (sheet.type(row, c) == 1)
                QCOMPARE(sheet.text(row, c), sheet.text(row, c).trimmed());
}

// The comparison: the program's and the drive's values in columns of their own; a short
// workbook is padded to stay out of the compound file's small-stream area.
void TestReportExports::xlsComparison()
{
    const QString xls = exportTo(ExportFormat::Xls, "small.XLS", m_comparison);
    QVERIFY(!xls.isEmpty());
    SheetRead sheet;
    QVERIFY(readXls(xls, sheet));
    const int captions = sheet.rowOf("Designation");
    QVERIFY(captions > 0);
    QStringList captionTexts;
    // Six captions: each setting has its own unit column.
    for (int c = 0; c < 6; ++c)
        captionTexts << sheet.text(captions, c);
    QCOMPARE(captionTexts, (QStringList{"Designation", "Parameter Name", "Program Setting", "Unit", "Drive Setting",
                                        "Unit"}));
    const int row = sheet.rowOf("30.03");
    QVERIFY(row > captions);
    QCOMPARE(sheet.text(row, 1), QString::fromUtf8("Motor <rated> current & \u00b0C limit"));
    QCOMPARE(sheet.cell(row, 2).at(1).toDouble(), 4.5);
    QCOMPARE(sheet.text(row, 3), QStringLiteral("Hz"));
    QCOMPARE(sheet.cell(row, 4).at(1).toDouble(), 7.5);
    // The drive value 7.5 is stored as a number shown with two decimals.
    QCOMPARE(sheet.cell(row, 4).at(2).toString(), QStringLiteral("0.00"));
    QCOMPARE(sheet.text(row, 5), QStringLiteral("Hz"));
    QVERIFY(sheet.rowOf("Program Drive Type: JOV001#0-2 (230V 1ph/3ph 1.0HP)") > 0);
}

// A second reader of the binary spreadsheet: xls2csv of the Debian package catdoc.
void TestReportExports::xlsInSecondReader()
{
    // QSKIP ends the test here, counted as skipped rather than failed.
    if (QStandardPaths::findExecutable("xls2csv").isEmpty())
        QSKIP("xls2csv (Debian package catdoc) is not installed");
    const QString xls = exportTo(ExportFormat::Xls, "overview.XLS", m_large);
    const Run csv = run("xls2csv", {"-d", "utf-8", xls});
    QVERIFY2(csv.exitCode == 0, qPrintable(csv.err));
    // The CSV text is fed to Python's csv module on standard input, so quoted cells that hold
    // commas are split correctly before the check on '|'.
    const Run rows = run(QStringLiteral(READER_PYTHON), {"-c", R"(
import sys, csv
for row in csv.reader(sys.stdin):
    print('|'.join(row))
)"}, csv.out.toUtf8());
    QCOMPARE(rows.exitCode, 0);
    const QStringList lines = rows.out.split('\n');
    QVERIFY2(lines.first().startsWith("Parameter Settings Overview"), qPrintable(rows.out.left(500)));
    QVERIFY(lines.contains("Designation|Parameter Name|Parameter Setting|Unit"));
    // Found by the first field alone, the designation 20.03, as xls2csv writes it.
    const auto row = std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith("20.03|"); });
    QVERIFY(row != lines.end());
    const QStringList cells = row->split('|');
    QCOMPARE(cells.value(1), QString::fromUtf8("Motor <rated> current & \u00b0C limit"));
    QCOMPARE(cells.value(2).toDouble(), 4.5);
    QCOMPARE(cells.value(3), QStringLiteral("Hz"));
}

void TestReportExports::images_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mode");
    // The PIL mode expected for each format: RGB for BMP and JPEG, and P (a palette image) for
    // GIF.
    QTest::newRow("BMP") << int(ExportFormat::Bmp) << "overview.BMP" << "RGB";
    QTest::newRow("GIF") << int(ExportFormat::Gif) << "overview.GIF" << "P";
    QTest::newRow("JPEG") << int(ExportFormat::Jpeg) << "overview.JPG" << "RGB";
}

void TestReportExports::images()
{
    QFETCH(int, format);
    QFETCH(QString, name);
    QFETCH(QString, mode);
    const QString first = exportTo(ExportFormat(format), name, m_large);
    QVERIFY(!first.isEmpty());
    // Page index 2 is the third page, whose name gets _3 before the extension. For example,
    // overview.BMP becomes overview_3.BMP.
    const QString third = reports::StagedFiles::pageFileName(first, 2);
    QVERIFY(third.endsWith("overview_3." + name.section('.', 1)));
    QVERIFY(QFile::exists(reports::StagedFiles::pageFileName(first, 1)));
    // A second page exists and a fourth does not, so the export wrote exactly three pages, the
    // same count the PDF test expects of m_large.
    QVERIFY(!QFile::exists(reports::StagedFiles::pageFileName(first, 3)));
    // For each file the script prints the format, the width, the height, the mode, and whether
    // more than 2000 pixels are dark once turned to grey.
    const char* script = R"(
import sys
from PIL import Image
for f in sys.argv[1:]:
    im = Image.open(f); im.load()
    dark = sum(1 for p in im.convert('L').getdata() if p < 128)
    print(im.format, im.size[0], im.size[1], im.mode, dark > 2000)
)";
    const Run read = python(script, {first, third});
    QVERIFY2(read.exitCode == 0, qPrintable(read.err));
    const QStringList lines = read.out.trimmed().split('\n');
    // One line for the first page and one for the third.
    QCOMPARE(lines.size(), 2);
    for (const QString& line : lines) {
        const QStringList f = line.split(' ');
        QCOMPARE(f.at(1), QStringLiteral("816"));  // Letter at 96 per inch
        QCOMPARE(f.at(2), QStringLiteral("1056"));
        QCOMPARE(f.at(3), mode);
        QCOMPARE(f.at(4), QStringLiteral("True"));  // text was drawn
    }
}

void TestReportExports::wmfKeepsStrings()
{
    const QString wmf = exportTo(ExportFormat::Wmf, "overview.WMF", m_comparison);
    QVERIFY(!wmf.isEmpty());
    const QString svg = m_dir->filePath("overview.svg");
    // wmf2svg turns the metafile into SVG, where the strings of the text records appear as plain
    // text.
    const Run convert = run("wmf2svg", {"-o", svg, wmf});
    QVERIFY2(convert.exitCode == 0, qPrintable(convert.err));
    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(file.readAll());
    for (const char* expected : {"JOV6600 Parameter Settings Comparison", "Parameter Description", "Drive Setting",
                                 "[GROUP 20: Quick Start]", "Parameter number 1", "2.50 Hz", "03/07/2024"})
        QVERIFY2(content.contains(QLatin1String(expected)), expected);
}

void TestReportExports::emfRecords()
{
    const QString emf = exportTo(ExportFormat::Emf, "overview.EMF", m_comparison);
    QVERIFY(!emf.isEmpty());
    QFile file(emf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    // Reads a little-endian 32-bit word at a byte offset. It does no bounds check of its own; the
    // size checks before and in the loop keep the offsets inside the data.
    const auto u32 = [&data](qsizetype at) { return qFromLittleEndian<quint32>(data.constData() + at); };
    // The walk: every record's size leads to the next, the first is the header with its
    // signature and the total, the last is EOF, and the text runs hold the strings.
    constexpr quint32 kHeader = 1, kEof = 14, kExtTextOutW = 84;
    // Enough bytes for the header fields read next, up to and including the record count at 52.
    QVERIFY(data.size() >= 88);
    QCOMPARE(u32(0), kHeader);
    QCOMPARE(u32(40), quint32(0x464D4520));  // " EMF"
    // The header's total must match the file's length.
    QCOMPARE(u32(48), quint32(data.size()));
    // The header's count of records, compared after the walk with the records actually counted.
    const quint32 declaredRecords = u32(52);
    qsizetype at = 0;
    quint32 records = 0, lastType = 0;
    QStringList texts;
    while (at < data.size()) {
        const quint32 type = u32(at), size = u32(at + 4);
        // Each record is at least 8 bytes (its type and size), a multiple of 4, and ends inside
        // the file. A bad size would make the walk jump out of step.
        QVERIFY(size >= 8 && size % 4 == 0 && at + size <= data.size());
        if (type == kExtTextOutW) {
            // EMR_EXTTEXTOUTW: the EMRTEXT at 36 gives the count at +8 and the offset at +12.
            const quint32 count = u32(at + 36 + 8), offset = u32(at + 36 + 12);
            // The offset counts from the start of the record, and count is in UTF-16 units, not
            // bytes.
            texts << QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData() + at + offset),
                                        qsizetype(count));
        }
        lastType = type;
        at += size;
        ++records;
    }
    // The last record ends exactly at the end of the file.
    QCOMPARE(at, data.size());
    QCOMPARE(records, declaredRecords);
    QCOMPARE(lastType, kEof);
    QVERIFY(texts.contains("JOV6600 Parameter Settings Comparison"));
    QVERIFY(texts.contains("Drive Setting"));
    QVERIFY(texts.contains("2.50 Hz"));
    // The blanks that pad a description end at its column's edge.
    QVERIFY(std::any_of(texts.begin(), texts.end(), [](const QString& t) {
        return t.startsWith(QString::fromUtf8("    30.03 Motor <rated> current & \u00b0C limit"));
    }));
}

// The readout and status reports: a title, framed boxes with memo columns side by side,
// the user information, and a footer without page numbers.
void TestReportExports::statusShapedReport()
{
    using reports::Block;
    using reports::Box;
    // Memo text style: family, point size, and bold off.
    const reports::TextStyle memo{QStringLiteral("Arial"), 10, false};
    reports::ReportDocument doc;
    doc.title = QStringLiteral("Drive Status, Signals and Fault Records Report");
    // A title line, then a row of two framed boxes. The second box has two memo columns side by
    // side, labels and values. Last comes a memo line.
    doc.titleBand = {
        Block::line(doc.title, {QStringLiteral("Arial"), 20, false}),
        Block::boxRow({Box{"JOV6600 Drive Status Monitor", {{"- READY", "- FORWARD"}}, 0},
                       Box{"JOV6600 Drive Signal Monitor",
                           {{"Frequency reference:", "Output frequency:"}, {"50.0 Hz", "49.9 Hz"}}, 0}},
                      memo),
        Block::memo({"Commissioned by the night shift"}, memo)};
    // With no columns and no caption rule, the report has only its title band and footer.
    doc.columns.clear();
    doc.ruleUnderCaptions = false;
    doc.footer.shown = true;
    // Without page numbers, the footer must print no "Page:" at all.
    doc.footer.pageNumbers = false;
    doc.footer.date = QStringLiteral("03/07/2024");
    doc.footer.title = QStringLiteral("JOV6600 Programming Software for Windows");
    // Everything fits on one page.
    QCOMPARE(reports::ReportPainter(doc).pageCount(), 1);

    const QString pdf = exportTo(ExportFormat::Pdf, "status.PDF", doc);
    const Run text = run("pdftotext", {"-layout", pdf, "-"});
    QCOMPARE(text.exitCode, 0);
    QVERIFY(text.out.contains("Drive Status, Signals and Fault Records Report"));
    QVERIFY(text.out.contains(QRegularExpression("JOV6600 Drive Status Monitor\\s+JOV6600 Drive Signal Monitor")));
    // The first box's first line, the label and the value beside it share one line of the layout.
    QVERIFY(text.out.contains(QRegularExpression("- READY\\s+Frequency reference:\\s+50\\.0 Hz")));
    QVERIFY(text.out.contains("Commissioned by the night shift"));
    QVERIFY(text.out.contains("JOV6600 Programming Software for Windows"));
    QVERIFY(!text.out.contains("Page:"));

    const QString txt = exportTo(ExportFormat::Text, "status.TXT", doc);
    QFile file(txt);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The text export separates lines with CRLF.
    const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n");
    QVERIFY(lines.contains("JOV6600 Drive Signal Monitor"));
    // In the text export, the label and its value from the two memo columns land on one line with
    // only blanks between them.
    QVERIFY(lines.contains(QRegularExpression("^Frequency reference:\\s+50\\.0 Hz$")));
}

void TestReportExports::footerPartsStandApart_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("pageNumbers");
    QTest::addColumn<int>("page");
    QTest::newRow("readout report") << QStringLiteral("JOV6600 Programming Software for Windows, monitor readout")
                                    << false << 0;
    // The page index is 0-based. The expected page text is page + 1, so 119 expects "Page:" and
    // "120".
    QTest::newRow("status report") << QStringLiteral("JOV/WEZ Programming Software for Windows") << false << 0;
    QTest::newRow("overview, page 1") << QStringLiteral("WEZ6600 Programming Software for Windows") << true << 0;
    QTest::newRow("long title, page 120")
        << QStringLiteral("WEZ6600 Programming Software for Windows, parameter comparison") << true << 119;
    // An empty title still takes its place in the parts list, as an empty part.
    QTest::newRow("no title") << QString() << true << 2;
}

// Date, time, title and page number each stand in their own stretch of the footer, in
// that order from the left, inside the band.
void TestReportExports::footerPartsStandApart()
{
    QFETCH(QString, title);
    QFETCH(bool, pageNumbers);
    QFETCH(int, page);
    reports::ReportDocument doc;
    doc.footer.shown = true;
    doc.footer.pageNumbers = pageNumbers;
    doc.footer.date = QStringLiteral("12/31/2026");
    doc.footer.time = QStringLiteral("11:59:59 PM");
    doc.footer.title = title;
    const double width = doc.bandWidth();
    // Lays out the footer parts for a band of this width on the given page.
    const QList<reports::FooterPart> parts = reports::FOOTER_PARTS(doc.footer, width, page);
    QStringList texts;
    for (const reports::FooterPart& p : parts)
        texts << p.text;
    // The parts come in the order date, time, page (when shown) and title, whatever their places
    // on the band.
    QStringList expected{"Date:", doc.footer.date, "Time:", doc.footer.time};
    if (pageNumbers)
        expected << "Page:" << QString::number(page + 1);
    expected << title;
    QCOMPARE(texts, expected);
    QList<reports::FooterPart> byPlace = parts;
    // Sorted by where they stand, left to right, so that neighbours can be checked for overlap.
    std::sort(byPlace.begin(), byPlace.end(), [](const auto& a, const auto& b) { return a.left < b.left; });
    for (qsizetype i = 0; i < byPlace.size(); ++i) {
        const reports::FooterPart& p = byPlace[i];
        // Each part lies fully inside the band.
        QVERIFY2(p.left >= 0 && p.left + p.width <= width, qPrintable(p.text));
        // The width of each part is exactly the width of its text in the footer's family and size,
        // bold or not as the part says.
        QCOMPARE(p.width, reports::TEXT_WIDTH(p.text, {doc.footer.style.family, doc.footer.style.pointSize, p.bold}));
        // A strict gap: touching neighbours also fail.
        if (i > 0)
            QVERIFY2(byPlace[i - 1].left + byPlace[i - 1].width < p.left,
                     qPrintable(byPlace[i - 1].text + QStringLiteral(" runs into ") + p.text));
    }
    // The title stands between the time and the page number.
    const auto at = std::find_if(byPlace.begin(), byPlace.end(), [&](const auto& p) { return p.text == title; });
    // Index 4 by place: with page numbers, the title comes after date, time and their labels and
    // before "Page:". Without them, it is the last of five parts.
    QCOMPARE(int(at - byPlace.begin()), 4);
}

// A picture (a chart) between text: painted in place and the right way round, the text
// after it moved down by its height, embedded in the PDF; one taller than the page is
// made smaller so that it stops above the footer.
void TestReportExports::pictureBlock()
{
    using reports::Block;
    // 200 by 100, red with a blue first quarter (50 pixels across), so the painted colours show
    // both scale and orientation.
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 50; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 255));  // a blue quarter at the left
    const reports::TextStyle text{QStringLiteral("Arial"), 10, false};
    reports::ReportDocument doc;
    doc.title = QStringLiteral("Picture");
    doc.columns.clear();
    doc.ruleUnderCaptions = false;
    doc.titleBand = {Block::line(QStringLiteral("Above the picture"), text), Block::picture(picture),
                     Block::line(QStringLiteral("Below the picture"), text)};
    doc.footer.shown = true;
    doc.footer.pageNumbers = false;
    doc.footer.title = QStringLiteral("JOV6600 Programming Software for Windows");

    // Letter portrait at 96 per inch: the picture spans the 720 pixels between the
    // margins and keeps its proportions (360 high), under the first line.
    const reports::ReportPainter painter(doc);
    QCOMPARE(painter.pageCount(), 1);
    // A Letter page at 96 per inch: 816 x 1056 pixels.
    QImage page(816, 1056, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter p(&page);
        painter.paintPage(p, 0);
    }
    // The picture starts under the first line, which starts at the 48-pixel top margin.
    const int top = 48 + int(reports::LINE_HEIGHT(text));
    // Scaled by 720/200 = 3.6, x 60 in the page's band comes from source x 60 / 3.6 ≈ 17, inside
    // the blue quarter. That also shows the picture was not flipped left to right.
    QCOMPARE(page.pixelColor(48 + 60, top + 180), QColor(Qt::blue));
    // Band x 600 comes from source x ≈ 167, which is red.
    QCOMPARE(page.pixelColor(48 + 600, top + 180), QColor(Qt::red));
    QCOMPARE(page.pixelColor(48 + 600, top + 355), QColor(Qt::red));
    // 365 is past the 360 pixels of height, so the picture has already ended there.
    QCOMPARE(page.pixelColor(48 + 600, top + 365), QColor(Qt::white));
    // 20 lies left of the 48-pixel margin, where nothing is painted.
    QCOMPARE(page.pixelColor(20, top + 180), QColor(Qt::white));

    const QString pdf = exportTo(ExportFormat::Pdf, "picture.PDF", doc);
    const Run images = run("pdfimages", {"-list", pdf});
    QCOMPARE(images.exitCode, 0);
    const QStringList rows = images.out.trimmed().split('\n');
    // pdfimages -list prints two header lines and then one line per image.
    QCOMPARE(rows.size(), 3);  // two header lines and the one picture
    // The image is embedded at its own 200 x 100 pixels, not at the size it is drawn.
    QVERIFY2(rows.last().contains(QRegularExpression("\\bimage\\s+200\\s+100\\b")), qPrintable(rows.last()));
    const Run words = run("pdftotext", {"-layout", pdf, "-"});
    // Blank lines between the two text lines show the space the picture takes.
    QVERIFY(words.out.contains(QRegularExpression("Above the picture\\s*\\n(\\s*\\n)+\\s*Below the picture")));
    QVERIFY(words.out.contains("JOV6600 Programming Software for Windows"));

    // A tall picture ends above the footer line (at 1008 - 17 - 8).
    QImage tall(100, 2000, QImage::Format_RGB32);
    tall.fill(Qt::red);
    doc.titleBand = {Block::picture(tall)};
    const reports::ReportPainter tallPainter(doc);
    // The tall picture is made smaller to fit, so it stays on one page.
    QCOMPARE(tallPainter.pageCount(), 1);
    page.fill(Qt::white);
    {
        QPainter p(&page);
        tallPainter.paintPage(p, 0);
    }
    // Red from near the top down to 975, and white at 986, so the picture ends between the two,
    // above the footer line.
    QCOMPARE(page.pixelColor(408, 60), QColor(Qt::red));
    QCOMPARE(page.pixelColor(408, 975), QColor(Qt::red));
    QCOMPARE(page.pixelColor(408, 986), QColor(Qt::white));
}

// Text from project notes, flash files and drive data may hold anything: control
// characters, line breaks, very long texts, half a surrogate pair, markup characters.
// Every streamed format stays well-formed in its reader and keeps the text.
void TestReportExports::hostileTextStaysWellFormed()
{
    // Characters that are markup in HTML, RTF and XML: angle brackets, an entity, both quote
    // marks, braces and a backslash.
    const QString markup = QStringLiteral("<b>&amp; \"q\" 'a' {braces} back\\slash</b>");
    QString longText;
    for (int i = 0; longText.size() < 300; ++i)
        longText += QStringLiteral("word%1 ").arg(i);
    // Exactly 300 characters, cut at that length even if a word is cut too.
    longText = longText.left(300);
    // BEL, U+0001 and the non-character U+FFFE. The readers below expect all three dropped,
    // leaving "bellendstop".
    const QString control = QStringLiteral("bell\x07" "end") + QChar(0x01) + QChar(0xFFFE) + QStringLiteral("stop");
    // A lone high surrogate, which the checks below expect as U+FFFD.
    const QString surrogate = QStringLiteral("half ") + QChar(0xD800) + QStringLiteral(" pair");
    reports::ReportDocument doc = overviewDocument(0, 1);
    doc.sheet = {};
    doc.titleBand.append(reports::Block::memo({QStringLiteral("note ") + control}, {}));
    // A CRLF line break inside a description, markup characters in a setting, a long description
    // with control characters beside it, and the lone surrogate.
    doc.rows = {{QStringLiteral("line one\r\nline two"), markup, {}},
                {longText, control, {}},
                {surrogate, QStringLiteral("plain"), {}}};

    // Text: UTF-8 throughout, every text kept.
    {
        QFile file(exportTo(ExportFormat::Text, "hostile.TXT", doc));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8.decode(file.readAll());
        // The decoder records any invalid UTF-8 it met while decoding, so this checks the whole
        // file.
        QVERIFY(!utf8.hasError());
        for (const QString& kept : {markup, longText, QStringLiteral("line two"), QStringLiteral("half \uFFFD pair")})
            QVERIFY2(text.contains(kept), qPrintable(kept));
    }
    // HTML: the parser sees the texts as text, without the control characters; the
    // captions head the rows' own table.
    {
        const QString html = exportTo(ExportFormat::Html, "hostile.HTM", doc);
        // The script reports three things: whether any table holds both th and td (captions in the
        // rows' table), whether the raw file contains any control character other than tab, LF or
        // CR, or U+FFFE, and every cell's text.
        const Run parsed = python(R"(
import sys, json, html.parser
class P(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(); self.cells=[]; self.cell=None; self.tables=[]
    def handle_starttag(self, tag, a):
        if tag == 'table': self.tables.append(set())
        if tag in ('td','th'): self.cell=''; self.tables[-1].add(tag)
    def handle_endtag(self, tag):
        if tag in ('td','th'): self.cells.append(self.cell); self.cell=None
    def handle_data(self, d):
        if self.cell is not None: self.cell += d
raw = open(sys.argv[1], encoding='utf-8').read()
p = P(); p.feed(raw)
print(json.dumps({'captionsWithRows': any(t == {'td','th'} for t in p.tables),
                  'control': any((ord(c) < 32 and c not in '\t\n\r') or c == '\ufffe' for c in raw),
                  'cells': p.cells}))
)", {html});
        QVERIFY2(parsed.exitCode == 0, qPrintable(parsed.err));
        const QJsonObject o = QJsonDocument::fromJson(parsed.out.toUtf8()).object();
        QVERIFY(o.value("captionsWithRows").toBool());
        QVERIFY(!o.value("control").toBool());
        QStringList cells;
        for (const QJsonValue& c : o.value("cells").toArray())
            cells << c.toString();
        // In the HTML cell, the description's CRLF reads back as a single LF.
        for (const QString& kept : {markup, longText, QStringLiteral("line one\nline two"), QStringLiteral("bellendstop"),
                                    QStringLiteral("half \uFFFD pair")})
            QVERIFY2(cells.contains(kept), qPrintable(kept + "\n" + cells.join('|')));
    }
    // XHTML: well-formed XML, the captions in the table of the rows.
    {
        const QString xhtml = exportTo(ExportFormat::Xhtml, "hostile.HTM", doc);
        const Run lint = run("xmllint", {"--noout", "--nonet", xhtml});
        QVERIFY2(lint.exitCode == 0, qPrintable(lint.err));
        // Counts tables that hold both th and td. Exactly one means the captions sit in the same
        // table as the rows.
        const Run cells = run("xmllint", {"--nonet", "--xpath",
                                          "count(//*[local-name()='table'][.//*[local-name()='th']][.//*[local-name()='td']])",
                                          xhtml});
        QCOMPARE(cells.out.trimmed(), QStringLiteral("1"));
        // string() joins all text in the body, so a text still counts as kept even if it spans
        // child elements.
        const Run text = run("xmllint", {"--nonet", "--xpath", "string(//*[local-name()='body'])", xhtml});
        for (const QString& kept : {markup, longText, QStringLiteral("line two"), QStringLiteral("bellendstop"),
                                    QStringLiteral("half \uFFFD pair")})
            QVERIFY2(text.out.contains(kept), qPrintable(kept));
    }
    // RTF: the line break inside the cell stays a line break.
    {
        const Run text = run("unrtf", {"--text", exportTo(ExportFormat::Rtf, "hostile.RTF", doc)});
        QCOMPARE(text.exitCode, 0);
        QVERIFY2(text.out.contains(QRegularExpression("line one\\s*\\n\\s*line two")), qPrintable(text.out));
        // The two halves must not be run together, as they would be if the line break were
        // dropped.
        QVERIFY(!text.out.contains("line oneline two"));
        // Only the first 60 characters of the long text are checked here, since unrtf may break
        // long lines.
        for (const QString& kept : {markup, longText.left(60), QStringLiteral("bellendstop")})
            QVERIFY2(text.out.contains(kept), qPrintable(kept + "\n" + text.out));
    }
    // XLS: the long cell whole, the half pair made U+FFFD, the workbook readable; a cell
    // beyond the format's 32767 characters keeps those, across several records.
    {
        QString huge;
        // Over 40000 characters with accented letters, so a single cell goes past the
        // 32767-character limit.
        for (int i = 0; huge.size() < 40000; ++i)
            huge += QString::fromUtf8("été %1 ").arg(i);
        doc.rows.append({huge, {}, {}});
        SheetRead sheet;
        QVERIFY(readXls(exportTo(ExportFormat::Xls, "hostile.XLS", doc), sheet));
        QStringList texts;
        for (int r = 0; r < sheet.rows.size(); ++r)
            for (int c = 0; c < sheet.rows.at(r).toArray().size(); ++c)
                texts << sheet.text(r, c);
        QVERIFY(texts.contains(longText));
        QVERIFY(texts.contains(markup));
        QVERIFY(texts.contains(QStringLiteral("half \uFFFD pair")));
        // In the XLS file, the CRLF inside the cell stays as it was.
        QVERIFY(texts.contains(QStringLiteral("line one\r\nline two")));
        // The cell keeps the first 32767 characters, the most a cell holds.
        QVERIFY(texts.contains(huge.left(32767)));
    }
}

// A cell reaching the right page edge is never cut there and keeps the rows' type: a
// long option text in the comparison's drive column, and a text too long for any line,
// go on in more lines between 496 and the paper's margin, their words as high as those
// of the program setting beside them.
void TestReportExports::cellAtThePageEdgeIsNotCut()
{
    // A text as long as the 45 characters that option texts are cut to. The long text below has no
    // such limit.
    const QString option = QStringLiteral("04: Auto Accel/Decel Stall Prev. (Limited by 50.09)");
    QString longText;
    for (int i = 0; longText.size() < 300; ++i)
        longText += QStringLiteral("word%1 ").arg(i);
    // Trimmed, so the words join back with single spaces in the check at the end.
    longText = longText.trimmed();
    reports::ReportDocument doc = overviewDocument(2, 1);
    doc.rows.clear();
    doc.rows.append({QStringLiteral("    50.24 Stall Prevention during Accel/Decel"), QStringLiteral("00: Disabled"),
                     option});
    doc.rows.append({QStringLiteral("    50.25 Long text"), QStringLiteral("00: Disabled"), longText});
    const QString pdf = exportTo(ExportFormat::Pdf, "edge.PDF", doc);
    const Run bbox = run("pdftotext", {"-bbox", pdf, "-"});
    QCOMPARE(bbox.exitCode, 0);

    QList<PdfWord> driveColumn;
    double rowHeight = 0;
    for (const PdfWord& w : rowWords(pdfWords(bbox.out, doc))) {
        // Everything from 496 (with one unit of slack) is in the drive column. rowHeight takes the
        // height of the "Disabled" words in the program column; the last such word read wins.
        if (w.left >= 496 - 1)
            driveColumn << w;
        else if (w.text == QLatin1String("Disabled"))
            rowHeight = w.height;
    }
    QVERIFY(rowHeight > 0);
    QStringList read;
    for (const PdfWord& w : driveColumn) {
        // In report units, the band ends at the paper's right margin; half a unit is allowed for
        // rounding.
        QVERIFY2(w.right <= doc.bandWidth() + 0.5, qPrintable(QStringLiteral("%1 ends at %2").arg(w.text).arg(w.right)));
        // Every drive word is as high as the program setting's words, so the text was wrapped
        // instead of set smaller.
        QVERIFY2(qAbs(w.height - rowHeight) < 0.01, qPrintable(QStringLiteral("%1: %2 high").arg(w.text).arg(w.height)));
        read << w.text;
    }
    // Read back in order, the drive column gives both texts whole, so nothing was cut at the edge.
    QCOMPARE(read.join(u' '), option + u' ' + longText);
}

// Creates the application object that the painting and image tests need, and runs every private
// slot in order, with init before each one.
QTEST_MAIN(TestReportExports)
#include "tst_report_exports.moc"
