// Every window of both families as it opens on a 1366 x 768 screen: it fits the screen,
// and on every page every command, tab and caption is seen whole - no tab scroll arrows,
// no tool-bar overflow button, no label or button cut short. The group windows have their
// own check beside their other tests.

#include "ShellFixture.h"

#include "ProgramMemory.h"
#include "ScriptedPrompter.h"
#include "WindowFit.h"
#include "editing/QuickSetupDialog.h"
#include "editing/VisualWindow.h"
#include "link/DriveSetupDialog.h"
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
#include "reports/OverviewWindow.h"
#include "shell/AboutBox.h"
#include "shell/HelpWindow.h"
#include "shell/MainForm.h"
#include "shell/ProgramSetupDialog.h"
#include "shell/ProjectInformationDialog.h"
#include "shell/QuickSetupSelectionDialog.h"
#include "shell/ReportInformationDialog.h"
#include "shell/SearchDialog.h"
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
    void largeToolBarCaptionsOnOneLine();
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
    const QSize screen = w->screen()->size();
    QCOMPARE(screen, QSize(1366, 768));
    QVERIFY2(w->frameGeometry().width() <= screen.width() &&
                 w->frameGeometry().height() <= screen.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(w->frameGeometry().width()).arg(w->frameGeometry().height())));
    testing::forEachPage(w, [w](const QString& page) {
        const QStringList hidden = testing::hiddenParts(w);
        QVERIFY2(hidden.isEmpty(), qPrintable(page + QStringLiteral(": ") + hidden.join(QStringLiteral("; "))));
    });
}

// Pictures of one size under every large button: the captions stand on one line.
void TestWindowFit::largeToolBarCaptionsOnOneLine()
{
    ShellFixture fixture;
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QSet<int> captionLines;
    for (QToolBar* bar : form.findChildren<QToolBar*>()) {
        if (bar->toolButtonStyle() != Qt::ToolButtonTextUnderIcon)
            continue;
        for (QToolButton* b : bar->findChildren<QToolButton*>()) {
            if (!b->isVisibleTo(bar) || b->text().isEmpty() || b->objectName() == "qt_toolbar_ext_button")
                continue;
            QCOMPARE(b->icon().actualSize(bar->iconSize()), bar->iconSize());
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
