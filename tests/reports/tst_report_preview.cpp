// The report preview: pages one at a time, its Print rule (a chosen printer taken away
// included), and its printer set-up, whose choices its Print sends.

#include "FakeReportPrinter.h"
#include "ScriptedPrompter.h"

#include "reports/ReportPreview.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// 150 lines of 10-point Courier fill three pages on the default paper, which pagesOneAtATime reads
// as "Page 1 of 3". The print tests count these 150 rows in every document or job the fake printer
// records.
reports::ReportDocument threePages()
{
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return reports::PLAIN_TEXT_DOCUMENT(QStringLiteral("Event log"), lines, QStringLiteral("Courier"), 10);
}

// Looks a child button up by object name. Callers click the result without a null check, so each
// name must match the object name the preview gives that button.
QPushButton* button(reports::ReportPreview& preview, const char* name)
{
    return preview.findChild<QPushButton*>(QLatin1String(name));
}

}  // namespace

// Each slot builds its own ScriptedPrompter and FakeReportPrinter, so no prompt expectation or
// recorded call carries over from one slot to the next.
class TestReportPreview : public QObject {
    Q_OBJECT

private slots:
    void pagesOneAtATime();
    void printOnlyWithPrinter_data();
    void printOnlyWithPrinter();
    void printerSetupChoicesReachTheJob_data();
    void printerSetupChoicesReachTheJob();
    void chosenPagesBeyondTheReport();
    void chosenPrinterGone();
};

void TestReportPreview::pagesOneAtATime()
{
    testing::ScriptedPrompter prompter;
    testing::FakeReportPrinter printer;
    reports::PrintSettings settings;
    reports::ReportPreview preview(threePages(), settings);
    QCOMPARE(preview.pageCaption()->text(), QStringLiteral("Page 1 of 3"));
    // Default settings lay out Letter portrait, so the page shows as 816 by 1056 pixels: 8.5 by 11
    // inches at 96 pixels an inch.
    QCOMPARE(preview.pageView()->pixmap().size(), QSize(816, 1056));
    button(preview, "NextPage")->click();
    QCOMPARE(preview.pageCaption()->text(), QStringLiteral("Page 2 of 3"));
    button(preview, "LastPage")->click();
    // Next on the last page stays there (index 2), and Previous on the first stays at 0: paging
    // stops at either end and does not wrap.
    button(preview, "NextPage")->click();
    QCOMPARE(preview.page(), 2);
    button(preview, "FirstPage")->click();
    button(preview, "PreviousPage")->click();
    QCOMPARE(preview.page(), 0);
    for (const char* name : {"PrintButton", "PrinterSetupButton", "CloseButton", "NextPage"})
        QVERIFY(!button(preview, name)->autoDefault());
    // Printer setup opens only the set-up dialog. The fake records "setup" and nothing else, so no
    // print is started.
    button(preview, "PrinterSetupButton")->click();
    QCOMPARE(printer.calls, QStringList{"setup"});

    // An empty report still shows its one page.
    reports::ReportPreview empty(reports::PLAIN_TEXT_DOCUMENT("x", {}, "Courier", 10), settings);
    QCOMPARE(empty.pageCaption()->text(), QStringLiteral("Page 1 of 1"));
    prompter.verifyAllShown();
}

// available and works set the fake printer. message says whether the printing-error text must be
// shown. calls is the fake's expected call sequence, comma-joined. Without a default printer,
// print is never called, while a failed job is still attempted.
void TestReportPreview::printOnlyWithPrinter_data()
{
    QTest::addColumn<bool>("available");
    QTest::addColumn<bool>("works");
    QTest::addColumn<bool>("message");
    QTest::addColumn<QString>("calls");
    QTest::newRow("printed") << true << true << false << "available,print";
    QTest::newRow("no default printer") << false << true << true << "available";
    QTest::newRow("job failed") << true << false << true << "available,print";
}

void TestReportPreview::printOnlyWithPrinter()
{
    QFETCH(bool, available);
    QFETCH(bool, works);
    QFETCH(bool, message);
    QFETCH(QString, calls);
    testing::ScriptedPrompter prompter;
    testing::FakeReportPrinter printer;
    printer.isAvailable = available;
    printer.printWorks = works;
    reports::PrintSettings settings;
    reports::ReportPreview preview(threePages(), settings);
    if (message)
        prompter.expect(QStringLiteral(
            "An error occurred during printing of the report!\rYour default printer might not be available at "
            "this time.\rPlease install or select another printer inside the control panel."));
    button(preview, "PrintButton")->click();
    prompter.verifyAllShown();
    QCOMPARE(printer.calls.join(','), calls);
    // The fake keeps the document it was given even when printWorks is false, so the failed-job
    // row also finds all 150 rows.
    if (available)
        QCOMPARE(printer.printed.first().rows.size(), 150);
}

// A page bound of 0 means unbounded. The test maps the bounds to zero-based job pages: "pages 2 to
// 3" gives 1 to 2, "page 2 to the end" gives 1 to 2 (the last of three pages), and 0 to 0 gives 0
// to -1.
void TestReportPreview::printerSetupChoicesReachTheJob_data()
{
    QTest::addColumn<QString>("printerName");
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("fromPage");
    QTest::addColumn<int>("toPage");
    QTest::addColumn<QPageLayout::Orientation>("orientation");
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::newRow("landscape") << QString() << 1 << 0 << 0 << QPageLayout::Landscape << QPageSize::Letter;
    QTest::newRow("copies") << QString() << 3 << 0 << 0 << QPageLayout::Portrait << QPageSize::Letter;
    QTest::newRow("pages 2 to 3") << QString() << 1 << 2 << 3 << QPageLayout::Portrait << QPageSize::Letter;
    QTest::newRow("page 2 to the end") << QString() << 1 << 2 << 0 << QPageLayout::Portrait << QPageSize::Letter;
    QTest::newRow("printer") << "Workshop laser" << 1 << 0 << 0 << QPageLayout::Portrait << QPageSize::Letter;
    QTest::newRow("paper") << QString() << 1 << 0 << 0 << QPageLayout::Portrait << QPageSize::A4;
}

// The set-up dialog first opens on the paper the report is laid out on; what it chooses
// is what Print sends, with the pages the preview laid out, and it stays for the next
// Print and the next dialog, a cancelled dialog changing nothing.
void TestReportPreview::printerSetupChoicesReachTheJob()
{
    QFETCH(QString, printerName);
    QFETCH(int, copies);
    QFETCH(int, fromPage);
    QFETCH(int, toPage);
    QFETCH(QPageLayout::Orientation, orientation);
    QFETCH(QPageSize::PageSizeId, paper);
    testing::ScriptedPrompter prompter;
    testing::FakeReportPrinter printer;
    // The lambda captures the fetched columns by reference and writes them into the settings each
    // time the dialog is accepted.
    printer.dialogChoices = [&](reports::PrintSettings& chosen) {
        chosen.printerName = printerName;
        chosen.copies = copies;
        chosen.fromPage = fromPage;
        chosen.toPage = toPage;
        chosen.orientation = orientation;
        chosen.paper = paper;
    };
    reports::PrintSettings settings;
    reports::ReportPreview preview(threePages(), settings);
    button(preview, "PrinterSetupButton")->click();
    QCOMPARE(printer.dialogsShown.size(), 1);
    QCOMPARE(printer.dialogsShown.first().paper, QPageSize::Letter);
    QCOMPARE(printer.dialogsShown.first().orientation, QPageLayout::Portrait);
    QCOMPARE(printer.dialogsShown.first().copies, 1);
    // The preview shows the pages as they print.
    const reports::ReportDocument onChosenPage = reports::ON_CHOSEN_PAGE(threePages(), settings);
    const reports::ReportPainter printed(onChosenPage);
    QCOMPARE(preview.pageView()->pixmap().size(), printed.pageSize().toSize());
    QCOMPARE(preview.pageCaption()->text(), QStringLiteral("Page 1 of %1").arg(printed.pageCount()));

    // The first Print sends the accepted choices. The dialog is then cancelled, and a second Print
    // must send the same choices, which is why two jobs are checked below.
    button(preview, "PrintButton")->click();
    printer.setupAccepted = false;
    button(preview, "PrinterSetupButton")->click();
    button(preview, "PrintButton")->click();
    prompter.verifyAllShown();

    // The cancelled dialog opened on the earlier choices, so they stayed. The page bounds are
    // checked on the jobs instead.
    const reports::PrintSettings& shownAgain = printer.dialogsShown.last();
    QCOMPARE(shownAgain.printerName, printerName);
    QCOMPARE(shownAgain.copies, copies);
    QCOMPARE(shownAgain.orientation, orientation);
    QCOMPARE(shownAgain.paper, paper);
    QCOMPARE(printer.jobs.size(), 2);
    for (const reports::PrintJob& job : std::as_const(printer.jobs)) {
        QCOMPARE(job.settings.printerName, printerName);
        QCOMPARE(job.settings.copies, copies);
        QCOMPARE(job.document.options.orientation, orientation);
        QCOMPARE(job.document.options.paper, paper);
        QCOMPARE(job.firstPage, fromPage > 0 ? fromPage - 1 : 0);
        QCOMPARE(job.lastPage, toPage > 0 ? toPage - 1 : fromPage > 0 ? 2 : -1);
        QCOMPARE(job.document.rows.size(), 150);
        // It prints the layout the preview shows, not one laid out again for the job.
        QVERIFY(job.layout);
        QCOMPARE(job.layout->pageCount(), printed.pageCount());
    }
    // Both jobs point to the same layout, so repeated prints reuse the preview's layout instead of
    // laying the report out again.
    QCOMPARE(printer.jobs.first().layout, printer.jobs.last().layout);
}

// Pages chosen beyond the report's last page print nothing, and say so.
void TestReportPreview::chosenPagesBeyondTheReport()
{
    testing::ScriptedPrompter prompter;
    testing::FakeReportPrinter printer;
    reports::PrintSettings settings;
    // Pages 4 to 5 of a three-page report. The expected message names the page count.
    settings.fromPage = 4;
    settings.toPage = 5;
    reports::ReportPreview preview(threePages(), settings);
    prompter.expect(QStringLiteral(
        "The pages chosen in the printer setup are not in this report, which has 3 pages. Nothing was printed."));
    button(preview, "PrintButton")->click();
    prompter.verifyAllShown();
    // Only the availability check runs: a range outside the report stops before print is called.
    QCOMPARE(printer.calls.join(','), QStringLiteral("available"));
}

// Print with a printer that was chosen for the window and has been taken away since: the
// printer is not available, the print dialog comes instead of a job on another printer, and
// the preview shows the page chosen there. Print again goes to the printer chosen.
void TestReportPreview::chosenPrinterGone()
{
    testing::ScriptedPrompter prompter;
    testing::FakeReportPrinter printer;
    // The fake treats this printer name as taken away. The run must go available, ready, choose,
    // with the not-ready text shown.
    printer.gonePrinters = {QStringLiteral("Workshop laser")};
    printer.dialogChoices = [](reports::PrintSettings& chosen) {
        chosen.printerName = QStringLiteral("Spare");
        chosen.orientation = QPageLayout::Landscape;
    };
    reports::PrintSettings settings;
    settings.printerName = QStringLiteral("Workshop laser");
    reports::ReportPreview preview(threePages(), settings);
    prompter.expect(QString::fromLatin1(reports::PRINTER_NOT_READY_TEXT));
    button(preview, "PrintButton")->click();
    prompter.verifyAllShown();
    QCOMPARE(printer.calls.join(','), QStringLiteral("available,ready,choose"));
    // The print dialog opens on the printer that is gone, not on some other printer.
    QCOMPARE(printer.dialogsShown.first().printerName, QStringLiteral("Workshop laser"));
    QVERIFY(printer.jobs.isEmpty());
    // The dialog's landscape choice relays the preview: the page now shows Letter turned, 1056 by
    // 816.
    QCOMPARE(preview.pageView()->pixmap().size(), QSize(1056, 816));

    // The second Print expects no message and goes to the printer chosen in the dialog.
    button(preview, "PrintButton")->click();
    prompter.verifyAllShown();
    QCOMPARE(printer.jobs.size(), 1);
    QCOMPARE(printer.jobs.first().settings.printerName, QStringLiteral("Spare"));
    QCOMPARE(printer.jobs.first().document.options.orientation, QPageLayout::Landscape);
}

// QTEST_MAIN supplies main, which creates the application object the widgets need and runs the
// private slots. The class uses Q_OBJECT inside this .cpp, so the moc output has to be included
// after it.
QTEST_MAIN(TestReportPreview)
#include "tst_report_preview.moc"
