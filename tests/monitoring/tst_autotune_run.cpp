// Motor auto-tuning on a scripted drive: the start sequence, a failure at each of its
// steps and on the way back, Abort (also while the start is still under way), closing
// the window during a tuning, a drive that
// never starts the tuning, the end check that waits for the drive to report the tuning,
// a stop the drive does not take at once (sent again at every tick until it does, or
// given up by the user), a line lost during a tuning (a stop owed then goes out once the
// line is back), the start buttons' refusals and the two displays. In every case
// the drive ends with its operation source and 60.03 as they were, or the user is told
// what was left.

#include "EventLogTexts.h"
#include "ScriptedLineCase.h"
#include "TuningDrive.h"
#include "link/DriveIdentity.h"
#include "link/PortControl.h"
#include "link/Requests.h"
#include "model/EventLog.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "monitoring/AutoTuneRun.h"
#include "monitoring/LineTurns.h"
#include "platform/Waits.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

using platform::Button;
using testing::TuningDrive;
using namespace testing::tuning;

namespace {

constexpr int kOutputCurrent = 4, kNotUsed = 1;
const QList<quint16> kIdentityRegisters{DriveRegister::JovProbe, DriveRegister::WezIdentity,
                                        DriveRegister::JovFirmware, DriveRegister::JovSize};

}  // namespace

class TestAutoTuneRun : public QObject, testing::ScriptedLineCase {
    Q_OBJECT

    TuningDrive drive;

    AutoTuneTimings fastTimings() const
    {
        AutoTuneTimings t;
        t.tickMs = 1;
        t.endCheckMs = 20;
        t.startTimeoutMs = 100;
        return t;
    }

    // The writes on the wire as "REG=VALUE", the reads of registers other than the status
    // word as "REG?", and the reads of which drive is on the line as "identity?".
    QStringList commands() const
    {
        QStringList out;
        for (const QByteArray& f : line->frames) {
            const quint16 reg = testing::registerOf(f);
            if (f[1] == 3 && kIdentityRegisters.contains(reg))
                out << QStringLiteral("identity?");
            else if (f[1] == 6)
                out << QStringLiteral("%1=%2").arg(reg, 4, 16, QLatin1Char('0')).arg(quint8(f[4]) << 8 | quint8(f[5]));
            else if (reg != kStatus && reg != OSCILLOSCOPE_LIST[kOutputCurrent].Address)
                out << QStringLiteral("%1?").arg(reg, 4, 16, QLatin1Char('0'));
        }
        // The retries of a failed request count once.
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

    int identityReads() const
    {
        return int(std::count_if(line->frames.cbegin(), line->frames.cend(), [](const QByteArray& f) {
            return f[1] == 3 && kIdentityRegisters.contains(testing::registerOf(f));
        }));
    }

    void confirmStart(AutoTuneRun& run, TuningMethod method)
    {
        prompter->expect(method == TuningMethod::Standstill ? AUTOTUNE_CONFIRM_STANDSTILL : AUTOTUNE_CONFIRM_ROTATION,
                         Button::Yes);
        run.startButton(method);
    }

    void verifyRestored()
    {
        QCOMPARE(line->registers[kSource], kOriginalSource);
        QCOMPARE(line->registers[kTuning], quint16(0));
    }

private slots:
    void initTestCase()
    {
        INITIALIZE_TABLES();
        DRIVE_FAMILY = FAMILY_JOV6600;
        DRIVE_SIZE = 0;
        QVERIFY(REBUILD_TABLES());
        QTest::failOnWarning(QRegularExpression(QStringLiteral("refused")));
    }

    void init()
    {
        beginCase();
        drive = TuningDrive{};
        testing::putOn(*line, drive);
        QVERIFY(openLine());
        platform::setWatchdogInterval(1);
        PANEL_OFFLINE = false;
        lineTurns().reset();
        eventLog().clear();
    }

    void cleanup() { endCase(); }

    // Start: 60.03 to 0, 20.04 read, 60.03 to the method, 20.04 to serial, run. The drive
    // reports the tuning, then stands still: stop, then 20.04 and 60.03 back.
    void tuningRunsAndRestores_data()
    {
        QTest::addColumn<TuningMethod>("method");
        QTest::newRow("standstill") << TuningMethod::Standstill;
        QTest::newRow("rotation") << TuningMethod::Rotation;
    }
    void tuningRunsAndRestores()
    {
        QFETCH(TuningMethod, method);
        AutoTuneRun run;
        run.setTimings(fastTimings());
        run.setDisplaySignal(1, kOutputCurrent);
        run.setDisplaySignal(2, kNotUsed);
        QSignalSpy lamp(&run, &AutoTuneRun::lampChanged);
        QSignalSpy ended(&run, &AutoTuneRun::runEnded);
        run.shown();
        confirmStart(run, method);
        QTRY_COMPARE(ended.size(), 1);
        run.closed();
        QCOMPARE(ended.first().first().toBool(), true);
        const QString m = QString::number(int(method));
        QCOMPARE(commands(), (QStringList{"identity?", "0402=0", "0003?", "0402=" + m, "0003=3", "0706?", "0706=18",
                                          "0706?", "0706=17", "0003=1", "0402=0"}));
        QCOMPARE(lamp.size(), 2);  // lit while tuning, off at the end
        verifyRestored();
        QCOMPARE(prompter->shown().size(), 1);  // the confirmation, no failure
    }

    // The stop and the way back are owed to the drive the tuning read from the line before
    // its first write: a line where that read finds no JOV6600 gets no write at all, and
    // the user is told why the tuning did not start.
    void startNeedsItsDriveRead_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("why");
        QTest::newRow("no drive answers") << "silent" << "no drive answers at station address 1 on scripted";
        QTest::newRow("a drive refuses its firmware")
            << "firmware refused" << "a drive answers at station address 1 on scripted, but it could not be recognised";
        QTest::newRow("a WEZ6600") << "WEZ6600" << "";
    }
    void startNeedsItsDriveRead()
    {
        QFETCH(QString, line);
        QFETCH(QString, why);
        const auto tuningDrive = this->line->answer;
        this->line->answer = [this, line, tuningDrive](const QByteArray& f) -> QByteArray {
            const quint16 reg = testing::registerOf(f);
            if (line == QLatin1String("silent"))
                return {};
            if (line == QLatin1String("firmware refused") && reg == DriveRegister::JovFirmware)
                return testing::withCrc(testing::bytes({1, 0x83, 2}));
            if (line == QLatin1String("WEZ6600") && reg == DriveRegister::JovProbe)
                return {};
            if (line == QLatin1String("WEZ6600") && reg == DriveRegister::WezIdentity) {
                this->line->registers[reg] = 3;
                return this->line->driveReply(f);
            }
            return tuningDrive(f);
        };
        AutoTuneRun run;
        run.setTimings(fastTimings());
        run.shown();
        confirmStart(run, TuningMethod::Rotation);
        const QString told = why.isEmpty()
                                 ? QStringLiteral("the drive at station address 1 on scripted is a WEZ6600")
                                 : QStringLiteral("the drive could not be identified: ") + why;
        prompter->expect(AUTOTUNE_FAILED + told + QStringLiteral(", the tuning was not started!"));
        QTRY_COMPARE(prompter->shown().size(), 2);
        run.closed();
        QCOMPARE(run.phase(), AutoTuneRun::Phase::Idle);
        QVERIFY(std::none_of(this->line->frames.cbegin(), this->line->frames.cend(),
                             [](const QByteArray& f) { return f[1] == 6; }));
        QVERIFY(testing::loggedTexts().contains(AUTOTUNE_FAILED + told + QStringLiteral(", the tuning was not started")));
    }

    // A failure at each step of the start, and on the way back: the user and the event
    // log are told, and whatever the start had altered is set back.
    void failureAtEachStep_data()
    {
        QTest::addColumn<int>("reg");
        QTest::addColumn<bool>("write");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("restored");
        QTest::newRow("60.03 to 0") << 0x0402 << true << 0 << "60.03 Motor Auto Tuning could not be set to 0"
                                    << QStringList{"identity?", "0402=0"} << true;
        QTest::newRow("20.04 read") << 0x0003 << false << -1 << "20.04 Source of Operation Command could not be read"
                                    << QStringList{"identity?", "0402=0", "0003?"} << true;
        QTest::newRow("60.03 to 1") << 0x0402 << true << 1 << "60.03 Motor Auto Tuning could not be set to 1"
                                    << QStringList{"identity?", "0402=0", "0003?", "0402=1", "0402=0"} << true;
        QTest::newRow("20.04 to 3") << 0x0003 << true << 3
                                    << "20.04 Source of Operation Command could not be set to 3"
                                    << QStringList{"identity?", "0402=0", "0003?", "0402=1", "0003=3", "0003=1", "0402=0"} << true;
        QTest::newRow("command read") << 0x0706 << false << -1 << "the run command could not be sent"
                                      << QStringList{"identity?", "0402=0", "0003?", "0402=1", "0003=3", "0706?", "0003=1", "0402=0"}
                                      << true;
        QTest::newRow("run write") << 0x0706 << true << 18 << "the run command could not be sent"
                                   << QStringList{"identity?", "0402=0", "0003?", "0402=1", "0003=3", "0706?", "0706=18",
                                                  "0706?", "0706=17", "0003=1", "0402=0"}
                                   << true;
        QTest::newRow("20.04 back") << 0x0003 << true << 1
                                    << "20.04 Source of Operation Command could not be set back to 1"
                                    << QStringList{"identity?", "0402=0", "0003?", "0402=1", "0003=3", "0706?", "0706=18",
                                                   "0706?", "0706=17", "0003=1", "0402=0"}
                                    << false;
    }
    void failureAtEachStep()
    {
        QFETCH(int, reg);
        QFETCH(bool, write);
        QFETCH(int, value);
        QFETCH(QString, message);
        QFETCH(QStringList, expected);
        QFETCH(bool, restored);
        drive.failRegister = reg;
        drive.failWrite = write;
        drive.failValue = value;
        AutoTuneRun run;
        run.setTimings(fastTimings());
        run.shown();
        QString shown = AUTOTUNE_FAILED + message + u'!';
        if (!restored)
            shown += u'\r' + AUTOTUNE_CHECK_DRIVE;
        confirmStart(run, TuningMethod::Standstill);
        prompter->expect(shown);
        QTRY_VERIFY(prompter->shown().size() == 2);
        QTRY_COMPARE(run.phase(), AutoTuneRun::Phase::Idle);
        run.closed();
        QCOMPARE(commands(), expected);
        QCOMPARE(line->registers[kTuning], quint16(0));
        if (restored)
            QCOMPARE(line->registers[kSource], kOriginalSource);
        QVERIFY(testing::loggedTexts().contains(AUTOTUNE_FAILED + message));
        QCOMPARE(drive.status, 0);
    }

    // Abort while the drive tunes: stop, and only once it stands still, 20.04 and 60.03.
    void abortStopsAndRestores()
    {
        drive.tuningStatus = {3};
        AutoTuneRun run;
        run.setTimings(fastTimings());
        QSignalSpy ended(&run, &AutoTuneRun::runEnded);
        run.shown();
        confirmStart(run, TuningMethod::Standstill);
        QTRY_VERIFY(run.abortEnabled());
        run.abortButton();
        QTRY_COMPARE(ended.size(), 1);
        run.closed();
        QVERIFY(ended.first().first().toBool());
        QCOMPARE(commands().mid(6), (QStringList{"0706=18", "0706?", "0706=17", "0003=1", "0402=0"}));
        verifyRestored();
        QVERIFY(!run.lampLit());
    }

    // Abort is offered from the first write of the start on. Pressed while a later step
    // waits for its reply, the start goes no further: what it wrote is set back, and a
    // run command that went out is stopped first.
    void abortDuringTheStart_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("expected");
        const QStringList start{"identity?", "0402=0", "0003?", "0402=1", "0003=3", "0706?", "0706=18"};
        QTest::newRow("20.04 read") << "0003?" << start.mid(0, 3);
        QTest::newRow("60.03 to 1") << "0402=1" << start.mid(0, 4) + QStringList{"0402=0"};
        QTest::newRow("20.04 to 3") << "0003=3" << start.mid(0, 5) + QStringList{"0003=1", "0402=0"};
        QTest::newRow("command read") << "0706?" << start.mid(0, 6) + QStringList{"0003=1", "0402=0"};
        QTest::newRow("run") << "0706=18" << start + QStringList{"0706?", "0706=17", "0003=1", "0402=0"};
    }
    void abortDuringTheStart()
    {
        QFETCH(QString, step);
        AutoTuneRun run;
        run.setTimings(fastTimings());
        QSignalSpy ended(&run, &AutoTuneRun::runEnded);
        run.shown();
        platform::setWatchdogInterval(15);  // room for the slow replies below
        line->replyDelayMs = 20;
        bool pressed = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (pressed || !REQUEST_PENDING() || commands().value(commands().size() - 1) != step)
                return;
            pressed = true;
            QVERIFY(run.abortEnabled());
            run.abortButton();
        });
        poll.start(1);
        confirmStart(run, TuningMethod::Standstill);
        QTRY_COMPARE(ended.size(), 1);
        poll.stop();
        run.closed();
        QVERIFY(pressed);
        QVERIFY(ended.first().first().toBool());
        QTEST(commands(), "expected");
        verifyRestored();
        QVERIFY(!run.lampLit());
        QCOMPARE(prompter->shown().size(), 1);  // the confirmation, no failure
    }

    // Closing during a tuning asks; No keeps it running, Yes stops and restores the drive
    // and then lets the window close.
    void closeDuringATuning()
    {
        drive.tuningStatus = {3};
        AutoTuneRun run;
        run.setTimings(fastTimings());
        QSignalSpy closeAllowed(&run, &AutoTuneRun::closeAllowed);
        run.shown();
        confirmStart(run, TuningMethod::Rotation);
        QTRY_VERIFY(run.lampLit());
        prompter->expect(AUTOTUNE_CLOSE_QUESTION, Button::No);
        QVERIFY(!run.closeQuery());
        QTest::qWait(30);
        QCOMPARE(run.phase(), AutoTuneRun::Phase::Tuning);
        QCOMPARE(drive.status, 3);
        prompter->expect(AUTOTUNE_CLOSE_QUESTION, Button::Yes);
        QVERIFY(!run.closeQuery());
        QVERIFY(!run.closeQuery());  // asked once; the restore is under way
        QTRY_COMPARE(closeAllowed.size(), 1);
        QVERIFY(run.closeQuery());
        run.closed();
        verifyRestored();
        QVERIFY(!run.ticking());
    }

    // Every way to a stop: while the drive does not take it, the stop is owed and, once
    // the drive on the line is read again and found to be the same, sent again at each
    // tick; nothing else goes out meanwhile, and once the drive has taken it the way back
    // goes on as usual, with nothing more for the user to do.
    void stopOwedUntilTheDriveTakesIt_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("abort") << "abort";
        QTest::newRow("normal end") << "normal end";
        QTest::newRow("the drive never starts") << "never starts";
    }
    void stopOwedUntilTheDriveTakesIt()
    {
        QFETCH(QString, way);
        constexpr int kMissed = 3;
        drive.missedCommandReads = kMissed;
        drive.neverStarts = way == QLatin1String("never starts");
        if (way == QLatin1String("abort"))
            drive.tuningStatus = {3};
        AutoTuneRun run;
        run.setTimings(fastTimings());
        QSignalSpy ended(&run, &AutoTuneRun::runEnded);
        QList<AutoTuneRun::Phase> phases;
        connect(&run, &AutoTuneRun::phaseChanged, this, [&](AutoTuneRun::Phase p) { phases << p; });
        run.shown();
        confirmStart(run, TuningMethod::Standstill);
        if (way == QLatin1String("abort")) {
            QTRY_VERIFY(run.lampLit());
            run.abortButton();
        }
        if (drive.neverStarts)
            prompter->expect(AUTOTUNE_FAILED + QStringLiteral("the drive did not start the auto tuning!"));
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 5000);
        run.closed();
        QVERIFY(ended.first().first().toBool());
        QCOMPARE(phases, (QList<AutoTuneRun::Phase>{AutoTuneRun::Phase::Tuning, AutoTuneRun::Phase::StopOwed,
                                                   AutoTuneRun::Phase::Stopping, AutoTuneRun::Phase::Idle}));
        // After the run, the drive's identity and the command word are read again at every
        // tick, with nothing else on the line, until the drive answers and the stop is
        // written.
        const auto isCommandRead = [](const QByteArray& f) {
            return f[1] == 3 && testing::registerOf(f) == kCommand;
        };
        const auto isStopTry = [&isCommandRead](const QByteArray& f) {
            return isCommandRead(f) || (f[1] == 3 && kIdentityRegisters.contains(testing::registerOf(f)));
        };
        const auto runRead = std::find_if(line->frames.cbegin(), line->frames.cend(), isCommandRead);
        const auto firstStopRead = std::find_if(runRead + 1, line->frames.cend(), isCommandRead);
        const auto stop = std::find_if(firstStopRead, line->frames.cend(), [](const QByteArray& f) {
            return f[1] == 6 && testing::registerOf(f) == kCommand;
        });
        QVERIFY(stop != line->frames.cend());
        QVERIFY(stop - firstStopRead > kMissed * REQUEST_ATTEMPTS);
        QVERIFY(std::all_of(firstStopRead, stop, isStopTry));
        QCOMPARE(drive.missedCommandReads, 0);
        QStringList expected{"0706=18"};
        for (int i = 0; i < kMissed; ++i)
            expected << "0706?" << "identity?";
        QCOMPARE(commands().mid(6), expected + QStringList({"0706?", "0706=17", "0003=1", "0402=0"}));
        verifyRestored();
        const QStringList logged = testing::loggedTexts();
        QVERIFY(logged.contains(AUTOTUNE_FAILED +
                                QStringLiteral("the stop command could not be sent, it is sent again until the "
                                               "drive takes it")));
        QVERIFY(logged.contains(AUTOTUNE_FAILED + QStringLiteral("the stop command reached the drive")));
    }

    // The drive falls silent during a tuning and the user stops it (Abort, or closing the
    // window and answering Yes): the stop is owed through the silence, and the drive on
    // the line is read again at every tick, which is told once; Abort stays offered, a
    // close asks whether to give it up (No here); once the same drive answers again the
    // stop and the way back reach it with nothing pressed again.
    void silenceThenStop_data()
    {
        QTest::addColumn<bool>("byClose");
        QTest::addColumn<bool>("closeAgain");
        QTest::newRow("abort") << false << false;
        QTest::newRow("abort, then a close refused") << false << true;
        QTest::newRow("close") << true << true;
    }
    void silenceThenStop()
    {
        QFETCH(bool, byClose);
        QFETCH(bool, closeAgain);
        drive.tuningStatus = {3};
        AutoTuneRun run;
        run.setTimings(fastTimings());
        QSignalSpy ended(&run, &AutoTuneRun::runEnded);
        QSignalSpy closeAllowed(&run, &AutoTuneRun::closeAllowed);
        run.shown();
        confirmStart(run, TuningMethod::Rotation);
        QTRY_VERIFY(run.lampLit());
        drive.silent = true;
        QTRY_VERIFY(!run.answering());
        QVERIFY(run.lampLit());  // the last state read, shown as such by the window
        QVERIFY(run.abortEnabled());
        if (byClose) {
            prompter->expect(AUTOTUNE_CLOSE_QUESTION, Button::Yes);
            QVERIFY(!run.closeQuery());
        } else {
            run.abortButton();
        }
        QTRY_COMPARE(run.phase(), AutoTuneRun::Phase::StopOwed);
        const QString noDrive = AUTOTUNE_FAILED + QStringLiteral("the stop command is still owed to the ") +
                                DRIVE_ON_LINE_TEXT(run.owedStop().drive()) +
                                QStringLiteral(", whose motor may still be running: no drive answers at station "
                                               "address 1 on scripted. It is sent once the program recognises that "
                                               "drive on the line (a drive scan, or going ONLINE again).");
        QVERIFY(run.owedStop().drive().read());
        prompter->expect(noDrive);
        const int prompts = int(prompter->shown().size());
        QTRY_COMPARE(int(prompter->shown().size()), prompts + 1);
        const int reads = identityReads();
        QTRY_VERIFY(identityReads() > reads + REQUEST_ATTEMPTS);  // read again at the next ticks
        QCOMPARE(run.phase(), AutoTuneRun::Phase::StopOwed);
        QVERIFY(run.abortEnabled());
        QVERIFY(!run.answering());
        if (closeAgain) {
            prompter->expect(AUTOTUNE_GIVE_UP_STOP_QUESTION, Button::No);
            QVERIFY(!run.closeQuery());
            QCOMPARE(run.phase(), AutoTuneRun::Phase::StopOwed);
        }
        QVERIFY(!commands().contains(QStringLiteral("0706=17")));
        drive.silent = false;
        QTRY_COMPARE(ended.size(), 1);
        QVERIFY(ended.first().first().toBool());
        QVERIFY(run.answering());
        QCOMPARE(commands().mid(6),
                 (QStringList{"0706=18", "0706?", "identity?", "0706?", "0706=17", "0003=1", "0402=0"}));
        verifyRestored();
        QCOMPARE(drive.status, 0);
        QCOMPARE(closeAllowed.size(), byClose ? 1 : 0);  // a close said Yes to goes on now
        run.closed();
    }

    // Closing with a stop owed and giving it up: the window may close, and the user is
    // told that the drive may still be tuning with its settings altered.
    void owedStopGivenUpAtClose()
    {
        drive.tuningStatus = {3};
        AutoTuneRun run;
        run.setTimings(fastTimings());
        QSignalSpy ended(&run, &AutoTuneRun::runEnded);
        QSignalSpy closeAllowed(&run, &AutoTuneRun::closeAllowed);
        run.shown();
        confirmStart(run, TuningMethod::Standstill);
        QTRY_VERIFY(run.lampLit());
        drive.silent = true;
        run.abortButton();
        QTRY_COMPARE(run.phase(), AutoTuneRun::Phase::StopOwed);
        prompter->expect(AUTOTUNE_GIVE_UP_STOP_QUESTION, Button::Yes);
        prompter->expect(AUTOTUNE_FAILED + QStringLiteral("the stop command was given up!\r") + AUTOTUNE_CHECK_DRIVE);
        QVERIFY(run.closeQuery());
        run.closed();
        QCOMPARE(run.phase(), AutoTuneRun::Phase::Idle);
        QCOMPARE(ended.size(), 1);
        QVERIFY(!ended.first().first().toBool());
        QVERIFY(closeAllowed.isEmpty());
        QVERIFY(testing::loggedTexts().contains(AUTOTUNE_FAILED + QStringLiteral("the stop command was given up")));
    }

    // A drive that takes the run command but never starts the tuning is given up after
    // the start time-out: stopped, restored, and the user told.
    void driveThatNeverStarts()
    {
        drive.neverStarts = true;
        AutoTuneRun run;
        run.setTimings(fastTimings());
        run.shown();
        confirmStart(run, TuningMethod::Standstill);
        prompter->expect(AUTOTUNE_FAILED + QStringLiteral("the drive did not start the auto tuning!"));
        QTRY_VERIFY_WITH_TIMEOUT(prompter->shown().size() == 2, 3000);
        run.closed();
        QCOMPARE(commands().mid(6), (QStringList{"0706=18", "0706?", "0706=17", "0003=1", "0402=0"}));
        verifyRestored();
    }

    // The end check does not count while the drive still reports the tuning starting
    // (status 2), however long that takes.
    void endCheckWaitsForTheTuning()
    {
        drive.tuningStatus = QList<int>(40, 2) + QList<int>{3, 3, 0};
        AutoTuneRun run;
        AutoTuneTimings t = fastTimings();
        t.endCheckMs = 2;
        t.startTimeoutMs = 4;
        run.setTimings(t);
        QSignalSpy lamp(&run, &AutoTuneRun::lampChanged);
        QSignalSpy ended(&run, &AutoTuneRun::runEnded);
        run.shown();
        confirmStart(run, TuningMethod::Standstill);
        QTRY_COMPARE(ended.size(), 1);
        run.closed();
        QVERIFY(ended.first().first().toBool());
        QCOMPARE(lamp.size(), 2);  // the drive reported running before the end
        verifyRestored();
    }

    // A lost line during a tuning: the user is told what the loss left. With no stop
    // owed the run ends as it stands, and nothing goes out when the line is back. A stop
    // owed (the drive silent, or Abort pressed as the line went) stays owed, and is told
    // so; once the program is online again and the drive is recognised as the same, it
    // goes out once and the drive is restored.
    void lineLostDuringATuning_data()
    {
        QTest::addColumn<QString>("owed");  // how a stop came to be owed; empty: none
        QTest::newRow("tuning") << "";
        QTest::newRow("stop owed, the drive silent") << "silent";
        QTest::newRow("Abort as the line goes") << "abort";
    }
    void lineLostDuringATuning()
    {
        QFETCH(QString, owed);
        drive.tuningStatus = {3};
        AutoTuneRun run;
        run.setTimings(fastTimings());
        QSignalSpy ended(&run, &AutoTuneRun::runEnded);
        run.shown();
        confirmStart(run, TuningMethod::Standstill);
        QTRY_VERIFY(run.lampLit());
        QString told = AUTOTUNE_FAILED;
        if (!owed.isEmpty())
            told += QStringLiteral("the stop command could not be sent!\r");
        told += QStringLiteral("the connection to the drive was lost!\r") + AUTOTUNE_CHECK_DRIVE;
        if (!owed.isEmpty())
            told += u'\r' + AUTOTUNE_STOP_OWED_UNTIL_ONLINE;
        prompter->expect(QStringLiteral("Communication port lost, communication OFFLINE!"));
        prompter->expect(told);
        QTimer poll;
        bool pressed = false;
        if (owed == QLatin1String("silent")) {
            drive.silent = true;
            run.abortButton();
            QTRY_COMPARE(run.phase(), AutoTuneRun::Phase::StopOwed);
            line->loseLine();
        } else if (owed == QLatin1String("abort")) {
            // Both while a tick's read waits for its reply: the stop has not gone yet.
            platform::setWatchdogInterval(15);
            line->replyDelayMs = 20;
            connect(&poll, &QTimer::timeout, this, [&] {
                if (pressed || !REQUEST_PENDING())
                    return;
                pressed = true;
                run.abortButton();
                line->loseLine();
            });
            poll.start(1);
        } else {
            line->loseLine();
        }
        QTRY_COMPARE(prompter->shown().size(), 3);
        poll.stop();
        QCOMPARE(run.phase(), owed.isEmpty() ? AutoTuneRun::Phase::Idle : AutoTuneRun::Phase::StopOwed);
        QVERIFY(!commands().contains(QStringLiteral("0706=17")));
        const qsizetype sent = line->frames.size();
        drive.silent = false;
        line->replyDelayMs = 0;
        QVERIFY(openLine());
        if (owed.isEmpty()) {
            QTest::qWait(20);
            QCOMPARE(line->frames.size(), sent);
            QCOMPARE(ended.size(), 1);
            QVERIFY(!ended.first().first().toBool());
        } else {
            QTRY_COMPARE(ended.size(), 1);
            QVERIFY(ended.first().first().toBool());
            // Back online, the drive is recognised as the one the stop is owed to first.
            QStringList expected{"0706=18"};
            if (owed == QLatin1String("silent"))
                expected << "0706?";
            expected << "identity?" << "0706?" << "0706=17" << "0003=1" << "0402=0";
            QCOMPARE(commands().mid(6), expected);
            QCOMPARE(int(std::count_if(line->frames.cbegin(), line->frames.cend(),
                                       [](const QByteArray& f) {
                                           return f[1] == 6 && testing::registerOf(f) == kCommand && (f[5] & 3) == 1;
                                       })),
                     1);
            verifyRestored();
            QVERIFY(testing::loggedTexts().contains(AUTOTUNE_FAILED +
                                                    QStringLiteral("the stop command reached the drive")));
        }
        run.closed();
        QCOMPARE(prompter->shown().size(), 3);
    }

    // Nothing goes on the line while another exchange holds it or a drive command runs.
    void waitsForAFreeLine()
    {
        AutoTuneRun run;
        run.setTimings(fastTimings());
        {
            LineTurns::Use use(lineTurns());
            run.shown();
            QTest::qWait(20);
            QVERIFY(line->frames.isEmpty());
        }
        COMM_BUSY = true;
        QTest::qWait(20);
        QVERIFY(line->frames.isEmpty());
        COMM_BUSY = false;
        QTRY_VERIFY(!line->frames.isEmpty());
        run.closed();
    }

    // A click while a tick's request waits for its reply asks nothing on top of it: the
    // question comes once the tick is done.
    void questionsWaitForTheTick()
    {
        drive.tuningStatus = {3};
        AutoTuneRun run;
        run.setTimings(fastTimings());
        QSignalSpy closeAllowed(&run, &AutoTuneRun::closeAllowed);
        run.shown();
        confirmStart(run, TuningMethod::Standstill);
        QTRY_VERIFY(run.lampLit());
        line->replyDelayMs = 20;
        bool clicked = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (clicked || !REQUEST_PENDING())
                return;
            clicked = true;
            run.startButton(TuningMethod::Rotation);
            QVERIFY(!run.closeQuery());
            QCOMPARE(prompter->shown().size(), 1);
        });
        // Once the tick is done the start button meets the lit lamp, and the window is told
        // to close again, which now asks.
        prompter->expect(AUTOTUNE_DRIVE_MUST_STOP);
        poll.start(1);
        QTRY_COMPARE(closeAllowed.size(), 1);
        poll.stop();
        QCOMPARE(prompter->shown().size(), 2);
        prompter->expect(AUTOTUNE_CLOSE_QUESTION, Button::No);
        QVERIFY(!run.closeQuery());
        line->replyDelayMs = 0;
        prompter->expect(AUTOTUNE_CLOSE_QUESTION, Button::Yes);
        QVERIFY(!run.closeQuery());
        QTRY_COMPARE(closeAllowed.size(), 2);
        run.closed();
        verifyRestored();
    }

    // The start buttons refuse offline and while the lamp is lit; No sends nothing.
    void startRefusals()
    {
        AutoTuneRun run;
        run.setTimings(fastTimings());
        PORT_ONLINE = false;
        prompter->expect(AUTOTUNE_ONLY_ONLINE);
        run.startButton(TuningMethod::Standstill);
        PORT_ONLINE = true;
        prompter->expect(AUTOTUNE_CONFIRM_ROTATION, Button::No);
        run.startButton(TuningMethod::Rotation);
        drive.status = 3;
        drive.pending = {3};
        run.shown();
        QTRY_VERIFY(run.lampLit());
        prompter->expect(AUTOTUNE_DRIVE_MUST_STOP);
        run.startButton(TuningMethod::Standstill);
        QTest::qWait(20);
        run.closed();
        QVERIFY(commands().isEmpty());
        QVERIFY(run.closeQuery());
    }

    // Display 1 shows the output current (raw 31 = 3.1 A), "NOT USED" shows 0.
    void displays()
    {
        line->registers[OSCILLOSCOPE_LIST[kOutputCurrent].Address] = 31;
        AutoTuneRun run;
        run.setTimings(fastTimings());
        run.setDisplaySignal(1, kOutputCurrent);
        run.setDisplaySignal(2, kNotUsed);
        QSignalSpy values(&run, &AutoTuneRun::displayValue);
        run.shown();
        QTRY_VERIFY(values.size() >= 2);
        run.closed();
        QCOMPARE(values.at(0).at(0).toInt(), 1);
        QCOMPARE(values.at(0).at(1).toDouble(), double(3.1f));  // through the table's float column
        QCOMPARE(values.at(0).at(2).toInt(), 1);
        QCOMPARE(values.at(1).at(0).toInt(), 2);
        QCOMPARE(values.at(1).at(1).toDouble(), 0.0);
    }
};

QTEST_GUILESS_MAIN(TestAutoTuneRun)
#include "tst_autotune_run.moc"
