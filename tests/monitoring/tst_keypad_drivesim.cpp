// The keypad against tools/drivesim through the real serial port: the idle pass of each
// family as a frame log, the run command's word and log line, the reference on the wire,
// a fault's texts, the direction actually set, a STOP that fails and stays pending, Exit
// "Yes" on a decelerating drive, and the keypad beside a polling monitor with the
// simulator's overlap detector silent.

#include "EventLogTexts.h"
#include "MonitorDriveSimCase.h"
#include "ScriptedLine.h"
#include "link/PortControl.h"
#include "link/Requests.h"
#include "model/EventLog.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "monitoring/KeypadCycle.h"
#include "monitoring/KeypadKeys.h"
#include "monitoring/LineTurns.h"
#include "monitoring/MonitorLoop.h"
#include "platform/Waits.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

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

}  // namespace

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
        const QString source = QStringLiteral("0x%1=4").arg(f.referenceSourceRegister, 0, 16);
        const QString maximum = QStringLiteral("0x%1=%2").arg(f.maxFrequencyRegister, 0, 16).arg(50 * f.frequencyScale);
        startDrive(family, {"--set", source, "--set", maximum});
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

    // The log names the direction the command word now holds.
    void directionLogged()
    {
        startDrive(FAMILY_JOV6600, {"--set", "0x0003=3"});
        KeypadCycle keypad(keypadFamily(FAMILY_JOV6600));
        keypad.runPass();
        QVERIFY(keypad.forwardFlag());
        keypad.requests.set(KeypadRequest::Direction);
        keypad.runPass();
        QVERIFY(wrote(receivedFrames(*sim), 0x0706, 0x0021));
        keypad.runPass();
        QVERIFY(!keypad.forwardFlag());
        keypad.requests.set(KeypadRequest::Direction);
        keypad.runPass();
        QCOMPARE(loggedTexts().filter(QStringLiteral("Keypad ")),
                 (QStringList{"Keypad REVERSE command, address: 1", "Keypad CHANGE DIRECTION command, address: 1",
                              "Keypad FORWARD command, address: 1",
                              "Keypad CHANGE DIRECTION command, address: 1"}));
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
        const auto reg = [](quint16 r, int v) { return QStringLiteral("0x%1=%2").arg(r, 0, 16).arg(v); };
        const quint16 decelTime = family == FAMILY_WEZ6600 ? 0x010A : 0x030C;
        startDrive(family, {"--running", "--set", reg(f.operationSourceRegister, 3), "--set",
                            reg(f.referenceSourceRegister, 4), "--set", reg(f.referenceRegister, 40 * f.frequencyScale),
                            "--set", reg(decelTime, 150)});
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

QTEST_GUILESS_MAIN(TestKeypadDriveSim)
#include "tst_keypad_drivesim.moc"
