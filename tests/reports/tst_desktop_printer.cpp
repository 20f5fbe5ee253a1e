// The desktop printer without its dialog, which cannot run here: the printer the dialog
// opens on holds the window's choices (before any, the paper the reports are laid out on),
// the choices are read back from it as they were made, and a job printed to a PDF file,
// read with pdfinfo and pdftotext, holds only the chosen pages, on the chosen page, the
// copies one after another; a chosen printer that is gone is not ready.

#include "ReaderOutput.h"
#include "reports/DesktopReportPrinter.h"
#include "reports/ReportPainter.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

reports::ReportDocument numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return reports::PLAIN_TEXT_DOCUMENT(QStringLiteral("Event log"), lines, QStringLiteral("Courier"), 10);
}

bool holdsLine(const QString& text, int number)
{
    return text.contains(QRegularExpression(QStringLiteral("(^|\\s)line %1(\\s|$)").arg(number)));
}

}  // namespace

class TestDesktopPrinter : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void dialogOpensOnTheChoices();
    void jobPrintsTheChosenPages();
    void chosenPrinterGoneIsNotReady();
};

void TestDesktopPrinter::dialogOpensOnTheChoices()
{
    // Without choices the dialog opens on the reports' Letter portrait, not on the
    // printer's own default paper (A4 here).
    QPrinter first(QPrinter::HighResolution);
    reports::APPLY_PRINT_SETTINGS(first, {});
    QCOMPARE(first.pageLayout().pageSize().id(), QPageSize::Letter);
    QCOMPARE(first.pageLayout().orientation(), QPageLayout::Portrait);
    QCOMPARE(first.copyCount(), 1);
    QCOMPARE(first.printRange(), QPrinter::AllPages);

    reports::PrintSettings chosen;
    chosen.outputFile = m_dir.filePath(QStringLiteral("chosen.pdf"));
    chosen.copies = 3;
    chosen.fromPage = 2;
    chosen.toPage = 4;
    chosen.paper = QPageSize::A4;
    chosen.orientation = QPageLayout::Landscape;
    QPrinter again(QPrinter::HighResolution);
    reports::APPLY_PRINT_SETTINGS(again, chosen);
    QCOMPARE(again.fromPage(), 2);
    QCOMPARE(again.pageLayout().orientation(), QPageLayout::Landscape);
    QCOMPARE(reports::PRINT_SETTINGS_OF(again, chosen), chosen);
}

void TestDesktopPrinter::jobPrintsTheChosenPages()
{
    reports::PrintSettings settings;
    settings.outputFile = m_dir.filePath(QStringLiteral("job.pdf"));
    settings.copies = 2;
    settings.fromPage = 2;
    settings.toPage = 3;
    settings.orientation = QPageLayout::Landscape;
    const std::optional<reports::PrintJob> job = reports::PRINT_JOB(numberedLines(200), settings);
    QVERIFY(job);
    reports::DesktopReportPrinter desktop;
    QVERIFY(desktop.print(*job));

    const QString info = testing::readerOutput(QStringLiteral("pdfinfo"), {settings.outputFile});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+792 x 612 pts"))), qPrintable(info));
    // Pages 2 and 3 of the landscape layout, twice over.
    const reports::ReportPainter layout(job->document);
    QVERIFY(layout.pageCount() > 3);
    for (int page = 1; page <= 4; ++page) {
        const QString number = QString::number(page);
        const QString text = testing::readerOutput(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-f"), number, QStringLiteral("-l"), number, settings.outputFile,
                                     QStringLiteral("-")});
        const int laidOut = page % 2 == 1 ? 1 : 2;
        const int first = layout.firstRow(laidOut) + 1;
        const int last = first + layout.rowCount(laidOut) - 1;
        QVERIFY2(holdsLine(text, first) && holdsLine(text, last), qPrintable(text));
        QVERIFY2(!holdsLine(text, first - 1) && !holdsLine(text, last + 1), qPrintable(text));
    }
}

// A printer a window chose and that is no longer installed is not ready, whatever the
// default printer is: its job would go to the default printer.
void TestDesktopPrinter::chosenPrinterGoneIsNotReady()
{
    const QString gone = QStringLiteral("Workshop laser taken away");
    QVERIFY(QPrinterInfo::printerInfo(gone).isNull());
    reports::DesktopReportPrinter desktop;
    QVERIFY(!desktop.ready(gone));
}

QTEST_MAIN(TestDesktopPrinter)
#include "tst_desktop_printer.moc"
