// The six request routines on a scripted line: reply checks, silent retries, the
// "Error Detected" dialog, Ignore and option L22, echo suppression, stale and late
// bytes, one request at a time, and a port that goes away.

#include "EventLogTexts.h"
#include "ScriptedLineCase.h"
#include "ScriptedPrompter.h"
#include "link/ErrorDialog.h"
#include "link/Frames.h"
#include "link/PortControl.h"
#include "link/Requests.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "platform/Waits.h"
#include "model/EventLog.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using platform::Button;
using testing::ScriptedLine;
using testing::withCrc;

namespace {

enum class Routine { Read, ReadIgnorable, ReadQuiet, ReadMonitor, Write, WriteQuiet };
enum class Defect { Silence, Short, Station, Function, ByteCount, Register, Crc, Refusal, BrokenRefusal };

constexpr quint16 kRegister5004 = 0x0303;  // parameter 50.04 of the JOV6600
constexpr quint16 kValue = 600;

struct Result {
    bool ok = false;
    quint16 value = 0xFFFF;
    bool ignored = false;
};

Result call(Routine routine, quint16 reg)
{
    Result r;
    switch (routine) {
    case Routine::Read: r.ok = READ_REGISTER(1, reg, r.value); break;
    case Routine::ReadIgnorable: r.ok = READ_REGISTER_IGNORABLE(1, reg, r.value, r.ignored); break;
    case Routine::ReadQuiet: r.ok = READ_REGISTER_QUIET(1, reg, r.value); break;
    case Routine::ReadMonitor: r.ok = READ_MONITOR_REGISTER(1, reg, r.value); break;
    case Routine::Write: r.ok = WRITE_REGISTER(1, reg, 1234); r.value = 0; break;
    case Routine::WriteQuiet: r.ok = WRITE_REGISTER_QUIET(1, reg, 1234); r.value = 0; break;
    }
    return r;
}

QByteArray spoil(Defect defect, const QByteArray& request, const QByteArray& good)
{
    QByteArray body = good.left(good.size() - 2);
    switch (defect) {
    case Defect::Silence: return {};
    case Defect::Short: return good.left(good.size() - 2);
    case Defect::Station: body[0] = 2; return withCrc(body);
    case Defect::Function: body[1] = char(body[1] ^ 0x04); return withCrc(body);
    case Defect::ByteCount: body[2] = 4; return withCrc(body);
    case Defect::Register: body[3] = char(body[3] ^ 0x01); return withCrc(body);
    case Defect::Crc: return body + char(good[good.size() - 2] ^ 0xFF) + good.back();
    case Defect::Refusal: return withCrc(testing::bytes({1, quint8(request[1]) | 0x80, 2}));
    case Defect::BrokenRefusal: return testing::bytes({1, quint8(request[1]) | 0x80, 2, 0, 0});
    }
    return good;
}

QString logged(QString text)
{
    return QStringLiteral("Communication Error: ") + text.replace('\r', ' ');
}

// Gives a tick of every running timer each time the event loop comes round, and counts
// the watchdog's: a reply stage costs ten of them, however fast the machine.
class CountedTicks final : public platform::TickSource {
public:
    CountedTicks()
    {
        m_pump.setInterval(0);
        QObject::connect(&m_pump, &QTimer::timeout, this, [this] {
            for (platform::Tick t : {platform::Tick::Watchdog, platform::Tick::Delay,
                                     platform::Tick::Delay2})
                if (m_running[int(t)]) {
                    watchdogTicks += t == platform::Tick::Watchdog ? 1 : 0;
                    emit ticked(t);
                }
        });
        m_pump.start();
    }
    void setRunning(platform::Tick timer, bool running) override { m_running[int(timer)] = running; }
    void setWatchdogInterval(int) override {}
    int watchdogTicks = 0;

private:
    QTimer m_pump;
    bool m_running[3] = {};
};

// A 25 ms timer that stalled: its ticks come at these times (ms after the start), the
// first one late, the next ones early as it catches up. The watchdog ticks every ms.
class StalledTicks final : public platform::TickSource {
public:
    explicit StalledTicks(const QList<int>& delayTicksAtMs)
    {
        m_watchdog.setInterval(1);
        QObject::connect(&m_watchdog, &QTimer::timeout, this,
                         [this] { emit ticked(platform::Tick::Watchdog); });
        for (int at : delayTicksAtMs)
            QTimer::singleShot(at, Qt::PreciseTimer, this, [this] { emit ticked(platform::Tick::Delay); });
    }
    void setRunning(platform::Tick timer, bool running) override
    {
        if (timer == platform::Tick::Watchdog)
            running ? m_watchdog.start() : m_watchdog.stop();
    }
    void setWatchdogInterval(int) override {}

private:
    QTimer m_watchdog;
};

}  // namespace

Q_DECLARE_METATYPE(Routine)
Q_DECLARE_METATYPE(Defect)

class TestLinkRequests : public QObject, private testing::ScriptedLineCase {
    Q_OBJECT

private:
    int setupShown = 0;

private slots:
    void initTestCase()
    {
        INITIALIZE_TABLES();
        installSerialSetupOpener([this] { ++setupShown; });
    }

    void init()
    {
        beginCase();
        line->registers[kRegister5004] = kValue;
        line->registers[0x0321] = 2;
        QVERIFY(openLine());
        platform::tickSource().setWatchdogInterval(1);  // wait stages of 10 ms
        DRIVE_FAMILY = FAMILY_JOV6600;
        ECHO_SUPPRESSION = false;
        OPTION_IGNORE_COMM_ERRORS = false;
        setupShown = 0;
        eventLog().clear();
    }

    void cleanup()
    {
        endCase();
    }

    void replyDefects_data()
    {
        QTest::addColumn<Routine>("routine");
        QTest::addColumn<Defect>("defect");
        QTest::addColumn<QString>("message");  // empty: no dialog, no log
        QTest::addColumn<int>("category");
        QTest::addColumn<bool>("ignoreOffered");
        QTest::addColumn<int>("frames");

        const QString label = QStringLiteral("50.04 Maximum Output Frequency (M)\r");
        QTest::newRow("read, silence") << Routine::Read << Defect::Silence
                                       << "No message received!" << 1 << false << 5;
        QTest::newRow("read, short") << Routine::Read << Defect::Short
                                     << "Not enough data received from the JOV6600!" << 2 << false << 5;
        QTest::newRow("read, station") << Routine::Read << Defect::Station
                                       << "Slave Address returned does not match!" << 2 << false << 5;
        QTest::newRow("read, function") << Routine::Read << Defect::Function
                                        << "Function No. returned does not match!" << 2 << false << 5;
        QTest::newRow("read, byte count") << Routine::Read << Defect::ByteCount
                                          << "Number of Bytes Received does not match!" << 2 << false << 5;
        QTest::newRow("read, crc") << Routine::Read << Defect::Crc
                                   << "Received CRC does not match!" << 2 << false << 5;
        QTest::newRow("read, refusal is a short reply")
            << Routine::Read << Defect::Refusal << "Not enough data received from the JOV6600!" << 2
            << false << 5;
        // The whole-list read names the parameter; the other reads may come before the
        // drive's family, and so its parameters, are known.
        QTest::newRow("ignorable read, crc")
            << Routine::ReadIgnorable << Defect::Crc << label + "Received CRC does not match!" << 2
            << true << 5;
        QTest::newRow("quiet read, silence") << Routine::ReadQuiet << Defect::Silence << QString()
                                             << 0 << false << 5;
        QTest::newRow("monitor read, short") << Routine::ReadMonitor << Defect::Short << QString()
                                             << 0 << false << 5;
        QTest::newRow("write, silence") << Routine::Write << Defect::Silence
                                        << "No message received !" << 1 << false << 5;
        QTest::newRow("write, short") << Routine::Write << Defect::Short
                                      << "Not enough data received from the JOV6600 !" << 2 << true << 5;
        QTest::newRow("write, refusal with a bad CRC is short")
            << Routine::Write << Defect::BrokenRefusal
            << "Not enough data received from the JOV6600 !" << 2 << true << 5;
        QTest::newRow("write, station") << Routine::Write << Defect::Station
                                        << "Slave Address returned does not match !" << 2 << false << 5;
        QTest::newRow("write, function") << Routine::Write << Defect::Function
                                         << "Function No. returned does not match !" << 2 << false << 5;
        QTest::newRow("write, register") << Routine::Write << Defect::Register
                                         << "Parameter No. Received does not match !" << 2 << false << 5;
        QTest::newRow("write, crc") << Routine::Write << Defect::Crc
                                    << "Received CRC does not match !" << 2 << false << 5;
        QTest::newRow("write, refusal at once")
            << Routine::Write << Defect::Refusal
            << label + "Register No. Error Reported by the JOV6600!" << 3 << true << 1;
        QTest::newRow("quiet write, refusal is counted") << Routine::WriteQuiet << Defect::Refusal
                                                         << QString() << 0 << false << 5;
        QTest::newRow("quiet write, crc") << Routine::WriteQuiet << Defect::Crc << QString() << 0
                                          << false << 5;
    }
    void replyDefects()
    {
        QFETCH(Routine, routine);
        QFETCH(Defect, defect);
        QFETCH(QString, message);
        QFETCH(int, category);
        QFETCH(bool, ignoreOffered);
        QFETCH(int, frames);

        line->answer = [&](const QByteArray& f) { return spoil(defect, f, line->driveReply(f)); };
        if (!message.isEmpty())
            prompter->expect(ERROR_DETECTED_TEXT(message, category), Button::Abort);

        const Result r = call(routine, kRegister5004);
        QVERIFY(!r.ok);
        QCOMPARE(r.value, quint16(0));
        QCOMPARE(line->frames.size(), frames);
        QCOMPARE(prompter->shown().size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            // Retry, Ignore and Abort are always shown; Ignore is enabled only where offered.
            QCOMPARE(prompter->shown().first().buttons, Button::Retry | Button::Ignore | Button::Abort);
            QCOMPARE(prompter->shown().first().disabled,
                     ignoreOffered ? platform::Buttons() : platform::Buttons(Button::Ignore));
            QCOMPARE(ERROR_CAUSE_CATEGORY, category);
            QCOMPARE(testing::loggedTexts(), QStringList{logged(message)});
        } else {
            QVERIFY(testing::loggedTexts().isEmpty());
        }
    }

    void fourBadCrcsThenAGoodReply()
    {
        int replies = 0;
        line->answer = [&](const QByteArray& f) {
            const QByteArray good = line->driveReply(f);
            return ++replies <= 4 ? spoil(Defect::Crc, f, good) : good;
        };
        quint16 value = 0;
        QVERIFY(READ_REGISTER(1, kRegister5004, value));
        QCOMPARE(value, kValue);
        QCOMPARE(line->frames.size(), 5);
        QVERIFY(prompter->shown().isEmpty());
        QVERIFY(eventLog().lines().isEmpty());
    }

    void retrySendsOneFrameAndClosingTheDialogAborts()
    {
        line->answer = [](const QByteArray&) { return QByteArray(); };
        const QString text = ERROR_DETECTED_TEXT(QStringLiteral("No message received!"), 1);
        prompter->expect(text, Button::Retry);
        prompter->expect(text, Button::None);  // the close box
        quint16 value = 0;
        QVERIFY(!READ_REGISTER(1, kRegister5004, value));
        QCOMPARE(prompter->shown().size(), 2);
        QCOMPARE(line->frames.size(), 6);  // five, then exactly one after Retry
        QCOMPARE(testing::loggedTexts().size(), 2);
        QVERIFY(!ERROR_RETRY_CHOSEN);
    }

    void ignore_data()
    {
        QTest::addColumn<Routine>("routine");
        QTest::addColumn<Defect>("defect");
        QTest::addColumn<bool>("optionL22");
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("category");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("ignored");
        QTest::addColumn<int>("frames");

        const QString refusal = QStringLiteral(
            "50.04 Maximum Output Frequency (M)\rRegister No. Error Reported by the JOV6600!");
        const QString silence = QStringLiteral("No message received!");
        const QString namedSilence = "50.04 Maximum Output Frequency (M)\r" + silence;
        QTest::newRow("ignorable read, Ignore") << Routine::ReadIgnorable << Defect::Silence << false
                                                << true << namedSilence << 1 << true << true << 5;
        QTest::newRow("ignorable read, L22") << Routine::ReadIgnorable << Defect::Silence << true
                                             << false << namedSilence << 1 << true << true << 5;
        QTest::newRow("write refusal, Ignore") << Routine::Write << Defect::Refusal << false << true
                                               << refusal << 3 << true << false << 1;
        QTest::newRow("write refusal, L22") << Routine::Write << Defect::Refusal << true << false
                                            << refusal << 3 << true << false << 1;
        QTest::newRow("short write reply, L22")
            << Routine::Write << Defect::Short << true << false
            << "Not enough data received from the JOV6600 !" << 2 << true << false << 5;
        QTest::newRow("plain read, L22 does not apply") << Routine::Read << Defect::Silence << true
                                                        << true << silence << 1 << false << false << 5;
    }
    void ignore()
    {
        QFETCH(Routine, routine);
        QFETCH(Defect, defect);
        QFETCH(bool, optionL22);
        QFETCH(bool, dialog);
        QFETCH(QString, message);
        QFETCH(int, category);
        QFETCH(bool, ok);
        QFETCH(bool, ignored);
        QFETCH(int, frames);

        OPTION_IGNORE_COMM_ERRORS = optionL22;
        line->answer = [&](const QByteArray& f) { return spoil(defect, f, line->driveReply(f)); };
        if (dialog)
            prompter->expect(ERROR_DETECTED_TEXT(message, category),
                             routine == Routine::Read ? Button::Abort : Button::Ignore);
        const Result r = call(routine, kRegister5004);
        QCOMPARE(r.ok, ok);
        QCOMPARE(r.ignored, ignored);
        QCOMPARE(r.value, quint16(0));
        QCOMPARE(prompter->shown().size(), dialog ? 1 : 0);
        QCOMPARE(line->frames.size(), frames);
        QCOMPARE(testing::loggedTexts(), QStringList{logged(message)});
    }

    void echoSuppression_data()
    {
        QTest::addColumn<bool>("lineEchoes");
        QTest::addColumn<bool>("suppression");
        QTest::addColumn<QByteArray>("trailing");
        QTest::addColumn<QString>("message");  // empty: the read succeeds

        QTest::newRow("echo, suppressed") << true << true << QByteArray() << QString();
        QTest::newRow("no echo, suppression off") << false << false << QByteArray() << QString();
        QTest::newRow("no echo, suppression on")
            << false << true << QByteArray() << "Not enough data received from the JOV6600!";
        QTest::newRow("echo, suppression off")
            << true << false << QByteArray() << "Number of Bytes Received does not match!";
        QTest::newRow("extra bytes after the reply") << false << false << QByteArray("\x00\xFF\x12", 3)
                                                     << QString();
    }
    void echoSuppression()
    {
        QFETCH(bool, lineEchoes);
        QFETCH(bool, suppression);
        QFETCH(QByteArray, trailing);
        QFETCH(QString, message);

        line->echo = lineEchoes;
        ECHO_SUPPRESSION = suppression;
        line->answer = [&](const QByteArray& f) { return line->driveReply(f) + trailing; };
        if (!message.isEmpty())
            prompter->expect(ERROR_DETECTED_TEXT(message, 2), Button::Abort);
        quint16 value = 0;
        QCOMPARE(READ_REGISTER(1, kRegister5004, value), message.isEmpty());
        QCOMPARE(value, message.isEmpty() ? kValue : quint16(0));
    }

    // A reply that turns up after the last attempt gave up is not the answer to the next
    // request, although a read reply names no register.
    void lateReplyIsNotTakenForTheNextRequest()
    {
        platform::tickSource().setWatchdogInterval(2);  // stages of 20 ms
        line->registers[0x0321] = 7;
        int framesForA = 0;
        line->answer = [&](const QByteArray& f) {
            if (testing::registerOf(f) == kRegister5004) {
                if (++framesForA == 5)
                    line->deliverLater(line->driveReply(f), 23);  // just after the time-out
            } else {
                line->deliverLater(line->driveReply(f), 12);
            }
            return QByteArray();
        };
        quint16 value = 0;
        READ_REGISTER_QUIET(1, kRegister5004, value);
        QVERIFY(READ_REGISTER_QUIET(1, 0x0321, value));
        QCOMPARE(value, quint16(7));
    }

    // A silent drive: each attempt waits one reply stage, five attempts in all; no extra
    // stage of silence between the retries of one request.
    void retriesKeepTheirTiming()
    {
        CountedTicks ticks;
        platform::installTickSource(&ticks);
        line->answer = [](const QByteArray&) { return QByteArray(); };
        quint16 value = 0;
        QVERIFY(!READ_REGISTER_QUIET(1, kRegister5004, value));
        platform::installTickSource(nullptr);
        QCOMPARE(line->frames.size(), REQUEST_ATTEMPTS);
        QCOMPARE(ticks.watchdogTicks, REQUEST_ATTEMPTS * platform::REPLY_STAGE_TICKS);
    }

    // Before the request that follows one without a complete answer, the line must be
    // quiet for a whole stage; a well-formed refusal is a complete answer.
    void silenceBeforeTheNextRequest_data()
    {
        QTest::addColumn<Routine>("routine");
        QTest::addColumn<Defect>("defect");
        QTest::addColumn<bool>("silence");

        QTest::newRow("read refused") << Routine::ReadQuiet << Defect::Refusal << false;
        QTest::newRow("write refused") << Routine::WriteQuiet << Defect::Refusal << false;
        QTest::newRow("no reply") << Routine::ReadQuiet << Defect::Silence << true;
        QTest::newRow("short reply") << Routine::ReadQuiet << Defect::Short << true;
        QTest::newRow("bad CRC") << Routine::ReadQuiet << Defect::Crc << true;
        QTest::newRow("refusal with a bad CRC") << Routine::WriteQuiet << Defect::BrokenRefusal
                                                << true;
    }
    void silenceBeforeTheNextRequest()
    {
        QFETCH(Routine, routine);
        QFETCH(Defect, defect);
        QFETCH(bool, silence);

        CountedTicks ticks;
        platform::installTickSource(&ticks);
        line->answer = [&](const QByteArray& f) {
            const QByteArray good = line->driveReply(f);
            return testing::registerOf(f) == kRegister5004 ? spoil(defect, f, good) : good;
        };
        QVERIFY(!call(routine, kRegister5004).ok);
        QCOMPARE(line->frames.size(), REQUEST_ATTEMPTS);
        // A refusal ends each attempt's wait at once, though shorter than the reply.
        if (!silence)
            QVERIFY(ticks.watchdogTicks < platform::REPLY_STAGE_TICKS);
        ticks.watchdogTicks = 0;
        quint16 value = 0;
        QVERIFY(READ_REGISTER_QUIET(1, 0x0321, value));
        QCOMPARE(value, quint16(2));
        platform::installTickSource(nullptr);
        if (silence)
            QVERIFY(ticks.watchdogTicks >= platform::REPLY_STAGE_TICKS);
        else
            QVERIFY(ticks.watchdogTicks < platform::REPLY_STAGE_TICKS);
    }

    // After a stall the 25 ms timer fires late, then early: a write still never follows
    // the previous write frame by less than a tick.
    void writesKeepATickApartOnAStalledTimer()
    {
        QElapsedTimer clock;
        QList<qint64> sentAt;
        line->answer = [&](const QByteArray& f) {
            sentAt.append(clock.nsecsElapsed());
            return line->driveReply(f);
        };
        StalledTicks ticks({40, 43, 44, 80, 81, 105, 130, 155});
        clock.start();
        platform::installTickSource(&ticks);
        for (int i = 0; i < 4; ++i)
            QVERIFY(WRITE_REGISTER(1, kRegister5004, quint16(i)));
        platform::installTickSource(nullptr);
        QCOMPARE(sentAt.size(), 4);
        for (int i = 1; i < sentAt.size(); ++i)
            QVERIFY2(sentAt[i] - sentAt[i - 1] >= platform::DELAY_INTERVAL_MS * 1000000LL,
                     qPrintable(QStringLiteral("write %1 went %2 ms after the one before")
                                    .arg(i + 1).arg((sentAt[i] - sentAt[i - 1]) / 1e6)));
        QVERIFY(sentAt[1] >= 40 * 1000000LL);  // the first write still waits for the tick
    }

    void bytesHeldBeforeTheSendAreDropped()
    {
        line->registers[0x0321] = 7;
        line->arriveUnannounced(line->driveReply(BUILD_READ_FRAME(1, kRegister5004)));
        quint16 value = 0;
        QVERIFY(READ_REGISTER(1, 0x0321, value));
        QCOMPARE(value, quint16(7));
    }

    void aSecondRequestWhileOneIsPendingIsRefused()
    {
        line->answer = [](const QByteArray&) { return QByteArray(); };
        bool nestedRan = false, nestedOk = true;
        qsizetype framesSentByNested = -1;
        QTimer::singleShot(3, this, [&] {
            nestedRan = REQUEST_PENDING();
            const qsizetype before = line->frames.size();
            quint16 v = 0;
            nestedOk = WRITE_REGISTER(1, 0x0321, 3) || READ_REGISTER_QUIET(1, 0x0321, v);
            framesSentByNested = line->frames.size() - before;
        });
        quint16 value = 0;
        QVERIFY(!READ_REGISTER_QUIET(1, kRegister5004, value));
        QVERIFY(nestedRan);
        QVERIFY(!nestedOk);
        QCOMPARE(framesSentByNested, 0);
        QCOMPARE(line->frames.size(), 5);
        for (const QByteArray& f : std::as_const(line->frames))
            QCOMPARE(testing::registerOf(f), kRegister5004);
        QVERIFY(!REQUEST_PENDING());
        QVERIFY(prompter->shown().isEmpty());
    }

    void portLostDuringARequest()
    {
        line->answer = [](const QByteArray&) { return QByteArray(); };
        platform::tickSource().setWatchdogInterval(20);  // a stage of 200 ms
        QSignalSpy online(&linkStatus(), &LinkStatus::onlineChanged);
        QTimer::singleShot(5, line.get(), &ScriptedLine::loseLine);
        prompter->expect(QStringLiteral("Communication port lost, communication OFFLINE!"));
        QElapsedTimer clock;
        clock.start();
        quint16 value = 0;
        QVERIFY(!READ_REGISTER(1, kRegister5004, value));
        QVERIFY2(clock.elapsed() < 100, "the wait ends when the port goes, not at its time-out");
        QCOMPARE(line->frames.size(), 1);
        QVERIFY(!PORT_ONLINE);
        QVERIFY(!PORT_OPEN);
        QCOMPARE(online.size(), 1);
        QCOMPARE(online.first().first().toBool(), false);
        QCOMPARE(testing::loggedTexts(), QStringList{QStringLiteral("Communication OFFLINE")});
        QTest::qWait(5);  // nothing more is said about it
        prompter->verifyAllShown();

        // The next request meets a closed port: it says so and offers the setup.
        prompter->expect(QStringLiteral("Communication status: OFFLINE, please select communication setup!"));
        QVERIFY(!READ_REGISTER(1, kRegister5004, value));
        QCOMPARE(setupShown, 1);
        QCOMPARE(line->frames.size(), 1);
        QCOMPARE(testing::loggedTexts().size(), 1);
    }

    void portLostWhileIdle()
    {
        prompter->expect(QStringLiteral("Communication port lost, communication OFFLINE!"));
        line->loseLine();
        line->loseLine();
        QTest::qWait(5);
        QVERIFY(!PORT_ONLINE);
        QCOMPARE(prompter->shown().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestLinkRequests)
#include "tst_link_requests.moc"
