// The monitor against tools/drivesim through the real serial port: the wire order of the
// start-up reads and of the passes (meters, then the PID slot with its knob write), the
// running drive's moving output frequency, and the alternation with an open keypad,
// with the simulator's overlap detector silent throughout.

#include "MonitorDriveSimCase.h"
#include "TickingKeypad.h"
#include "link/Requests.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "monitoring/MonitorLoop.h"

#include <QSignalSpy>
#include <QTest>

namespace {

constexpr int kReference = 2, kOutputFrequency = 3, kOutputCurrent = 4, kVoltage = 5;

}  // namespace

class TestMonitorDriveSim : public QObject, testing::MonitorDriveSimCase {
    Q_OBJECT

    void pollUntil(MonitorLoop& loop, const std::function<bool()>& enough)
    {
        QTRY_VERIFY_WITH_TIMEOUT(enough() || !loop.polling(), 20000);
        loop.requestStop();
        QTRY_VERIFY(!loop.polling());
    }

private slots:
    void initTestCase()
    {
        INITIALIZE_TABLES();
        installSerialTransport(nullptr);
        QTest::failOnWarning(QRegularExpression(QStringLiteral("refused")));
    }

    void init()
    {
        beginMonitorCase();
        DRIVE_FAMILY = FAMILY_JOV6600;
    }

    void cleanup() { endMonitorCase(); }

    // Start-up reads, then meters 1 to 4 and the PID slot: the knob write first, then
    // feedback, set-point and output frequency. The running drive's output frequency moves.
    void wireOrderAgainstARunningDrive()
    {
        QVERIFY(sim->startOnPort({"--running", "--set", "0x0705=450", "--set", "0x0321=1", "--seed", "3"})
                    .isEmpty());
        MonitorLoop loop(monitorFamily(FAMILY_JOV6600));
        loop.setMeterSignal(1, kReference);
        loop.setMeterSignal(2, kOutputFrequency);
        loop.setMeterSignal(3, kOutputCurrent);
        loop.setMeterSignal(4, kVoltage);
        connect(&loop, &MonitorLoop::pidStateRead, this, [&loop] {
            loop.setKnob(PidTerm::P, 55);
            loop.requestKnobWrite(PidTerm::P);
        });
        QList<double> frequencies;
        connect(&loop, &MonitorLoop::meterUpdated, this, [&frequencies](int meter, const ScaledValue& v) {
            if (meter == 2)
                frequencies.append(v.value);
        });
        QSignalSpy points(&loop, &MonitorLoop::pidPointAdded);
        loop.start();
        pollUntil(loop, [&] { return frequencies.size() >= 6 && points.size() >= 2; });

        const QList<quint16> wire = sim->receivedRegisters();
        const QList<quint16> expected{0x0321, 0x0323, 0x0324, 0x0325, 0x0303, 0x0305, 0x0002,
                                      0x070A, 0x070B, 0x070C, 0x070F, 0x0323, 0x0715, 0x0716, 0x070B,
                                      0x070A, 0x070B, 0x070C, 0x070F, 0x0715, 0x0716, 0x070B};
        QCOMPARE(wire.mid(0, expected.size()), expected);
        quint16 gain = 0;
        QVERIFY(READ_REGISTER_QUIET(1, 0x0323, gain));
        QCOMPARE(gain, quint16(55));
        QVERIFY2(frequencies.first() != frequencies.last(), "the running drive's output frequency moves");
        QVERIFY(prompter->shown().isEmpty());
    }

    // With the keypad open, each meter exchange alternates with a keypad cycle, and the PID
    // slot still gets its turn.
    void alternationWithTheKeypad()
    {
        QVERIFY(sim->startOnPort({"--running", "--set", "0x0321=1"}).isEmpty());
        MonitorLoop loop(monitorFamily(FAMILY_JOV6600));
        for (int n = 1; n <= 4; ++n)
            loop.setMeterSignal(n, kReference + n - 1);
        int cycles = 0;
        {
            testing::TickingKeypad keypad(5);
            QSignalSpy points(&loop, &MonitorLoop::pidPointAdded);
            loop.start();
            pollUntil(loop, [&] { return points.size() >= 2; });
            cycles = keypad.cycles;
        }

        const QList<quint16> wire = sim->receivedRegisters();
        const int first = int(wire.indexOf(0x070A));
        QVERIFY(first > 0);
        QVERIFY(!wire.mid(wire.indexOf(0x0321), first - wire.indexOf(0x0321)).contains(0x0709));
        // After the start-up reads: panel slot, keypad cycle, panel slot, ...
        const QList<QList<quint16>> slotRegisters{{0x070A}, {0x070B}, {0x070C}, {0x070F}, {0x0715, 0x0716, 0x070B}};
        int i = first, slot = 0, checkedSlots = 0;
        while (i + 4 <= wire.size()) {
            const QList<quint16>& expect = slotRegisters[slot];
            QCOMPARE(wire.mid(i, expect.size()), expect);
            i += int(expect.size());
            if (i >= wire.size())
                break;
            QCOMPARE(wire[i], quint16(0x0709));
            ++i;
            ++checkedSlots;
            slot = (slot + 1) % 5;
        }
        QVERIFY(checkedSlots >= 5);
        QVERIFY(cycles >= 5);
    }
};

QTEST_GUILESS_MAIN(TestMonitorDriveSim)
#include "tst_monitor_drivesim.moc"
