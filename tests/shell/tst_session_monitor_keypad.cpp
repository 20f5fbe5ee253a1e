// A session on a drive through the main window's commands: the monitor panel, its keypad,
// RUN, STOP, then the keypad and the panel closed. The drive must be left stopped with no
// run command standing, with one request on the wire at a time throughout.

#include "FrameText.h"
#include "SessionCase.h"
#include "monitoring/KeypadCycle.h"
#include "monitoring/KeypadKeys.h"
#include "monitoring/KeypadWindow.h"
#include "monitoring/LineTurns.h"
#include "monitoring/MonitorPanel.h"

#include <QAction>
#include <QComboBox>
#include <QToolButton>

using testing::writeFrame;

namespace {

constexpr quint16 kCommand = 0x0706;
constexpr quint16 kStatus = 0x0709;
constexpr quint16 kRun = 0x0002, kStop = 0x0001;

KeypadWindow* visibleKeypad()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* keypad = qobject_cast<KeypadWindow*>(w); keypad && keypad->isVisible())
            return keypad;
    return nullptr;
}

}  // namespace

class TestSessionMonitorKeypad : public QObject, private testing::SessionCase {
    Q_OBJECT

    bool received(const QString& frame) const
    {
        return sim->logged(QStringLiteral("RX")).contains(frame);
    }

private slots:
    void init()
    {
        beginSession();
        lineTurns().reset();
    }
    void cleanup() { endSession(); }

    void runStopAndCloseBoth()
    {
        // Operation and reference from the serial line, 30 Hz, quick ramps.
        QVERIFY(onlineWithJov(0, {"--set", "0x0003=3", "--set", "0x0002=4", "--set", "0x0705=300",
                                  "--set", "0x030B=5", "--set", "0x030C=5"}));
        bool ran = false, stopped = false;
        const bool opened = runWithModal<MonitorPanel>(MainCommand::MonitorPanel, [&](MonitorPanel* panel) {
            // A meter watches the output frequency; the keypad takes over at the end of a pass.
            panel->signalSelector(1)->setCurrentIndex(1);
            panel->command(QStringLiteral("Start"))->trigger();
            QTRY_VERIFY_WITH_TIMEOUT(panel->command(QStringLiteral("Keypad"))->isEnabled(), 10000);
            panel->command(QStringLiteral("Keypad"))->trigger();
            KeypadWindow* keypad = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((keypad = visibleKeypad()) != nullptr, 10000);
            QTRY_VERIFY_WITH_TIMEOUT(keypad->cycle().passes() > 1, 10000);  // it knows the sources
            static_cast<QToolButton*>(keypad->component(QStringLiteral("RUN1")))->click();
            QTRY_VERIFY_WITH_TIMEOUT(ran = received(writeFrame(kCommand, kRun)), 10000);
            static_cast<QToolButton*>(keypad->component(QStringLiteral("STOP1")))->click();
            QTRY_VERIFY_WITH_TIMEOUT(stopped = received(writeFrame(kCommand, kStop)), 10000);
            // At a standstill Exit asks about the sources; No closes the keypad as it is.
            QTRY_VERIFY_WITH_TIMEOUT(!keypad->cycle().runningFlag(), 10000);
            prompter->expect(KEYPAD_REMOTE_QUESTION, platform::Button::No);
            keypad->ExitClick();
            QVERIFY(!keypad->isVisible());
            panel->close();
        });
        QVERIFY(opened);
        QVERIFY(ran);
        QVERIFY(stopped);
        QVERIFY(!visibleKeypad());
        QVERIFY(!lineTurns().KEYPAD_OPEN());
        QVERIFY(!COMM_BUSY);

        // Nothing polls any more: the drive answers the test alone.
        QTRY_COMPARE_WITH_TIMEOUT(driveRegister(kStatus) & 0x0003, 0, 10000);
        const int command = driveRegister(kCommand);
        QVERIFY(command >= 0);
        QCOMPARE(command & 0x0003, int(kStop));
        QVERIFY2(!sim->overlapSeen(), qPrintable(sim->overlapReport()));
    }
};

QTEST_MAIN(TestSessionMonitorKeypad)
#include "tst_session_monitor_keypad.moc"
