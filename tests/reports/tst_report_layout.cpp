// The overview's report as the painter lays it out on its pages, portrait and on the
// landscape page a printer set-up may choose: every text whole, in its column, over no
// other text, and every row on a page above the footer. A long text of any report is
// broken into its lines at a cost that grows with its length, not faster.

#include "HandMadeRows.h"
#include "ProgramMemory.h"
#include "ReportLayout.h"
#include "ScriptedPrompter.h"

#include "model/ParamTables.h"
#include "model/ParameterValues.h"
#include "model/vardrive.h"
#include "reports/OverviewReport.h"
#include "reports/OverviewRows.h"
#include "reports/PrintSeam.h"
#include "reports/ReportPainter.h"
#include "reports/WrappedTexts.h"

#include <QTest>

namespace {

const reports::TextStyle kDetail{QStringLiteral("Arial"), 8, false};

// Every option parameter of program memory set to its widest option, as the report
// prints it, and the drive to another option: the comparison's longest rows. With
// `inTheDrive` the drive holds the widest options and program memory another.
void widestOptions(bool inTheDrive)
{
    testing::driveHoldsProgramMemory();
    for (int n = 1; n <= PARAM_COUNT; ++n) {
        PARAM_REC& p = PARAM_LIST[n];
        if (p.EditType != EditType::Option || !IS_SELECTABLE(p, CONTROL_METHOD))
            continue;
        int widest = -1;
        for (int i = 0; i < p.Strings.Value.size(); ++i)
            if (p.Strings.Avail.value(i)[CONTROL_METHOD] != 0 &&
                (widest < 0 || reports::TEXT_WIDTH(p.Strings.Text.value(i).left(45), kDetail) >
                                   reports::TEXT_WIDTH(p.Strings.Text.value(widest).left(45), kDetail)))
                widest = i;
        if (widest < 0 || p.Strings.Value.size() < 2)
            continue;
        const float wide = float(p.Strings.Value[widest]);
        const float other = float(p.Strings.Value[widest == 0 ? 1 : 0]);
        p.Column[CONTROL_METHOD] = inTheDrive ? other : wide;
        p.Active = inTheDrive ? wide : other;
    }
}

// Words of five letters, one blank between them, `characters` long.
QString fiveLetterWords(int characters)
{
    const QStringList words{"alpha", "bravo", "delta", "eagle", "flame", "grape", "house", "index"};
    QString text;
    for (int i = 0; text.size() < characters; ++i)
        text += words.at(i % words.size()) + u' ';
    text.truncate(characters);
    return text;
}

}  // namespace

class TestReportLayout : public QObject {
    Q_OBJECT

private slots:
    void settingsStandWholeInTheirColumns_data();
    void settingsStandWholeInTheirColumns();
    void grownRowsMoveToTheNextPage_data();
    void grownRowsMoveToTheNextPage();
    void longTextCostsWorkInProportionToItsLength_data();
    void longTextCostsWorkInProportionToItsLength();
};

void TestReportLayout::settingsStandWholeInTheirColumns_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("renderMode");
    QTest::addColumn<bool>("inTheDrive");
    QTest::addColumn<QPageLayout::Orientation>("orientation");
    QTest::newRow("JOV6600 comparison") << int(FAMILY_JOV6600) << 2 << false << QPageLayout::Portrait;
    QTest::newRow("WEZ6600 comparison") << int(FAMILY_WEZ6600) << 2 << false << QPageLayout::Portrait;
    QTest::newRow("JOV6600 comparison, drive settings widest") << int(FAMILY_JOV6600) << 2 << true << QPageLayout::Portrait;
    QTest::newRow("WEZ6600 comparison, drive settings widest") << int(FAMILY_WEZ6600) << 2 << true << QPageLayout::Portrait;
    QTest::newRow("JOV6600 program memory") << int(FAMILY_JOV6600) << 0 << false << QPageLayout::Portrait;
    QTest::newRow("WEZ6600 modified parameters") << int(FAMILY_WEZ6600) << 5 << false << QPageLayout::Portrait;
    QTest::newRow("JOV6600 comparison, landscape") << int(FAMILY_JOV6600) << 2 << false << QPageLayout::Landscape;
    QTest::newRow("WEZ6600 program memory, landscape") << int(FAMILY_WEZ6600) << 0 << false << QPageLayout::Landscape;
}

// The settings of every option parameter at their widest: the comparison's program
// setting stands between the columns at 336 and 496, its drive setting between 496 and
// the paper's margin, each in as many lines as it needs at the rows' 8 pt, the row
// growing and moving to the next page as a whole where it no longer fits.
void TestReportLayout::settingsStandWholeInTheirColumns()
{
    QFETCH(int, family);
    QFETCH(int, renderMode);
    QFETCH(bool, inTheDrive);
    QFETCH(QPageLayout::Orientation, orientation);
    testing::ScriptedPrompter prompter;
    INITIALIZE_TABLES();
    QVERIFY(testing::selectTables(family, family == FAMILY_JOV6600 ? 0 : 101, 0, 0));
    widestOptions(inTheDrive);
    const reports::OverviewRender render =
        renderMode == 2 ? reports::COMPARE_PROGRAM_TO_DRIVE(PARAM_LIST, CONTROL_METHOD, DRIVE_SIZE, DRIVE_SIZE, 0)
        : renderMode == 5 ? reports::VIEWPARAMETERTABLE_DEFAULT(PARAM_LIST, CONTROL_METHOD, DRIVE_SIZE)
                          : reports::VIEWPARAMETERTABLE(PARAM_LIST, CONTROL_METHOD, renderMode, DRIVE_SIZE);
    reports::OverviewRows source(render);
    reports::OverviewReportSetup setup;
    setup.renderMode = renderMode;
    setup.family = family;
    reports::PrintSettings settings;
    settings.orientation = orientation;
    const reports::ReportDocument doc = reports::ON_CHOSEN_PAGE(reports::OVERVIEW_REPORT(setup, source), settings);
    prompter.verifyAllShown();

    // The fixture is what it claims: settings wider than their column.
    int wide = 0;
    for (const QStringList& row : doc.rows)
        wide += inTheDrive ? reports::TEXT_WIDTH(row.at(2), kDetail) > doc.bandWidth() - 496
                           : reports::TEXT_WIDTH(row.at(1), kDetail) > 496 - 336 - 4;
    // The drive column's room of 224 pixels takes most options on one line.
    QVERIFY2(wide >= (inTheDrive ? 2 : 10), qPrintable(QString::number(wide)));

    // Where a detail text starts, and where its column ends: at the next column that
    // holds text, which in the comparison is every parameter row's next column.
    const double left = doc.options.marginPixels;
    const QList<std::pair<double, double>> columns =
        renderMode == 2 ? QList<std::pair<double, double>>{{0, 332}, {336, 492}, {496, doc.bandWidth()}}
                        : QList<std::pair<double, double>>{{0, 332}, {336, doc.bandWidth()}};
    const double detailPixels = std::round(kDetail.pointSize * reports::DESIGN_DPI / 72.0);

    const reports::ReportPainter painter(doc);
    int nextRow = 0;
    for (int page = 0; page < painter.pageCount(); ++page) {
        // The pages take the rows in order, each row once.
        QCOMPARE(painter.firstRow(page), nextRow);
        QVERIFY(painter.rowCount(page) > 0);
        nextRow += painter.rowCount(page);

        const QList<testing::PlacedText> texts = testing::placedTexts(painter, page);
        const QString fault = testing::overprinted(texts, doc);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("page %1: ").arg(page + 1) + fault));
        for (const testing::PlacedText& t : texts) {
            QVERIFY2(t.pixelSize >= detailPixels, qPrintable(QStringLiteral("%1 px: %2").arg(t.pixelSize).arg(t.text)));
            if (t.pixelSize != detailPixels)
                continue;
            const auto column = std::find_if(columns.begin(), columns.end(), [&](const auto& c) {
                return qAbs(t.box.left() - (left + c.first)) < 0.01;
            });
            QVERIFY2(column != columns.end(), qPrintable(t.text));
            QVERIFY2(t.box.right() <= left + column->second + 0.01,
                     qPrintable(QStringLiteral("%1 ends at %2").arg(t.text).arg(t.box.right() - left)));
        }
        // Each row of the page reads whole: its cells one after the other.
        const QString words = testing::pageWords(texts);
        for (int r = painter.firstRow(page); r < painter.firstRow(page) + painter.rowCount(page); ++r) {
            const QString row = doc.rows.at(r).join(u' ').simplified();
            QVERIFY2(words.contains(row), qPrintable(QStringLiteral("page %1 lacks: %2").arg(page + 1).arg(row)));
        }
    }
    QCOMPARE(nextRow, int(doc.rows.size()));
}

void TestReportLayout::grownRowsMoveToTheNextPage_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("setting");
    QTest::newRow("program setting") << 1 << QStringLiteral("04: RS-485 Serial, STOP key is NOT active");
    QTest::newRow("drive setting") << 2 << QStringLiteral("04: Auto Accel/Decel Stall Prev. (Limited by 50.09)");
}

// A comparison that just fills its first page: where its program or drive settings need
// two lines each, the rows that no longer fit go on the next page, whole, above the footer.
void TestReportLayout::grownRowsMoveToTheNextPage()
{
    QFETCH(int, column);
    QFETCH(QString, setting);
    const auto comparison = [](int parameters) {
        HandMadeRows source(parameters);
        reports::OverviewReportSetup setup;
        setup.renderMode = 2;
        return reports::OVERVIEW_REPORT(setup, source);
    };
    int parameters = 1;
    while (reports::ReportPainter(comparison(parameters + 1)).pageCount() == 1)
        ++parameters;
    reports::ReportDocument doc = comparison(parameters);
    int grown = 0;
    for (QStringList& row : doc.rows)
        if (!row.at(2).isEmpty()) {
            row[column] = setting;
            ++grown;
        }
    QCOMPARE(grown, parameters);

    const reports::ReportPainter painter(doc);
    QCOMPARE(painter.pageCount(), 2);
    QCOMPARE(painter.firstRow(1), painter.rowCount(0));
    QCOMPARE(painter.rowCount(0) + painter.rowCount(1), int(doc.rows.size()));
    QString words;
    for (int page = 0; page < 2; ++page) {
        const QList<testing::PlacedText> texts = testing::placedTexts(painter, page);
        const QString fault = testing::overprinted(texts, doc);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("page %1: ").arg(page + 1) + fault));
        QVERIFY(testing::pageWords(texts).contains(QStringLiteral("Page: %1").arg(page + 1)));
        words += testing::pageWords(texts) + u' ';
    }
    QCOMPARE(words.count(setting), grown);
}

void TestReportLayout::longTextCostsWorkInProportionToItsLength_data()
{
    QTest::addColumn<reports::ReportDocument>("doc");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pages");  // at least: the text runs over pages
    const QString text = fiveLetterWords(4000);

    // One line of an event log printed on A6 paper, where it runs over pages.
    const QStringList logLines{QStringLiteral("first"), text, QStringLiteral("last")};
    reports::ReportDocument log =
        reports::PLAIN_TEXT_DOCUMENT(QStringLiteral("Event log"), logLines, QStringLiteral("Courier"), 10);
    log.options.paper = QPageSize::A6;
    QTest::newRow("event log line") << log << text << 3;

    HandMadeRows rows(12);
    reports::OverviewReportSetup setup;
    setup.renderMode = 2;
    // A drive setting beside its program setting. Without the column header, which each
    // page repeats, the text reads whole across its pages.
    reports::ReportDocument comparison = reports::OVERVIEW_REPORT(setup, rows);
    const auto parameter = std::find_if(comparison.rows.begin(), comparison.rows.end(),
                                        [](const QStringList& row) { return !row.value(2).isEmpty(); });
    (*parameter)[2] = text;
    comparison.columnHeader.clear();
    for (reports::Column& column : comparison.columns)
        column.caption.clear();
    QTest::newRow("drive setting") << comparison << text << 2;

    setup.notes = {QStringLiteral("Commissioned"), text, QStringLiteral("Checked")};
    reports::ReportDocument notes = reports::OVERVIEW_REPORT(setup, rows);
    notes.options.paper = QPageSize::A6;
    QTest::newRow("note") << notes << text << 3;

    reports::ReportDocument boxes;
    boxes.titleBand = {reports::Block::boxRow(
        {reports::Box{QStringLiteral("MONITOR SIGNAL 1"), {{QStringLiteral("SIGNAL: ") + text.left(1500)}}, 0}},
        reports::TextStyle{})};
    QTest::newRow("box entry") << boxes << QStringLiteral("SIGNAL: ") + text.left(1500) << 1;
}

// Laying out and painting every page of a report measures each character of its longest
// text a few times: its lines are found once, measuring only starts of a line about as
// wide as the line, and the pages it runs over keep them. The text reads whole.
void TestReportLayout::longTextCostsWorkInProportionToItsLength()
{
    QFETCH(reports::ReportDocument, doc);
    QFETCH(QString, text);
    QFETCH(int, pages);
    const qsizetype before = reports::wrapMeasuredCharacters();
    const reports::ReportPainter painter(doc);
    QVERIFY2(painter.pageCount() >= pages, qPrintable(QString::number(painter.pageCount())));
    const QString words = testing::reportWords(painter, doc);
    const qsizetype measured = reports::wrapMeasuredCharacters() - before;
    QVERIFY2(words.contains(text.simplified()), qPrintable(words));
    QVERIFY2(measured <= 8 * text.size(), qPrintable(QStringLiteral("%1 characters measured for a text of %2")
                                                      .arg(measured)
                                                      .arg(text.size())));
}

QTEST_MAIN(TestReportLayout)
#include "tst_report_layout.moc"
