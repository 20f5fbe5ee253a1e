// The readout, status and PID graph reports as the painter lays them out, on their own
// page and on the other orientation a printer set-up may choose: the longest texts they
// can carry stand whole, each in its box or column, over no other text.

#include "ReportLayout.h"
#include "StatusReportContent.h"

#include "model/vardrive.h"
#include "monitoring/MonitorReadoutReport.h"
#include "monitoring/PidGraphReport.h"
#include "monitoring/StatusDiagnostics.h"
#include "monitoring/StatusReport.h"
#include "reports/PrintSeam.h"
#include "reports/ReportPainter.h"

#include <QTest>

Q_DECLARE_METATYPE(reports::ReportDocument)

namespace {

const QDateTime kWhen(QDate(2024, 3, 7), QTime(9, 5, 2));

// A flash file names its signals with up to 50 characters, and gives units of up to 10.
reports::ReportDocument readoutOfLongSignals(const QStringList& information = {
                                                 QStringLiteral("Pump 4, after the bearing change")})
{
    MonitorReadout r;
    r.signal = {QString(), QStringLiteral("Heat sink temperature of the power module (PT100)"),
                QStringLiteral("Estimated shaft torque at the motor coupling side"), QStringLiteral("Output Frequency")};
    r.value = {QString(), READOUT_VALUE_TEXT(-12345.6789, 4, QStringLiteral("degC/10 ms")),
               READOUT_VALUE_TEXT(1234.5, 1, QStringLiteral("Nm")), READOUT_VALUE_TEXT(50, 2, QStringLiteral("Hz"))};
    r.stale = {false, true, true, false};
    r.userInformation = information;
    r.footer = QStringLiteral("JOV6600 Programming Software for Windows");
    r.when = kWhen;
    return MONITOR_READOUT_DOCUMENT(r);
}

// Every status value at its largest: the elapsed-time rows hold five-digit days.
reports::ReportDocument statusAtItsLargest(int family)
{
    const StatusFamily& f = statusFamily(family);
    StatusValues v;
    v.fill(0xFFFF);
    v[1] = 0x0003;
    for (const StatusFaultRecord& r : f.faultRecords)
        v[size_t(r.step)] = family == FAMILY_WEZ6600 ? 9 : 12;
    v[size_t(f.activeFaultStep)] = family == FAMILY_WEZ6600 ? 9 : 19;
    v[size_t(f.faultLampStep)] = 1;
    const StatusReportContent content = testing::statusReportContent(f, v, kWhen);
    return STATUS_REPORT(f, content);
}

reports::ReportDocument pidGraph()
{
    QImage chart(PID_GRAPH_CHART_SIZE * PID_GRAPH_SHARPNESS, QImage::Format_RGB32);
    chart.setDevicePixelRatio(PID_GRAPH_SHARPNESS);
    chart.fill(Qt::white);
    return PID_GRAPH_DOCUMENT(chart, {{QStringLiteral("PID Set-point"), 0xFF0000}, {QStringLiteral("PID Feedback"), 0x0000FF}},
                              FAMILY_JOV6600, kWhen);
}

// The report as a job on the orientation it is not laid out on.
reports::ReportDocument turned(const reports::ReportDocument& doc)
{
    reports::PrintSettings settings;
    settings.orientation =
        doc.options.orientation == QPageLayout::Portrait ? QPageLayout::Landscape : QPageLayout::Portrait;
    return reports::ON_CHOSEN_PAGE(doc, settings);
}

// What the document's boxes and rows hold, each entry as one text.
QStringList documentTexts(const reports::ReportDocument& doc)
{
    QStringList texts;
    for (const reports::Block& block : doc.titleBand)
        for (const reports::Box& box : block.boxes)
            for (const QStringList& column : box.columns)
                texts << column;
    for (const QStringList& row : doc.rows)
        texts << row.join(u' ');
    texts.removeAll(QString());
    return texts;
}

}  // namespace

class TestMonitorReports : public QObject {
    Q_OBJECT

private slots:
    void longestTextsStandWhole_data();
    void longestTextsStandWhole();
};

void TestMonitorReports::longestTextsStandWhole_data()
{
    QTest::addColumn<reports::ReportDocument>("doc");
    QTest::addColumn<QString>("longest");
    QTest::addColumn<int>("pages");
    QTest::newRow("readout, long signal names") << readoutOfLongSignals()
                                                << "SIGNAL: Heat sink temperature of the power module (PT100)" << 1;
    QTest::newRow("JOV6600 status") << statusAtItsLargest(FAMILY_JOV6600) << "During Run 65535 Day(s) 65535 Min."
                                    << 1;
    QTest::newRow("WEZ6600 status") << statusAtItsLargest(FAMILY_WEZ6600) << "Sixth Most Recent Fault Record ocA Over-current During Acceleration" << 1;
    QTest::newRow("PID graph") << pidGraph() << "PID Graph" << 1;
    QTest::newRow("readout, landscape") << turned(readoutOfLongSignals())
                                        << "SIGNAL: Heat sink temperature of the power module (PT100)" << 1;
    QTest::newRow("JOV6600 status, landscape") << turned(statusAtItsLargest(FAMILY_JOV6600))
                                               << "During Run 65535 Day(s) 65535 Min." << 1;
    QTest::newRow("WEZ6600 status, landscape")
        << turned(statusAtItsLargest(FAMILY_WEZ6600))
        << "Sixth Most Recent Fault Record ocA Over-current During Acceleration" << 1;
    QTest::newRow("PID graph, portrait") << turned(pidGraph()) << "PID Graph" << 1;
    // Report information that a portrait page still holds goes on to a second landscape page.
    QStringList information;
    for (int line = 1; line <= 40; ++line)
        information << QStringLiteral("Inspection note %1").arg(line);
    QTest::newRow("readout, long information") << readoutOfLongSignals(information) << "Inspection note 40" << 1;
    QTest::newRow("readout, long information, landscape")
        << turned(readoutOfLongSignals(information)) << "Inspection note 40" << 2;
}

// Every box entry and every row reads whole, on the pages expected, and no text runs over
// another or past the band.
void TestMonitorReports::longestTextsStandWhole()
{
    QFETCH(reports::ReportDocument, doc);
    QFETCH(QString, longest);
    QFETCH(int, pages);
    const reports::ReportPainter painter(doc);
    QCOMPARE(painter.pageCount(), pages);
    QString words;
    for (int page = 0; page < pages; ++page) {
        const QList<testing::PlacedText> texts = testing::placedTexts(painter, page);
        const QString fault = testing::overprinted(texts, doc);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("page %1: ").arg(page + 1) + fault));
        words += testing::pageWords(texts) + u' ';
    }
    QVERIFY2(words.contains(longest), qPrintable(words));
    for (const QString& text : documentTexts(doc))
        QVERIFY2(words.contains(text.simplified()), qPrintable(text));
}

QTEST_MAIN(TestMonitorReports)
#include "tst_monitor_reports.moc"
