// The overview window: where a double click leads (the group window and page of every
// listed parameter of both families), marking a clicked line, the view again after an
// edit with the caret on the clicked parameter, copy, captions, the comparison header, and
// the printer set-up that the window's print jobs follow, with a page range for the report
// it was chosen for only.

#include "FakeReportPrinter.h"
#include "ProgramMemory.h"
#include "ScriptedPrompter.h"
#include "model/EventLog.h"
#include "model/ParamTables.h"
#include "model/ParameterValues.h"
#include "model/ReceivedValues.h"
#include "model/vardrive.h"
#include "reports/OverviewWindow.h"
#include "reports/ReportPainter.h"
#include "reports/ReportPreview.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

using namespace reports;

namespace {

struct Range {
    int from, to, page;
};

// The page a double click selects, by group and parameter number; numbers outside the
// ranges keep the window's first page.
int expectedPage(int group, int number)
{
    static const QMap<int, QList<Range>> pages = {
        {1, {{0, 8, 0}, {9, 18, 1}}},
        {8, {{0, 7, 0}, {8, 17, 1}}},
        {30, {{1, 6, 0}, {7, 10, 1}, {11, 15, 2}, {16, 17, 3}, {18, 24, 4}, {25, 25, 5}, {26, 27, 6}}},
        {40, {{1, 2, 0}, {3, 5, 1}, {6, 7, 2}}},
        {50, {{1, 3, 0}, {4, 11, 1}, {12, 19, 2}, {20, 21, 3}, {22, 22, 4}, {23, 26, 5}, {27, 32, 6},
              {33, 33, 7}, {34, 43, 8}, {44, 52, 9}, {53, 53, 10}, {54, 56, 11}, {57, 57, 12},
              {58, 59, 13}}},
    };
    for (const Range& r : pages.value(group))
        if (number >= r.from && number <= r.to)
            return r.page;
    return 0;
}

QAction* windowCommand(const TPRMVIEW1& window, const QString& text)
{
    for (QAction* a : window.findChildren<QAction*>())
        if (a->text() == text)
            return a;
    return nullptr;
}

// Program memory off its defaults wherever a number can be, and a drive that differs
// from it there: every view runs over several pages.
void valuesDifferEverywhere()
{
    testing::driveHoldsProgramMemory();
    for (int n = 1; n <= PARAM_COUNT; ++n) {
        PARAM_REC& p = PARAM_LIST[n];
        if (p.EditType != EditType::Number || p.Max <= p.Min)
            continue;
        p.Column[0] = p.Default == p.Max ? p.Min : p.Max;
        p.Active = p.Default == p.Max ? p.Max : p.Min;
    }
}

// A view as the main window's command renders it (4: program memory again after an edit).
OverviewRender viewOf(int mode, const QString& search)
{
    OVERVIEW_MODE = mode == 4 ? 0 : mode;
    OVERVIEW_SEARCH_TEXT = search;
    switch (mode) {
    case 2:
        return COMPARE_PROGRAM_TO_DRIVE(PARAM_LIST, 0, 0, 0, 0);
    case 5:
        return VIEWPARAMETERTABLE_DEFAULT(PARAM_LIST, 0, DRIVE_SIZE);
    default:
        return VIEWPARAMETERTABLE(PARAM_LIST, 0, mode, DRIVE_SIZE, search);
    }
}

const QString kFullPrintout = QStringLiteral("Full Printout Parameter, Project..");

}  // namespace

class TestOverviewWindow : public QObject {
    Q_OBJECT

    QList<std::pair<QString, int>> opened;
    std::function<void()> editInWindow;

private slots:
    void init()
    {
        INITIALIZE_TABLES();
        OPTION_ADVANCED_PARAMETERS = false;
        eventLog().clear();
        opened.clear();
        editInWindow = nullptr;
        installGroupOpener([this](const GroupWindowTable& table, int highlight, QWidget*) {
            opened.append({table.className, highlight});
            if (editInWindow)
                editInWindow();
        });
    }

    void doubleClickTargets_data()
    {
        QTest::addColumn<int>("family");
        QTest::newRow("JOV6600") << FAMILY_JOV6600;
        QTest::newRow("WEZ6600") << FAMILY_WEZ6600;
    }
    void doubleClickTargets()
    {
        QFETCH(int, family);
        testing::ScriptedPrompter prompter;
        OPTION_ADVANCED_PARAMETERS = true;
        if (family == FAMILY_JOV6600)
            QVERIFY(testing::selectTables(family, 0, 4, 103));
        else
            QVERIFY(testing::selectTables(family, 101, 0, 0));
        const OverviewRender render = VIEWPARAMETERTABLE(PARAM_LIST, 0, 0, DRIVE_SIZE);
        int parameters = 0;
        for (int i = 0; i < render.lines.size(); ++i) {
            const OverviewLine& line = render.lines[i];
            const std::optional<GroupTarget> target = GROUP_TARGET(render, i, family);
            if (line.kind != OverviewLine::Kind::Parameter) {
                QVERIFY(!target);
                continue;
            }
            ++parameters;
            QVERIFY2(target, qPrintable(line.text));
            const QString window = family == FAMILY_JOV6600 ? QStringLiteral("TGroup") + line.group
                                                            : QStringLiteral("TGroup") + line.group + u'N';
            QCOMPARE(target->window->className, window);
            QCOMPARE(target->number, line.number);
            QVERIFY2(std::max(0, target->page) == expectedPage(line.groupNumber, line.number),
                     qPrintable(line.text + QStringLiteral(" page %1").arg(target->page)));
        }
        QVERIFY(parameters > 80);
    }

    void clickMarksParameterLines()
    {
        testing::ScriptedPrompter prompter;
        TPRMVIEW1 window;
        OVERVIEW_MODE = 0;
        window.showRender(VIEWPARAMETERTABLE(PARAM_LIST, 0, 0, DRIVE_SIZE));
        QCOMPARE(window.view()->document()->blockCount(), int(window.render().lines.size()));
        window.clickLine(0);  // a group header
        QCOMPARE(window.markedLine(), -1);
        window.clickLine(3);
        QCOMPARE(window.markedLine(), 3);
        window.clickLine(5);
        QCOMPARE(window.markedLine(), 5);
        QCOMPARE(window.view()->extraSelections().size(), 1);
        OVERVIEW_MODE = 1;
        window.clickLine(6);
        QCOMPARE(window.markedLine(), 5);

        // With the mouse: a click marks, a double click opens the line's group window.
        OVERVIEW_MODE = 0;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QPlainTextEdit* view = window.view();
        const QPoint at = view->cursorRect(QTextCursor(view->document()->findBlockByNumber(2))).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(window.markedLine(), 2);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(opened, (QList<std::pair<QString, int>>{{"TGroup20", 2}}));
    }

    // 50.33 opens TGroup50 with 33 highlighted; an edit there renders program memory again
    // (mode 4) with the caret and mark on the same parameter.
    void doubleClickOpensAndRefreshes()
    {
        testing::ScriptedPrompter prompter;
        TPRMVIEW1 window;
        OVERVIEW_MODE = 0;
        window.showRender(VIEWPARAMETERTABLE(PARAM_LIST, 0, 0, DRIVE_SIZE));
        const int line = window.render().lineOf("50", 33);
        editInWindow = [] {
            PARAM_LIST[FIND_PARAMETER(u"50", 33)].Column[0] = 5;
            GROUP_CHANGED = true;
        };
        window.openLine(line);
        QCOMPARE(opened, (QList<std::pair<QString, int>>{{"TGroup50", 33}}));
        QCOMPARE(window.render().mode, 4);
        QCOMPARE(OVERVIEW_RENDER_MODE, 4);
        QCOMPARE(window.caretLine(), line);
        QCOMPARE(window.markedLine(), line);
        QVERIFY(window.render().lines[line].text.endsWith(u"5 "));

        window.openLine(0);  // a group header: nothing opens
        QCOMPARE(opened.size(), 1);
        prompter.expect(QStringLiteral("Select parameter from list first!"));
        window.openLine(-1);
        prompter.verifyAllShown();
    }

    // The drive's values stay as they were read, whatever the group window opened from
    // them changes or transmits.
    void driveViewIsKept()
    {
        testing::ScriptedPrompter prompter;
        testing::driveHoldsProgramMemory();
        TPRMVIEW1 window;
        OVERVIEW_MODE = 1;
        window.showRender(VIEWPARAMETERTABLE(PARAM_LIST, 0, 1, DRIVE_SIZE));
        const QStringList before = window.render().texts();
        const int line = window.render().lineOf("50", 12);
        editInWindow = [] {
            for (PARAM_REC& p : PARAM_LIST)
                p.Active = p.Column[0] = p.Max;
            GROUP_CHANGED = true;
        };
        window.openLine(line);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(window.render().mode, 1);
        QCOMPARE(window.render().texts(), before);
        QCOMPARE(window.view()->toPlainText(), before.join(u'\n'));
    }

    // A search whose clicked line no longer matches after the edit: the caret is kept
    // inside the text.
    void refreshKeepsCaretInside()
    {
        testing::ScriptedPrompter prompter;
        TPRMVIEW1 window;
        OVERVIEW_MODE = 9;
        OVERVIEW_SEARCH_TEXT = QStringLiteral("Acceleration Time+10.00");
        window.showRender(VIEWPARAMETERTABLE(PARAM_LIST, 0, 9, DRIVE_SIZE, OVERVIEW_SEARCH_TEXT));
        const int last = int(window.render().lines.size()) - 1;
        const OverviewLine clicked = window.render().lines[last];
        editInWindow = [clicked] {
            PARAM_LIST[clicked.listNo].Column[0] = 12.0f;
            GROUP_CHANGED = true;
        };
        window.openLine(last);
        QCOMPARE(window.render().mode, 9);
        QCOMPARE(int(window.render().lines.size()), last);
        QCOMPARE(window.caretLine(), last - 1);
        QCOMPARE(window.markedLine(), last - 1);
    }

    void comparisonHeaderAndNoNavigation()
    {
        testing::ScriptedPrompter prompter;
        testing::driveHoldsProgramMemory();
        PARAM_LIST[FIND_PARAMETER(u"50", 12)].Active = 20;
        TPRMVIEW1 window;
        window.show();
        OVERVIEW_MODE = 2;
        window.showRender(COMPARE_PROGRAM_TO_DRIVE(PARAM_LIST, 0, 0, 13, 103));
        QVERIFY(window.header("DRVT2")->isVisible());
        QCOMPARE(window.header("DRVSOFT2")->text(), QStringLiteral("1.03"));
        QVERIFY(window.view()->toolTip().isEmpty());
        window.openLine(13);
        QVERIFY(opened.isEmpty());

        // What later commands do to program memory does not reach the kept comparison
        // or what print and export make of it.
        INITIALIZE_TABLES();
        const QList<QStringList> printed = OVERVIEW_REPORT_ROWS(2, window.rows());
        QCOMPARE(printed.size(), 6 + 2);
        QCOMPARE(printed[7][1], QStringLiteral("10.00 sec."));
        QCOMPARE(printed[7][2], QStringLiteral("20.00 sec."));

        window.Panel2_Comments(3);
        QCOMPARE(window.windowTitle(), QStringLiteral("Differences between Drive Parameters and Program Parameters"));
        QVERIFY(eventLog().lines().last().endsWith(
            u"Overview activated: Differences between Drive Parameters and Program Parameters"));
    }

    // A comparison whose drive side shows the longest option text of every option-list
    // parameter: every line is seen whole, with nothing to scroll to, and the window
    // stays on the screen.
    void comparisonShowsLongSettingsWhole()
    {
        testing::ScriptedPrompter prompter;
        testing::driveHoldsProgramMemory();
        for (int n = 1; n <= PARAM_COUNT; ++n) {
            PARAM_REC& p = PARAM_LIST[n];
            if (p.EditType != EditType::Option)
                continue;
            int longest = -1;
            for (int i = 0; i < p.Strings.Count && i < p.Strings.Value.size(); ++i)
                if (longest < 0 || p.Strings.Text.value(i).size() > p.Strings.Text.value(longest).size())
                    longest = i;
            if (longest >= 0)
                p.Active = float(p.Strings.Value[longest]);
        }
        TPRMVIEW1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        OVERVIEW_MODE = 2;
        window.showRender(COMPARE_PROGRAM_TO_DRIVE(PARAM_LIST, 0, 0, 13, 103));
        QApplication::processEvents();
        QVERIFY(window.render().differences > 10);
        QString longest;
        for (const OverviewLine& line : window.render().lines)
            if (line.text.size() > longest.size())
                longest = line.text;
        QVERIFY(longest.contains(QLatin1String("[DRV]")) || longest.contains(QLatin1String("[PRG]")));
        const int room = window.view()->viewport()->width() - 2 * int(window.view()->document()->documentMargin());
        QVERIFY2(window.view()->fontMetrics().horizontalAdvance(longest) <= room,
                 qPrintable(QStringLiteral("%1 px in %2: ").arg(window.view()->fontMetrics().horizontalAdvance(longest)).arg(room) + longest));
        QCOMPARE(window.view()->horizontalScrollBar()->maximum(), 0);
        QVERIFY(window.screen()->availableGeometry().contains(window.frameGeometry()));
    }

    // The comparison's preview: the printer set-up opens on the report's Letter portrait,
    // and after Landscape, OK and Print the job is landscape. The window's next jobs, the
    // full printout and Quick Print, keep that choice; the quick print's type fits the
    // landscape page.
    void printerSetupChoicesStayForTheWindowsJobs()
    {
        testing::ScriptedPrompter prompter;
        testing::FakeReportPrinter printer;
        testing::driveHoldsProgramMemory();
        PARAM_LIST[FIND_PARAMETER(u"50", 12)].Active = 20;
        PARAM_LIST[FIND_PARAMETER(u"30", 11)].Active = 3;  // the longest line of all
        TPRMVIEW1 window;
        OVERVIEW_MODE = 2;
        window.showRender(COMPARE_PROGRAM_TO_DRIVE(PARAM_LIST, 0, 0, 13, 103));
        const auto command = [&window](const QString& text) {
            for (QAction* a : window.findChildren<QAction*>())
                if (a->text() == text)
                    return a;
            return static_cast<QAction*>(nullptr);
        };
        printer.dialogChoices = [](PrintSettings& chosen) { chosen.orientation = QPageLayout::Landscape; };
        printer.duringPreview = [](const ReportDocument& document, PrintSettings& settings) {
            ReportPreview preview(document, settings);
            preview.findChild<QPushButton*>(QStringLiteral("PrinterSetupButton"))->click();
            preview.findChild<QPushButton*>(QStringLiteral("PrintButton"))->click();
        };
        command(QStringLiteral("Print Preview"))->trigger();
        QCOMPARE(printer.dialogsShown.size(), 1);
        QCOMPARE(printer.dialogsShown.first().paper, QPageSize::Letter);
        QCOMPARE(printer.dialogsShown.first().orientation, QPageLayout::Portrait);

        printer.duringPreview = {};
        command(QStringLiteral("Full Printout Parameter, Project.."))->trigger();
        command(QStringLiteral("Quick Print (Parameters only)"))->trigger();
        prompter.verifyAllShown();
        QCOMPARE(printer.jobs.size(), 3);
        QCOMPARE(printer.jobs[0].document.title, QStringLiteral("JOV6600 Parameter Settings Comparison"));
        QCOMPARE(printer.jobs[1].document.title, QStringLiteral("JOV6600 Parameter Settings Comparison"));
        QCOMPARE(printer.jobs[2].document.title, QStringLiteral("Overview"));
        for (const PrintJob& job : std::as_const(printer.jobs)) {
            QCOMPARE(job.document.options.paper, QPageSize::Letter);
            QCOMPARE(job.document.options.orientation, QPageLayout::Landscape);
            QCOMPARE(job.document.pageSize(), QSizeF(1056, 816));
        }
        const ReportDocument& quick = printer.jobs[2].document;
        for (const QStringList& row : quick.rows)
            QVERIFY2(TEXT_WIDTH(row.first(), quick.detailStyle) <= quick.bandWidth(), qPrintable(row.first()));
        // The landscape page takes its longest line in 10 points; portrait Letter would not.
        QCOMPARE(quick.detailStyle.pointSize, 10);
    }

    // Pages 2 to 3, a printer, copies and landscape chosen in the set-up of one report; then
    // another report prints all its pages, with the rest of those choices, and the first report
    // prints its pages 2 to 3 again. Program memory after an edit from the overview and
    // the same search again are the same report, which keeps its range.
    void pageRangeBelongsToItsReport_data()
    {
        QTest::addColumn<int>("modeA");
        QTest::addColumn<QString>("searchA");
        QTest::addColumn<int>("modeB");
        QTest::addColumn<QString>("searchB");
        QTest::addColumn<QString>("commandB");
        QTest::addColumn<bool>("sameReport");
        const QString quick = QStringLiteral("Quick Print (Parameters only)");
        // "0" finds every parameter: a search of several pages.
        QTest::newRow("comparison, then program memory") << 2 << "" << 0 << "" << kFullPrintout << false;
        QTest::newRow("program memory, then the drive's") << 0 << "" << 1 << "" << kFullPrintout << false;
        QTest::newRow("drive, then modified parameters") << 1 << "" << 5 << "" << kFullPrintout << false;
        QTest::newRow("a search, then another") << 9 << "0" << 9 << "Time" << kFullPrintout << false;
        QTest::newRow("program memory, then a search") << 0 << "" << 9 << "0" << kFullPrintout << false;
        QTest::newRow("the report, then Quick Print") << 0 << "" << 0 << "" << quick << false;
        QTest::newRow("program memory, then after an edit") << 0 << "" << 4 << "" << kFullPrintout << true;
        QTest::newRow("a search, then the same again") << 9 << "0" << 9 << "0" << kFullPrintout << true;
    }
    void pageRangeBelongsToItsReport()
    {
        QFETCH(int, modeA);
        QFETCH(QString, searchA);
        QFETCH(int, modeB);
        QFETCH(QString, searchB);
        QFETCH(QString, commandB);
        QFETCH(bool, sameReport);
        testing::ScriptedPrompter prompter;
        testing::FakeReportPrinter printer;
        valuesDifferEverywhere();
        TPRMVIEW1 window;
        window.showRender(viewOf(modeA, searchA));
        printer.dialogChoices = [](PrintSettings& chosen) {
            chosen.printerName = QStringLiteral("Workshop laser");
            chosen.copies = 2;
            chosen.fromPage = 2;
            chosen.toPage = 3;
            chosen.orientation = QPageLayout::Landscape;
        };
        windowCommand(window, QStringLiteral("&Setup Printer"))->trigger();
        QCOMPARE(printer.calls.last(), QStringLiteral("setup"));

        window.showRender(viewOf(modeB, searchB));
        windowCommand(window, commandB)->trigger();
        window.showRender(viewOf(modeA, searchA));
        windowCommand(window, kFullPrintout)->trigger();
        prompter.verifyAllShown();

        QCOMPARE(printer.jobs.size(), 2);
        for (const PrintJob& job : std::as_const(printer.jobs)) {
            QCOMPARE(job.settings.printerName, QStringLiteral("Workshop laser"));
            QCOMPARE(job.settings.copies, 2);
            QCOMPARE(job.document.options.orientation, QPageLayout::Landscape);
        }
        QCOMPARE(printer.jobs[0].firstPage, sameReport ? 1 : 0);
        QCOMPARE(printer.jobs[0].lastPage, sameReport ? 2 : -1);
        QVERIFY(ReportPainter(printer.jobs[1].document).pageCount() >= 3);
        QCOMPARE(printer.jobs[1].firstPage, 1);
        QCOMPARE(printer.jobs[1].lastPage, 2);
    }

    void copyWholeText()
    {
        testing::ScriptedPrompter prompter;
        TPRMVIEW1 window;
        window.showRender(VIEWPARAMETERTABLE(PARAM_LIST, 0, 0, DRIVE_SIZE));
        QVERIFY(!window.header("DRVT2")->isVisible());
        QAction* copy = nullptr;
        for (QAction* a : window.findChildren<QAction*>())
            if (a->text() == QLatin1String("Copy"))
                copy = a;
        QVERIFY(copy);
        copy->trigger();
        QCOMPARE(QApplication::clipboard()->text(), window.render().texts().join(u'\n'));
        QVERIFY(eventLog().lines().last().endsWith(u"Overview copied to clipboard"));
    }
};

QTEST_MAIN(TestOverviewWindow)
#include "tst_overview_window.moc"
