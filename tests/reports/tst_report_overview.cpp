// The overview's report: rows by render mode, titles and log lines, print, Quick Print
// and the export command with its save road.

#include "FakeReportPrinter.h"
#include "FixedEventClock.h"
#include "HandMadeRows.h"
#include "SaveFailureText.h"
#include "ScriptedPrompter.h"
#include "TestFiles.h"

#include "model/EventLog.h"
#include "model/vardrive.h"
#include "reports/OverviewOutput.h"
#include "reports/ReportPainter.h"
#include "reports/ReportExport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using platform::Button;
using reports::ExportFormat;
using reports::PrintKind;
using testing::fileContents;

namespace {

// Tests the overview report's texts, rows, printing and export through test doubles. HandMadeRows
// supplies the parameter rows and records each render mode asked for and each line searched.
// ScriptedPrompter plays the expected messages, answers and file choices in order and checks that
// each was shown. FakeReportPrinter records every printer call, print job and preview document.
// The tests that print, export or read the log build a Fixture first, so program-wide values start
// out fresh and each log line starts with kStamp, the fixed clock's time followed by family 0's
// name.
const QString kStamp = QStringLiteral("03/07/2024 09:05:02 JOV6600 > ");
// Shown when a preview is still open, before the printer is asked anything. The '\r' separators
// are compared literally, so each message must match character for character.
const QString kPreviewOpen = QStringLiteral(
    "Close print preview window first!\r\rIf the preview window is not visible try moving the overview window.");
// Shown both when the printer is not ready and when the chosen printer has gone. In both cases the
// printer's "choose" call, the print dialog, follows it.
const QString kNotReady = QStringLiteral(
    "The printer you are trying to use is currently not available.\rSelect available printer in next the "
    "window and press \"Print\" button again.");
// Expected when the fake's printWorks is false. The print call is still made and the print log
// line is still written.
const QString kPrintFailed = QStringLiteral(
    "An error occurred during printing of the report!\rYour default printer might not be available at this "
    "time.\rPlease install or select another printer inside the control panel.");
// Passed to saveFailureText, which combines it with the file name and, where there is one, the
// system's reason.
const QString kExportFailed = QStringLiteral("An error occurred exporting the overview!");
// Shown when a typed file name's extension differs from the export format's extension. The file is
// then written with the format's extension.
const QString kExtensionWarning = QStringLiteral(
    "The Extension specified does not match the export file extension, the program will automatically update "
    "the specified extension to the correct export extension.");

// Program-wide values as a fresh program has them, and a fixed clock.
struct Fixture {
    // Resets the globals the report code reads. These are program-wide, so without the reset a
    // project name, note or open-preview flag set by one test would carry into the next.
    Fixture()
    {
        DRIVE_FAMILY = 0;
        PROJECT_NAME.clear();
        CURRENT_FILE.clear();
        // Every note slot is cleared, because the title band lists the slots by position, empty
        // slots included.
        for (INFO_REC& note : PROJECT_NOTES)
            note.Text.clear();
        OVERVIEW_RENDER_MODE = 0;
        OVERVIEW_PREVIEW_OPEN = false;
        eventLog().clear();
    }
    // Paths inside a temporary folder that is removed together with the fixture.
    QString path(const QString& name) const { return dir.filePath(name); }
    // Each test gets its own empty folder, so counting the folder's entries counts only the files
    // that test made.
    QTemporaryDir dir;
    // Fixes the time used for the log stamps and for the footer date "03/07/2024".
    testing::FixedEventClock clock;
};

// Builds the expected description cell: four blanks, a six-character designation such as "20.01 ",
// then the name padded by PAD_RIGHT to 55. A short name therefore gives 4 + 6 + 55 = 65
// characters.
QString description(const QString& designation, const QString& name)
{
    return "    " + designation + PAD_RIGHT(55, name);
}

}  // namespace

// The slots ending in _data are QTest data tables; the slot of the same name without the suffix
// runs once for each row of its table.
class TestReportOverview : public QObject {
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void rowsByMode();
    void comparisonRows();
    void searchKeepsMatchingRowsOnly();
    void unknownModeIsEmpty();
    void printShowsProjectAndNotes();
    void printRefusals_data();
    void printRefusals();
    void printKinds_data();
    void printKinds();
    void previewFlagClearedWhenOutputThrows();
    void printerChosenWhenNotReady();
    void chosenPrinterGone_data();
    void chosenPrinterGone();
    void quickPrint();
    void exportWritesAndLogs();
    void exportOverwrite();
    void exportFailureKeepsOldFile_data();
    void exportFailureKeepsOldFile();
    void pageFilesAsked_data();
    void pageFilesAsked();
};

// Each row pairs a render mode and a family with the five texts OVERVIEW_REPORT_TEXTS must return.
// labels joins the two value captions with '|', so an empty second caption leaves a trailing bar.
void TestReportOverview::texts_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("printTitle");
    QTest::addColumn<QString>("exportTitle");
    QTest::addColumn<QString>("labels");
    QTest::addColumn<QString>("printLog");
    QTest::addColumn<QString>("exportLog");
    QTest::newRow("0") << 0 << 0 << "JOV6600 Program Parameter Settings" << "Parameter Settings Overview"
                       << "Parameter Setting|" << "Overview parameter settings print preview"
                       << "Parameter overview exported to ";
    // Mode 4 gets exactly the texts of mode 0.
    QTest::newRow("4 as 0") << 4 << 0 << "JOV6600 Program Parameter Settings" << "Parameter Settings Overview"
                            << "Parameter Setting|" << "Overview parameter settings print preview"
                            << "Parameter overview exported to ";
    QTest::newRow("1 WEZ6600") << 1 << 1 << "WEZ6600 Drive Parameter Settings" << "Drive Settings Overview"
                               << "Parameter Setting|" << "Overview drive settings print preview"
                               << "Drive parameter overview exported to ";
    // In the comparison, the print and export titles are the same text, and the two value columns
    // have different captions.
    QTest::newRow("2") << 2 << 0 << "JOV6600 Parameter Settings Comparison"
                       << "JOV6600 Parameter Settings Comparison" << "Program Setting|Drive Setting"
                       << "Overview parameter settings comparison print preview"
                       << "Parameter comparison overview exported to ";
    QTest::newRow("5") << 5 << 0 << "JOV6600 Modified Parameter Settings" << "JOV6600 Modified Parameter Settings"
                       << "Program Setting|" << "Overview modified parameter settings print preview"
                       << "Overview modified parameter settings export to ";
    QTest::newRow("9 WEZ6600") << 9 << 1 << "WEZ6600 Parameter Search Overview"
                               << "WEZ6600 Parameter Search Overview" << "Parameter Setting|"
                               << "Overview parameter search print preview" << "Overview parameter search export to ";
}

// Checks the text table first, then that OVERVIEW_REPORT carries those texts into the document.
// With printTitles off, the document takes the export title rather than the print title.
void TestReportOverview::texts()
{
    QFETCH(int, mode);
    QFETCH(int, family);
    QFETCH(QString, printTitle);
    QFETCH(QString, exportTitle);
    QFETCH(QString, labels);
    QFETCH(QString, printLog);
    QFETCH(QString, exportLog);
    const auto t = reports::OVERVIEW_REPORT_TEXTS(mode, family);
    // Checked before it is dereferenced, so a mode without texts fails here instead of crashing.
    QVERIFY(t);
    QCOMPARE(t->printTitle, printTitle);
    QCOMPARE(t->exportTitle, exportTitle);
    QCOMPARE(t->valueLabel + '|' + t->valueLabel2, labels);
    QCOMPARE(t->printLog, printLog);
    QCOMPARE(t->exportLog, exportLog);

    // The document carries them: title band, captions, footer.
    Fixture fixture;
    HandMadeRows rows(3);
    reports::OverviewReportSetup setup;
    setup.renderMode = mode;
    setup.family = family;
    setup.printTitles = false;
    // The report date comes from the event log's clock, which the fixture has fixed.
    setup.when = eventLog().now();
    const reports::ReportDocument doc = reports::OVERVIEW_REPORT(setup, rows);
    QCOMPARE(doc.title, exportTitle);
    QCOMPARE(doc.titleBand.first().spans.first().text, exportTitle);
    QCOMPARE(doc.titleBand.first().spans.first().style.pointSize, 20);
    QCOMPARE(doc.columns.size(), 3);
    QCOMPARE(doc.columns.at(0).caption, QStringLiteral("Parameter Description"));
    QCOMPARE(doc.columns.at(1).caption + '|' + doc.columns.at(2).caption, labels);
    // The value columns start at x 336 and x 496 in every mode, whether or not the second column
    // holds anything.
    QCOMPARE(doc.columns.at(1).x, 336);
    QCOMPARE(doc.columns.at(2).x, 496);
    QCOMPARE(doc.options.paper, QPageSize::Letter);
    QVERIFY(doc.options.printIfEmpty);
    QVERIFY(doc.footer.shown);
    QCOMPARE(doc.footer.date, QStringLiteral("03/07/2024"));
    // The footer title is built from FAMILY_NAME, so it changes with the family column.
    QCOMPARE(doc.footer.title, FAMILY_NAME(family) + " Programming Software for Windows");
}

// Four parameters, each in its own group. In mode 0 the two header rows are followed by two blank
// rows, and each group row comes just before its parameter.
void TestReportOverview::rowsByMode()
{
    HandMadeRows source(4);
    const QList<QStringList> rows = reports::OVERVIEW_REPORT_ROWS(0, source);
    const QList<QStringList> golden = {
        {"Drive Type: JOV001#0-2 (230V 1ph/3ph 1.0HP)", "", ""},
        {"Firmware Version: 1.03", "", ""},
        {"", "", ""},
        {"", "", ""},
        {"[GROUP 20: Quick Start]", "", ""},
        {description("20.01 ", "Parameter number 1"), "1.50 Hz", ""},
        {"[GROUP 30: Inputs]", "", ""},
        {description("30.02 ", "Parameter number 2"), "3.00 Hz", ""},
        {"[GROUP 50: Drive Control]", "", ""},
        {description("50.03 ", QString::fromUtf8("Motor <rated> current & \u00b0C limit")), "4.50 Hz", ""},
        {"[GROUP 70: Protective]", "", ""},
        {description("70.04 ", "Parameter number 4"), "6.00 Hz", ""},
    };
    QCOMPARE(rows, golden);
    // 65 characters: 4 blanks + 6 for the designation + 55 for the padded name.
    QCOMPARE(rows.at(5).first().size(), 4 + 6 + 55);
    // Modes 1, 4 and 5 take the source's rows the same way; the source is asked for the mode itself.
    for (int mode : {1, 4, 5})
        QCOMPARE(reports::OVERVIEW_REPORT_ROWS(mode, source), golden);
    QCOMPARE(source.modesAsked, (QList<int>{0, 1, 4, 5}));
    // Only mode 9 filters, so no line was searched for these modes.
    QVERIFY(source.searched.isEmpty());
}

// Mode 2 puts the program setting in column 1 and the drive setting in column 2. Its first header
// row is prefixed with "Program", and only one blank row comes before the groups, where mode 0 has
// two.
void TestReportOverview::comparisonRows()
{
    HandMadeRows source(2);
    const QList<QStringList> rows = reports::OVERVIEW_REPORT_ROWS(2, source);
    QCOMPARE(rows, (QList<QStringList>{
                       {"Program Drive Type: JOV001#0-2 (230V 1ph/3ph 1.0HP)", "", ""},
                       {"Firmware Version: 1.03", "", ""},
                       {"", "", ""},
                       {"[GROUP 20: Quick Start]", "", ""},
                       {description("20.01 ", "Parameter number 1"), "1.50 Hz", "2.50 Hz"},
                       {"[GROUP 50: Drive Control]", "", ""},
                       {description("50.02 ", "Parameter number 2"), "3.00 Hz", "5.00 Hz"},
                   }));
}

// Mode 9 with the filter "number 2" matches only the second parameter. rows.mid(4) skips the four
// header rows, leaving that parameter and its group.
void TestReportOverview::searchKeepsMatchingRowsOnly()
{
    HandMadeRows source(4);
    source.searchFor = QStringLiteral("number 2");
    const QList<QStringList> rows = reports::OVERVIEW_REPORT_ROWS(9, source);
    // No group row for a group none of whose rows is kept.
    QCOMPARE(rows.mid(4), (QList<QStringList>{{"[GROUP 30: Inputs]", "", ""},
                                              {description("30.02 ", "Parameter number 2"), "3.00 Hz", ""}}));
    // The report matches its own line: the padded name, one blank, the setting.
    QCOMPARE(source.searched.first(), "20.01 " + PAD_RIGHT(55, "Parameter number 1") + " 1.50 Hz");
    // Each of the four parameter lines is offered to the search exactly once, kept or not.
    QCOMPARE(source.searched.size(), 4);
}

// Mode 7 has no report, so the source is not asked and there are no rows. The title falls back to
// "Overview" and both value columns are captioned "Parameter Setting".
void TestReportOverview::unknownModeIsEmpty()
{
    Fixture fixture;
    HandMadeRows source(4);
    reports::OverviewReportSetup setup;
    setup.renderMode = 7;
    const reports::ReportDocument doc = reports::OVERVIEW_REPORT(setup, source);
    QVERIFY(doc.rows.isEmpty());
    QVERIFY(source.modesAsked.isEmpty());
    QCOMPARE(doc.title, QStringLiteral("Overview"));
    QCOMPARE(doc.columns.at(1).caption, QStringLiteral("Parameter Setting"));
    QCOMPARE(doc.columns.at(2).caption, QStringLiteral("Parameter Setting"));
}

// A mode 0 preview uses the print title, puts the project line in the column header, and lists the
// notes in the title band.
void TestReportOverview::printShowsProjectAndNotes()
{
    Fixture fixture;
    testing::ScriptedPrompter prompter;
    testing::FakeReportPrinter printer;
    reports::PrintSettings settings;
    PROJECT_NAME = QStringLiteral("Pump station");
    PROJECT_NOTES[0].Text = QStringLiteral("first note");
    PROJECT_NOTES[2].Text = QStringLiteral("third note");
    HandMadeRows source(3);
    reports::PRINT_OVERVIEW(PrintKind::Preview, source, settings);
    QCOMPARE(printer.previewed.size(), 1);
    const reports::ReportDocument& doc = printer.previewed.first();
    QCOMPARE(doc.title, QStringLiteral("JOV6600 Program Parameter Settings"));
    // The project line starts with a tab, so "\tProject: " takes 10 characters before the name.
    QCOMPARE(doc.columnHeader.first().spans.first().text, QStringLiteral("\tProject: Pump station"));
    // Note slot 1 is empty and stays in the list as "", so each note keeps its position.
    QCOMPARE(doc.titleBand.at(3).lines, (QStringList{"first note", "", "third note"}));

    // The project line is cut to 69 characters.
    PROJECT_NAME = QString(80, 'x');
    reports::PRINT_OVERVIEW(PrintKind::Preview, source, settings);
    // 69 characters in all: 10 for "\tProject: " and 59 of the 80 x's.
    QCOMPARE(printer.previewed.last().columnHeader.first().spans.first().text.size(), 69);
    prompter.verifyAllShown();
}

// calls is the fake's call record joined with commas. An open preview is refused before the
// printer is asked anything. A printer that is not ready brings up the choose dialog after being
// asked.
void TestReportOverview::printRefusals_data()
{
    QTest::addColumn<bool>("previewOpen");
    QTest::addColumn<bool>("available");
    QTest::addColumn<bool>("ready");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("calls");
    QTest::newRow("preview open") << true << true << true << kPreviewOpen << "";
    // A missing printer is told before it is asked whether it is ready.
    QTest::newRow("no printer") << false << false << false << QString::fromLatin1(reports::NO_PRINTER_TEXT)
                                << "available";
    QTest::newRow("not ready") << false << true << false << kNotReady << "available,ready,choose";
}

// Each refusal shows only its message. It asks the source for no rows, logs nothing, and leaves
// the preview flag as it found it.
void TestReportOverview::printRefusals()
{
    QFETCH(bool, previewOpen);
    QFETCH(bool, available);
    QFETCH(bool, ready);
    QFETCH(QString, message);
    QFETCH(QString, calls);
    Fixture fixture;
    testing::ScriptedPrompter prompter;
    testing::FakeReportPrinter printer;
    reports::PrintSettings settings;
    printer.isAvailable = available;
    printer.isReady = ready;
    OVERVIEW_PREVIEW_OPEN = previewOpen;
    HandMadeRows source(3);
    prompter.expect(message);
    reports::PRINT_OVERVIEW(PrintKind::Preview, source, settings);
    prompter.verifyAllShown();
    QCOMPARE(printer.calls.join(','), calls);
    QVERIFY(source.modesAsked.isEmpty());
    QVERIFY(eventLog().lines().isEmpty());
    QCOMPARE(OVERVIEW_PREVIEW_OPEN, previewOpen);
}

// kind is cast to PrintKind: 0 is preview, 1 print, 2 printer set-up. A print asks about
// availability a second time, just before printing. logged is the mode's print log text, and mode
// 4 logs mode 0's text.
void TestReportOverview::printKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("printWorks");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("calls");
    QTest::addColumn<QString>("logged");
    QTest::newRow("preview") << 0 << 1 << true << "" << "available,ready,preview"
                             << "Overview drive settings print preview";
    QTest::newRow("print") << 1 << 4 << true << "" << "available,ready,available,print"
                           << "Overview parameter settings print preview";
    // A failed print still shows kPrintFailed and still writes the mode's log line.
    QTest::newRow("print fails") << 1 << 2 << false << kPrintFailed << "available,ready,available,print"
                                 << "Overview parameter settings comparison print preview";
    QTest::newRow("printer set-up") << 2 << 9 << true << "" << "available,ready,setup"
                                    << "Overview parameter search print preview";
    // Mode 3 still opens a preview, but it has no texts, so nothing is logged.
    QTest::newRow("mode without report") << 0 << 3 << true << "" << "available,ready,preview" << "";
}

// Checks each kind's printer calls and log line, and that the preview flag is set while output
// runs and cleared afterwards.
void TestReportOverview::printKinds()
{
    QFETCH(int, kind);
    QFETCH(int, mode);
    QFETCH(bool, printWorks);
    QFETCH(QString, message);
    QFETCH(QString, calls);
    QFETCH(QString, logged);
    Fixture fixture;
    testing::ScriptedPrompter prompter;
    testing::FakeReportPrinter printer;
    reports::PrintSettings settings;
    printer.printWorks = printWorks;
    bool flagDuringOutput = false;
    // Reads the global at the moment the fake produces output, which is the only time the flag may
    // be set.
    printer.duringOutput = [&] { flagDuringOutput = OVERVIEW_PREVIEW_OPEN; };
    OVERVIEW_RENDER_MODE = mode;
    HandMadeRows source(3);
    if (!message.isEmpty())
        prompter.expect(message);
    reports::PRINT_OVERVIEW(PrintKind(kind), source, settings);
    prompter.verifyAllShown();
    QCOMPARE(printer.calls.join(','), calls);
    QCOMPARE(eventLog().lines(), logged.isEmpty() ? QStringList{} : QStringList{kStamp + logged});
    QVERIFY(!OVERVIEW_PREVIEW_OPEN);
    // Printer set-up produces no output, so the flag is not checked for it.
    if (kind != 2)
        QVERIFY(flagDuringOutput);
}

// An exception from the printer's output, or from the source while it fills the rows, passes out
// of PRINT_OVERVIEW. The preview flag must still be cleared, or every later print would be refused
// with kPreviewOpen.
void TestReportOverview::previewFlagClearedWhenOutputThrows()
{
    Fixture fixture;
    testing::ScriptedPrompter prompter;
    testing::FakeReportPrinter printer;
    reports::PrintSettings settings;
    printer.duringOutput = [] { throw std::runtime_error("printer gone"); };
    HandMadeRows source(3);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, reports::PRINT_OVERVIEW(PrintKind::Preview, source, settings));
    QVERIFY(!OVERVIEW_PREVIEW_OPEN);
    source.throwOnFill = true;
    // The output hook is cleared so that in this second case only the source's fill throws.
    printer.duringOutput = {};
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, reports::PRINT_OVERVIEW(PrintKind::Print, source, settings));
    QVERIFY(!OVERVIEW_PREVIEW_OPEN);
}

// The printer chosen in the print dialog that a printer not ready brings up is the one
// the window's next job goes to. The portrait the dialog showed is no choice of
// orientation: the report keeps its own.
void TestReportOverview::printerChosenWhenNotReady()
{
    Fixture fixture;
    testing::ScriptedPrompter prompter;
    testing::FakeReportPrinter printer;
    reports::PrintSettings settings;
    printer.isReady = false;
    // Stands in for the user picking "Spare" in the print dialog.
    printer.dialogChoices = [](reports::PrintSettings& chosen) { chosen.printerName = QStringLiteral("Spare"); };
    HandMadeRows source(3);
    prompter.expect(kNotReady);
    reports::PRINT_OVERVIEW(PrintKind::Print, source, settings);
    // The dialog is opened on Letter paper, the report's own size.
    QCOMPARE(printer.dialogsShown.first().paper, QPageSize::Letter);
    printer.isReady = true;
    reports::PRINT_OVERVIEW(PrintKind::Print, source, settings);
    prompter.verifyAllShown();
    // The first run stops after the dialog. The second run finds the printer ready and prints.
    QCOMPARE(printer.calls.join(','), QStringLiteral("available,ready,choose,available,ready,available,print"));
    QCOMPARE(printer.jobs.size(), 1);
    QCOMPARE(printer.jobs.first().settings.printerName, QStringLiteral("Spare"));
    // The job's settings carry no orientation from the dialog, and the document keeps portrait.
    QVERIFY(!printer.jobs.first().settings.orientation);
    QCOMPARE(printer.jobs.first().document.options.orientation, QPageLayout::Portrait);
}

// kind -1 runs Quick Print instead of PRINT_OVERVIEW. callsAfterChoice lists only the second run's
// calls, because the record is cleared between the runs.
void TestReportOverview::chosenPrinterGone_data()
{
    QTest::addColumn<int>("kind");  // -1: Quick Print
    QTest::addColumn<QString>("callsAfterChoice");
    QTest::newRow("preview") << 0 << "available,ready,preview";
    QTest::newRow("print") << 1 << "available,ready,available,print";
    QTest::newRow("printer set-up") << 2 << "available,ready,setup";
    QTest::newRow("quick print") << -1 << "available,ready,available,print";
}

// The printer the window chose has been taken away since, while the default printer is
// ready: each road says the printer is not available and offers the print dialog, on the
// window's choices, instead of going to another printer. The printer chosen there takes
// the next output.
void TestReportOverview::chosenPrinterGone()
{
    QFETCH(int, kind);
    QFETCH(QString, callsAfterChoice);
    Fixture fixture;
    testing::ScriptedPrompter prompter;
    testing::FakeReportPrinter printer;
    // Makes the window's printer disappear while the fake's default printer stays available and
    // ready.
    printer.gonePrinters = {QStringLiteral("Workshop laser")};
    printer.dialogChoices = [](reports::PrintSettings& chosen) { chosen.printerName = QStringLiteral("Spare"); };
    reports::PrintSettings settings;
    settings.printerName = QStringLiteral("Workshop laser");
    settings.copies = 2;
    HandMadeRows source(3);
    // Both runs make the same call with the same settings object, so the second run sees the
    // printer the dialog chose.
    const auto road = [&] {
        if (kind < 0)
            reports::QUICK_PRINT_OVERVIEW({"GROUP 20: Quick Start", "20.01 Frequency"}, settings);
        else
            reports::PRINT_OVERVIEW(PrintKind(kind), source, settings);
    };
    prompter.expect(kNotReady);
    road();
    prompter.verifyAllShown();
    QCOMPARE(printer.calls.join(','), QStringLiteral("available,ready,choose"));
    // The dialog opens on the window's own printer, not on the default printer.
    QCOMPARE(printer.dialogsShown.first().printerName, QStringLiteral("Workshop laser"));
    QVERIFY(printer.jobs.isEmpty());
    QVERIFY(printer.previewed.isEmpty());
    QVERIFY(eventLog().lines().isEmpty());

    // Cleared so that callsAfterChoice is compared against the second run alone.
    printer.calls.clear();
    road();
    prompter.verifyAllShown();
    QCOMPARE(printer.calls.join(','), callsAfterChoice);
    // A preview or printer set-up makes no job, so this loop checks only the print and Quick Print
    // runs. The copy count of 2 survives the dialog choice.
    for (const reports::PrintJob& job : std::as_const(printer.jobs)) {
        QCOMPARE(job.settings.printerName, QStringLiteral("Spare"));
        QCOMPARE(job.settings.copies, 2);
    }
}

// Quick Print turns each line into a one-cell row, printed in 10 pt Courier New with no footer and
// no log line.
void TestReportOverview::quickPrint()
{
    Fixture fixture;
    testing::ScriptedPrompter prompter;
    testing::FakeReportPrinter printer;
    reports::PrintSettings settings;
    reports::QUICK_PRINT_OVERVIEW({"GROUP 20: Quick Start", "20.01 Frequency"}, settings);
    QCOMPARE(printer.printed.size(), 1);
    const reports::ReportDocument& doc = printer.printed.first();
    QCOMPARE(doc.rows, (QList<QStringList>{{"GROUP 20: Quick Start"}, {"20.01 Frequency"}}));
    QCOMPARE(doc.detailStyle.family, QStringLiteral("Courier New"));
    QVERIFY(!doc.footer.shown);
    QVERIFY(eventLog().lines().isEmpty());
    QCOMPARE(doc.detailStyle.pointSize, 10);

    // A comparison line with a long option text is printed whole, in smaller type.
    const QString pair = QStringLiteral("30.11  [PRG] ") + QStringLiteral("Digital Input Terminal DI1,DI2").leftJustified(55) +
                         QStringLiteral("02: DI1-RUN/STOP, DI2-REV/FWD, DI3-STOP (3-wire operation)");
    reports::QUICK_PRINT_OVERVIEW({"GROUP 30: Inputs", pair}, settings);
    QCOMPARE(printer.printed.size(), 2);
    const reports::ReportDocument& small = printer.printed.last();
    QVERIFY(small.detailStyle.pointSize < 10);
    QVERIFY(reports::TEXT_WIDTH(pair, small.detailStyle) <= small.bandWidth());
    QCOMPARE(small.rows.last(), QStringList{pair});

    // Without a printer, the message is shown and nothing is printed, so the printed count stays
    // at 2.
    printer.isAvailable = false;
    prompter.expect(QString::fromLatin1(reports::NO_PRINTER_TEXT));
    reports::QUICK_PRINT_OVERVIEW({"x"}, settings);
    prompter.verifyAllShown();
    QCOMPARE(printer.printed.size(), 2);
}

// Exports mode 1, the drive settings, and checks the file dialog's request, the written path, the
// log line and one busy/idle pair of signals.
void TestReportOverview::exportWritesAndLogs()
{
    Fixture fixture;
    testing::ScriptedPrompter prompter;
    PROJECT_NAME = QStringLiteral("Pump 1.5kW");
    OVERVIEW_RENDER_MODE = 1;
    HandMadeRows source(5);
    QSignalSpy busy(&reports::reportEvents(), &reports::ReportEvents::busy);
    QSignalSpy idle(&reports::reportEvents(), &reports::ReportEvents::idle);

    // A name typed with another extension is warned about and written with the export's.
    prompter.expectFile(fixture.path("site.doc")).expect(kExtensionWarning);
    const QString written = reports::EXPORT_OVERVIEW(ExportFormat::Text, source);
    prompter.verifyAllShown();
    QCOMPARE(written, fixture.path("site.TXT"));
    // The suggested name is the project name plus a lower-case extension.
    QCOMPARE(prompter.fileRequests().first().fileName, QStringLiteral("Pump 1.5kW.txt"));
    QCOMPARE(prompter.fileRequests().first().caption, QStringLiteral("Export overview to a Text File"));
    QCOMPARE(prompter.fileRequests().first().filters, QStringList{"TXT Files (*.TXT)"});
    QCOMPARE(eventLog().lines(), QStringList{kStamp + "Drive parameter overview exported to " + written});
    QCOMPARE(busy.size(), 1);
    QCOMPARE(busy.first().first().toString(), QStringLiteral("Export to Text File in progress..."));
    QCOMPARE(idle.size(), 1);
    // The text export shows the print title, and an export no project line or notes.
    const QString text = QString::fromUtf8(fileContents(written));
    QVERIFY(text.startsWith("JOV6600 Drive Parameter Settings\r\n"));
    QVERIFY(text.contains("\r\nProject:\r\n"));

    // The default name of the rows' family (a WEZ6600 drive listed under a JOV6600
    // program), with the export's extension; the log line names that family too.
    PROJECT_NAME.clear();
    // rowsFamily 1 changes both the suggested default name and the family named in the log stamp.
    source.rowsFamily = 1;
    prompter.expectFile(fixture.path("WEZPROJECT.pdf"));
    // A typed ".pdf" matches the format, so no warning is shown, and the returned path has the
    // extension in upper case.
    QCOMPARE(reports::EXPORT_OVERVIEW(ExportFormat::Pdf, source), fixture.path("WEZPROJECT.PDF"));
    prompter.verifyAllShown();
    QCOMPARE(prompter.fileRequests().last().fileName, QStringLiteral("WEZPROJECT.pdf"));
    QVERIFY2(eventLog().lines().last().contains(" WEZ6600 > Drive parameter overview exported to "),
             qPrintable(eventLog().lines().last()));
    // Checks only that the written file starts with the PDF header.
    QVERIFY(fileContents(fixture.path("WEZPROJECT.PDF")).startsWith("%PDF"));
    // Cancelled: nothing written, nothing logged.
    prompter.expectFile({});
    QCOMPARE(reports::EXPORT_OVERVIEW(ExportFormat::Pdf, source), QString());
    QCOMPARE(eventLog().lines().size(), 2);
    // Two files: the text export and the PDF. No hidden or temporary files are left.
    QCOMPARE(QDir(fixture.dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// Exporting over an existing file asks first. No returns an empty path, leaves "old" in the file
// and logs nothing.
void TestReportOverview::exportOverwrite()
{
    Fixture fixture;
    testing::ScriptedPrompter prompter;
    HandMadeRows source(3);
    const QString file = fixture.path("old.RTF");
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    const QString question = file + " already exists!\rDo you want to replace it?";
    prompter.expectFile(file).expect(question, Button::No);
    QCOMPARE(reports::EXPORT_OVERVIEW(ExportFormat::Rtf, source), QString());
    QCOMPARE(fileContents(file), QByteArray("old"));
    QVERIFY(eventLog().lines().isEmpty());
    // The typed "old.rtf" resolves to the existing "old.RTF", so the extension is set before the
    // file's existence is checked. The question names the upper-case path.
    prompter.expectFile(fixture.path("old.rtf")).expect(question, Button::Yes);
    QCOMPARE(reports::EXPORT_OVERVIEW(ExportFormat::Rtf, source), file);
    prompter.verifyAllShown();
    // Yes replaces the contents with the RTF export and logs mode 0's export text.
    QVERIFY(fileContents(file).startsWith("{\\rtf1"));
    QCOMPARE(eventLog().lines(), QStringList{kStamp + "Parameter overview exported to " + file});
}

void TestReportOverview::exportFailureKeepsOldFile_data()
{
    // format is cast to ExportFormat. error is an errno value.
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("fillFails");
    QTest::addColumn<int>("error");  // the system's, shown as the reason; 0: none to show
    // A folder with the target's name makes putting the finished file in place fail with EISDIR.
    QTest::newRow("file cannot be put in place, BMP") << int(ExportFormat::Bmp) << false << EISDIR;
    QTest::newRow("file cannot be put in place, EMF") << int(ExportFormat::Emf) << false << EISDIR;
    QTest::newRow("file cannot be put in place, HTML") << int(ExportFormat::Html) << false << EISDIR;
    // After those: a failure before any file is written tells no reason of an earlier one.
    QTest::newRow("fill fails, PDF") << int(ExportFormat::Pdf) << true << 0;
    QTest::newRow("fill fails, XLS") << int(ExportFormat::Xls) << true << 0;
}

// In every row the file is chosen and Yes is given to replacing it, then the export fails. It
// returns an empty path, shows an Error prompt, logs the failure and leaves the old entry as it
// was.
void TestReportOverview::exportFailureKeepsOldFile()
{
    QFETCH(int, format);
    QFETCH(bool, fillFails);
    QFETCH(int, error);
    Fixture fixture;
    testing::ScriptedPrompter prompter;
    HandMadeRows source(3);
    source.throwOnFill = fillFails;
    const QString extension = QString::fromLatin1(reports::EXPORT_FORMAT_INFO(ExportFormat(format)).extension);
    const QString file = fixture.path("report" + extension);
    if (fillFails) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
    } else {
        // A folder of that name: the finished file cannot replace it.
        QVERIFY(QDir().mkdir(file));
    }
    // The reason is added only when error is nonzero, so the fill rows expect the failure text
    // without any reason.
    prompter.expectFile(file)
        .expect(file + " already exists!\rDo you want to replace it?", Button::Yes)
        .expect(testing::saveFailureText(kExportFailed, file, error ? testing::systemReason(error) : QString()));
    QCOMPARE(reports::EXPORT_OVERVIEW(ExportFormat(format), source), QString());
    prompter.verifyAllShown();
    QCOMPARE(prompter.shown().last().kind, platform::PromptKind::Error);
    QCOMPARE(eventLog().lines(),
             QStringList{kStamp + testing::saveFailureLogText(file, error ? testing::systemReason(error) : QString())});
    if (fillFails)
        QCOMPARE(fileContents(file), QByteArray("old"));
    else
        QVERIFY(QFileInfo(file).isDir());
    // No partial or temporary file is left behind.
    QCOMPARE(QDir(fixture.dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QFileInfo(file).fileName()});
}

// Five formats that write one file per page, each run once answering No and once Yes. The row name
// is the extension without its dot.
void TestReportOverview::pageFilesAsked_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("agree");
    for (const ExportFormat format : {ExportFormat::Bmp, ExportFormat::Gif, ExportFormat::Jpeg, ExportFormat::Wmf,
                                      ExportFormat::Emf}) {
        const QString name = QString::fromLatin1(reports::EXPORT_FORMAT_INFO(format).extension).mid(1);
        QTest::addRow("%s, No", qPrintable(name)) << int(format) << false;
        QTest::addRow("%s, Yes", qPrintable(name)) << int(format) << true;
    }
}

// A folder that holds an unrelated scan_2 and the stale scan_4 of an older, longer export:
// the question names both before anything is written. No leaves every file as it was;
// Yes writes the three pages and removes scan_4. Files of other names are never touched.
void TestReportOverview::pageFilesAsked()
{
    QFETCH(int, format);
    QFETCH(bool, agree);
    Fixture fixture;
    testing::ScriptedPrompter prompter;
    HandMadeRows source(137);  // three pages
    const QString extension = QString::fromLatin1(reports::EXPORT_FORMAT_INFO(ExportFormat(format)).extension);
    const QString target = fixture.path("scan" + extension);
    // Only scan_2 and scan_4 with the exact extension match the page-file names. scan_02, scan_x,
    // the lower-case extension and other_2 are there to show that files of other names are left
    // alone.
    const QStringList old{"scan_2" + extension, "scan_4" + extension, "scan_02" + extension,
                          "scan_x" + extension, "scan_2" + extension.toLower(), "other_2" + extension};
    for (const QString& name : old) {
        QFile f(fixture.path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(name.toUtf8());
    }
    // The question lists the matching files in page order, separated by '\r'.
    const QString question = QStringLiteral("The export writes one file a page. These files already exist:\r") +
                             fixture.path("scan_2" + extension) + '\r' + fixture.path("scan_4" + extension) +
                             QStringLiteral("\rThe new pages replace them; those beyond the new last page are "
                                            "removed.\rDo you want to replace them?");
    prompter.expectFile(target).expect(question, agree ? Button::Yes : Button::No);
    const QString written = reports::EXPORT_OVERVIEW(ExportFormat(format), source);
    prompter.verifyAllShown();

    const QStringList left = QDir(fixture.dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // No: nothing written or logged, and each of the six files still holds its own name.
    if (!agree) {
        QCOMPARE(written, QString());
        QVERIFY(eventLog().lines().isEmpty());
        QCOMPARE(left.size(), old.size());
        for (const QString& name : old)
            QCOMPARE(fileContents(fixture.path(name)), name.toUtf8());
        return;
    }
    QCOMPARE(written, target);
    // The first page takes the target name without a suffix, then _2 and _3 follow. Each old file
    // holds only its name, well under 100 bytes, so a size over 100 shows the page was rewritten.
    for (const QString& page : {"scan" + extension, "scan_2" + extension, "scan_3" + extension})
        QVERIFY2(QFileInfo(fixture.path(page)).size() > 100, qPrintable(page));
    QVERIFY(!QFile::exists(fixture.path("scan_4" + extension)));
    // The four files with other names are untouched.
    for (const QString& name : old.mid(2))
        QCOMPARE(fileContents(fixture.path(name)), name.toUtf8());
    // 3 pages + 6 old files − 2, since scan_2 is now a page and scan_4 is removed: 7 files.
    QCOMPARE(left.size(), 3 + old.size() - 2);
    // The log names the target, which is the first page's file.
    QCOMPARE(eventLog().lines(), QStringList{kStamp + "Parameter overview exported to " + target});
}

// The moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestReportOverview)
#include "tst_report_overview.moc"
