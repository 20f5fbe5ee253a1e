// Reports printed through the desktop printer into the queues of a print server of the
// test's own: one whose printer description has printable margins, as real and driverless
// printers have, and a raw one. The job file each queue keeps, read with pdfinfo and
// pdftotext, is on the chosen paper in the chosen orientation, with every page of the
// layout, every word on the page, and the page drawn from the paper's corner as on any
// other printer: the report keeps its own margins. A paper the printer cannot take is
// told, and nothing prints.

#include "PrivatePrintServer.h"
#include "ReaderOutput.h"
#include "ScriptedPrompter.h"
#include "reports/DesktopReportPrinter.h"
#include "reports/PrintSeam.h"
#include "reports/ReportPainter.h"

#include <QRegularExpression>
#include <QTest>

#ifndef PRINTERS_DIR
#error "PRINTERS_DIR names the folder of the test's printer descriptions"
#endif

namespace {

const QString kMarginsQueue = QStringLiteral("WorkshopLaser");
const QString kRawQueue = QStringLiteral("RawQueue");

// Lines long enough to wrap at the band's right edge, enough of them for more than one
// page, and the footer at the bottom of every page.
reports::ReportDocument serviceNotes()
{
    QStringList lines;
    for (int i = 1; i <= 40; ++i)
        lines << QStringLiteral("%1: drive tripped on overvoltage while decelerating; deceleration time raised to 12 s "
                                "and the braking resistor checked.")
                     .arg(i);
    reports::ReportDocument doc =
        reports::PLAIN_TEXT_DOCUMENT(QStringLiteral("Service notes"), lines, QStringLiteral("Courier"), 10);
    doc.footer.shown = true;
    doc.footer.date = QStringLiteral("03/07/2024");
    doc.footer.time = QStringLiteral("09:05:02");
    doc.footer.title = QStringLiteral("Service notes - pump station 4");
    return doc;
}

struct PrintedPage {
    QSizeF size;  // in points, as the page lies when it is read: its rotation applied
    QList<std::pair<QString, QRectF>> words;
};

// Each page of a PDF file as pdfinfo and pdftotext read it; empty when they cannot.
QList<PrintedPage> printedPages(const QString& file)
{
    const QStringList everyPage{QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                QStringLiteral("9999")};
    const QString info = testing::readerOutput(QStringLiteral("pdfinfo"), everyPage + QStringList{file});
    QList<PrintedPage> pages;
    static const QRegularExpression size(QStringLiteral("^Page +\\d+ size: +([\\d.]+) x ([\\d.]+) pts"),
                                         QRegularExpression::MultilineOption);
    static const QRegularExpression rotation(QStringLiteral("^Page +\\d+ rot: +(\\d+)"),
                                             QRegularExpression::MultilineOption);
    auto rotations = rotation.globalMatch(info);
    for (auto sizes = size.globalMatch(info); sizes.hasNext();) {
        const QRegularExpressionMatch s = sizes.next();
        if (!rotations.hasNext())
            return {};
        const bool turned = rotations.next().captured(1).toInt() % 180 != 0;
        const QSizeF asStored(s.captured(1).toDouble(), s.captured(2).toDouble());
        pages.append({turned ? asStored.transposed() : asStored, {}});
    }
    const QString boxes =
        testing::readerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    const QStringList perPage = boxes.split(QStringLiteral("<page "), Qt::SkipEmptyParts).mid(1);
    if (perPage.size() != pages.size())
        return {};
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.-]+)\" yMin=\"([\\d.-]+)\" xMax=\"([\\d.-]+)\" yMax=\"([\\d.-]+)\">([^<]*)</word>"));
    for (int p = 0; p < pages.size(); ++p)
        for (auto words = word.globalMatch(perPage.at(p)); words.hasNext();) {
            const QRegularExpressionMatch w = words.next();
            pages[p].words.append({w.captured(5), QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                                                         QPointF(w.captured(3).toDouble(), w.captured(4).toDouble()))});
        }
    return pages;
}

}  // namespace

class TestPrinterQueues : public QObject {
    Q_OBJECT

    testing::PrivatePrintServer m_server;
    testing::ScriptedPrompter m_prompter;  // no box is expected but where a test says so
    reports::DesktopReportPrinter m_desktop;
    reports::ReportPrinter* m_previous = nullptr;

    QStringList newJobFiles(const QStringList& before) const
    {
        QStringList files = m_server.jobFiles();
        for (const QString& file : before)
            files.removeOne(file);
        return files;
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void jobIsOnTheChosenPaper_data();
    void jobIsOnTheChosenPaper();
    void paperThePrinterCannotTakeIsTold();
};

void TestPrinterQueues::initTestCase()
{
    QString error = m_server.start();
    if (error.isEmpty())
        error = m_server.addQueue(kMarginsQueue, QStringLiteral(PRINTERS_DIR "/workshop-laser.ppd"));
    if (error.isEmpty())
        error = m_server.addQueue(kRawQueue);
    // The printer with margins is the default one, as a window that chose none prints there.
    if (error.isEmpty())
        error = m_server.setDefault(kMarginsQueue);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    m_previous = reports::installReportPrinter(&m_desktop);
}

void TestPrinterQueues::cleanupTestCase()
{
    reports::installReportPrinter(m_previous);
    m_server.stop();
}

void TestPrinterQueues::jobIsOnTheChosenPaper_data()
{
    QTest::addColumn<QString>("queue");
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::addColumn<QPageLayout::Orientation>("orientation");
    QTest::addColumn<QSizeF>("lying");  // the page as it lies, in points

    const struct {
        const char* name;
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
        QSizeF lying;
    } pages[] = {
        {"A5 portrait", QPageSize::A5, QPageLayout::Portrait, {420, 595}},
        {"A6 landscape", QPageSize::A6, QPageLayout::Landscape, {420, 297}},
        {"Letter portrait", QPageSize::Letter, QPageLayout::Portrait, {612, 792}},
        {"A4 landscape", QPageSize::A4, QPageLayout::Landscape, {842, 595}},
    };
    for (const auto& page : pages)
        for (const QString& queue : {kMarginsQueue, kRawQueue})
            QTest::addRow("%s, %s", qPrintable(queue), page.name)
                << queue << page.paper << page.orientation << page.lying;
}

void TestPrinterQueues::jobIsOnTheChosenPaper()
{
    QFETCH(QString, queue);
    QFETCH(QPageSize::PageSizeId, paper);
    QFETCH(QPageLayout::Orientation, orientation);
    QFETCH(QSizeF, lying);

    reports::PrintSettings settings;
    settings.printerName = queue;
    settings.paper = paper;
    settings.orientation = orientation;
    const std::optional<reports::PrintJob> job = reports::PRINT_JOB(serviceNotes(), settings);
    QVERIFY(job);
    const QStringList before = m_server.jobFiles();
    QVERIFY2(m_desktop.print(*job), qPrintable(m_server.said()));
    const QStringList printed = newJobFiles(before);
    QVERIFY2(printed.size() == 1, qPrintable(m_server.said()));

    const QList<PrintedPage> pages = printedPages(printed.first());
    const int laidOut = reports::ReportPainter(job->document).pageCount();
    QVERIFY(laidOut > 1);
    QCOMPARE(pages.size(), laidOut);
    // The report's left margin on the paper: the layout is scaled to the paper's width.
    const double margin = job->document.options.marginPixels * lying.width() / job->document.pageSize().width();
    for (int p = 0; p < pages.size(); ++p) {
        const PrintedPage& page = pages.at(p);
        const QString where = QStringLiteral("page %1: ").arg(p + 1);
        QVERIFY2(std::abs(page.size.width() - lying.width()) < 1 && std::abs(page.size.height() - lying.height()) < 1,
                 qPrintable(where + QStringLiteral("%1 x %2 points").arg(page.size.width()).arg(page.size.height())));
        QVERIFY2(!page.words.isEmpty(), qPrintable(where + QStringLiteral("no text")));
        double left = page.size.width();
        for (const auto& [text, box] : page.words) {
            QVERIFY2(QRectF(QPointF(0, 0), page.size).contains(box),
                     qPrintable(where + QStringLiteral("\"%1\" at %2,%3 - %4,%5 is off the page")
                                            .arg(text)
                                            .arg(box.left())
                                            .arg(box.top())
                                            .arg(box.right())
                                            .arg(box.bottom())));
            left = std::min(left, box.left());
        }
        QVERIFY2(std::abs(left - margin) < 0.5,
                 qPrintable(where + QStringLiteral("the text begins %1 points from the left edge, not %2")
                                        .arg(left)
                                        .arg(margin)));
    }
}

// The description lists no A3: the user hears so before anything prints, once, and is not
// also sent looking for another printer.
void TestPrinterQueues::paperThePrinterCannotTakeIsTold()
{
    reports::PrintSettings settings;
    settings.printerName = kMarginsQueue;
    settings.paper = QPageSize::A3;
    const QStringList before = m_server.jobFiles();
    m_prompter.expect(QStringLiteral("The printer \"WorkshopLaser\" cannot print on A3 paper. Nothing was printed.\r"
                                     "Choose another paper or another printer in the printer setup and print again."));
    reports::PRINT_PREVIEWED_REPORT(serviceNotes(), settings);
    m_prompter.verifyAllShown();
    const QStringList printed = newJobFiles(before);
    QVERIFY2(printed.isEmpty(), qPrintable(QStringLiteral("printed: ") + printed.join(' ')));
}

QTEST_MAIN(TestPrinterQueues)
#include "tst_printer_queues.moc"
