// Every window of both families as it opens on a small laptop's screen: 1366 x 768,
// 1280 x 720, and 1920 x 1080 at a scale factor of 1.5 or 2 (ctest runs the test once on
// each). It stands inside the screen, needs no more room than 1280 x 720, scrolls or hides
// tool-bar commands only where the screen is too small, and on every page every command
// and field can be reached - in sight, one scroll away or behind a tool bar's extension
// button - and every tab and caption is seen whole.

#include "ShellFixture.h"

#include "ProgramMemory.h"
#include "ScriptedPrompter.h"
#include "WindowFit.h"
#include "editing/GroupTables.h"
#include "editing/GroupWindow.h"
#include "editing/QuickSetupDialog.h"
#include "editing/TerminalDialog.h"
#include "editing/VisualWindow.h"
#include "link/DriveSetupDialog.h"
#include "link/ErrorDialog.h"
#include "link/RecognitionDialogs.h"
#include "link/DriveSetupSelection.h"
#include "link/SerialSetupDialog.h"
#include "link/StatusWindow.h"
#include "model/FirmwareList.h"
#include "monitoring/AutoTuneWindow.h"
#include "monitoring/DiagnosticsPanel.h"
#include "monitoring/KeypadRules.h"
#include "monitoring/KeypadWindow.h"
#include "monitoring/MeterSetupDialog.h"
#include "monitoring/MonitorLoop.h"
#include "monitoring/MonitorPanel.h"
#include "monitoring/SignalScalingDialog.h"
#include "monitoring/StatusDiagnostics.h"
#include "platform/ReportWindow.h"
#include "reports/OverviewWindow.h"
#include "reports/ReportDocument.h"
#include "reports/ReportPreview.h"
#include "shell/AboutBox.h"
#include "shell/HelpWindow.h"
#include "shell/MainForm.h"
#include "shell/ProgramSetupDialog.h"
#include "shell/ProjectInformationDialog.h"
#include "shell/QuickSetupSelectionDialog.h"
#include "shell/ReportInformationDialog.h"
#include "shell/SearchDialog.h"
#include "shell/SplashScreen.h"
#include "shell/WarningDialog.h"
#include "shell/WelcomeScreen.h"

#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

using WindowMaker = std::function<std::unique_ptr<QWidget>()>;

template <typename W, typename... Args>
WindowMaker make(Args... args)
{
    return [args...] { return std::unique_ptr<QWidget>(new W(args...)); };
}

// The monitor panel with the setup dialogs it is given at start.
struct MonitorWithDialogs : QWidget {
    explicit MonitorWithDialogs(int family)
    {
        panel = std::make_unique<MonitorPanel>(monitorFamily(family), &meterSetup, &scaling);
    }
    MeterSetupDialog meterSetup;
    SignalScalingDialog scaling;
    std::unique_ptr<MonitorPanel> panel;
};

// A group window bound to the tables, as its opener shows it.
struct BoundGroupWindow : GroupWindow {
    explicit BoundGroupWindow(const GroupWindowTable& table) : GroupWindow(table) { SHOW_GROUP(); }
};

QWidget* shownWindow(QWidget* made)
{
    if (auto* monitor = dynamic_cast<MonitorWithDialogs*>(made))
        return monitor->panel.get();
    return made;
}

}  // namespace

Q_DECLARE_METATYPE(WindowMaker)

class TestWindowFit : public QObject {
    Q_OBJECT

private slots:
    void everythingIsSeen_data();
    void everythingIsSeen();
    void toolBarPicturesOfOneSize_data();
    void toolBarPicturesOfOneSize();
    void driveSetupSelectionOpensAtOneSize();
};

void TestWindowFit::everythingIsSeen_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<WindowMaker>("window");
    for (int family : {FAMILY_JOV6600, FAMILY_WEZ6600}) {
        const QString name = FAMILY_NAME(family) + ' ';
        const auto row = [&](const char* title, WindowMaker maker) {
            QTest::newRow(qPrintable(name + QLatin1String(title))) << family << maker;
        };
        row("main window", make<TMainForm>());
        row("monitor panel", make<MonitorWithDialogs>(family));
        row("diagnostics", [family] { return std::make_unique<DiagnosticsPanel>(statusFamily(family)); });
        row("keypad", [family] { return std::make_unique<KeypadWindow>(keypadFamily(family)); });
        row("quick setup", make<QuickSetupDialog>(family));
        row("visual setup", make<TVisu>());
        row("overview", make<reports::TPRMVIEW1>());
        row("program setup", make<TPSetup>());
        row("drive setup selection",
            [] { return std::make_unique<DriveSetupDialog>(driveSetupSelection()); });
        row("communication setup", make<TSerialsetup>());
        row("welcome", make<TWelc>());
        row("search", make<TSearchIt>());
        row("meter setup", make<MeterSetupDialog>());
        row("auto tune", make<AutoTuneWindow>());
        row("signal scaling", make<SignalScalingDialog>());
        row("status", make<TStatusWin>());
        row("project information", make<TUserInformation>());
        row("report information", make<TUserInformation2>());
        row("quick setup selection", make<TQSetupSelection>());
        row("about", make<TAboutBox>());
        row("keypad warning", make<TWarning>());
        row("help", make<THelpWindow>());
        row("terminal", make<TDlg1>());
        row("recognition result", make<RecognitionResultDialog>());
        row("error detected", [] {
            return std::make_unique<platform::ReportWindow>(
                ERROR_DETECTED_REPORT(QStringLiteral("No answer from the drive."), 1, true));
        });
        row("report preview", [] {
            static reports::ReportDocument document;
            document.title = QStringLiteral("Preview");
            return std::make_unique<reports::ReportPreview>(document);
        });
        row("splash", [] { return std::make_unique<TLOADING>(QStringList()); });
        for (const GroupWindowTable& t : GROUP_WINDOW_TABLES())
            if (t.family == family)
                row(qPrintable(t.className), [&t] { return std::make_unique<BoundGroupWindow>(t); });
    }
}

void TestWindowFit::everythingIsSeen()
{
    QFETCH(int, family);
    QFETCH(WindowMaker, window);
    ShellFixture fixture;
    testing::ScriptedPrompter prompter;
    QVERIFY(testing::selectTables(family, family == FAMILY_JOV6600 ? 0 : 101, 0,
                                  quint16(FAMILY_FIRMWARE(family, 0)->Code)));
    STARTUP_DONE = true;
    const std::unique_ptr<QWidget> made = window();
    QWidget* w = shownWindow(made.get());
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Run on a laptop's screen, not on the platform's roomy default.
    const QSize screen = w->screen()->availableGeometry().size();
    QVERIFY2(screen.width() <= 1366 && screen.height() <= 768,
             qPrintable(QStringLiteral("%1 x %2").arg(screen.width()).arg(screen.height())));
    testing::forEachPage(w, [w](const QString& page) {
        const QStringList hidden = testing::hiddenParts(w) + testing::unreachableParts(w);
        QVERIFY2(hidden.isEmpty(), qPrintable(page + QStringLiteral(": ") + hidden.join(QStringLiteral("; "))));
    });
}

void TestWindowFit::toolBarPicturesOfOneSize_data()
{
    QTest::addColumn<WindowMaker>("window");
    QTest::newRow("main window") << make<TMainForm>();
    QTest::newRow("visual setup") << make<TVisu>();
}

// Pictures of one size in each tool bar, small and large; under the large buttons the
// captions stand on one line.
void TestWindowFit::toolBarPicturesOfOneSize()
{
    QFETCH(WindowMaker, window);
    ShellFixture fixture;
    const std::unique_ptr<QWidget> made = window();
    QWidget& form = *made;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QSet<int> captionLines;
    for (QToolBar* bar : form.findChildren<QToolBar*>()) {
        const bool large = bar->toolButtonStyle() == Qt::ToolButtonTextUnderIcon;
        for (QToolButton* b : bar->findChildren<QToolButton*>()) {
            if (!b->isVisibleTo(bar) || b->icon().isNull() || b->objectName() == "qt_toolbar_ext_button")
                continue;
            QVERIFY2(b->icon().actualSize(bar->iconSize()) == bar->iconSize(),
                     qPrintable(bar->objectName() + QStringLiteral(": ") + b->text()));
            if (large && !b->text().isEmpty())
                captionLines << b->mapTo(&form, QPoint(0, b->height())).y();
        }
    }
    QCOMPARE(captionLines.size(), 1);
}

void TestWindowFit::driveSetupSelectionOpensAtOneSize()
{
    ShellFixture fixture;
    testing::ScriptedPrompter prompter;
    DriveSetupDialog dialog(driveSetupSelection());
    QSize first;
    for (int family : {FAMILY_JOV6600, FAMILY_WEZ6600, FAMILY_JOV6600, FAMILY_WEZ6600}) {
        QVERIFY(testing::selectTables(family, family == FAMILY_JOV6600 ? 0 : 101, 0,
                                      quint16(FAMILY_FIRMWARE(family, 0)->Code)));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        if (!first.isValid())
            first = dialog.size();
        QCOMPARE(dialog.size(), first);
        const QStringList hidden = testing::hiddenParts(&dialog);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QStringLiteral("; "))));
        dialog.close();
    }
}

QTEST_MAIN(TestWindowFit)
#include "tst_window_fit.moc"
