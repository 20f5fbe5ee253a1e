// The keypad against tools/drivesim through the real serial port: the idle pass of each
// family as a frame log, the run command's word and log line, the reference on the wire,
// a fault's texts, the direction actually set, a direction key that never starts a drive
// stopped by a trip, a STOP that fails and stays pending, a STOP tried while the fault
// register is silent, a STOP pending when the keypad closes (sent first, or told), Exit
// "Yes" on a decelerating drive, the keypad beside a polling monitor with the
// simulator's overlap detector silent, and a keypad whose port goes away.

#include "EventLogTexts.h"
#include "MonitorDriveSimCase.h"
#include "ScriptedLine.h"
#include "link/DriveIdentity.h"
#include "link/ErrorDialog.h"
#include "link/Frames.h"
#include "link/PortControl.h"
#include "link/Requests.h"
#include "model/EventLog.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "monitoring/KeypadCycle.h"
#include "monitoring/KeypadHost.h"
#include "monitoring/KeypadKeys.h"
#include "monitoring/KeypadWindow.h"
#include "monitoring/LineTurns.h"
#include "monitoring/MonitorLoop.h"
#include "platform/Waits.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>
#include <optional>

using testing::loggedTexts;

namespace {

struct Frame {
    int function;
    quint16 reg;
    quint16 value;  // writes
};

QList<Frame> receivedFrames(const testing::DriveSimProcess& sim)
{
    QList<Frame> frames;
    for (const QString& text : sim.logged(QStringLiteral("RX"))) {
        const QStringList b = text.split(' ');
        if (b.size() < 6)
            continue;
        const auto byte = [&b](int i) { return b[i].toUInt(nullptr, 16); };
        frames.append({int(byte(1)), quint16(byte(2) << 8 | byte(3)), quint16(byte(4) << 8 | byte(5))});
    }
    return frames;
}

QList<quint16> registersOf(const QList<Frame>& frames)
{
    QList<quint16> regs;
    for (const Frame& f : frames)
        regs.append(f.reg);
    return regs;
}

bool wrote(const QList<Frame>& frames, quint16 reg, quint16 value)
{
    for (const Frame& f : frames)
        if (f.function == 6 && f.reg == reg && f.value == value)
            return true;
    return false;
}

// The value of the last write to `reg`, or -1 when there was none.
int lastWrite(const QList<Frame>& frames, quint16 reg)
{
    for (auto f = frames.crbegin(); f != frames.crend(); ++f)
        if (f->function == 6 && f->reg == reg)
            return f->value;
    return -1;
}

// A write of the command word with the stop command in bits 0-1.
bool wroteStop(const QList<Frame>& frames, quint16 commandRegister)
{
    for (const Frame& f : frames)
        if (f.function == 6 && f.reg == commandRegister && (f.value & 0x3) == 1)
            return true;
    return false;
}

QString preset(quint16 reg, int value)
{
    return QStringLiteral("0x%1=%2").arg(reg, 0, 16).arg(value);
}

quint16 statusRegister(int family)
{
    return family == FAMILY_WEZ6600 ? 0x2101 : 0x0709;
}

quint16 faultRegister(int family)
{
    return family == FAMILY_WEZ6600 ? 0x2100 : 0x0708;
}

// A drive under serial operation running at 30 Hz.
QStringList runningUnderSerialControl(const KeypadFamily& f)
{
    return {"--running", "--set", preset(f.operationSourceRegister, OPERATION_SOURCE_SERIAL), "--set",
            preset(f.referenceRegister, 30 * f.frequencyScale)};
}

// The program's keypad host as the monitor's Stop meets it: it closes the keypad.
class ClosingKeypadHost final : public KeypadHost {
public:
    explicit ClosingKeypadHost(QWidget& keypad) : m_keypad(keypad) {}
    bool keypadAvailable(int) const override { return true; }
    bool confirmKeypadWarning() override { return true; }
    void showKeypad(int) override {}
    void bringKeypadToFront(int) override {}
    void closeKeypad() override { m_keypad.close(); }

private:
    QWidget& m_keypad;
};

// How the keypad window goes while a STOP is pending.
enum class Closing { Exit, CloseBox, DuringPass, LineHeld, MonitorStop };

// How the port goes away under an open keypad.
enum class PortEnd { SimulatorEnds, HangUpInAPass, HangUpSendingStop, ProgramGoesOffline };

// Lets `n` ticks of the keypad's interval go by with the events handled, however slowly
// this machine runs.
void letKeypadTicksPass(int n)
{
    QTimer ticker;
    ticker.setInterval(KEYPAD_TICK_MS);
    QSignalSpy ticks(&ticker, &QTimer::timeout);
    ticker.start();
    QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= n, 60000);
}

}  // namespace

Q_DECLARE_METATYPE(Closing)
Q_DECLARE_METATYPE(PortEnd)

class TestKeypadDriveSim : public QObject, testing::MonitorDriveSimCase {
    Q_OBJECT

    void startDrive(int family, QStringList options)
    {
        if (family == FAMILY_WEZ6600)
            options << "--family" << "WEZ6600";
        QVERIFY(sim->startOnPort(options).isEmpty());
        DRIVE_FAMILY = family;
        DRIVE_SIZE = family == FAMILY_WEZ6600 ? 103 : 0;
        FIRMWARE_INDEX = 0;
        FIRMWARE_VERSION = 0;
        QVERIFY(REBUILD_TABLES());
    }

    // What the program does before it shows a keypad online: it reads which drive is there.
    void openingScan()
    {
        int family = -1, firmware = -1, size = -1;
        RECOGNIZE_DRIVE(family, firmware, size);
        QCOMPARE(family, int(DRIVE_FAMILY));
    }

    quint16 driveRegister(quint16 reg)
    {
        quint16 value = 0;
        [&] { QVERIFY(READ_REGISTER_QUIET(1, reg, value)); }();
        return value;
    }

private slots:
    void initTestCase()
    {
        INITIALIZE_TABLES();
        installSerialTransport(nullptr);
    }

    void init()
    {
        beginMonitorCase();
        PANEL_OFFLINE = false;
        eventLog().clear();
    }

    void cleanup()
    {
        endMonitorCase();
        lineTurns().reset();
    }

    // Five idle passes: PID location (JOV6600), fault code, maximum frequency, status word
    // and one monitor display each, the displays in turn.
    void idlePassFrameLog_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QList<quint16>>("pass");
        QTest::newRow("JOV6600") << FAMILY_JOV6600 << QList<quint16>{0x0321, 0x0708, 0x0303, 0x0709};
        QTest::newRow("WEZ6600") << FAMILY_WEZ6600 << QList<quint16>{0x2100, 0x0100, 0x2101};
    }
    void idlePassFrameLog()
    {
        QFETCH(int, family);
        QFETCH(QList<quint16>, pass);
        startDrive(family, {});
        KeypadCycle keypad(keypadFamily(family));
        bool refilled = false;
        QVERIFY(keypad.refillSignalMapIfStale(refilled));
        QVERIFY(refilled);
        QList<quint16> expected;
        for (int display = 1; display <= KEYPAD_DISPLAYS; ++display) {
            expected += pass;
            expected.append(OSCILLOSCOPE_LIST[keypad.signalMap()[display]].Address);
        }
        QSignalSpy readings(&keypad, &KeypadCycle::readingTaken);
        for (int n = 0; n < KEYPAD_DISPLAYS; ++n)
            keypad.runPass();
        QCOMPARE(registersOf(receivedFrames(*sim)), expected);
        QCOMPARE(readings.size(), KEYPAD_DISPLAYS);
        QCOMPARE(keypad.KEYPAD_MAX_FREQUENCY, 60.0);
        QCOMPARE(COMMAND_REGISTER, keypadFamily(family).commandRegister);
        QCOMPARE(REFERENCE_REGISTER, keypadFamily(family).referenceRegister);
        QVERIFY(prompter->shown().isEmpty());
    }

    // Run reads the command word, changes bits 0-1 only and writes it back; the drive runs.
    void runCommand()
    {
        startDrive(FAMILY_JOV6600, {"--set", "0x0003=3", "--set", "0x0706=0x0011", "--set", "0x0705=300"});
        KeypadCycle keypad(keypadFamily(FAMILY_JOV6600));
        keypad.requests.set(KeypadRequest::Run);
        keypad.runPass();
        const QList<Frame> frames = receivedFrames(*sim);
        QVERIFY(wrote(frames, 0x0706, 0x0012));
        QVERIFY(loggedTexts().contains(QStringLiteral("Keypad START command, address: 1")));
        QTRY_VERIFY_WITH_TIMEOUT((driveRegister(0x0709) & 0x3) != 0, 3000);
        keypad.runPass();
        QVERIFY(keypad.operationSerial());
        QVERIFY(!keypad.requests.next());
    }

    // Requests set together go out one per pass, in their order.
    void oneRequestPerPass()
    {
        startDrive(FAMILY_JOV6600, {"--set", "0x0003=3", "--set", "0x0706=0x0011"});
        KeypadCycle keypad(keypadFamily(FAMILY_JOV6600));
        keypad.requests.set(KeypadRequest::Jog);
        keypad.requests.set(KeypadRequest::Run);
        keypad.requests.set(KeypadRequest::Stop);
        QList<int> writesAfterPass;
        for (int pass = 0; pass < 3; ++pass) {
            keypad.runPass();
            int writes = 0;
            for (const Frame& f : receivedFrames(*sim))
                writes += f.function == 6 ? 1 : 0;
            writesAfterPass.append(writes);
        }
        QCOMPARE(writesAfterPass, (QList<int>{1, 2, 3}));
        QList<quint16> words;
        for (const Frame& f : receivedFrames(*sim))
            if (f.function == 6)
                words.append(f.value & 0x3);
        QCOMPARE(words, (QList<quint16>{1, 2, 3}));
    }

    // The reference rounded to 1 decimal on both families, and clamped to the drive's maximum.
    void referenceOnTheWire_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("raw");
        QTest::newRow("JOV6600") << FAMILY_JOV6600 << "12.345" << "12.3" << 123;
        QTest::newRow("WEZ6600") << FAMILY_WEZ6600 << "12.345" << "12.3" << 1230;
        QTest::newRow("JOV6600 above the maximum") << FAMILY_JOV6600 << "75" << "50.0" << 500;
    }
    void referenceOnTheWire()
    {
        QFETCH(int, family);
        QFETCH(QString, typed);
        const KeypadFamily& f = keypadFamily(family);
        startDrive(family, {"--set", preset(f.referenceSourceRegister, REFERENCE_SOURCE_SERIAL), "--set",
                            preset(f.maxFrequencyRegister, 50 * f.frequencyScale)});
        KeypadCycle keypad(f);
        keypad.runPass();  // reads the maximum: 50.0
        keypad.setReferenceText(typed);
        keypad.requests.set(KeypadRequest::Reference);
        keypad.runPass();
        QTEST(keypad.referenceText(), "shown");
        QFETCH(int, raw);
        QVERIFY(wrote(receivedFrames(*sim), f.referenceRegister, quint16(raw)));
        QCOMPARE(driveRegister(f.referenceRegister), quint16(raw));
        QFETCH(QString, shown);
        QVERIFY(loggedTexts().contains(QStringLiteral("Keypad: Set reference to ") + shown +
                                       QStringLiteral(" Hz, address: 1")));
    }

    void faultDisplay_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("JOV6600 12") << FAMILY_JOV6600 << 12 << "OCA" << "Over-current During" << " Acceleration";
        QTest::newRow("WEZ6600 24") << FAMILY_WEZ6600 << 24 << "cF3.3" << "CPU failure" << "";
    }
    void faultDisplay()
    {
        QFETCH(int, family);
        QFETCH(int, code);
        startDrive(family, {"--fault", QString::number(code)});
        KeypadCycle keypad(keypadFamily(family));
        QSignalSpy faults(&keypad, &KeypadCycle::faultChanged);
        keypad.runPass();
        QCOMPARE(faults.size(), 1);
        QCOMPARE(faults[0][0].toInt(), code);
        const FaultText text = faults[0][1].value<FaultText>();
        QTEST(text.display, "display");
        QTEST(text.description, "first");
        QTEST(text.secondLine, "second");
        QVERIFY(keypad.faultLampOn());

        // The reset clears it; the fault display goes dark.
        const quint16 reg = keypadFamily(family).operationSourceRegister;
        QVERIFY(WRITE_REGISTER_QUIET(1, reg, 3));
        keypad.requests.set(KeypadRequest::Reset);
        keypad.runPass();
        QVERIFY(loggedTexts().contains(QStringLiteral("Keypad Reset command, address: 1")));
        keypad.runPass();
        QCOMPARE(faults.last()[0].toInt(), 0);
        QVERIFY(!keypad.faultLampOn());
    }

    // The log names the direction the command word now holds; on a standing drive the
    // word goes out without a command in bits 0-1.
    void directionLogged()
    {
        startDrive(FAMILY_JOV6600, {"--set", "0x0003=3"});
        KeypadCycle keypad(keypadFamily(FAMILY_JOV6600));
        keypad.runPass();
        QVERIFY(keypad.forwardFlag());
        keypad.requests.set(KeypadRequest::Direction);
        keypad.runPass();
        QVERIFY(wrote(receivedFrames(*sim), 0x0706, 0x0020));
        keypad.runPass();
        QVERIFY(!keypad.forwardFlag());
        keypad.requests.set(KeypadRequest::Direction);
        keypad.runPass();
        QCOMPARE(loggedTexts().filter(QStringLiteral("Keypad ")),
                 (QStringList{"Keypad REVERSE command, address: 1", "Keypad CHANGE DIRECTION command, address: 1",
                              "Keypad FORWARD command, address: 1",
                              "Keypad CHANGE DIRECTION command, address: 1"}));
    }

    // Run, a trip, the reset ("Rst", or WEZ6600's "Reset Drive"), then the direction key:
    // the command word still holds the run from before the trip, yet the drive stays
    // standing, only turned the other way. Started again, the direction key reverses the
    // running drive.
    void directionNeverStartsAStoppedDrive_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<bool>("resetDriveKey");
        QTest::newRow("JOV6600, Rst") << FAMILY_JOV6600 << false;
        QTest::newRow("WEZ6600, Rst") << FAMILY_WEZ6600 << false;
        QTest::newRow("WEZ6600, Reset Drive") << FAMILY_WEZ6600 << true;
    }
    void directionNeverStartsAStoppedDrive()
    {
        QFETCH(int, family);
        QFETCH(bool, resetDriveKey);
        const KeypadFamily& f = keypadFamily(family);
        const quint16 accelTime = family == FAMILY_WEZ6600 ? 0x0109 : 0x030B;
        // Drive time moves 20 ms with each request; ramps of a second; the trip at 2 s.
        startDrive(family, {"--clock-step", "20", "--set", preset(f.operationSourceRegister, OPERATION_SOURCE_SERIAL),
                            "--set", preset(f.referenceRegister, 30 * f.frequencyScale), "--set",
                            preset(accelTime, 100), "--set", preset(accelTime + 1, 100), "--fault", "7@2"});
        KeypadCycle keypad(f);
        KeypadKeys keys(keypad);
        const auto passUntil = [&keypad](const std::function<bool()>& done) {
            for (int n = 0; n < 100 && !done(); ++n)
                keypad.runPass();
            return done();
        };
        const quint16 status = statusRegister(family);

        keypad.runPass();
        keys.runKey();
        QVERIFY(passUntil([&] { return keypad.runningFlag(); }));
        QVERIFY(passUntil([&] { return keypad.faultLampOn(); }));
        QVERIFY(!keypad.runningFlag());
        if (resetDriveKey)
            keys.resetDriveKey();
        else
            keys.resetButton();
        QVERIFY(passUntil([&] { return !keypad.faultLampOn(); }));
        QCOMPARE(driveRegister(f.commandRegister) & 0x3, 2);  // the run from before the trip

        keys.directionKey();
        keypad.runPass();
        QCOMPARE(lastWrite(receivedFrames(*sim), f.commandRegister) & 0x33, 0x20);
        for (int n = 0; n < 10; ++n)  // a second of drive time
            keypad.runPass();
        QCOMPARE(driveRegister(status) & 0x1B, 0x18);  // standing, turned to reverse
        QCOMPARE(loggedTexts().filter(QStringLiteral("START")).size(), 1);

        keys.runKey();
        QVERIFY(passUntil([&] { return keypad.runningFlag(); }));
        QVERIFY(!keypad.forwardFlag());
        keys.directionKey();
        keypad.runPass();
        QCOMPARE(lastWrite(receivedFrames(*sim), f.commandRegister) & 0x33, 0x12);
        QVERIFY(passUntil([&] { return keypad.forwardFlag() && keypad.runningFlag(); }));
        QVERIFY(prompter->shown().isEmpty());
    }

    // A STOP is tried also in a pass whose fault-code read went unanswered: the command
    // register still answers, and the drive stops.
    void stopWhileTheFaultRegisterIsSilent_data()
    {
        QTest::addColumn<int>("family");
        QTest::newRow("JOV6600") << FAMILY_JOV6600;
        QTest::newRow("WEZ6600") << FAMILY_WEZ6600;
    }
    void stopWhileTheFaultRegisterIsSilent()
    {
        QFETCH(int, family);
        const KeypadFamily& f = keypadFamily(family);
        const QString silentFaultRegister = QStringLiteral("silence@reg=0x%1").arg(faultRegister(family), 0, 16);
        startDrive(family, runningUnderSerialControl(f) + QStringList{"--fail", silentFaultRegister});
        KeypadCycle keypad(f);
        keypad.runPass();
        QVERIFY(keypad.commLost());
        keypad.requests.set(KeypadRequest::Stop);
        keypad.runPass();
        QVERIFY(loggedTexts().contains(QStringLiteral("Keypad STOP/RESET command, address: 1")));
        QVERIFY(wroteStop(receivedFrames(*sim), f.commandRegister));
        QVERIFY(!STATUS_SHOWS_RUNNING(driveRegister(statusRegister(family))));
        QVERIFY(keypad.commLost());
        QVERIFY(prompter->shown().isEmpty());
    }

    // The STOP key, then the keypad closes before a pass served it: by Exit with the RUN
    // lamp lit (no question then), by the close box (also while a pass past its request
    // stage waits for a reply), while a panel's exchange holds the line, or by the
    // monitor's Stop during the monitor's read. The STOP goes out first.
    void stopSentBeforeTheKeypadCloses_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<Closing>("closing");
        QTest::newRow("JOV6600, Exit") << FAMILY_JOV6600 << Closing::Exit;
        QTest::newRow("WEZ6600, Exit") << FAMILY_WEZ6600 << Closing::Exit;
        QTest::newRow("JOV6600, close box") << FAMILY_JOV6600 << Closing::CloseBox;
        QTest::newRow("WEZ6600, close box during a pass") << FAMILY_WEZ6600 << Closing::DuringPass;
        QTest::newRow("JOV6600, line held") << FAMILY_JOV6600 << Closing::LineHeld;
        QTest::newRow("JOV6600, monitor Stop") << FAMILY_JOV6600 << Closing::MonitorStop;
        QTest::newRow("WEZ6600, monitor Stop") << FAMILY_WEZ6600 << Closing::MonitorStop;
    }
    void stopSentBeforeTheKeypadCloses()
    {
        QFETCH(int, family);
        QFETCH(Closing, closing);
        const KeypadFamily& f = keypadFamily(family);
        startDrive(family, runningUnderSerialControl(f));
        KeypadWindow keypad(f);
        keypad.show();
        QTRY_VERIFY_WITH_TIMEOUT(keypad.cycle().runningFlag(), 5000);  // the RUN lamp
        // The family's stop key: WEZ6600's Run/Stop key stops a running drive.
        auto* stopKey = static_cast<QToolButton*>(
            keypad.component(family == FAMILY_WEZ6600 ? QStringLiteral("RUN1") : QStringLiteral("STOP1")));

        switch (closing) {
        case Closing::Exit:
            stopKey->click();
            keypad.ExitClick();
            break;
        case Closing::CloseBox:
            stopKey->click();
            keypad.close();
            break;
        case Closing::DuringPass: {
            bool closed = false;
            QTimer poll;
            connect(&poll, &QTimer::timeout, this, [&] {
                if (closed || !REQUEST_PENDING())
                    return;
                // The maximum frequency is read after the pass's request stage.
                const QList<quint16> wire = sim->receivedRegisters();
                if (wire.isEmpty() || wire.last() != f.maxFrequencyRegister)
                    return;
                closed = true;
                stopKey->click();
                keypad.close();
                QVERIFY(keypad.cycle().stopOwed());
            });
            poll.start(1);
            QTRY_VERIFY_WITH_TIMEOUT(closed, 10000);
            poll.stop();
            break;
        }
        case Closing::LineHeld: {
            LineTurns::Use panel(lineTurns());
            stopKey->click();
            keypad.close();
            QTest::qWait(3 * KEYPAD_TICK_MS);
            QVERIFY(keypad.cycle().stopOwed());
            QVERIFY(!wroteStop(receivedFrames(*sim), f.commandRegister));
            break;
        }
        case Closing::MonitorStop: {
            ClosingKeypadHost host(keypad);
            KeypadHost* previous = installKeypadHost(&host);
            MonitorLoop monitor(monitorFamily(family));
            monitor.setMeterSignal(1, 2);
            QSignalSpy meterReads(&monitor, &MonitorLoop::meterUpdated);
            monitor.start();
            QTRY_VERIFY_WITH_TIMEOUT(meterReads.size() >= 2, 10000);
            bool stopped = false;
            QTimer poll;
            connect(&poll, &QTimer::timeout, this, [&] {
                // The monitor's read waits for its reply (the keypad talks only at turn 2).
                if (stopped || !REQUEST_PENDING() || lineTurns().PANEL_BUS_TURN() != 1)
                    return;
                stopped = true;
                stopKey->click();
                monitor.requestStop();
            });
            poll.start(1);
            QTRY_VERIFY_WITH_TIMEOUT(stopped, 10000);
            poll.stop();
            QVERIFY(!keypad.isVisible());
            QTRY_VERIFY(!monitor.polling());
            installKeypadHost(previous);
            break;
        }
        }
        QVERIFY(!keypad.isVisible());
        QTRY_VERIFY(!keypad.cycle().stopOwed());
        QVERIFY(wroteStop(receivedFrames(*sim), f.commandRegister));
        QVERIFY(loggedTexts().contains(QStringLiteral("Keypad STOP/RESET command, address: 1")));
        QVERIFY(!STATUS_SHOWS_RUNNING(driveRegister(statusRegister(family))));
        QVERIFY(prompter->shown().isEmpty());
    }

    // A STOP that cannot reach the drive as the keypad closes: one the drive refuses is
    // told; one that goes unanswered is offered again (Retry) or given up (Abort), and
    // before it goes again the drive on the line is read: its own drive gets it, a line
    // where nothing answers keeps it owed and says so, and a drive the program never read
    // can never be told apart from another one, so it gets nothing and the user is told
    // to stop it by hand. Each outcome is logged.
    void stopThatCannotReachTheDrive_data()
    {
        QTest::addColumn<bool>("recognised");  // the keypad's opening scan read the drive
        QTest::addColumn<QString>("failure");  // after the scan's three reads: the word, then its write
        QTest::addColumn<platform::Button>("answer");  // to the Retry question; None: not asked
        QTest::addColumn<QString>("told");  // after the answer; "stop by hand", "no drive answers"
        QTest::addColumn<bool>("reached");
        // Each try is five requests to the simulator.
        QTest::newRow("read unanswered, Abort") << true << "silence@req=4-8" << platform::Button::Abort << "" << false;
        QTest::newRow("write unanswered, Retry")
            << true << "silence@req=5-9" << platform::Button::Retry << "" << true;
        QTest::newRow("write unanswered, Retry, the drive silent")
            << true << "silence@req=5-" << platform::Button::Retry << "no drive answers" << false;
        QTest::newRow("write refused") << true << "exception=4@req=5-9" << platform::Button::None << "" << false;
        QTest::newRow("never read, write unanswered, Retry")
            << false << "silence@req=2-6" << platform::Button::Retry << "stop by hand" << false;
    }
    void stopThatCannotReachTheDrive()
    {
        QFETCH(bool, recognised);
        QFETCH(QString, failure);
        QFETCH(platform::Button, answer);
        QFETCH(QString, told);
        QFETCH(bool, reached);
        const KeypadFamily& f = keypadFamily(FAMILY_JOV6600);
        startDrive(FAMILY_JOV6600, runningUnderSerialControl(f) + QStringList{"--fail", failure});
        if (recognised)
            openingScan();
        KeypadCycle keypad(f);
        keypad.open();
        keypad.requests.set(KeypadRequest::Stop);
        if (answer == platform::Button::None)
            prompter->expect(KEYPAD_STOP_NOT_SENT);
        else
            prompter->expect(KEYPAD_STOP_RETRY_QUESTION, answer);
        const QString place = QStringLiteral("at station address 1 on ") + sim->device;
        QString toldText;
        if (told == QLatin1String("no drive answers"))
            toldText = QStringLiteral("Keypad: the STOP command is still owed to the ") +
                       DRIVE_ON_LINE_TEXT(DriveOnLine{sim->device, 1, FAMILY_JOV6600, 100, 0}) +
                       QStringLiteral(", whose motor may still be running: no drive answers ") + place +
                       QStringLiteral(". It is sent once the program recognises that drive on the line (a drive "
                                      "scan, or going ONLINE again).");
        else if (told == QLatin1String("stop by hand"))
            toldText = QStringLiteral("Keypad: the STOP command was not sent: the program had not read which drive "
                                      "it is owed to (") +
                       place + QStringLiteral("), so it cannot tell that drive on the line.\rStop that drive by hand!");
        if (!toldText.isEmpty())
            prompter->expect(toldText);
        keypad.close();
        QTRY_COMPARE(int(prompter->shown().size()), toldText.isEmpty() ? 1 : 2);
        const QList<quint16> wire = registersOf(receivedFrames(*sim));
        const int stopsAsked = int(wire.count(f.commandRegister));
        QCOMPARE(keypad.stopOwed(), told == QLatin1String("no drive answers"));
        if (answer == platform::Button::Retry) {
            // The drive was read again after the first try's write, before anything else went.
            const QList<Frame> frames = receivedFrames(*sim);
            const auto isTriedWrite = [&f](const Frame& frame) {
                return frame.function == 6 && frame.reg == f.commandRegister;
            };
            const auto firstWrite = std::find_if(frames.cbegin(), frames.cend(), isTriedWrite);
            const auto next = std::find_if_not(firstWrite, frames.cend(), isTriedWrite);
            QVERIFY(next != frames.cend());
            QCOMPARE(next->reg, quint16(DriveRegister::JovProbe));
        }
        QCOMPARE(loggedTexts().contains(QStringLiteral("Keypad STOP/RESET command, address: 1")), reached);
        QVERIFY(loggedTexts().contains(QStringLiteral("Keypad STOP/RESET command failed, address: 1")));
        QCOMPARE(loggedTexts().contains(QStringLiteral("Keypad STOP/RESET command given up, address: 1")),
                 answer == platform::Button::Abort);
        if (!toldText.isEmpty())
            QVERIFY(loggedTexts().contains(QString(toldText).replace(u'\r', u' ')));
        if (told != QLatin1String("no drive answers"))
            QCOMPARE(STATUS_SHOWS_RUNNING(driveRegister(statusRegister(FAMILY_JOV6600))), !reached);
        // Nothing more goes to the drive on its own.
        letKeypadTicksPass(3);
        QCOMPARE(int(registersOf(receivedFrames(*sim)).count(f.commandRegister)), stopsAsked);
        QCOMPARE(int(prompter->shown().size()), toldText.isEmpty() ? 1 : 2);
    }

    // The port goes away under an open keypad: the simulator ends, the line hangs up in the
    // middle of a pass or while the pass sends a STOP, or the program goes offline while a
    // closed keypad still owes a STOP to a held line. The link's one message, a STOP that
    // could not go told once and logged (it stays owed), then silence: no pass, no prompt,
    // however many ticks go by; the keypad says it is offline already under the link's
    // message, and closes without a word.
    void portGoesAway_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<PortEnd>("end");
        QTest::addColumn<bool>("stopAsked");
        QTest::addColumn<bool>("closedOwingStop");
        QTest::newRow("JOV6600, simulator ends") << FAMILY_JOV6600 << PortEnd::SimulatorEnds << false << false;
        QTest::newRow("WEZ6600, simulator ends") << FAMILY_WEZ6600 << PortEnd::SimulatorEnds << false << false;
        QTest::newRow("JOV6600, hang-up in a pass") << FAMILY_JOV6600 << PortEnd::HangUpInAPass << false << false;
        QTest::newRow("JOV6600, simulator ends, STOP asked")
            << FAMILY_JOV6600 << PortEnd::SimulatorEnds << true << false;
        QTest::newRow("JOV6600, hang-up sending a STOP")
            << FAMILY_JOV6600 << PortEnd::HangUpSendingStop << true << false;
        QTest::newRow("WEZ6600, hang-up sending a STOP")
            << FAMILY_WEZ6600 << PortEnd::HangUpSendingStop << true << false;
        QTest::newRow("WEZ6600, offline, closed owing a STOP")
            << FAMILY_WEZ6600 << PortEnd::ProgramGoesOffline << true << true;
    }
    void portGoesAway()
    {
        QFETCH(int, family);
        QFETCH(PortEnd, end);
        QFETCH(bool, stopAsked);
        QFETCH(bool, closedOwingStop);
        QTest::failOnWarning(QRegularExpression(QStringLiteral("refused")));
        const KeypadFamily& f = keypadFamily(family);
        // The hang-up comes with the fifth pass's first request, or with the STOP's read of
        // the command word.
        const int hangUpAt = 4 * (family == FAMILY_WEZ6600 ? 4 : 5) + 1;
        QStringList failure;
        if (end == PortEnd::HangUpInAPass)
            failure = {"--fail", QStringLiteral("hangup@req=%1").arg(hangUpAt)};
        else if (end == PortEnd::HangUpSendingStop)
            failure = {"--fail", QStringLiteral("hangup@reg=0x%1").arg(f.commandRegister, 0, 16)};
        startDrive(family, runningUnderSerialControl(f) + failure);
        const bool portLost = end != PortEnd::ProgramGoesOffline;
        const int prompts = (portLost ? 1 : 0) + (stopAsked ? 1 : 0);
        KeypadWindow keypad(f);
        QString titleUnderPortMessage;
        bool switchesUnderPortMessage = true;
        if (portLost)
            prompter->expect(QStringLiteral("Communication port lost, communication OFFLINE!")).whileShown([&] {
                titleUnderPortMessage = keypad.windowTitle();
                switchesUnderPortMessage = keypad.component(QStringLiteral("OPR_ON"))->isEnabled() ||
                                           keypad.component(QStringLiteral("REF_ON"))->isEnabled();
            });
        keypad.show();
        QCOMPARE(keypad.windowTitle(), f.name + QStringLiteral(" Keypad : ONLINE"));
        QTRY_VERIFY_WITH_TIMEOUT(keypad.cycle().runningFlag(), 10000);
        std::optional<LineTurns::Use> panel;
        if (stopAsked) {
            prompter->expect(KEYPAD_STOP_NOT_SENT);
            if (closedOwingStop)
                panel.emplace(lineTurns());
            static_cast<QToolButton*>(keypad.component(family == FAMILY_WEZ6600 ? QStringLiteral("RUN1")
                                                                                : QStringLiteral("STOP1")))
                ->click();
            if (closedOwingStop) {
                keypad.close();
                letKeypadTicksPass(2);  // the owed STOP waits for the held line meanwhile
                QVERIFY(keypad.cycle().stopOwed());
            }
        }
        switch (end) {
        case PortEnd::SimulatorEnds: sim->stop(); break;
        case PortEnd::HangUpInAPass:
        case PortEnd::HangUpSendingStop: break;
        case PortEnd::ProgramGoesOffline: CLOSE_PORT(); break;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!PORT_OPEN, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(prompter->shown().size(), prompts, 10000);
        if (portLost) {
            QCOMPARE(titleUnderPortMessage, f.name + QStringLiteral(" Keypad : OFFLINE"));
            QVERIFY(!switchesUnderPortMessage);
        }
        if (end == PortEnd::HangUpSendingStop)
            QCOMPARE(sim->receivedRegisters().last(), f.commandRegister);
        const int passes = keypad.cycle().passes();
        letKeypadTicksPass(5);
        QCOMPARE(prompter->shown().size(), prompts);
        QCOMPARE(keypad.cycle().passes(), passes);
        QVERIFY(!keypad.cycle().isRunning());
        QVERIFY(!lineTurns().KEYPAD_OPEN());
        QCOMPARE(loggedTexts().filter(QStringLiteral("STOP/RESET command failed")).size(), stopAsked ? 1 : 0);
        QCOMPARE(keypad.cycle().stopOwed() || keypad.cycle().requests.isSet(KeypadRequest::Stop), stopAsked);
        if (!closedOwingStop) {
            QCOMPARE(keypad.windowTitle(), f.name + QStringLiteral(" Keypad : OFFLINE"));
            QVERIFY(!keypad.component(QStringLiteral("OPR_ON"))->isEnabled());
            QVERIFY(!keypad.component(QStringLiteral("COMMLOSTLABEL"))->isVisible());
            keypad.ExitClick();
        }
        panel.reset();
        letKeypadTicksPass(2);
        QVERIFY(!keypad.isVisible());
        QCOMPARE(prompter->shown().size(), prompts);
    }

    // A STOP that a closed keypad still owed when the program went offline goes out once
    // the port is open again, with nothing else done on the line.
    void owedStopGoesWhenThePortIsBack()
    {
        const KeypadFamily& f = keypadFamily(FAMILY_JOV6600);
        startDrive(FAMILY_JOV6600, runningUnderSerialControl(f));
        openingScan();
        KeypadWindow keypad(f);
        keypad.show();
        QTRY_VERIFY_WITH_TIMEOUT(keypad.cycle().runningFlag(), 10000);
        prompter->expect(KEYPAD_STOP_NOT_SENT);
        std::optional<LineTurns::Use> panel(lineTurns());
        static_cast<QToolButton*>(keypad.component(QStringLiteral("STOP1")))->click();
        keypad.close();
        CLOSE_PORT();
        panel.reset();
        letKeypadTicksPass(2);
        QVERIFY(keypad.cycle().stopOwed());
        QCOMPARE(prompter->shown().size(), 1);

        QVERIFY(OPEN_PORT());
        QTRY_VERIFY_WITH_TIMEOUT(!keypad.cycle().stopOwed(), 10000);
        QVERIFY(wroteStop(receivedFrames(*sim), f.commandRegister));
        QVERIFY(loggedTexts().contains(QStringLiteral("Keypad STOP/RESET command, address: 1")));
        QVERIFY(!STATUS_SHOWS_RUNNING(driveRegister(statusRegister(FAMILY_JOV6600))));
        QCOMPARE(prompter->shown().size(), 1);
    }

    // A STOP the drive refuses is logged and reported; Retry keeps it pending, Abort gives
    // it up. Other failed commands are reported once.
    void failedCommands()
    {
        startDrive(FAMILY_JOV6600, {"--fail", "exception=4@reg=0x0706"});
        KeypadCycle keypad(keypadFamily(FAMILY_JOV6600));
        keypad.open();
        keypad.requests.set(KeypadRequest::Stop);
        const QString stopText = QStringLiteral(
            "The STOP command did not reach the drive!\r\rRetry: the keypad sends it again.\r"
            "Abort: give up the STOP command.");
        prompter->expect(stopText, platform::Button::Retry);
        prompter->expect(stopText, platform::Button::Abort);
        QTRY_VERIFY_WITH_TIMEOUT(prompter->shown().size() == 2, 10000);
        QTRY_VERIFY(!keypad.requests.isSet(KeypadRequest::Stop));
        keypad.close();
        QCOMPARE(loggedTexts().filter(QStringLiteral("STOP")),
                 (QStringList{"Keypad STOP/RESET command failed, address: 1",
                              "Keypad STOP/RESET command failed, address: 1",
                              "Keypad STOP/RESET command given up, address: 1"}));

        prompter->expect(QStringLiteral("The JOG command did not reach the drive!"));
        keypad.open();
        keypad.requests.set(KeypadRequest::Jog);
        QTRY_VERIFY_WITH_TIMEOUT(prompter->shown().size() == 3, 10000);
        keypad.close();
        QVERIFY(!keypad.requests.next());
        QVERIFY(loggedTexts().contains(QStringLiteral("Keypad JOG command failed, address: 1")));
    }

    // Exit "Yes" on a running drive: stop, then the sources go back once the drive has
    // decelerated to a standstill; no "STOP DRIVE FIRST!".
    void backToRemoteWaitsForTheStop_data()
    {
        QTest::addColumn<int>("family");
        QTest::newRow("JOV6600") << FAMILY_JOV6600;
        QTest::newRow("WEZ6600") << FAMILY_WEZ6600;
    }
    void backToRemoteWaitsForTheStop()
    {
        QFETCH(int, family);
        const KeypadFamily& f = keypadFamily(family);
        const quint16 decelTime = family == FAMILY_WEZ6600 ? 0x010A : 0x030C;
        startDrive(family, {"--running", "--set", preset(f.operationSourceRegister, 3), "--set",
                            preset(f.referenceSourceRegister, 4), "--set",
                            preset(f.referenceRegister, 40 * f.frequencyScale), "--set", preset(decelTime, 150)});
        KeypadCycle keypad(f);
        keypad.open();
        QTRY_VERIFY(keypad.passes() >= 1);
        keypad.returnToRemote();
        QTRY_VERIFY_WITH_TIMEOUT(!keypad.returningToRemote(), 15000);
        keypad.close();
        QCOMPARE(driveRegister(f.operationSourceRegister), OPERATION_SOURCE_OFF);
        QCOMPARE(driveRegister(f.referenceSourceRegister), REFERENCE_SOURCE_OFF);
        const QStringList log = loggedTexts();
        QVERIFY(log.indexOf(QStringLiteral("Keypad STOP/RESET command, address: 1")) <
                log.indexOf(QStringLiteral("Keypad: Serial Operation Turned OFF, address: 1")));
        QVERIFY(log.contains(QStringLiteral("Keypad: Serial Reference Turned OFF, address: 1")));
        QVERIFY2(keypad.passes() > 5, "the drive took time to decelerate");
        QVERIFY(prompter->shown().isEmpty());
    }

    // Exit under serial control asks the LOCAL-mode question: Abort stays, No closes, Yes
    // stays and goes back to remote; with option L21 off it closes at once.
    void exitQuestion()
    {
        startDrive(FAMILY_JOV6600, {"--set", "0x0003=3"});
        KeypadCycle keypad(keypadFamily(FAMILY_JOV6600));
        KeypadKeys keys(keypad);
        keypad.runPass();
        QVERIFY(keypad.operationSerial());
        OPTION_CONFIRM_OPERATOR_CLOSE = true;
        prompter->expect(KEYPAD_REMOTE_QUESTION, platform::Button::Abort);
        QVERIFY(!keys.exitRequested());
        prompter->expect(KEYPAD_REMOTE_QUESTION, platform::Button::No);
        QVERIFY(keys.exitRequested());
        prompter->expect(KEYPAD_REMOTE_QUESTION, platform::Button::Yes);
        QVERIFY(!keys.exitRequested());
        QVERIFY(keypad.returningToRemote());
        QVERIFY(keypad.requests.isSet(KeypadRequest::Stop));
        keypad.close();
        OPTION_CONFIRM_OPERATOR_CLOSE = false;
        QVERIFY(keys.exitRequested());
        OPTION_CONFIRM_OPERATOR_CLOSE = true;
    }

    // A drive that goes on running after the STOP (its operation is not under serial
    // control): the keypad says so and leaves the reference source as it is.
    void backToRemoteOnADriveThatRuns()
    {
        startDrive(FAMILY_JOV6600, {"--running", "--set", "0x0002=4", "--set", "0x0705=300"});
        KeypadCycle keypad(keypadFamily(FAMILY_JOV6600));
        keypad.open();
        QTRY_VERIFY(keypad.passes() >= 1);
        prompter->expect(KEYPAD_DRIVE_DID_NOT_STOP);
        keypad.returnToRemote();
        QTRY_VERIFY_WITH_TIMEOUT(!keypad.returningToRemote(), 20000);
        QTRY_COMPARE(prompter->shown().size(), 1);
        keypad.close();
        QCOMPARE(driveRegister(0x0002), REFERENCE_SOURCE_SERIAL);
        QVERIFY(loggedTexts().contains(QStringLiteral("Keypad: drive did not stop, serial control stays ON, address: 1")));
    }

    // The keypad beside the polling monitor: each meter read is followed by one keypad
    // pass, and the simulator never sees two requests at once.
    void besideThePollingMonitor()
    {
        startDrive(FAMILY_JOV6600, {"--running"});
        KeypadCycle keypad(keypadFamily(FAMILY_JOV6600));
        bool refilled = false;
        QVERIFY(keypad.refillSignalMapIfStale(refilled));
        keypad.open();
        MonitorLoop monitor(monitorFamily(FAMILY_JOV6600));
        monitor.setMeterSignal(1, 2);
        monitor.setMeterSignal(2, 3);
        QSignalSpy meterReads(&monitor, &MonitorLoop::meterUpdated);
        monitor.start();
        QTRY_VERIFY_WITH_TIMEOUT(meterReads.size() >= 6, 15000);
        monitor.requestStop();
        keypad.close();
        QTRY_VERIFY(!monitor.polling());

        const QList<quint16> wire = registersOf(receivedFrames(*sim));
        // After the monitor's start-up reads: a meter, then at least one whole keypad pass
        // before the next meter.
        const QList<quint16> meterRegisters{0x070A, 0x070B};
        int i = int(wire.indexOf(0x0002)) + 1;
        QVERIFY(i > 0);
        int meters = 0, keypadPasses = 0;
        bool lastWasMeter = false;
        while (i < wire.size()) {
            if (wire[i] == 0x0321) {
                if (i + 5 > wire.size())
                    break;  // the last pass, cut short by the stop
                QCOMPARE(wire.mid(i + 1, 3), (QList<quint16>{0x0708, 0x0303, 0x0709}));
                i += 5;
                ++keypadPasses;
                lastWasMeter = false;
            } else {
                QVERIFY2(meterRegisters.contains(wire[i]), qPrintable(QString::number(wire[i], 16)));
                QVERIFY2(!lastWasMeter, "two meter reads without a keypad pass between them");
                lastWasMeter = true;
                ++meters;
                ++i;
            }
        }
        QVERIFY(keypadPasses >= 5);
        QVERIFY(meters >= 5);
    }
};

QTEST_MAIN(TestKeypadDriveSim)
#include "tst_keypad_drivesim.moc"
