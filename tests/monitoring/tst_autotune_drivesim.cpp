// Motor auto-tuning against tools/drivesim through the real serial port: the golden
// frame sequences of a standstill and a rotating tuning, Abort of a rotating tuning
// (20.04 goes back only once the motor has stopped, so the drive never refuses it), a
// drive that never starts the tuning (given up at the time-out, or aborted before), a
// refused step of the start, and Abort while the drive is silent (the stop is owed and
// reaches the drive once it answers again and is read to be the same, also across a lost
// port). The drive ends with
// its operation source and 60.03 restored every time, and no request overlaps.

#include "DriveSimCase.h"
#include "EventLogTexts.h"
#include "link/DriveIdentity.h"
#include "link/PortControl.h"
#include "link/Requests.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "monitoring/AutoTuneRun.h"
#include "monitoring/LineTurns.h"
#include "platform/Waits.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

using platform::Button;
using testing::loggedTexts;

namespace {

constexpr int kResponseDelay = 15;
constexpr int kOutputCurrent = 4, kVoltage = 5;

// The requests the simulator received, as "0402=1" for a write, "0003?" for a read and
// "identity?" for the reads of which drive is on the line, without the status word and
// monitor value reads that every tick makes; the retries of a failed request count once.
QStringList commands(const testing::DriveSimProcess& sim)
{
    const QList<int> monitorReads{OSCILLOSCOPE_LIST[kOutputCurrent].Address, OSCILLOSCOPE_LIST[kVoltage].Address,
                                  0x0709};
    const QList<int> identityReads{DriveRegister::JovProbe, DriveRegister::WezIdentity, DriveRegister::JovFirmware,
                                   DriveRegister::JovSize};
    QStringList out;
    for (const QString& frame : sim.logged(QStringLiteral("RX"))) {
        const QStringList b = frame.split(' ');
        if (b.size() < 6)
            continue;
        const int reg = b[2].toInt(nullptr, 16) << 8 | b[3].toInt(nullptr, 16);
        const int value = b[4].toInt(nullptr, 16) << 8 | b[5].toInt(nullptr, 16);
        if (b[1] == QLatin1String("06"))
            out << QStringLiteral("%1=%2").arg(reg, 4, 16, QLatin1Char('0')).arg(value);
        else if (identityReads.contains(reg))
            out << QStringLiteral("identity?");
        else if (!monitorReads.contains(reg))
            out << QStringLiteral("%1?").arg(reg, 4, 16, QLatin1Char('0'));
    }
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace

class TestAutoTuneDriveSim : public QObject, testing::DriveSimCase {
    Q_OBJECT

    quint16 driveRegister(quint16 reg)
    {
        quint16 value = 0xFFFF;
        [&] { QVERIFY(READ_REGISTER_QUIET(1, reg, value)); }();
        return value;
    }

    void verifyRestored(quint16 source)
    {
        QCOMPARE(driveRegister(0x0003), source);
        QCOMPARE(driveRegister(0x0402), quint16(0));
    }

    // Confirms a start before the window's first tick (50 ms after it is shown), so that
    // the start sequence is the first thing on the wire.
    void start(AutoTuneRun& run, TuningMethod method)
    {
        AutoTuneTimings t;
        t.endCheckMs = 300;
        t.startTimeoutMs = 900;
        run.setTimings(t);
        run.setDisplaySignal(1, kOutputCurrent);
        run.setDisplaySignal(2, kVoltage);
        prompter->expect(method == TuningMethod::Standstill ? AUTOTUNE_CONFIRM_STANDSTILL : AUTOTUNE_CONFIRM_ROTATION,
                         Button::Yes);
        run.shown();
        run.startButton(method);
    }

private slots:
    void initTestCase()
    {
        INITIALIZE_TABLES();
        DRIVE_FAMILY = FAMILY_JOV6600;
        DRIVE_SIZE = 0;
        QVERIFY(REBUILD_TABLES());
        installSerialTransport(nullptr);
        QTest::failOnWarning(QRegularExpression(QStringLiteral("refused")));
    }

    void init()
    {
        beginCase();
        RESPONSE_DELAY = kResponseDelay;
        platform::setWatchdogInterval(kResponseDelay);
        PANEL_OFFLINE = false;
        lineTurns().reset();
    }

    void cleanup()
    {
        const QString overlap = sim->overlapReport();
        endCase();
        QVERIFY2(overlap.isEmpty(), qPrintable(overlap));
    }

    // 60.03 := 0, 20.04 read, 60.03 := method, 20.04 := 3, run; the drive tunes and stops
    // by itself; then stop, 20.04 := 0 and 60.03 := 0. The rotating tuning turns the motor
    // and coasts down first: 20.04 goes back only once the drive stands still.
    void goldenSequence_data()
    {
        QTest::addColumn<TuningMethod>("method");
        QTest::newRow("standstill") << TuningMethod::Standstill;
        QTest::newRow("rotation") << TuningMethod::Rotation;
    }
    void goldenSequence()
    {
        QFETCH(TuningMethod, method);
        QVERIFY(online({"--clock-step", "50", "--tune-delay", "0.2", "--tune-seconds", "1", "--set",
                                  "0x030B=5", "--set", "0x030C=10"}));
        AutoTuneRun run;
        QSignalSpy lamp(&run, &AutoTuneRun::lampChanged);
        QSignalSpy ended(&run, &AutoTuneRun::runEnded);
        start(run, method);
        QTRY_VERIFY_WITH_TIMEOUT(!ended.isEmpty(), 20000);
        run.closed();
        QVERIFY(ended.first().first().toBool());
        const QString m = QString::number(int(method));
        QCOMPARE(commands(*sim), (QStringList{"identity?", "0402=0", "0003?", "0402=" + m, "0003=3", "0706?",
                                              "0706=2", "0706?", "0706=1", "0003=0", "0402=0"}));
        QVERIFY(sim->logged(QStringLiteral("NOTE")).filter(QStringLiteral("auto-tuning done")).size() == 1);
        QVERIFY(sim->logged(QStringLiteral("NOTE")).filter(QStringLiteral("refused")).isEmpty());
        QCOMPARE(lamp.size(), 2);
        verifyRestored(0);
    }

    // Abort of a rotating tuning: stop, and 20.04 back once the motor has coasted down.
    void abortOfARotatingTuning()
    {
        QVERIFY(online({"--clock-step", "50", "--tune-delay", "0.2", "--tune-seconds", "30", "--set",
                                  "0x030B=5", "--set", "0x030C=20", "--set", "0x0003=1"}));
        AutoTuneRun run;
        QSignalSpy ended(&run, &AutoTuneRun::runEnded);
        start(run, TuningMethod::Rotation);
        QTRY_VERIFY_WITH_TIMEOUT(run.abortEnabled(), 10000);
        QTest::qWait(300);  // the motor turns
        run.abortButton();
        QTRY_VERIFY_WITH_TIMEOUT(!ended.isEmpty(), 20000);
        run.closed();
        QVERIFY(ended.first().first().toBool());
        QVERIFY(sim->logged(QStringLiteral("NOTE")).filter(QStringLiteral("auto-tuning aborted")).size() == 1);
        QVERIFY(sim->logged(QStringLiteral("NOTE")).filter(QStringLiteral("refused")).isEmpty());
        QCOMPARE(commands(*sim).mid(6), (QStringList{"0706=2", "0706?", "0706=1", "0003=1", "0402=0"}));
        verifyRestored(1);
    }

    // Closing the window during a tuning: asked, then stopped and restored before it goes.
    void closeDuringATuning()
    {
        QVERIFY(online({"--tune-delay", "0.1", "--tune-seconds", "30"}));
        AutoTuneRun run;
        QSignalSpy closeAllowed(&run, &AutoTuneRun::closeAllowed);
        start(run, TuningMethod::Standstill);
        QTRY_VERIFY_WITH_TIMEOUT(run.lampLit(), 10000);
        prompter->expect(AUTOTUNE_CLOSE_QUESTION, Button::Yes);
        QVERIFY(!run.closeQuery());
        QTRY_VERIFY_WITH_TIMEOUT(!closeAllowed.isEmpty(), 10000);
        QVERIFY(run.closeQuery());
        run.closed();
        QVERIFY(sim->logged(QStringLiteral("NOTE")).filter(QStringLiteral("auto-tuning aborted")).size() == 1);
        QCOMPARE(commands(*sim).mid(6), (QStringList{"0706=2", "0706?", "0706=1", "0003=0", "0402=0"}));
        verifyRestored(0);
    }

    // The drive takes the run command but never tunes: after the start time-out it is
    // stopped and restored, and the user is told.
    void driveThatNeverStarts()
    {
        QVERIFY(online({"--tune-never-runs"}));
        AutoTuneRun run;
        start(run, TuningMethod::Standstill);
        prompter->expect(AUTOTUNE_FAILED + QStringLiteral("the drive did not start the auto tuning!"));
        QTRY_VERIFY_WITH_TIMEOUT(prompter->shown().size() == 2, 10000);
        QTRY_COMPARE(run.phase(), AutoTuneRun::Phase::Idle);
        run.closed();
        QCOMPARE(commands(*sim).mid(7), (QStringList{"0706?", "0706=1", "0003=0", "0402=0"}));
        verifyRestored(0);
    }

    // A drive that takes the run command and never tunes: Abort is offered at once, with
    // the run lamp dark, and stops and restores the drive.
    void abortBeforeTheTuningRuns()
    {
        QVERIFY(online({"--tune-never-runs", "--set", "0x0003=1"}));
        AutoTuneRun run;
        QSignalSpy ended(&run, &AutoTuneRun::runEnded);
        start(run, TuningMethod::Standstill);
        AutoTuneTimings t;
        t.startTimeoutMs = 60000;  // only Abort ends this run
        run.setTimings(t);
        QTRY_VERIFY_WITH_TIMEOUT(run.abortEnabled(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(commands(*sim).contains(QStringLiteral("0706=2")), 10000);
        QCOMPARE(driveRegister(0x0402), quint16(1));
        QCOMPARE(driveRegister(0x0003), quint16(3));
        QVERIFY(!run.lampLit());
        run.abortButton();
        QTRY_VERIFY_WITH_TIMEOUT(!ended.isEmpty(), 10000);
        run.closed();
        QVERIFY(ended.first().first().toBool());
        QCOMPARE(commands(*sim), (QStringList{"identity?", "0402=0", "0003?", "0402=1", "0003=3", "0706?", "0706=2",
                                              "0402?", "0003?", "0706?", "0706=1", "0003=1", "0402=0"}));
        verifyRestored(1);
        QCOMPARE(prompter->shown().size(), 1);  // the confirmation, no failure
    }

    // The drive falls silent during a rotating tuning and Abort is pressed while it is
    // (as soon as the window shows it): the stop is owed through the silence, and once
    // the drive answers again the stop and then the restore reach it, with no second
    // Abort and nothing to answer.
    void abortDuringASilence()
    {
        constexpr int kSilenceEnd = 57;
        QVERIFY(online({"--clock-step", "50", "--tune-delay", "0.2", "--tune-seconds", "60", "--set", "0x030B=5",
                        "--set", "0x030C=20", "--set", "0x0003=1", "--fail",
                        QStringLiteral("silence@req=33-%1").arg(kSilenceEnd)}));
        AutoTuneRun run;
        QSignalSpy ended(&run, &AutoTuneRun::runEnded);
        QSignalSpy phases(&run, &AutoTuneRun::phaseChanged);
        int presses = 0;
        connect(&run, &AutoTuneRun::answeringChanged, this, [&](bool answering) {
            if (!answering && presses++ == 0)
                run.abortButton();
        });
        start(run, TuningMethod::Rotation);
        // Asked which drive is there before each try, the silent line is told once.
        const DriveOnLine tuned{sim->device, 1, FAMILY_JOV6600, 100, 0};
        prompter->expect(AUTOTUNE_FAILED + QStringLiteral("the stop command is still owed to the ") +
                         DRIVE_ON_LINE_TEXT(tuned) +
                         QStringLiteral(", whose motor may still be running: no drive answers at station address 1 "
                                        "on ") +
                         sim->device +
                         QStringLiteral(". It is sent once the program recognises that drive on the line (a drive "
                                        "scan, or going ONLINE again)."));
        QTRY_VERIFY_WITH_TIMEOUT(!ended.isEmpty(), 30000);
        run.closed();
        QCOMPARE(presses, 1);
        QVERIFY(ended.first().first().toBool());
        QVERIFY(std::any_of(phases.cbegin(), phases.cend(), [](const QList<QVariant>& p) {
            return p.first().value<AutoTuneRun::Phase>() == AutoTuneRun::Phase::StopOwed;
        }));
        const QStringList notes = sim->logged(QStringLiteral("NOTE"));
        QCOMPARE(notes.filter(QStringLiteral("auto-tuning aborted")).size(), 1);
        QVERIFY(notes.filter(QStringLiteral("auto-tuning done")).isEmpty());
        QVERIFY(notes.filter(QStringLiteral("refused")).isEmpty());
        QStringList afterRun = commands(*sim).mid(6);
        // The drive that did not take the stop is read again before the stop goes.
        QCOMPARE(afterRun.value(afterRun.indexOf(QStringLiteral("0706=1")) - 2), QStringLiteral("identity?"));
        afterRun.removeAll(QStringLiteral("identity?"));
        afterRun.erase(std::unique(afterRun.begin(), afterRun.end()), afterRun.end());
        QCOMPARE(afterRun, (QStringList{"0706=2", "0706?", "0706=1", "0003=1", "0402=0"}));
        // The stop went out after the silence, not before it.
        const QStringList received = sim->logged(QStringLiteral("RX"));
        const auto stop = std::find_if(received.cbegin(), received.cend(), [](const QString& frame) {
            return frame.startsWith(QLatin1String("01 06 07 06 00 01"), Qt::CaseInsensitive);
        });
        QVERIFY2(stop - received.cbegin() >= kSilenceEnd, qPrintable(received.join(u'\n')));
        verifyRestored(1);
        QCOMPARE(prompter->shown().size(), 2);  // the confirmation, the silence
    }

    // Abort while the drive is silent, and the port goes with the stop that was not taken:
    // the stop stays owed. The drive is still silent when the port is back, which is told.
    // A shown window goes on asking which drive is there until it answers; a closed one
    // waits for a drive scan. Then the stop goes to the drive once and the way back
    // follows. With no Abort nothing was owed, and nothing is sent.
    void stopOwedAcrossALostPort_data()
    {
        QTest::addColumn<bool>("abort");
        QTest::addColumn<bool>("closedMeanwhile");
        QTest::newRow("Abort, window shown") << true << false;
        QTest::newRow("Abort, window closed meanwhile") << true << true;
        QTest::newRow("no Abort") << false << false;
    }
    void stopOwedAcrossALostPort()
    {
        QFETCH(bool, abort);
        QFETCH(bool, closedMeanwhile);
        QVERIFY(online({"--clock-step", "50", "--tune-delay", "0.2", "--tune-seconds", "60", "--set", "0x030B=5",
                        "--set", "0x030C=20", "--set", "0x0003=1", "--fail", "silence@req=30-75"}));
        AutoTuneRun run;
        QSignalSpy ended(&run, &AutoTuneRun::runEnded);
        // The port goes with the first stop the silent drive did not take, or, with no
        // Abort, as soon as the drive falls silent.
        bool lost = false;
        const auto losePort = [&] {
            if (!std::exchange(lost, true))
                emit serialTransport().lost();
        };
        connect(&run, &AutoTuneRun::answeringChanged, &run, [&](bool answering) {
            if (answering)
                return;
            if (abort)
                run.abortButton();
            else
                losePort();
        });
        connect(&eventLog(), &EventLog::lineAdded, &run, [&](const QString& line) {
            if (line.contains(QStringLiteral("the stop command could not be sent, it is sent again")))
                losePort();
        });
        QString told = AUTOTUNE_FAILED;
        if (abort)
            told += QStringLiteral("the stop command could not be sent!\r");
        told += QStringLiteral("the connection to the drive was lost!\r") + AUTOTUNE_CHECK_DRIVE;
        if (abort)
            told += u'\r' + AUTOTUNE_STOP_OWED_UNTIL_ONLINE;
        start(run, TuningMethod::Rotation);
        prompter->expect(QStringLiteral("Communication port lost, communication OFFLINE!"));
        prompter->expect(told);
        QTRY_COMPARE_WITH_TIMEOUT(prompter->shown().size(), 3, 20000);
        QVERIFY(!PORT_OPEN);
        QCOMPARE(run.phase(), abort ? AutoTuneRun::Phase::StopOwed : AutoTuneRun::Phase::Idle);
        if (closedMeanwhile) {
            QVERIFY(run.closeQuery());  // nothing to ask: the stop stays owed
            run.closed();
        }
        const int requestsBeforeOnline = sim->requestsSeen();

        const QString noDrive = AUTOTUNE_FAILED + QStringLiteral("the stop command is still owed to the ");
        if (abort)
            prompter->expect(noDrive + DRIVE_ON_LINE_TEXT(run.owedStop().drive()) +
                             QStringLiteral(", whose motor may still be running: no drive answers at station address "
                                            "1 on ") +
                             sim->device + QStringLiteral(". It is sent once the program recognises that drive on "
                                                          "the line (a drive scan, or going ONLINE again)."));
        QVERIFY(OPEN_PORT());
        const auto isStop = [](const QString& frame) {
            const QStringList b = frame.split(' ');
            return b.size() >= 6 && b[1] == QLatin1String("06") && b[2] == QLatin1String("07") &&
                   b[3] == QLatin1String("06") && (b[5].toInt(nullptr, 16) & 3) == 1;
        };
        if (abort) {
            QTRY_COMPARE_WITH_TIMEOUT(prompter->shown().size(), 4, 20000);
            if (closedMeanwhile) {
                // Out of sight nothing is sent until the drive is recognised: here by a
                // drive scan once the drive answers again.
                QTest::qWait(500);
                QVERIFY(!run.ticking());
                const QStringList sent = sim->logged(QStringLiteral("RX"));
                QVERIFY(std::none_of(sent.cbegin() + requestsBeforeOnline, sent.cend(), isStop));
                quint16 status = 0;
                QTRY_VERIFY_WITH_TIMEOUT(READ_REGISTER_QUIET(1, 0x0709, status), 20000);
                int family = -1, firmware = -1, size = -1;
                RECOGNIZE_DRIVE(family, firmware, size);
                QCOMPARE(family, int(FAMILY_JOV6600));
            }
            QTRY_VERIFY_WITH_TIMEOUT(!ended.isEmpty(), 20000);
            QVERIFY(ended.first().first().toBool());
            QVERIFY(loggedTexts().contains(AUTOTUNE_FAILED + QStringLiteral("the stop command reached the drive")));
        } else {
            QTest::qWait(500);  // ten ticks' time in which nothing may go out
            QCOMPARE(sim->requestsSeen(), requestsBeforeOnline);
        }
        QCOMPARE(run.ticking(), !closedMeanwhile && abort);
        run.closed();
        const QStringList received = sim->logged(QStringLiteral("RX"));
        QCOMPARE(int(std::count_if(received.cbegin(), received.cend(), isStop)), abort ? 1 : 0);
        if (abort) {
            const auto stop = std::find_if(received.cbegin(), received.cend(), isStop);
            QVERIFY(stop - received.cbegin() >= requestsBeforeOnline);
            QStringList afterRun = commands(*sim).mid(6);
            // The drive is asked who it is until it answers; then the stop and the way back.
            afterRun.removeAll(QStringLiteral("identity?"));
            afterRun.erase(std::unique(afterRun.begin(), afterRun.end()), afterRun.end());
            QCOMPARE(afterRun, (QStringList{"0706=2", "0706?", "0706=1", "0003=1", "0402=0"}));
            QCOMPARE(sim->logged(QStringLiteral("NOTE")).filter(QStringLiteral("auto-tuning aborted")).size(), 1);
            verifyRestored(1);
        } else {
            // The tuning runs on, as the user was told, once the drive's silence is over.
            quint16 status = 0;
            QTRY_VERIFY_WITH_TIMEOUT(READ_REGISTER_QUIET(1, 0x0709, status), 10000);
            QCOMPARE(status & 3, 3);
        }
        QCOMPARE(prompter->shown().size(), abort ? 4 : 3);
    }

    // The drive refuses 20.04 := 3 (the seventh request, after the three that read which
    // drive it is, and its retries): 60.03 and 20.04
    // are written back and the user is told.
    void refusedStep()
    {
        QVERIFY(online({"--fail", "exception=4@req=7-11"}));
        AutoTuneRun run;
        start(run, TuningMethod::Standstill);
        prompter->expect(AUTOTUNE_FAILED + QStringLiteral("20.04 Source of Operation Command could not be set to 3!"));
        QTRY_VERIFY_WITH_TIMEOUT(prompter->shown().size() == 2, 10000);
        QTRY_COMPARE(run.phase(), AutoTuneRun::Phase::Idle);
        run.closed();
        QCOMPARE(commands(*sim),
                 (QStringList{"identity?", "0402=0", "0003?", "0402=1", "0003=3", "0003=0", "0402=0"}));
        verifyRestored(0);
    }
};

QTEST_GUILESS_MAIN(TestAutoTuneDriveSim)
#include "tst_autotune_drivesim.moc"
