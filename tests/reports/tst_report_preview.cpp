// The report preview: pages one at a time, and its Print rule.

#include "FakeReportPrinter.h"
#include "ScriptedPrompter.h"

#include "reports/ReportPreview.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

reports::ReportDocument threePages()
{
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return reports::PLAIN_TEXT_DOCUMENT(QStringLiteral("Event log"), lines, QStringLiteral("Courier"), 10);
}

QPushButton* button(reports::ReportPreview& preview, const char* name)
{
    return preview.findChild<QPushButton*>(QLatin1String(name));
}

}  // namespace

class TestReportPreview : public QObject {
    Q_OBJECT

private slots:
    void pagesOneAtATime();
    void printOnlyWithPrinter_data();
    void printOnlyWithPrinter();
};

void TestReportPreview::pagesOneAtATime()
{
    testing::ScriptedPrompter prompter;
    testing::FakeReportPrinter printer;
    reports::ReportPreview preview(threePages());
    QCOMPARE(preview.pageCaption()->text(), QStringLiteral("Page 1 of 3"));
    QCOMPARE(preview.pageView()->pixmap().size(), QSize(816, 1056));
    button(preview, "NextPage")->click();
    QCOMPARE(preview.pageCaption()->text(), QStringLiteral("Page 2 of 3"));
    button(preview, "LastPage")->click();
    button(preview, "NextPage")->click();
    QCOMPARE(preview.page(), 2);
    button(preview, "FirstPage")->click();
    button(preview, "PreviousPage")->click();
    QCOMPARE(preview.page(), 0);
    for (const char* name : {"PrintButton", "PrinterSetupButton", "CloseButton", "NextPage"})
        QVERIFY(!button(preview, name)->autoDefault());
    button(preview, "PrinterSetupButton")->click();
    QCOMPARE(printer.calls, QStringList{"setup"});

    // An empty report still shows its one page.
    reports::ReportPreview empty(reports::PLAIN_TEXT_DOCUMENT("x", {}, "Courier", 10));
    QCOMPARE(empty.pageCaption()->text(), QStringLiteral("Page 1 of 1"));
    prompter.verifyAllShown();
}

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
    reports::ReportPreview preview(threePages());
    if (message)
        prompter.expect(QStringLiteral(
            "An error occurred during printing of the report!\rYour default printer might not be available at "
            "this time.\rPlease install or select another printer inside the control panel."));
    button(preview, "PrintButton")->click();
    prompter.verifyAllShown();
    QCOMPARE(printer.calls.join(','), calls);
    if (available)
        QCOMPARE(printer.printed.first().rows.size(), 150);
}

QTEST_MAIN(TestReportPreview)
#include "tst_report_preview.moc"
