// Every window of both families as it opens on a small laptop's screen: 1366 x 768,
// 1280 x 720, and 1920 x 1080 at a scale factor of 1.5 or 2 (ctest runs the test once on
// each). It stands inside the screen, needs no more room than 1280 x 720, scrolls or hides
// tool-bar commands only where the screen is too small, and on every page every command
// and field can be reached - in sight, one scroll away or behind a tool bar's extension
// button - and every tab and caption is seen whole. Windows whose content grows in use are
// also seen in those states, online to a scripted drive: the JOV6600 keypad with its PID
// parts, the diagnostics with a fault and its history, the auto-tuning window while a stop
// is owed and the monitor panel with the PID trend.

#include "ShellFixture.h"

#include "ProgramMemory.h"
#include "ScriptedLine.h"
#include "ScriptedPrompter.h"
#include "TuningDrive.h"
#include "WindowFit.h"
#include "editing/GroupTables.h"
#include "editing/GroupWindow.h"
#include "editing/QuickSetupDialog.h"
#include "editing/TerminalDialog.h"
#include "editing/VisualWindow.h"
#include "link/DriveSetupDialog.h"
#include "link/ErrorDialog.h"
#include "link/PortControl.h"
#include "link/RecognitionDialogs.h"
#include "link/DriveSetupSelection.h"
#include "link/SerialSetupDialog.h"
#include "link/StatusWindow.h"
#include "model/FirmwareList.h"
#include "monitoring/AutoTuneWindow.h"
#include "monitoring/DiagnosticsPanel.h"
#include "monitoring/FaultText.h"
#include "monitoring/KeypadRules.h"
#include "monitoring/KeypadWindow.h"
#include "monitoring/LineTurns.h"
#include "monitoring/MeterSetupDialog.h"
#include "monitoring/MonitorLoop.h"
#include "monitoring/MonitorPanel.h"
#include "monitoring/SignalScalingDialog.h"
#include "monitoring/StatusDiagnostics.h"
#include "platform/instruments/Lamp.h"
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

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <memory>
#include <utility>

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

// A state a window has in use: the drive it opens online to (none: offline) and what
// brings it there once it is shown.
struct Scene {
    std::function<void(testing::ScriptedLine& line)> drive;
    std::function<void(QWidget* window, testing::ScriptedPrompter& prompter)> reach;
};

// The program online to the scene's drive for as long as the window lives.
class OnlineTo {
public:
    explicit OnlineTo(const Scene& scene) : m_used(bool(scene.drive))
    {
        if (!m_used)
            return;
        scene.drive(m_line);
        installSerialTransport(&m_line);
        portLine().device = QStringLiteral("scripted");
        m_online = OPEN_PORT();
        m_panelOffline = std::exchange(PANEL_OFFLINE, false);
        lineTurns().reset();
    }
    ~OnlineTo()
    {
        if (!m_used)
            return;
        if (PORT_OPEN)
            CLOSE_PORT();
        installSerialTransport(nullptr);
        PANEL_OFFLINE = m_panelOffline;
    }
    bool online() const { return m_online; }

private:
    const bool m_used;
    testing::ScriptedLine m_line;
    bool m_online = false;
    bool m_panelOffline = true;
};

// The code of the family whose description is the widest: what a fault row must hold.
int widestFaultCode(int family)
{
    const QFontMetrics metrics(QApplication::font());
    int widest = 1;
    for (int code = 1; code < 256; ++code)
        if (metrics.horizontalAdvance(FAULT_TEXT(family, code).description) >
            metrics.horizontalAdvance(FAULT_TEXT(family, widest).description))
            widest = code;
    return widest;
}

// A JOV6600 with its PID set-point on a terminal (0x0321 not 0).
constexpr quint16 kPidSetpointLocation = 0x0321;

Scene keypadWithPid()
{
    return {[](testing::ScriptedLine& line) {
                line.registers = {{kPidSetpointLocation, 1}, {0x0303, 600}, {0x0709, 0x0400}};
            },
            [](QWidget* w, testing::ScriptedPrompter&) {
                auto* keypad = static_cast<KeypadWindow*>(w);
                QTRY_VERIFY_WITH_TIMEOUT(keypad->cycle().pidMode() && keypad->cycle().passes() > 1, 10000);
                QVERIFY(keypad->component(QStringLiteral("PIDLED"))->isVisibleTo(keypad));
            }};
}

// The current fault and every record of the history at the widest fault text.
Scene diagnosticsWithFaults(int family)
{
    return {[family](testing::ScriptedLine& line) {
                const StatusFamily& f = statusFamily(family);
                const auto code = quint16(widestFaultCode(family));
                line.registers[f.registers[size_t(f.faultLampStep)]] = code;
                line.registers[f.registers[size_t(f.activeFaultStep)]] = code;
                for (const StatusFaultRecord& record : f.faultRecords)
                    line.registers[f.registers[size_t(record.step)]] = code;
            },
            [family](QWidget* w, testing::ScriptedPrompter&) {
                auto* panel = static_cast<DiagnosticsPanel*>(w);
                QSignalSpy rounds(&panel->loop(), &StatusLoop::roundCompleted);
                panel->command(QStringLiteral("Start"))->trigger();
                QTRY_VERIFY_WITH_TIMEOUT(rounds.size() > 0, 10000);
                QCOMPARE(panel->label(QStringLiteral("FLTDES"))->text(),
                         FAULT_TEXT(family, widestFaultCode(family)).description);
            }};
}

// A tuning started, the drive fallen silent, then Abort: the stop is owed.
Scene tuningWithStopOwed()
{
    auto drive = std::make_shared<testing::TuningDrive>();
    return {[drive](testing::ScriptedLine& line) {
                *drive = {};
                drive->tuningStatus = {3};
                testing::putOn(line, *drive);
            },
            [drive](QWidget* w, testing::ScriptedPrompter& prompter) {
                auto* tuning = static_cast<AutoTuneWindow*>(w);
                QPushButton* abort = tuning->button(QStringLiteral("&Abort"));
                prompter.expect(AUTOTUNE_CONFIRM_STANDSTILL, platform::Button::Yes);
                tuning->button(QStringLiteral("&Start Auto Tuning (Standstill)"))->click();
                QTRY_VERIFY_WITH_TIMEOUT(tuning->lamp()->isOn() && abort->isEnabled(), 10000);
                drive->silent = true;
                abort->click();
                QTRY_COMPARE_WITH_TIMEOUT(tuning->waitText()->text(), AUTOTUNE_STOP_OWED, 10000);
            }};
}

// Polling with the PID trend drawing.
Scene monitorWithPidTrend()
{
    return {[](testing::ScriptedLine& line) {
                line.registers = {{kPidSetpointLocation, 1}, {0x0303, 600}, {0x0305, 4600},
                                  {0x0715, 300},              {0x0716, 400}, {0x0002, 2200}};
            },
            [](QWidget* w, testing::ScriptedPrompter&) {
                auto* panel = static_cast<MonitorPanel*>(w);
                QSignalSpy points(&panel->loop(), &MonitorLoop::pidPointAdded);
                panel->command(QStringLiteral("Start"))->trigger();
                QTRY_VERIFY_WITH_TIMEOUT(points.size() > 2, 10000);
                QVERIFY(panel->loop().PID_ACTIVE);
            }};
}

}  // namespace

Q_DECLARE_METATYPE(WindowMaker)
Q_DECLARE_METATYPE(Scene)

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
    QTest::addColumn<Scene>("scene");
    for (int family : {FAMILY_JOV6600, FAMILY_WEZ6600}) {
        const QString name = FAMILY_NAME(family) + ' ';
        const auto row = [&](const char* title, WindowMaker maker, const Scene& scene = {}) {
            QTest::newRow(qPrintable(name + QLatin1String(title))) << family << maker << scene;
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
            static reports::PrintSettings settings;
            document.title = QStringLiteral("Preview");
            return std::make_unique<reports::ReportPreview>(document, settings);
        });
        row("splash", [] { return std::make_unique<TLOADING>(QStringList()); });
        for (const GroupWindowTable& t : GROUP_WINDOW_TABLES())
            if (t.family == family)
                row(qPrintable(t.className), [&t] { return std::make_unique<BoundGroupWindow>(t); });

        row("diagnostics with a fault and its history",
            [family] { return std::make_unique<DiagnosticsPanel>(statusFamily(family)); },
            diagnosticsWithFaults(family));
        if (family == FAMILY_JOV6600) {
            row("keypad with its PID parts, online",
                [] { return std::make_unique<KeypadWindow>(keypadFamily(FAMILY_JOV6600)); }, keypadWithPid());
            row("auto tune while a stop is owed", make<AutoTuneWindow>(), tuningWithStopOwed());
            row("monitor panel with the PID trend", make<MonitorWithDialogs>(family), monitorWithPidTrend());
        }
    }
}

void TestWindowFit::everythingIsSeen()
{
    QFETCH(int, family);
    QFETCH(WindowMaker, window);
    QFETCH(Scene, scene);
    ShellFixture fixture;
    testing::ScriptedPrompter prompter;
    QVERIFY(testing::selectTables(family, family == FAMILY_JOV6600 ? 0 : 101, 0,
                                  quint16(FAMILY_FIRMWARE(family, 0)->Code)));
    STARTUP_DONE = true;
    const OnlineTo drive(scene);
    QVERIFY(drive.online() || !scene.drive);
    const std::unique_ptr<QWidget> made = window();
    QWidget* w = shownWindow(made.get());
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    if (scene.reach) {
        scene.reach(w, prompter);
        if (QTest::currentTestFailed())
            return;
    }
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
