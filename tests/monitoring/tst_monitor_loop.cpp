// The monitor's polling on a scripted line: the start-up reads, the wire order of a pass
// (meters, then the PID trend with one knob write), the alternation with an open keypad,
// Stop in the middle of a pass, a round without work, failed reads, a maximum frequency
// of 0, a start while another exchange holds the line, and the demonstration.

#include "ScriptedLineCase.h"
#include "TickingKeypad.h"
#include "link/PortControl.h"
#include "link/Requests.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "monitoring/LineTurns.h"
#include "monitoring/MonitorDemo.h"
#include "monitoring/MonitorLoop.h"
#include "platform/Waits.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using testing::registerOf;
using testing::ScriptedLine;

namespace {

// JOV6600 monitor value positions.
constexpr int kNotUsed = 1, kReference = 2, kOutputFrequency = 3, kOutputCurrent = 4, kVoltage = 5;

}  // namespace

class TestMonitorLoop : public QObject, testing::ScriptedLineCase {
    Q_OBJECT

    QList<quint16> wireRegisters() const
    {
        QList<quint16> regs;
        for (const QByteArray& f : line->frames)
            regs.append(registerOf(f));
        return regs;
    }

    // Polls until `frames` requests went out (or a second passed), then stops.
    void runUntilFrames(MonitorLoop& loop, int frames)
    {
        QSignalSpy finished(&loop, &MonitorLoop::finished);
        QTRY_VERIFY_WITH_TIMEOUT(line->frames.size() >= frames || !loop.polling(), 2000);
        if (loop.polling()) {
            loop.requestStop();
            QTRY_VERIFY(!loop.polling());
        }
    }

    void selectFamily(int family)
    {
        DRIVE_FAMILY = family;
        DRIVE_SIZE = family == FAMILY_WEZ6600 ? 101 : 0;
        QVERIFY(REBUILD_TABLES());
    }

private slots:
    void initTestCase()
    {
        INITIALIZE_TABLES();
        QTest::failOnWarning(QRegularExpression(QStringLiteral("refused")));
    }

    void init()
    {
        beginCase();
        line->registers = {{0x0321, 0}, {0x0303, 600}, {0x0305, 4600}, {0x0002, 2200},
                           {0x0323, 25}, {0x0324, 40}, {0x0325, 3}, {0x070A, 500},
                           {0x070B, 452}, {0x070C, 31}, {0x070F, 2300}, {0x0715, 300},
                           {0x0716, 320}, {0x0100, 5000}, {0x0102, 2300}, {0x2103, 4523}};
        line->replyDelayMs = 1;
        QVERIFY(openLine());
        platform::setWatchdogInterval(1);
        selectFamily(FAMILY_JOV6600);
        lineTurns().reset();
        FULL_SCALE_FREQUENCY = DEFAULT_FULL_SCALE_FREQUENCY;
    }

    void cleanup()
    {
        endCase();
        QCOMPARE(lineTurns().MONITOR_POLLING(), false);
    }

    // 0x0303 = 600 is a 60.0 Hz drive: "Output Frequency" 452 shows 45.2 on 0..60.0.
    void outputFrequencyOnAGauge()
    {
        MonitorLoop loop(monitorFamily(FAMILY_JOV6600));
        loop.setMeterSignal(1, kOutputFrequency);
        for (int n = 2; n <= 4; ++n)
            loop.setMeterSignal(n, kNotUsed);
        QSignalSpy updated(&loop, &MonitorLoop::meterUpdated);
        loop.start();
        QVERIFY(lineTurns().MONITOR_POLLING());
        QTRY_VERIFY(!updated.isEmpty());
        loop.requestStop();
        QTRY_VERIFY(!loop.polling());
        QCOMPARE(updated.first().at(0).toInt(), 1);
        const auto value = updated.first().at(1).value<ScaledValue>();
        QCOMPARE(value.text, QStringLiteral("45.2"));
        QCOMPARE(value.minimum, 0.0);
        QCOMPARE(value.maximum, 60.0);
        const QList<quint16> start{0x0321, 0x0303, 0x0305, 0x0002, 0x070B};
        QCOMPARE(wireRegisters().mid(0, 5), start);
    }

    // Meters in order, then the PID trend: at most one knob write, then its three reads.
    // Two knobs set before the slot comes up go out on two PID passes.
    void wireOrderOfPasses()
    {
        line->registers[0x0321] = 2;
        MonitorLoop loop(monitorFamily(FAMILY_JOV6600));
        loop.setMeterSignal(1, kReference);
        loop.setMeterSignal(2, kNotUsed);
        loop.setMeterSignal(3, kOutputCurrent);
        loop.setMeterSignal(4, kNotUsed);
        QSignalSpy pid(&loop, &MonitorLoop::pidStateRead);
        QSignalSpy points(&loop, &MonitorLoop::pidPointAdded);
        connect(&loop, &MonitorLoop::pidStateRead, this, [&loop] {
            loop.setKnob(PidTerm::P, 30);
            loop.requestKnobWrite(PidTerm::P);
            loop.setKnob(PidTerm::I, 45);
            loop.requestKnobWrite(PidTerm::I);
        });
        loop.start();
        runUntilFrames(loop, 7 + 6 + 6);

        QCOMPARE(pid.size(), 1);
        QCOMPARE(pid.first().at(0).toBool(), true);
        QCOMPARE(pid.first().at(1).toInt(), 25);
        const QList<quint16> expected{0x0321, 0x0323, 0x0324, 0x0325, 0x0303, 0x0305, 0x0002,
                                      0x070A, 0x070C, 0x0323, 0x0715, 0x0716, 0x070B,
                                      0x070A, 0x070C, 0x0324, 0x0715, 0x0716, 0x070B};
        QCOMPARE(wireRegisters().mid(0, expected.size()), expected);
        QCOMPARE(line->frames[9][1], char(6));
        QCOMPARE(line->registers[0x0323], quint16(30));
        QCOMPARE(line->registers[0x0324], quint16(45));
        QVERIFY(points.size() >= 2);
        const auto point = points.first().first().value<PidPoint>();
        QCOMPARE(point.value[0], 30.0);   // feedback 300 / 10
        QCOMPARE(qRound(point.value[2] * 10), 452);
        QVERIFY(point.percentAvailable);
        QCOMPARE(qRound(point.percent[1] * 10), 533);  // 32.0 of 60.0 Hz
    }

    // With the keypad open each meter exchange is followed by one keypad cycle; the PID
    // slot gets its turn as well, and nothing is refused for overlapping.
    void alternatesWithAnOpenKeypad()
    {
        line->registers[0x0321] = 2;
        MonitorLoop loop(monitorFamily(FAMILY_JOV6600));
        loop.setMeterSignal(1, kReference);
        loop.setMeterSignal(2, kOutputFrequency);
        loop.setMeterSignal(3, kOutputCurrent);
        loop.setMeterSignal(4, kVoltage);
        testing::TickingKeypad keypad(3);
        QSignalSpy points(&loop, &MonitorLoop::pidPointAdded);
        loop.start();
        runUntilFrames(loop, 7 + 2 * 16);
        QVERIFY(!points.isEmpty());

        const QList<quint16> wire = wireRegisters();
        const int startup = int(wire.indexOf(0x070A));
        QVERIFY(startup > 0);
        // Nothing of the keypad's inside the start-up reads.
        QVERIFY(!wire.mid(0, startup).contains(0x0709) || wire.indexOf(0x0709) < wire.indexOf(0x0321));
        QList<quint16> afterStart = wire.mid(startup);
        // Each panel exchange (one register, or the PID's three) is followed by a keypad cycle.
        const QList<QList<quint16>> slotRegisters{{0x070A}, {0x070B}, {0x070C}, {0x070F}, {0x0715, 0x0716, 0x070B}};
        int slot = 0;
        int i = 0;
        while (i < afterStart.size()) {
            const QList<quint16>& expect = slotRegisters[slot];
            if (afterStart.mid(i, expect.size()).size() < expect.size())
                break;
            QCOMPARE(afterStart.mid(i, expect.size()), expect);
            i += int(expect.size());
            if (i >= afterStart.size())
                break;
            QCOMPARE(afterStart[i], quint16(0x0709));
            ++i;
            slot = (slot + 1) % 5;
        }
        QVERIFY(i > 10);
    }

    // A stop that arrives inside an exchange takes effect when the pass returns: the pass
    // ends normally, `finished` follows and nothing more goes on the wire.
    void stopInTheMiddleOfAPass()
    {
        MonitorLoop loop(monitorFamily(FAMILY_JOV6600));
        loop.setMeterSignal(1, kReference);
        loop.setMeterSignal(2, kOutputFrequency);
        bool inPassAtStop = false;
        line->answer = [&](const QByteArray& f) {
            if (registerOf(f) == 0x070B && !loop.MONITOR_STOP_REQUEST) {
                inPassAtStop = loop.inPass();
                QTimer::singleShot(0, &loop, [&loop] { loop.requestStop(); });
            }
            return line->driveReply(f);
        };
        QSignalSpy finished(&loop, &MonitorLoop::finished);
        QSignalSpy updated(&loop, &MonitorLoop::meterUpdated);
        bool inPassAtFinish = true;
        connect(&loop, &MonitorLoop::finished, this, [&] { inPassAtFinish = loop.inPass(); });
        loop.start();
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(inPassAtStop);
        QVERIFY(!inPassAtFinish);
        const int sent = int(line->frames.size());
        QTest::qWait(60);
        QCOMPARE(int(line->frames.size()), sent);
        QCOMPARE(registerOf(line->frames.last()), quint16(0x070B));
        QCOMPARE(updated.last().at(0).toInt(), 2);  // the interrupted read still shows
        QVERIFY(!lineTurns().MONITOR_POLLING());
    }

    // WEZ6600 has no PID online: four "NOT USED" meters make no exchange after the start-up
    // reads and wait a tick between rounds instead of spinning.
    void idleRoundWaits()
    {
        selectFamily(FAMILY_WEZ6600);
        MonitorLoop loop(monitorFamily(FAMILY_WEZ6600));
        for (int n = 1; n <= 4; ++n)
            loop.setMeterSignal(n, kNotUsed);
        loop.start();
        QTRY_VERIFY(loop.passes() > 0);
        const int passesBefore = loop.passes();
        QTest::qWait(250);
        const int passes = loop.passes() - passesBefore;
        loop.requestStop();
        QCOMPARE(wireRegisters(), (QList<quint16>{0x0100, 0x0102}));
        // Five passes a round, a round per 25 ms tick.
        QVERIFY2(passes <= 5 * (250 / IDLE_TICK_MS + 2), qPrintable(QString::number(passes)));
    }

    // JOV6600 with the PID off and nothing selected: the message, and no polling.
    void nothingToMonitor()
    {
        MonitorLoop loop(monitorFamily(FAMILY_JOV6600));
        for (int n = 1; n <= 4; ++n)
            loop.setMeterSignal(n, kNotUsed);
        prompter->expect(MONITOR_SELECT_SIGNAL);
        QSignalSpy finished(&loop, &MonitorLoop::finished);
        loop.start();
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(!loop.polling());
        QCOMPARE(wireRegisters(), QList<quint16>{0x0321});
    }

    // A lost port ends the polling after the link's one message, instead of every further
    // request reporting the closed port.
    void lostPortStopsPolling()
    {
        MonitorLoop loop(monitorFamily(FAMILY_JOV6600));
        loop.setMeterSignal(1, kOutputFrequency);
        QSignalSpy updated(&loop, &MonitorLoop::meterUpdated);
        loop.start();
        QTRY_VERIFY(!updated.isEmpty());
        prompter->expect(QStringLiteral("Communication port lost, communication OFFLINE!"));
        line->answer = [this](const QByteArray&) {
            QTimer::singleShot(0, line.get(), [this] { line->loseLine(); });
            return QByteArray();
        };
        QTRY_VERIFY(!loop.polling());
        QVERIFY(!PORT_OPEN);
        QCOMPARE(prompter->shown().size(), 1);
        QVERIFY(OPEN_PORT());  // for cleanup's close
    }

    // A failed read leaves the meter with its last value, marked stale, and says nothing;
    // the other meters go on.
    void failedReadMarksTheMeterStale()
    {
        MonitorLoop loop(monitorFamily(FAMILY_JOV6600));
        loop.setMeterSignal(1, kOutputCurrent);
        loop.setMeterSignal(2, kOutputFrequency);
        line->answer = [this](const QByteArray& f) {
            return registerOf(f) == 0x070C ? QByteArray() : line->driveReply(f);
        };
        QSignalSpy stale(&loop, &MonitorLoop::meterStale);
        QSignalSpy updated(&loop, &MonitorLoop::meterUpdated);
        loop.start();
        QTRY_VERIFY_WITH_TIMEOUT(!stale.isEmpty() && !updated.isEmpty(), 5000);
        loop.requestStop();
        QTRY_VERIFY(!loop.polling());
        QCOMPARE(stale.first().first().toInt(), 1);
        for (const QList<QVariant>& u : updated)
            QCOMPARE(u.first().toInt(), 2);
        QVERIFY(prompter->shown().isEmpty());
    }

    // A drive whose maximum frequency reads 0 shows frequency meters as unavailable and the
    // PID percentages as not available, instead of dividing by zero.
    void zeroMaximumFrequency()
    {
        line->registers[0x0303] = 0;
        line->registers[0x0321] = 1;
        MonitorLoop loop(monitorFamily(FAMILY_JOV6600));
        loop.setMeterSignal(1, kOutputFrequency);
        QSignalSpy updated(&loop, &MonitorLoop::meterUpdated);
        QSignalSpy stalePid(&loop, &MonitorLoop::pidStale);
        QSignalSpy points(&loop, &MonitorLoop::pidPointAdded);
        loop.start();
        QTRY_VERIFY(!updated.isEmpty() && !stalePid.isEmpty());
        loop.requestStop();
        QTRY_VERIFY(!loop.polling());
        const auto value = updated.first().at(1).value<ScaledValue>();
        QVERIFY(value.unavailable);
        QVERIFY(value.text.isEmpty());
        QVERIFY(points.isEmpty());
    }

    // Start while another exchange holds the line: the start-up reads wait for it.
    void startWaitsForTheLine()
    {
        MonitorLoop loop(monitorFamily(FAMILY_JOV6600));
        loop.setMeterSignal(1, kOutputFrequency);
        auto held = std::make_unique<LineTurns::Use>(lineTurns());
        loop.start();
        QTest::qWait(60);
        QVERIFY(line->frames.isEmpty());
        held.reset();
        QTRY_VERIFY(line->frames.size() >= 5);
        loop.requestStop();
        QTRY_VERIFY(!loop.polling());
    }

    // The Keypad button while polling opens the keypad at the end of the current pass,
    // which hands it the turn.
    void keypadRequestAtHandOff()
    {
        MonitorLoop loop(monitorFamily(FAMILY_JOV6600));
        loop.setMeterSignal(1, kOutputFrequency);
        QSignalSpy wanted(&loop, &MonitorLoop::keypadWanted);
        QSignalSpy updated(&loop, &MonitorLoop::meterUpdated);
        loop.start();
        QTRY_VERIFY(!updated.isEmpty());
        bool request = false;
        QCOMPARE(lineTurns().keypadButton(loop.polling(), request), LineTurns::KeypadButton::RequestAtHandOff);
        loop.KEYPAD_REQUEST = request;
        QTRY_COMPARE(wanted.size(), 1);
        QCOMPARE(lineTurns().PANEL_BUS_TURN(), 2);
        QVERIFY(!loop.KEYPAD_REQUEST);
        // Closing the keypad gives the turn back and polling goes on.
        const int sent = int(line->frames.size());
        lineTurns().keypadOpened();
        lineTurns().keypadClosed();
        QTRY_VERIFY(line->frames.size() > sent);
        loop.requestStop();
        QTRY_VERIFY(!loop.polling());
    }

    // The demonstration fills the meters and the trend without a single frame.
    void demonstrationMakesNoTraffic()
    {
        MonitorDemo demo([](int, MeterKind kind) { return kind == LINEAR_GAUGE ? 100.0 : 60.0; });
        demo.seed(7);
        QSignalSpy updated(&demo, &MonitorDemo::meterUpdated);
        QSignalSpy points(&demo, &MonitorDemo::pidPointAdded);
        for (int i = 0; i < 5; ++i)
            demo.tick();
        QCOMPARE(updated.size(), 10);
        QCOMPARE(points.size(), 5);
        QCOMPARE(updated[8].at(0).toInt(), 1);  // meters 1, 2, 3, 4, then 1 again
        for (const QList<QVariant>& u : updated) {
            const auto v = u.at(1).value<ScaledValue>();
            QVERIFY(v.value >= 0 && v.value <= v.maximum * 1.1);
        }
        const auto p = points.first().first().value<PidPoint>();
        QVERIFY(p.percent[0] >= 70 && p.percent[0] <= 78);
        QVERIFY(line->frames.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestMonitorLoop)
#include "tst_monitor_loop.moc"
