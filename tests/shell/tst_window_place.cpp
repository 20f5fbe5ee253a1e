// Where windows open: at the screen's centre, over the main window or over the window they
// were opened from, as each window is meant to, on the monitor of the window they were
// opened from, and never further from that place than the screen's edge makes them. The
// main window stands off the screen's centre, so that each place is told from the others.
// Report previews, the printer dialog, Report Information and message boxes open over the
// window they serve, also when the window system has not yet made another window active
// after a box or dialog closed.
// ctest runs the test on several screens: 1280 x 720, 1920 x 1080 at a scale factor of 1,
// 1.5 and 2, a window system that tells the frame only once a window is mapped, and two
// monitors with the main window on the second (for the windows that serve another, on the
// one away from the desktop's origin, where nothing opens that was not placed).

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
#include "monitoring/DiagnosticsPanel.h"
#include "monitoring/KeypadRules.h"
#include "monitoring/KeypadWindow.h"
#include "monitoring/MeterSetupDialog.h"
#include "monitoring/MonitorPanel.h"
#include "monitoring/MonitorSetupCommands.h"
#include "monitoring/SignalScalingDialog.h"
#include "platform/WidgetPrompter.h"
#include "reports/DesktopReportPrinter.h"
#include "reports/OverviewWindow.h"
#include "shell/AboutBox.h"
#include "shell/HelpWindow.h"
#include "shell/ProgramSetupDialog.h"
#include "shell/ReportInformationDialog.h"
#include "shell/SearchDialog.h"
#include "shell/WarningDialog.h"
#include "shell/WelcomeScreen.h"

#include <QDeadlineTimer>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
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

// Of several screens, one other than the primary one.
QScreen* secondScreen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    for (QScreen* s : QGuiApplication::screens())
        if (s != QGuiApplication::primaryScreen())
            screen = s;
    return screen;
}

// Of several screens, one away from the desktop's origin, where a window opens that nobody
// placed (and the mouse pointer stands).
QScreen* screenAwayFromOrigin()
{
    for (QScreen* s : QGuiApplication::screens())
        if (!s->geometry().contains(QPoint(0, 0)))
            return s;
    return QGuiApplication::primaryScreen();
}

// The main window, half the screen's size, in the upper left quarter of `screen`.
void placeMainWindow(QMainWindow& main, QScreen* screen = secondScreen())
{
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

// The platform centres its own dialogs (message boxes, the printer dialog) itself, guessing
// a frame of 10 x 40 pixels.
constexpr QSize kPlatformCentred(12, 42);

// The desktop's own boxes, for as long as it lives.
struct DesktopBoxes {
    platform::WidgetPrompter widgets;
    platform::Prompter* before = platform::installPrompter(&widgets);
    ~DesktopBoxes() { platform::installPrompter(before); }
};

// The desktop's own preview and printer dialogs, with a printer that is ready whether or
// not this machine has one.
class ReadyDesktopPrinter final : public reports::ReportPrinter {
public:
    ReadyDesktopPrinter() : m_previous(reports::installReportPrinter(this)) {}
    ~ReadyDesktopPrinter() override { reports::installReportPrinter(m_previous); }

    bool available() override { return true; }
    bool ready(const QString&) override { return true; }
    void choosePrinter(reports::PrintSettings& settings) override { m_desktop.choosePrinter(settings); }
    bool setup(reports::PrintSettings& settings) override { return m_desktop.setup(settings); }
    bool print(const reports::PrintJob&) override { return false; }
    void preview(const reports::ReportDocument& document, reports::PrintSettings& settings) override
    {
        m_desktop.preview(document, settings);
    }

private:
    reports::DesktopReportPrinter m_desktop;
    reports::ReportPrinter* m_previous;
};

// A window that opens on the way: its class, the window it serves (none: where it opens is
// not what is looked at), and how the technician leaves it.
struct Opening {
    const char* kind;
    QWidget* serves;
    QSize tolerance;
    std::function<void(QDialog*)> leave;
    bool servesTheOneBefore = false;  // serves the window that opened on the way before it
};

Opening box(QWidget* serves, QMessageBox::StandardButton answer)
{
    return {"QMessageBox", serves, kPlatformCentred,
            [answer](QDialog* d) { static_cast<QMessageBox*>(d)->button(answer)->click(); }};
}

Opening preview(QWidget* serves)
{
    return {"reports::ReportPreview", serves, untoldFrameTolerance(), &QDialog::reject};
}

Opening printerSetup(QWidget* serves)
{
    return {"QPrintDialog", serves, kPlatformCentred, &QDialog::reject};
}

// The window the technician works in, what they do there, and the windows that open on
// the way, in their order.
struct Road {
    QWidget* from;
    std::function<void()> walk;
    QList<Opening> openings;
};
using RoadMaker = std::function<Road(Desk& desk)>;

// Shows `window` in the far corner of the main window's screen from the main window, and
// makes it the active one.
bool standApart(QWidget* window, QMainWindow& main)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    const QRect area = main.screen()->availableGeometry();
    const QPoint to = window->pos() + (area.bottomRight() - testing::outerRect(window).bottomRight());
    window->move(to);
    if (!QTest::qWaitFor([&] { return window->pos() == to; }, 5000))
        return false;
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

MonitorPanel* monitorPanel(Desk& desk)
{
    return new MonitorPanel(monitorFamily(FAMILY_JOV6600), &desk.meterSetup, &desk.scaling, &desk.main);
}

void trigger(QWidget* window, const QString& text)
{
    for (QAction* a : window->findChildren<QAction*>())
        if (a->text() == text) {
            a->trigger();
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no command ") + text));
}

// A dialog of `owner`'s, left with Accept; then a message box.
Road boxAfterDialog(QWidget* owner)
{
    return {owner,
            [owner] {
                QDialog dialog(owner);
                dialog.exec();
                platform::ask(platform::PromptKind::Information, QStringLiteral("A message."));
            },
            {{"QDialog", nullptr, {}, &QDialog::accept}, box(owner, QMessageBox::Ok)}};
}

// Walks `road` with the desktop's boxes and dialogs: each window that opens on the way is
// looked at once it stands on the screen, then left. One line per fault.
QStringList walk(const Road& road, QMainWindow& main)
{
    QStringList faults;
    qsizetype next = 0;
    QPointer<QWidget> seen;
    // The windows that stood before are not on the way, modal or not.
    QWidgetList standing;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            standing << w;
    const QDeadlineTimer deadline(20000);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (standing.contains(dialog))
            return;
        // Whatever still stands when the time is up is closed, so that the test ends.
        if (dialog && deadline.hasExpired()) {
            faults << QStringLiteral("%1 still open").arg(QLatin1String(dialog->metaObject()->className()));
            dialog->reject();
            return;
        }
        if (!dialog || dialog == seen || !dialog->windowHandle() || !dialog->windowHandle()->isExposed())
            return;
        if (next == road.openings.size()) {
            faults << QStringLiteral("%1 opened unawaited").arg(QLatin1String(dialog->metaObject()->className()));
            dialog->reject();
            return;
        }
        const Opening& opening = road.openings[next++];
        QWidget* serves = opening.servesTheOneBefore ? seen.data() : opening.serves;
        seen = dialog;
        if (!dialog->inherits(opening.kind)) {
            faults << QStringLiteral("%1 opened where %2 was awaited")
                          .arg(QLatin1String(dialog->metaObject()->className()), QLatin1String(opening.kind));
            dialog->reject();
            return;
        }
        if (serves)
            if (const QString fault = misplaced(dialog, Expected::OverOpener, serves, main, opening.tolerance);
                !fault.isEmpty())
                faults << QLatin1String(opening.kind) + QStringLiteral(": ") + fault;
        // Left from the event loop, so that a window it opens is watched in turn.
        QTimer::singleShot(0, dialog, [dialog, leave = opening.leave] { leave(dialog); });
    });
    watch.start(10);
    road.walk();
    for (; next < road.openings.size(); ++next)
        faults << QStringLiteral("%1 never opened").arg(QLatin1String(road.openings[next].kind));
    return faults;
}

}  // namespace

Q_DECLARE_METATYPE(WindowMaker)
Q_DECLARE_METATYPE(Expected)
Q_DECLARE_METATYPE(RoadMaker)

class TestWindowPlace : public QObject {
    Q_OBJECT

private slots:
    void init();
    void opensInItsPlace_data();
    void opensInItsPlace();
    void opensInItsPlaceAgain();
    void boxOverTheWindowInFront_data();
    void boxOverTheWindowInFront();
    void opensOverTheWindowItServes_data();
    void opensOverTheWindowItServes();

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
    if (report) {
        platform::Report r;
        r.caption = QStringLiteral("Error Detected");
        r.header = QStringLiteral("Communication Error");
        r.sections = {{QStringLiteral("Error Message:"), QStringLiteral("No answer.")}};
        r.buttons = {{platform::Button::Abort, QStringLiteral("&Abort"), {}}};
        platform::prompter().report(r);
    } else {
        platform::prompter().ask({platform::PromptKind::Information, QStringLiteral("A message."),
                                  platform::Button::Ok, QStringLiteral("Note")});
    }
    platform::installPrompter(before);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestWindowPlace::opensOverTheWindowItServes_data()
{
    QTest::addColumn<RoadMaker>("road");
    QTest::newRow("readout preview after the question") << RoadMaker([](Desk& desk) -> Road {
        MonitorPanel* panel = monitorPanel(desk);
        return {panel, [panel] { PRINT_MONITOR_REPORT(*panel); }, {box(panel, QMessageBox::No), preview(panel)}};
    });
    QTest::newRow("readout preview after Report Information") << RoadMaker([](Desk& desk) -> Road {
        INSTALL_REPORT_NOTES(new TUserInformation2(&desk.main));
        MonitorPanel* panel = monitorPanel(desk);
        return {panel,
                [panel] { PRINT_MONITOR_REPORT(*panel); },
                {box(panel, QMessageBox::Yes), {"TUserInformation2", panel, untoldFrameTolerance(), &QDialog::accept},
                 preview(panel)}};
    });
    QTest::newRow("status preview") << RoadMaker([](Desk& desk) -> Road {
        auto* panel = new DiagnosticsPanel(statusFamily(FAMILY_JOV6600), &desk.main);
        return {panel, [panel] { panel->PrintBClick(); }, {box(panel, QMessageBox::No), preview(panel)}};
    });
    QTest::newRow("printer setup from the overview") << RoadMaker([](Desk& desk) -> Road {
        auto* overview = new reports::TPRMVIEW1(&desk.main);
        return {overview, [overview] { trigger(overview, QStringLiteral("&Setup Printer")); },
                {printerSetup(overview)}};
    });
    QTest::newRow("printer setup from the overview's preview") << RoadMaker([](Desk& desk) -> Road {
        auto* overview = new reports::TPRMVIEW1(&desk.main);
        Opening shown = preview(overview);
        shown.leave = [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("PrinterSetupButton"))->click(); };
        Opening setup = printerSetup(nullptr);
        setup.servesTheOneBefore = true;
        return {overview, [overview] { trigger(overview, QStringLiteral("Print Preview")); },
                {shown, setup, preview(overview)}};
    });
    QTest::newRow("printer setup from the monitor panel") << RoadMaker([](Desk& desk) -> Road {
        MonitorPanel* panel = monitorPanel(desk);
        return {panel, [panel] { panel->command(QStringLiteral("Printer setup"))->trigger(); },
                {printerSetup(panel)}};
    });
    QTest::newRow("box after a dialog of the main window") << RoadMaker([](Desk& desk) -> Road {
        return boxAfterDialog(&desk.main);
    });
    QTest::newRow("box after a dialog of the monitor panel") << RoadMaker([](Desk& desk) -> Road {
        return boxAfterDialog(monitorPanel(desk));
    });
}

// Each window a road opens stands over the window it serves, on that window's monitor:
// the previews and Report Information over the panel they were asked for from, also right
// after a question box closed; the printer dialog over the window whose printer setup it
// is; a message box over the window in front when it was asked, also right after a dialog
// of that window closed.
void TestWindowPlace::opensOverTheWindowItServes()
{
    QFETCH(RoadMaker, road);
    Desk desk;
    placeMainWindow(desk.main, screenAwayFromOrigin());
    desk.main.show();
    QVERIFY(QTest::qWaitForWindowActive(&desk.main));
    DesktopBoxes boxes;
    ReadyDesktopPrinter printer;
    const Road walked = road(desk);
    QVERIFY(walked.from == &desk.main || standApart(walked.from, desk.main));
    const QStringList faults = walk(walked, desk.main);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestWindowPlace)
#include "tst_window_place.moc"
