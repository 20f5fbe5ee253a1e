// The running simulated drive through the real link code: run and stop take the ramp
// times and show in the status word, jog and direction, a direction alone that starts
// nothing, commands and reference honoured
// only under serial control, source changes refused while the motor turns, fault trips
// that shift the fault history, the motor auto-tuning sequence, the PID loop, and monitor
// values that wander the same way for the same seed. Most cases run on request-counted
// drive time (--clock-step), so they do not depend on the machine's speed. And the line
// that becomes another drive while the program's port stays open on it, as when the cable
// moves along a row of drives.

#include "DriveSimProcess.h"
#include "link/PortControl.h"
#include "link/Requests.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "platform/Waits.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>

namespace {

constexpr int kResponseDelay = 15;  // wait stages of 150 ms: room for a busy machine
constexpr int kClockStepMs = 20;    // drive time per request

struct DriveRegs {
    const char* family;
    int command, reference, reset, status, fault;
    int frequencyCommand, outputFrequency, outputCurrent, outputVoltage, dcBus;
    int operationSource, referenceSource, accelTime, decelTime;
    int records, recordCount;
    int frequencyScale;  // register units per Hz
};

constexpr DriveRegs kJov = {"JOV6600", 0x0706, 0x0705, 0x0707, 0x0709, 0x0708,
                            0x070A, 0x070B, 0x070C, 0x070F, 0x0711,
                            0x0003, 0x0002, 0x030B, 0x030C, 0x0603, 3, 10};
constexpr DriveRegs kWez = {"WEZ6600", 0x2000, 0x2001, 0x2002, 0x2101, 0x2100,
                            0x2102, 0x2103, 0x2104, 0x2106, 0x2105,
                            0x0201, 0x0200, 0x0109, 0x010A, 0x0607, 6, 100};

constexpr quint16 RUN_FORWARD = 0x0012, RUN_REVERSE = 0x0022, STOP = 0x0011, JOG = 0x0013;
constexpr quint16 FORWARD_ONLY = 0x0010;  // direction without a run change
constexpr int SERIAL_OPERATION = 3, SERIAL_REFERENCE = 4;
constexpr int STATE_MASK = 0x0003, STOPPED = 0, DECELERATING = 1, ACCELERATING = 2, RUNNING = 3;

QString preset(int reg, int value)
{
    return QString::asprintf("0x%04X=%d", reg, value);
}

// A drive of the family under serial control, ramps of one second (0 to maximum), on
// request-counted drive time.
QStringList serialDrive(const DriveRegs& d, const QStringList& more = {})
{
    return QStringList{"--family", d.family, "--clock-step", QString::number(kClockStepMs),
                       "--set", preset(d.operationSource, SERIAL_OPERATION),
                       "--set", preset(d.referenceSource, SERIAL_REFERENCE),
                       "--set", preset(d.accelTime, 100), "--set", preset(d.decelTime, 100)} +
           more;
}

// A become line and what follows it: words of the simulator's refusal (empty: it takes
// the line), and who answers on the line then.
struct BecomeStep {
    QStringList options;
    QString refusal;
    QString answering;
};

}  // namespace

Q_DECLARE_METATYPE(DriveRegs)
Q_DECLARE_METATYPE(BecomeStep)

class TestDriveSimRunning : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::DriveSimProcess> sim;

    bool online(const QStringList& options)
    {
        if (PORT_OPEN)
            CLOSE_PORT();
        sim = std::make_unique<testing::DriveSimProcess>();
        const QString error = sim->startOnPort(options);
        if (!error.isEmpty())
            qWarning("%s", qPrintable(error));
        return error.isEmpty();
    }

    // The register's value, or -1 when the read fails.
    static int read(int reg)
    {
        quint16 value = 0;
        return READ_REGISTER_QUIET(1, quint16(reg), value) ? int(value) : -1;
    }
    static bool write(int reg, int value) { return WRITE_REGISTER_QUIET(1, quint16(reg), quint16(value)); }

    // Reads the register until its bits under `mask` are `value`: the number of reads it
    // took, or -1 when that did not come within `limit` reads.
    static int readsUntil(int reg, int mask, int value, int limit)
    {
        for (int n = 1; n <= limit; ++n)
            if ((read(reg) & mask) == value)
                return n;
        return -1;
    }
    static int readsUntilState(const DriveRegs& d, int state, int limit)
    {
        return readsUntil(d.status, STATE_MASK, state, limit);
    }

    // The drive answered the last write with "may not change in operation".
    bool lastWriteRefusedInOperation() const
    {
        const QStringList replies = sim->logged(QStringLiteral("TX"));
        return !replies.isEmpty() && replies.last().startsWith(QStringLiteral("01 86 07"));
    }

    // Which drive answers at `station`: "JOV6600 size 3 firmware 100"; empty when none does.
    static QString identity(quint8 station)
    {
        quint16 size = 0, probe = 0, firmware = 0;
        // Every drive answers 0x0000 (a WEZ6600 its size there), only a JOV6600 0x2059.
        if (!READ_REGISTER_QUIET(station, 0x0000, size))
            return {};
        const bool jov = READ_REGISTER_QUIET(station, 0x2059, probe);
        if ((jov && !READ_REGISTER_QUIET(station, 0x0602, size)) ||
            !READ_REGISTER_QUIET(station, jov ? 0x0600 : 0x0006, firmware))
            return {};
        return QString::asprintf("%s size %d firmware %d", jov ? "JOV6600" : "WEZ6600",
                                 jov ? size : size + 100, firmware);
    }
    // Who answers at stations 1 and 2: "1: JOV6600 size 3 firmware 100", "nobody" when
    // no drive does.
    static QString answering()
    {
        QStringList found;
        for (const quint8 station : {1, 2})
            if (const QString drive = identity(station); !drive.isEmpty())
                found << QString::number(station) + QStringLiteral(": ") + drive;
        return found.isEmpty() ? QStringLiteral("nobody") : found.join(QStringLiteral("; "));
    }

    static void familyRows()
    {
        QTest::addColumn<DriveRegs>("d");
        QTest::newRow("JOV6600") << kJov;
        QTest::newRow("WEZ6600") << kWez;
    }

private slots:
    void initTestCase()
    {
        INITIALIZE_TABLES();
        installSerialTransport(nullptr);
        RESPONSE_DELAY = kResponseDelay;
        platform::setWatchdogInterval(kResponseDelay);
        ECHO_SUPPRESSION = false;
        TRANSMISSION_DELAY = 0;
    }

    void cleanup()
    {
        if (PORT_OPEN)
            CLOSE_PORT();
        if (sim)
            QVERIFY2(!sim->overlapSeen(), qPrintable(sim->overlapReport()));
        sim.reset();
    }

    void runAndStopFollowTheRamps_data() { familyRows(); }
    void runAndStopFollowTheRamps()
    {
        QFETCH(DriveRegs, d);
        QVERIFY(online(serialDrive(d)));
        const int thirtyHz = 30 * d.frequencyScale;
        QVERIFY(write(d.reference, thirtyHz));
        QCOMPARE(read(d.frequencyCommand), thirtyHz);
        QCOMPARE(read(d.outputFrequency), 0);
        QCOMPARE(read(d.outputCurrent), 0);

        QVERIFY(write(d.command, RUN_FORWARD));
        QCOMPARE(read(d.status) & STATE_MASK, ACCELERATING);
        const int early = read(d.outputFrequency);
        QVERIFY2(early > 0 && early < thirtyHz, qPrintable(QString::number(early)));
        // Half the maximum frequency at one second per maximum: half a second of requests.
        const int reads = readsUntilState(d, RUNNING, 100);
        QVERIFY2(reads >= 15 && reads <= 30, qPrintable(QString::number(reads)));
        QCOMPARE(read(d.outputFrequency), thirtyHz);
        QVERIFY(read(d.outputCurrent) > 0);
        QVERIFY(read(d.outputVoltage) > 0);

        // The sources may not change while the motor turns: the drive's own refusal.
        QVERIFY(!write(d.operationSource, 0));
        QVERIFY(lastWriteRefusedInOperation());

        QVERIFY(write(d.command, STOP));
        QCOMPARE(read(d.status) & STATE_MASK, DECELERATING);
        QVERIFY(!write(d.referenceSource, 1));
        QVERIFY(lastWriteRefusedInOperation());
        const int stopping = readsUntilState(d, STOPPED, 100);
        QVERIFY2(stopping >= 15 && stopping <= 30, qPrintable(QString::number(stopping)));
        QCOMPARE(read(d.outputFrequency), 0);
        QCOMPARE(read(d.outputCurrent), 0);
        QVERIFY(write(d.operationSource, 0));
        QCOMPARE(read(d.operationSource), 0);
    }

    // On the wall clock too, a stop leaves the drive decelerating for its ramp time.
    void decelerationTakesWallClockTime()
    {
        // 30 Hz of 60 Hz with two seconds per maximum: one second.
        QVERIFY(online({"--running", "--set", "0x0705=300", "--set", "0x0003=3", "--set",
                        "0x030C=200"}));
        QCOMPARE(read(kJov.status) & STATE_MASK, RUNNING);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(write(kJov.command, STOP));
        QCOMPARE(read(kJov.status) & STATE_MASK, DECELERATING);
        QTRY_COMPARE_WITH_TIMEOUT(read(kJov.status) & STATE_MASK, STOPPED, 10000);
        QVERIFY2(clock.elapsed() >= 800, qPrintable(QString::number(clock.elapsed())));
    }

    void jogAndDirectionInTheStatusWord_data() { familyRows(); }
    void jogAndDirectionInTheStatusWord()
    {
        QFETCH(DriveRegs, d);
        QVERIFY(online(serialDrive(d)));
        QVERIFY(write(d.reference, 30 * d.frequencyScale));
        QVERIFY(write(d.command, RUN_REVERSE));
        QCOMPARE(read(d.status) & 0x001B, 0x0018 | ACCELERATING);
        QVERIFY(readsUntilState(d, RUNNING, 100) > 0);
        QCOMPARE(read(d.status) & 0x0018, 0x0018);

        // Forward while turning in reverse: "to forward" until the output passes zero.
        QVERIFY(write(d.command, FORWARD_ONLY));
        QCOMPARE(read(d.status) & 0x001B, 0x0008 | RUNNING);
        const int reads = readsUntil(d.status, 0x0018, 0, 100);
        QVERIFY2(reads > 5, qPrintable(QString::number(reads)));
        QVERIFY(readsUntilState(d, RUNNING, 100) > 0);
        QCOMPARE(read(d.status) & 0x0018, 0);

        // Jog runs at the jog frequency (6 Hz by default) with the jog bit set.
        QVERIFY(write(d.command, JOG));
        QCOMPARE(read(d.status) & 0x0004, 0x0004);
        QVERIFY(readsUntil(d.outputFrequency, 0xFFFF, 6 * d.frequencyScale, 500) > 0);
        QVERIFY(write(d.command, STOP));
        QCOMPARE(read(d.status) & 0x0004, 0);
    }

    // Bits 0-1 at 0 are no command: a direction alone turns a standing drive without
    // starting it (turning a running one is above).
    void directionAloneNeverStarts_data() { familyRows(); }
    void directionAloneNeverStarts()
    {
        QFETCH(DriveRegs, d);
        QVERIFY(online(serialDrive(d, {"--set", preset(d.reference, 30 * d.frequencyScale)})));
        QVERIFY(write(d.command, 0x0020));
        for (int i = 0; i < 30; ++i)  // more than the ramp time would need
            QCOMPARE(read(d.status) & 0x001B, 0x0018 | STOPPED);
        QCOMPARE(read(d.outputFrequency), 0);
        QVERIFY(write(d.command, FORWARD_ONLY));
        QCOMPARE(read(d.status) & 0x001B, STOPPED);
        QCOMPARE(read(d.outputFrequency), 0);
    }

    // Command and reset follow the operation source, the reference the reference source;
    // what the drive does not take it ignores, and the status word shows both sources.
    void serialSourcesGateTheCommands_data()
    {
        QTest::addColumn<DriveRegs>("d");
        QTest::addColumn<int>("operationSource");
        QTest::addColumn<int>("referenceSource");
        for (const DriveRegs& d : {kJov, kWez}) {
            const QByteArray f = d.family;
            QTest::newRow(f + ", both serial") << d << SERIAL_OPERATION << SERIAL_REFERENCE;
            QTest::newRow(f + ", serial operation") << d << 4 << 1;
            QTest::newRow(f + ", serial reference") << d << 0 << SERIAL_REFERENCE;
            QTest::newRow(f + ", neither") << d << 1 << 0;
        }
    }
    void serialSourcesGateTheCommands()
    {
        QFETCH(DriveRegs, d);
        QFETCH(int, operationSource);
        QFETCH(int, referenceSource);
        const bool serialOperation = operationSource == 3 || operationSource == 4;
        const bool serialReference = referenceSource == 4;
        const int heldReference = 15 * d.frequencyScale;
        QVERIFY(online(serialDrive(d, {"--set", preset(d.operationSource, operationSource),
                                        "--set", preset(d.referenceSource, referenceSource),
                                        "--set", preset(d.reference, heldReference),
                                        "--fault", "7"})));
        const int status = read(d.status);
        QCOMPARE(status & 0x0400, serialOperation ? 0x0400 : 0);
        QCOMPARE(status & 0x0100, serialReference ? 0x0100 : 0);

        QVERIFY(write(d.reset, 2));
        QCOMPARE(read(d.fault), serialOperation ? 0 : 7);
        QVERIFY(write(d.reference, 30 * d.frequencyScale));  // the write is answered either way
        const int reference = serialReference ? 30 * d.frequencyScale : heldReference;
        QCOMPARE(read(d.reference), reference);
        QVERIFY(write(d.command, RUN_FORWARD));
        QCOMPARE(read(d.command), serialOperation ? int(RUN_FORWARD) : 0x0001);
        for (int i = 0; i < 60; ++i)
            read(d.status);
        QCOMPARE(read(d.status) & STATE_MASK, serialOperation ? RUNNING : STOPPED);
        QCOMPARE(read(d.outputFrequency), serialOperation ? reference : 0);
    }

    // A fault trips the running drive at once, becomes the newest record and moves the
    // older ones down; a reset clears the fault but not the history, and a drive with a
    // fault does not start.
    void faultsShiftTheHistory_data() { familyRows(); }
    void faultsShiftTheHistory()
    {
        QFETCH(DriveRegs, d);
        QVERIFY(online(serialDrive(d, {"--running", "--set", preset(d.reference, 20 * d.frequencyScale),
                                        "--set", preset(d.records, 3), "--fault", "7@0.5",
                                        "--fault", "12@1"})));
        const auto history = [&d] {
            QList<int> records;
            for (int i = 0; i < d.recordCount; ++i)
                records.append(read(d.records + i));
            return records;
        };
        QList<int> expected(d.recordCount, 0);
        expected[0] = 3;
        QCOMPARE(history(), expected);
        QCOMPARE(read(d.status) & STATE_MASK, RUNNING);

        QVERIFY(readsUntil(d.fault, 0xFFFF, 7, 100) > 0);
        QCOMPARE(read(d.status) & STATE_MASK, STOPPED);  // tripped: the motor coasts
        QCOMPARE(read(d.outputFrequency), 0);
        expected.insert(0, 7);
        expected.removeLast();
        QCOMPARE(history(), expected);
        QVERIFY(write(d.command, RUN_FORWARD));
        QCOMPARE(read(d.status) & STATE_MASK, STOPPED);

        QVERIFY(readsUntil(d.fault, 0xFFFF, 12, 100) > 0);
        expected.insert(0, 12);
        expected.removeLast();
        QCOMPARE(history(), expected);

        QVERIFY(write(d.reset, 2));
        QCOMPARE(read(d.fault), 0);
        QCOMPARE(history(), expected);
        QVERIFY(write(d.command, RUN_FORWARD));
        QVERIFY(readsUntilState(d, RUNNING, 100) > 0);
    }

    // JOV6600 motor auto-tuning: 60.03 = 1 or 2 and a run command give a starting drive,
    // then a running one for the tuning time, then a stopped one; a stop aborts it; a
    // drive may take the command and never start.
    void autoTuningSequence_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("stopEarly");
        QTest::addColumn<bool>("neverRuns");
        QTest::newRow("standstill") << 1 << false << false;
        QTest::newRow("rotation") << 2 << false << false;
        QTest::newRow("standstill, stopped") << 1 << true << false;
        QTest::newRow("rotation, stopped") << 2 << true << false;
        QTest::newRow("never runs") << 1 << false << true;
    }
    void autoTuningSequence()
    {
        QFETCH(int, kind);
        QFETCH(bool, stopEarly);
        QFETCH(bool, neverRuns);
        QStringList options = {"--clock-step", QString::number(kClockStepMs), "--tune-delay", "0.2",
                               "--tune-seconds", "1", "--set", "0x030B=100", "--set", "0x030C=100"};
        if (neverRuns)
            options << "--tune-never-runs";
        QVERIFY(online(options));
        // The start as the tuning window sends it.
        QVERIFY(write(0x0402, 0));
        const int savedSource = read(0x0003);
        QCOMPARE(savedSource, 0);
        QVERIFY(write(0x0402, kind));
        QVERIFY(write(0x0003, SERIAL_OPERATION));
        const int word = read(kJov.command);
        QVERIFY(write(kJov.command, (word & ~STATE_MASK) | 2));

        if (neverRuns) {
            QCOMPARE(readsUntilState(kJov, RUNNING, 150), -1);  // three seconds of drive time
            QCOMPARE(read(kJov.status) & STATE_MASK, STOPPED);
        } else {
            QCOMPARE(read(kJov.status) & STATE_MASK, ACCELERATING);
            const int starting = readsUntilState(kJov, RUNNING, 100);
            QVERIFY2(starting >= 5 && starting <= 12, qPrintable(QString::number(starting)));
            QVERIFY(!write(0x0003, 0));  // no source change while it tunes
            QVERIFY(lastWriteRefusedInOperation());
            for (int i = 0; i < 10; ++i)
                read(kJov.status);
            QVERIFY(read(kJov.outputCurrent) > 0);
            if (kind == 1)
                QCOMPARE(read(kJov.outputFrequency), 0);
            else
                QVERIFY(read(kJov.outputFrequency) > 0);
            if (stopEarly) {
                QVERIFY(write(kJov.command, (word & ~STATE_MASK) | 1));
                QCOMPARE(read(kJov.status) & STATE_MASK, kind == 1 ? STOPPED : DECELERATING);
                QVERIFY(readsUntilState(kJov, STOPPED, 100) > 0);
            } else {
                const int tuning = readsUntilState(kJov, kind == 1 ? STOPPED : DECELERATING, 200);
                QVERIFY2(tuning >= 30 && tuning <= 45, qPrintable(QString::number(tuning)));
                QVERIFY(readsUntilState(kJov, STOPPED, 100) > 0);
            }
        }
        // The end as the tuning window sends it: stop, then the source and 60.03 back.
        QVERIFY(write(kJov.command, (read(kJov.command) & ~STATE_MASK) | 1));
        QVERIFY(write(0x0003, savedSource));
        QVERIFY(write(0x0402, 0));
        QCOMPARE(read(kJov.status) & STATE_MASK, STOPPED);
    }

    // JOV6600 PID: the feedback follows the set point; the gains change on the running
    // drive, the set-point location does not.
    void pidLoopFollowsTheSetPoint()
    {
        QVERIFY(online(serialDrive(kJov, {"--set", "0x0321=4", "--set", "0x032A=200"})));
        QVERIFY(write(kJov.command, RUN_FORWARD));
        for (int i = 0; i < 400; ++i)  // eight seconds of drive time
            read(kJov.status);
        QCOMPARE(read(0x0716), 200);
        const int feedback = read(0x0715);
        QVERIFY2(qAbs(feedback - 200) <= 10, qPrintable(QString::number(feedback)));
        QVERIFY(write(0x0323, 20));
        QVERIFY(write(0x0324, 50));
        QVERIFY(write(0x0325, 5));
        QCOMPARE(read(0x0323), 20);
        QVERIFY(!write(0x0321, 0));
        QVERIFY(lastWriteRefusedInOperation());
    }

    // The monitor values wander over time, the same way for the same seed.
    void monitorValuesFollowTheSeed_data() { familyRows(); }
    void monitorValuesFollowTheSeed()
    {
        QFETCH(DriveRegs, d);
        const auto readings = [&](const QString& seed) {
            QList<int> values;
            if (!online(serialDrive(d, {"--seed", seed, "--running", "--set",
                                        preset(d.reference, 40 * d.frequencyScale)})))
                return values;
            for (int i = 0; i < 10; ++i)
                values << read(d.outputCurrent) << read(d.outputVoltage) << read(d.dcBus);
            return values;
        };
        const QList<int> first = readings(QStringLiteral("5"));
        QCOMPARE(first.size(), 30);
        QVERIFY(!first.contains(-1));
        QList<int> currents;
        for (int i = 0; i < first.size(); i += 3)
            currents << first[i];
        QVERIFY2(std::count(currents.begin(), currents.end(), currents.first()) < currents.size(),
                 "the current changes over time");
        QCOMPARE(readings(QStringLiteral("5")), first);
        QVERIFY(readings(QStringLiteral("6")) != first);
    }

    // The drive behind the open port changes, the device and its frame log stay: the
    // identity the program reads is that of whichever drive is there now, and a bad become
    // line leaves the drive as it was.
    void becomeAnotherDrive_data()
    {
        QTest::addColumn<QStringList>("start");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QList<BecomeStep>>("steps");
        const QString jov = QStringLiteral("1: JOV6600 size 0 firmware 100");
        QTest::newRow("another size")
            << QStringList{} << jov
            << QList<BecomeStep>{{{"--size", "3"}, {}, "1: JOV6600 size 3 firmware 100"}};
        QTest::newRow("another family")
            << QStringList{} << jov
            << QList<BecomeStep>{{{"--family", "WEZ6600"}, {}, "1: WEZ6600 size 103 firmware 15"}};
        QTest::newRow("another station")
            << QStringList{} << jov
            << QList<BecomeStep>{{{"--address", "2"}, {}, "2: JOV6600 size 0 firmware 100"}};
        const QString wez = QStringLiteral("1: WEZ6600 size 105 firmware 15");
        QTest::newRow("a silent drive, then the first again")
            << QStringList{"--family", "WEZ6600", "--size", "105"} << wez
            << QList<BecomeStep>{{{"--fail", "silence"}, {}, "nobody"},
                                 {{"--family", "WEZ6600", "--size", "105"}, {}, wez}};
        QTest::newRow("bad lines")
            << QStringList{"--family", "WEZ6600", "--size", "105"} << wez
            << QList<BecomeStep>{{{"--size", "999"}, "no drive of size 999", wez},
                                 {{"--family", "WEZ6600", "--frobnicate"}, "frobnicate", wez},
                                 {{"--baud", "9600"}, "--baud belongs to the line", wez}};
    }
    void becomeAnotherDrive()
    {
        QFETCH(QStringList, start);
        QFETCH(QString, before);
        QFETCH(QList<BecomeStep>, steps);
        QVERIFY(online(start));
        QCOMPARE(answering(), before);
        QStringList becomeNotes, refusals;
        for (const BecomeStep& step : steps) {
            const QString error = sim->become(step.options);
            if (step.refusal.isEmpty()) {
                QCOMPARE(error, QString());
                becomeNotes << QStringLiteral("BECOME ") + step.options.join(' ');
            } else {
                QVERIFY2(error.contains(step.refusal), qPrintable(error));
                refusals << step.refusal;
            }
            QCOMPARE(answering(), step.answering);
        }

        // One log from the start on, each drive that came noted where it came.
        const QStringList notes = sim->logged(QStringLiteral("NOTE"));
        QCOMPARE(notes.filter(QStringLiteral("ready on ")).size(), 1);
        QCOMPARE(notes.filter(QRegularExpression(QStringLiteral("^BECOME"))), becomeNotes);
        CLOSE_PORT();
        sim->stop();
        const QString errors = QString::fromLocal8Bit(sim->process().readAllStandardError());
        for (const QString& refusal : refusals)
            QVERIFY2(errors.contains(refusal), qPrintable(errors));
    }

    // The new drive is just started: its @req= rules count its own requests from 1, and the
    // frame log goes on in the same file on the same clock.
    void becomeStartsTheDriveAfresh()
    {
        const QStringList refuseFirst{"--fail", "exception=4@req=1"};
        QVERIFY(online(refuseFirst));
        QCOMPARE(read(0x0602), 0);  // refused the first time, the link asks again
        QCOMPARE(sim->become(refuseFirst + QStringList{"--size", "3"}), QString());
        QCOMPARE(read(0x0602), 3);

        QStringList kinds;
        double previous = 0;
        for (const QString& line : sim->log()) {
            const double at = line.section(' ', 0, 0).toDouble();
            QVERIFY2(at >= previous, qPrintable(line));
            previous = at;
            const QString kind = line.section(' ', 1, 1);
            if (kind != QLatin1String("NOTE"))
                kinds << kind + ' ' + line.section(' ', 2, 3);
            else if (line.contains(QStringLiteral("BECOME")))
                kinds << line.section(' ', 1);
        }
        QCOMPARE(kinds, (QStringList{"RX 01 03", "TX 01 83", "RX 01 03", "TX 01 03",
                                     "NOTE BECOME --fail exception=4@req=1 --size 3",
                                     "RX 01 03", "TX 01 83", "RX 01 03", "TX 01 03"}));
    }
};

QTEST_GUILESS_MAIN(TestDriveSimRunning)
#include "tst_drivesim_running.moc"
