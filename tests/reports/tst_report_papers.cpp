// Every report of the program laid out on every paper the printer dialog offers from A6
// up, envelopes included, in both orientations: no text leaves the band between the
// margins or reaches into the footer, and no two texts run over each other.

#include "FakeReportPrinter.h"
#include "HandMadeRows.h"
#include "ProgramMemory.h"
#include "ReportLayout.h"
#include "ScriptedPrompter.h"
#include "StatusReportContent.h"

#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "monitoring/MonitorReadoutReport.h"
#include "monitoring/MonitorSetupFile.h"
#include "monitoring/PidGraphReport.h"
#include "monitoring/StatusReport.h"
#include "reports/OverviewOutput.h"
#include "reports/OverviewReport.h"
#include "reports/OverviewRows.h"
#include "reports/PrintSeam.h"
#include "reports/ReportPainter.h"
#include "shell/EventLogFile.h"

#include <QTest>

namespace {

const QDateTime kWhen(QDate(2024, 3, 7), QTime(9, 5, 2));

// The papers of Qt's page set-up for a file printer, which lists every page size Qt
// knows, whose short and long sides are both at least A6's in whole points as Qt gives
// them (the US 10 envelope, a hair narrower, among them).
QList<QPageSize::PageSizeId> papersFromA6Up()
{
    const QSize a6 = QPageSize(QPageSize::A6).sizePoints();
    QList<QPageSize::PageSizeId> papers;
    for (int id = 0; id < QPageSize::LastPageSize; ++id) {
        if (id == QPageSize::Custom)
            continue;
        const QSize size = QPageSize(QPageSize::PageSizeId(id)).sizePoints();
        if (std::min(size.width(), size.height()) >= a6.width() && std::max(size.width(), size.height()) >= a6.height())
            papers << QPageSize::PageSizeId(id);
    }
    return papers;
}

QStringList projectNotes()
{
    return {QStringLiteral("Pump station 4, line B: drive replaced after the flood of March 2024."),
            QStringLiteral("Acceleration and deceleration times set for the new impeller; PID tuned on site."),
            QString(), QStringLiteral("Commissioned by the service team.")};
}

// Program memory with every option parameter at its widest option, and a drive that
// holds another option of each: the comparison's longest rows.
void widestOptionsInProgramMemory()
{
    const reports::TextStyle detail{QStringLiteral("Arial"), 8, false};
    testing::driveHoldsProgramMemory();
    for (int n = 1; n <= PARAM_COUNT; ++n) {
        PARAM_REC& p = PARAM_LIST[n];
        if (p.EditType != EditType::Option || !IS_SELECTABLE(p, CONTROL_METHOD) || p.Strings.Value.size() < 2)
            continue;
        int widest = 0;
        for (int i = 1; i < p.Strings.Value.size(); ++i)
            if (reports::TEXT_WIDTH(p.Strings.Text.value(i), detail) >
                reports::TEXT_WIDTH(p.Strings.Text.value(widest), detail))
                widest = i;
        p.Column[CONTROL_METHOD] = float(p.Strings.Value[widest]);
        p.Active = float(p.Strings.Value[widest == 0 ? 1 : 0]);
    }
}

reports::ReportDocument overviewReport(int family, int renderMode)
{
    INITIALIZE_TABLES();
    if (!testing::selectTables(family, family == FAMILY_JOV6600 ? 0 : 101, 0, 0))
        qFatal("no tables");
    widestOptionsInProgramMemory();
    const reports::OverviewRender render =
        renderMode == 2 ? reports::COMPARE_PROGRAM_TO_DRIVE(PARAM_LIST, CONTROL_METHOD, DRIVE_SIZE, DRIVE_SIZE, 0)
                        : reports::VIEWPARAMETERTABLE(PARAM_LIST, CONTROL_METHOD, renderMode, DRIVE_SIZE);
    reports::OverviewRows source(render);
    reports::OverviewReportSetup setup;
    setup.renderMode = renderMode;
    setup.family = family;
    setup.projectName = QStringLiteral("Pump station 4 - line B - replacement drive after the flood");
    setup.notes = projectNotes();
    setup.when = kWhen;
    return reports::OVERVIEW_REPORT(setup, source);
}

// The comparison's own lines, as the overview window shows them.
QStringList comparisonLines()
{
    INITIALIZE_TABLES();
    if (!testing::selectTables(FAMILY_JOV6600, 0, 0, 0))
        qFatal("no tables");
    widestOptionsInProgramMemory();
    return reports::COMPARE_PROGRAM_TO_DRIVE(PARAM_LIST, CONTROL_METHOD, DRIVE_SIZE, DRIVE_SIZE, 0).texts();
}

// The overview's lines as quick print prints them on `settings`' paper.
reports::ReportDocument quickPrinted(const QStringList& lines, const reports::PrintSettings& settings)
{
    testing::FakeReportPrinter printer;
    reports::PrintSettings chosen = settings;
    reports::QUICK_PRINT_OVERVIEW(lines, chosen);
    if (printer.printed.size() != 1)
        qFatal("quick print printed nothing");
    return printer.printed.first();
}

reports::ReportDocument printedEventLog(const reports::PrintSettings& settings)
{
    QStringList log;
    for (int i = 0; i < 30; ++i)
        log << QStringLiteral("03/07/2024 09:%1:02 JOV6600 > Read settings from drive, address: %2")
                   .arg(i, 2, 10, QLatin1Char('0'))
                   .arg(i + 1);
    log << QStringLiteral("03/07/2024 09:31:40 JOV6600 > Project file saved: C:\\Projects\\Pump station 4\\"
                          "line B\\replacement drive after the flood of March 2024.JOV");
    testing::FakeReportPrinter printer;
    reports::PrintSettings chosen = settings;
    PRINT_EVENT_LOG(log, chosen);
    if (printer.printed.size() != 1)
        qFatal("the event log printed nothing");
    return printer.printed.first();
}

// A flash file names its signals with up to 50 characters, and gives units of up to 10.
reports::ReportDocument readoutReport(int family)
{
    MonitorReadout r;
    r.signal = {QString(), QStringLiteral("Heat sink temperature of the power module (PT100)"),
                QStringLiteral("Estimated shaft torque at the motor coupling side"),
                QStringLiteral("Output Frequency")};
    r.value = {QString(), READOUT_VALUE_TEXT(-12345.6789, 4, QStringLiteral("degC/10 ms")),
               READOUT_VALUE_TEXT(1234.5, 1, QStringLiteral("Nm")), READOUT_VALUE_TEXT(50, 2, QStringLiteral("Hz"))};
    r.stale = {false, true, false, false};
    r.userInformation = projectNotes();
    r.footer = monitorSetupWords(family).reportFooter;
    r.when = kWhen;
    return MONITOR_READOUT_DOCUMENT(r);
}

// Every status value at its largest, a fault in every record and the lamps lit.
reports::ReportDocument statusReport(int family)
{
    const StatusFamily& f = statusFamily(family);
    StatusReportContent content = testing::statusReportContent(f, testing::statusValuesAtTheirLargest(f, 0x001F), kWhen);
    content.notes = projectNotes();
    return STATUS_REPORT(f, content);
}

reports::ReportDocument pidGraphReport()
{
    QImage chart(PID_GRAPH_CHART_SIZE * PID_GRAPH_SHARPNESS, QImage::Format_RGB32);
    chart.setDevicePixelRatio(PID_GRAPH_SHARPNESS);
    chart.fill(Qt::white);
    return PID_GRAPH_DOCUMENT(chart,
                              {{QStringLiteral("PID Feedback"), 0xFF0000}, {QStringLiteral("PID Set-point"), 0x0000FF},
                               {QStringLiteral("Output Frequency"), 0x008000}},
                              FAMILY_JOV6600, kWhen);
}

// An overview that fills no rows, with as many project notes as the first page holds
// above its footer: its column header comes under the last note.
reports::ReportDocument emptyOverviewWithNotesToTheFoot(const reports::PrintSettings& settings)
{
    const auto overview = [&settings](int notes) {
        HandMadeRows source;
        reports::OverviewReportSetup setup;
        setup.renderMode = 3;
        setup.when = kWhen;
        for (int i = 1; i <= notes; ++i)
            setup.notes << QStringLiteral("Note %1").arg(i);
        return reports::ON_CHOSEN_PAGE(reports::OVERVIEW_REPORT(setup, source), settings);
    };
    // The notes alone, without the header, as low as they go on the first page.
    int notes = 1;
    const auto onePage = [&](int n) {
        reports::ReportDocument doc = overview(n);
        doc.columnHeader.clear();
        doc.columns.clear();
        doc.ruleUnderCaptions = false;
        return reports::ReportPainter(doc).pageCount() == 1;
    };
    while (onePage(notes + 1))
        ++notes;
    return overview(notes);
}

// Empty when every text of the page stands in the band, over no other text, and every
// text but the footer's above the footer; else what is wrong.
QString pageFault(const reports::ReportPainter& painter, const reports::ReportDocument& doc, int page)
{
    const QList<testing::PlacedText> texts = testing::placedTexts(painter, page);
    if (const QString fault = testing::overprinted(texts, doc); !fault.isEmpty())
        return fault;
    if (!doc.footer.shown)
        return {};
    // The footer is painted last.
    qsizetype body = texts.size();
    for (const reports::FooterPart& part : reports::FOOTER_PARTS(doc.footer, doc.bandWidth(), page))
        body -= !part.text.trimmed().isEmpty();
    const double footer = testing::footerTop(painter, doc);
    for (qsizetype i = 0; i < body; ++i)
        if (texts.at(i).box.bottom() > footer + 0.01)
            return QStringLiteral("\"%1\" reaches into the footer").arg(texts.at(i).text);
    return {};
}

}  // namespace

class TestReportPapers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void textsStayInTheirBand_data();
    void textsStayInTheirBand();
    void boxesTallerThanAPageGoOnOverPages_data();
    void boxesTallerThanAPageGoOnOverPages();

private:
    QList<std::pair<QString, reports::ReportDocument>> m_reports;
    QStringList m_overviewLines;
};

void TestReportPapers::initTestCase()
{
    testing::ScriptedPrompter prompter;
    m_reports = {{QStringLiteral("JOV6600 program memory"), overviewReport(FAMILY_JOV6600, 0)},
                 {QStringLiteral("WEZ6600 comparison"), overviewReport(FAMILY_WEZ6600, 2)},
                 {QStringLiteral("JOV6600 readout"), readoutReport(FAMILY_JOV6600)},
                 {QStringLiteral("WEZ6600 readout"), readoutReport(FAMILY_WEZ6600)},
                 {QStringLiteral("JOV6600 status"), statusReport(FAMILY_JOV6600)},
                 {QStringLiteral("WEZ6600 status"), statusReport(FAMILY_WEZ6600)},
                 {QStringLiteral("PID graph"), pidGraphReport()}};
    m_overviewLines = comparisonLines();
}

void TestReportPapers::textsStayInTheirBand_data()
{
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::addColumn<QPageLayout::Orientation>("orientation");
    const QList<QPageSize::PageSizeId> papers = papersFromA6Up();
    for (QPageSize::PageSizeId envelope :
         {QPageSize::A6, QPageSize::EnvelopeDL, QPageSize::EnvelopeC6, QPageSize::Envelope11, QPageSize::Envelope12})
        if (!papers.contains(envelope))
            qFatal("%s is not among the papers", qPrintable(QPageSize::key(envelope)));
    for (QPageSize::PageSizeId paper : papers) {
        const QString name = QPageSize::key(paper);
        QTest::addRow("%s portrait", qPrintable(name)) << paper << QPageLayout::Portrait;
        QTest::addRow("%s landscape", qPrintable(name)) << paper << QPageLayout::Landscape;
    }
}

// Each report as printed on the paper: every text between the margins, over no other,
// and above the footer, the footer's own texts clear of each other; a text with no room
// wrapped or cut short. The overview without rows whose notes reach the foot of the page
// still shows its column header, where it has room.
void TestReportPapers::textsStayInTheirBand()
{
    QFETCH(QPageSize::PageSizeId, paper);
    QFETCH(QPageLayout::Orientation, orientation);
    testing::ScriptedPrompter prompter;
    reports::PrintSettings settings;
    settings.paper = paper;
    settings.orientation = orientation;
    QList<std::pair<QString, reports::ReportDocument>> laidOut;
    for (const auto& [name, doc] : m_reports)
        laidOut.append({name, reports::ON_CHOSEN_PAGE(doc, settings)});
    laidOut.append({QStringLiteral("quick print"), quickPrinted(m_overviewLines, settings)});
    laidOut.append({QStringLiteral("event log"), printedEventLog(settings)});
    laidOut.append({QStringLiteral("no rows, notes to the foot"), emptyOverviewWithNotesToTheFoot(settings)});

    QStringList faults;
    for (const auto& [name, doc] : laidOut) {
        QCOMPARE(doc.options.paper, paper);
        QCOMPARE(doc.options.orientation, orientation);
        const reports::ReportPainter painter(doc);
        for (int page = 0; page < painter.pageCount(); ++page)
            if (const QString fault = pageFault(painter, doc, page); !fault.isEmpty())
                faults << QStringLiteral("%1, page %2: %3").arg(name).arg(page + 1).arg(fault);
    }
    for (const QString& fault : faults)
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 pages with a fault").arg(faults.size())));

    // The report without rows shows its column header all the same, once.
    const reports::ReportDocument& empty = laidOut.last().second;
    const reports::ReportPainter painter(empty);
    int headers = 0;
    for (int page = 0; page < painter.pageCount(); ++page)
        for (const testing::PlacedText& t : testing::placedTexts(painter, page))
            headers += t.text == QStringLiteral("Project:");
    QCOMPARE(headers, 1);
}

void TestReportPapers::boxesTallerThanAPageGoOnOverPages_data()
{
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::addColumn<QPageLayout::Orientation>("orientation");
    QTest::addColumn<int>("signalRows");
    QTest::addColumn<int>("pages");
    QTest::newRow("Letter") << QPageSize::Letter << QPageLayout::Portrait << 80 << 2;
    QTest::newRow("A6 landscape") << QPageSize::A6 << QPageLayout::Landscape << 30 << 3;
}

// A status report whose signal box holds more rows than a page: the row of boxes goes on
// over the next pages, each part framed above the footer, every row printed once and in
// order, and the fault records after the last of them.
void TestReportPapers::boxesTallerThanAPageGoOnOverPages()
{
    QFETCH(QPageSize::PageSizeId, paper);
    QFETCH(QPageLayout::Orientation, orientation);
    QFETCH(int, signalRows);
    QFETCH(int, pages);
    const StatusFamily& family = statusFamily(FAMILY_JOV6600);
    StatusValues values;
    values.fill(0);
    values[1] = 0x0003;
    StatusReportContent content = testing::statusReportContent(family, values, kWhen);
    content.signalCaptions.clear();
    content.signalValues.clear();
    for (int i = 1; i <= signalRows; ++i) {
        content.signalCaptions << QStringLiteral("Signal %1:").arg(i);
        content.signalValues << QStringLiteral("%1.0 Hz").arg(i);
    }
    reports::PrintSettings settings;
    settings.paper = paper;
    settings.orientation = orientation;
    const reports::ReportDocument doc = reports::ON_CHOSEN_PAGE(STATUS_REPORT(family, content), settings);

    const reports::ReportPainter painter(doc);
    const double footer = testing::footerTop(painter, doc);
    QStringList printed;
    for (int page = 0; page < painter.pageCount(); ++page) {
        const QString fault = pageFault(painter, doc, page);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("page %1: ").arg(page + 1) + fault));
        const auto [ops, scale] = testing::paintedPage(painter, page);
        for (const reports::MetafileOp& op : ops)
            QVERIFY2(op.kind != reports::MetafileOp::Kind::Line ||
                         std::max(op.from.y(), op.to.y()) / scale <= footer,
                     qPrintable(QStringLiteral("page %1: a frame reaches into the footer").arg(page + 1)));
        for (const testing::PlacedText& t : testing::placedTexts(painter, page))
            if (t.text.startsWith(QStringLiteral("Signal ")) || t.text.endsWith(QStringLiteral("Drive Fault Records")))
                printed << t.text;
    }
    QStringList expected = content.signalCaptions;
    expected << QStringLiteral("JOV6600 Drive Fault Records");
    QCOMPARE(printed, expected);
    QCOMPARE(painter.pageCount(), pages);
}

QTEST_MAIN(TestReportPapers)
#include "tst_report_papers.moc"
