// Where windows open: at the screen's centre, over the main window or over the window they
// were opened from, as each window is meant to, on the monitor of the window they were
// opened from, and never further from that place than the screen's edge makes them. The
// main window stands off the screen's centre, so that each place is told from the others.
// ctest runs the test on several screens: 1280 x 720, 1920 x 1080 at a scale factor of 1,
// 1.5 and 2, a window system that tells the frame only once a window is mapped, and two
// monitors with the main window on the second.

#include "ShellFixture.h"

#include "ProgramMemory.h"
#include "ScriptedPrompter.h"
#include "WindowFit.h"
#include "editing/GroupTables.h"
#include "editing/GroupWindow.h"
#include "editing/QuickSetupDialog.h"
#include "link/DriveSetupDialog.h"
#include "link/DriveSetupSelection.h"
#include "link/SerialSetupDialog.h"
#include "link/StatusWindow.h"
#include "model/FirmwareList.h"
#include "monitoring/KeypadRules.h"
#include "monitoring/KeypadWindow.h"
#include "monitoring/MeterSetupDialog.h"
#include "monitoring/MonitorPanel.h"
#include "monitoring/SignalScalingDialog.h"
#include "platform/WidgetPrompter.h"
#include "reports/OverviewWindow.h"
#include "shell/AboutBox.h"
#include "shell/HelpWindow.h"
#include "shell/ProgramSetupDialog.h"
#include "shell/SearchDialog.h"
#include "shell/WarningDialog.h"
#include "shell/WelcomeScreen.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

enum class Expected { ScreenCentre, OverMainWindow, OverOpener };

// The windows the test opens, owned as the program owns them: by the main window.
struct Desk {
    QMainWindow main;
    MeterSetupDialog meterSetup{&main};
    SignalScalingDialog scaling{&main};
};

// Makes the window under test; `opener` is the window it is opened from.
using WindowMaker = std::function<QWidget*(Desk& desk, QWidget*& opener)>;

const GroupWindowTable& firstGroup()
{
    for (const GroupWindowTable& t : GROUP_WINDOW_TABLES())
        if (t.family == FAMILY_JOV6600)
            return t;
    return GROUP_WINDOW_TABLES().front();
}

template <typename W>
WindowMaker fromMain()
{
    return [](Desk& desk, QWidget*& opener) -> QWidget* {
        opener = &desk.main;
        return new W(&desk.main);
    };
}

// The keypad opened from the monitor panel; both are the main window's, as in the program.
QWidget* keypadFromMonitorPanel(Desk& desk, QWidget*& opener)
{
    auto* panel = new MonitorPanel(monitorFamily(FAMILY_JOV6600), &desk.meterSetup, &desk.scaling, &desk.main);
    panel->show();
    if (!QTest::qWaitForWindowExposed(panel))
        return nullptr;
    panel->activateWindow();
    if (!QTest::qWaitForWindowActive(panel))
        return nullptr;
    opener = panel;
    return new KeypadWindow(keypadFamily(FAMILY_JOV6600), &desk.main);
}

// The main window, half the screen's size, in the upper left quarter of its screen: of a
// screen other than the primary one where there are several.
void placeMainWindow(QMainWindow& main)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    for (QScreen* s : QGuiApplication::screens())
        if (s != QGuiApplication::primaryScreen())
            screen = s;
    const QRect area = screen->availableGeometry();
    main.resize(area.size() / 2);
    main.move(area.topLeft() + QPoint(area.width() / 16, area.height() / 16));
}

QString text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The frame's place a window of `outer`'s size takes when centred on `centre` and then
// moved no more than needed into `area`.
QPoint centredWithin(const QPoint& centre, const QSize& outer, const QRect& area)
{
    QPoint corner = centre - QPoint(outer.width() / 2, outer.height() / 2);
    corner.setX(std::clamp(corner.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())));
    corner.setY(std::clamp(corner.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
    return corner;
}

// A frame the window system has not told yet is reckoned by the program and by the test
// each in its own way: by as much as a side border and a title bar.
QSize untoldFrameTolerance()
{
    return {11, QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight) + 11};
}

// Why `window` does not stand where `expected` puts it; empty when it does.
QString misplaced(QWidget* window, Expected expected, QWidget* opener, QMainWindow& main,
                  QSize tolerance = untoldFrameTolerance())
{
    const QRect outer = testing::outerRect(window);
    QWidget* over = expected == Expected::OverMainWindow ? &main : opener;
    const QRect overRect = testing::outerRect(over);
    QScreen* screen = QGuiApplication::screenAt(overRect.center());
    const QRect area = screen->availableGeometry();
    if (!area.contains(outer))
        return QStringLiteral("frame %1 leaves the screen %2").arg(text(outer), text(area));
    const QPoint centre = expected == Expected::ScreenCentre ? area.center() : overRect.center();
    const QPoint wanted = centredWithin(centre, outer.size(), area);
    const QPoint off = outer.topLeft() - wanted;
    if (std::abs(off.x()) > tolerance.width() || std::abs(off.y()) > tolerance.height())
        return QStringLiteral("frame at %1, wanted at %2,%3 (main window %4, opener %5, screen %6)")
            .arg(text(outer)).arg(wanted.x()).arg(wanted.y())
            .arg(text(testing::outerRect(&main)), text(overRect), text(area));
    return {};
}

}  // namespace

Q_DECLARE_METATYPE(WindowMaker)
Q_DECLARE_METATYPE(Expected)

class TestWindowPlace : public QObject {
    Q_OBJECT

private slots:
    void init();
    void opensInItsPlace_data();
    void opensInItsPlace();
    void opensInItsPlaceAgain();
    void boxOverTheWindowInFront_data();
    void boxOverTheWindowInFront();

private:
    std::unique_ptr<ShellFixture> m_fixture;
};

void TestWindowPlace::init()
{
    m_fixture = std::make_unique<ShellFixture>();
    QVERIFY(testing::selectTables(FAMILY_JOV6600, 0, 0, quint16(FAMILY_FIRMWARE(FAMILY_JOV6600, 0)->Code)));
    STARTUP_DONE = true;
}

void TestWindowPlace::opensInItsPlace_data()
{
    QTest::addColumn<WindowMaker>("window");
    QTest::addColumn<Expected>("expected");
    QTest::newRow("communication setup") << fromMain<TSerialsetup>() << Expected::ScreenCentre;
    QTest::newRow("welcome") << fromMain<TWelc>() << Expected::ScreenCentre;
    QTest::newRow("group window") << WindowMaker([](Desk& desk, QWidget*& opener) -> QWidget* {
        opener = &desk.main;
        auto* group = new GroupWindow(firstGroup(), &desk.main);
        group->SHOW_GROUP();
        return group;
    }) << Expected::ScreenCentre;
    QTest::newRow("quick setup") << WindowMaker([](Desk& desk, QWidget*& opener) -> QWidget* {
        opener = &desk.main;
        return new QuickSetupDialog(FAMILY_JOV6600, &desk.main);
    }) << Expected::ScreenCentre;
    QTest::newRow("transfer status") << fromMain<TStatusWin>() << Expected::ScreenCentre;
    QTest::newRow("keypad warning") << fromMain<TWarning>() << Expected::ScreenCentre;
    QTest::newRow("about") << fromMain<TAboutBox>() << Expected::ScreenCentre;
    QTest::newRow("drive setup selection") << WindowMaker([](Desk& desk, QWidget*& opener) -> QWidget* {
        opener = &desk.main;
        return new DriveSetupDialog(driveSetupSelection(), &desk.main);
    }) << Expected::OverOpener;
    QTest::newRow("search") << fromMain<TSearchIt>() << Expected::OverMainWindow;
    QTest::newRow("overview") << fromMain<reports::TPRMVIEW1>() << Expected::OverMainWindow;
    QTest::newRow("program setup") << fromMain<TPSetup>() << Expected::OverOpener;
    QTest::newRow("help") << fromMain<THelpWindow>() << Expected::OverOpener;
    QTest::newRow("keypad from the monitor panel") << WindowMaker(keypadFromMonitorPanel) << Expected::OverOpener;
}

void TestWindowPlace::opensInItsPlace()
{
    QFETCH(WindowMaker, window);
    QFETCH(Expected, expected);
    testing::ScriptedPrompter prompter;
    Desk desk;
    placeMainWindow(desk.main);
    desk.main.show();
    QVERIFY(QTest::qWaitForWindowActive(&desk.main));
    QWidget* opener = nullptr;
    QWidget* w = window(desk, opener);
    QVERIFY(w && opener);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QString fault = misplaced(w, expected, opener, desk.main);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(QGuiApplication::screenAt(testing::outerRect(w).center()), desk.main.screen());
}

// A window opened a second time opens at its place again, where the main window is then.
void TestWindowPlace::opensInItsPlaceAgain()
{
    testing::ScriptedPrompter prompter;
    Desk desk;
    placeMainWindow(desk.main);
    desk.main.show();
    QVERIFY(QTest::qWaitForWindowActive(&desk.main));
    TSearchIt search(&desk.main);
    search.show();
    QVERIFY(QTest::qWaitForWindowExposed(&search));
    search.hide();
    const QRect area = desk.main.screen()->availableGeometry();
    desk.main.move(desk.main.pos() + QPoint(area.width() / 4, area.height() / 4));
    QTRY_VERIFY(area.contains(testing::outerRect(&desk.main).center()));
    search.show();
    QVERIFY(QTest::qWaitForWindowExposed(&search));
    const QString fault = misplaced(&search, Expected::OverMainWindow, &desk.main, desk.main);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestWindowPlace::boxOverTheWindowInFront_data()
{
    QTest::addColumn<bool>("report");
    QTest::addColumn<Expected>("expected");
    QTest::addColumn<QSize>("tolerance");
    // The platform centres its message boxes itself, guessing a frame of 10 x 40 pixels.
    QTest::newRow("message box") << false << Expected::OverOpener << QSize(12, 42);
    QTest::newRow("report (Error Detected)") << true << Expected::ScreenCentre << untoldFrameTolerance();
}

// Message boxes open over the window in front; a report window, as Error Detected, at the
// centre of that window's screen.
void TestWindowPlace::boxOverTheWindowInFront()
{
    QFETCH(bool, report);
    QFETCH(Expected, expected);
    QFETCH(QSize, tolerance);
    Desk desk;
    placeMainWindow(desk.main);
    desk.main.show();
    QVERIFY(QTest::qWaitForWindowActive(&desk.main));
    platform::WidgetPrompter widgets;
    platform::Prompter* before = platform::installPrompter(&widgets);
    QString fault = QStringLiteral("no box");
    // A box the check below missed is closed all the same, so that the test ends.
    QTimer missed;
    missed.setSingleShot(true);
    connect(&missed, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    missed.start(10000);
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (QTest::qWaitForWindowExposed(box))
            fault = misplaced(box, expected, &desk.main, desk.main, tolerance);
        box->accept();
    });
    if (report)
        platform::prompter().report({QStringLiteral("Error Detected"), QStringLiteral("Communication Error"),
                                     {{QStringLiteral("Error Message:"), QStringLiteral("No answer.")}},
                                     {{platform::Button::Abort, QStringLiteral("&Abort"), {}}}});
    else
        platform::prompter().ask({platform::PromptKind::Information, QStringLiteral("A message."),
                                  platform::Button::Ok, QStringLiteral("Note")});
    platform::installPrompter(before);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_MAIN(TestWindowPlace)
#include "tst_window_place.moc"
