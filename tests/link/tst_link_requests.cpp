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
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <thread>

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

using Clock = platform::MonotonicClock;

QString msText(Clock::duration d)
{
    return QString::number(std::chrono::duration<double, std::milli>(d).count(), 'f', 1) + " ms";
}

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
        platform::setWatchdogInterval(1);  // wait stages of 10 ms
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
        platform::setWatchdogInterval(2);  // stages of 20 ms
        line->registers[0x0321] = 7;
        const int lateMs = int(std::chrono::ceil<std::chrono::milliseconds>(
                                   platform::replyStage() * 3 / 2 + CHARACTER_TIME(portLine()) * 8)
                                   .count());
        int framesForA = 0;
        line->answer = [&](const QByteArray& f) {
            if (testing::registerOf(f) == kRegister5004) {
                if (++framesForA == 5)  // after the last attempt gave up, half a stage later
                    line->deliverLater(line->driveReply(f), lateMs);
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

    // A silent drive: each attempt waits its whole reply stage, measured from the end of
    // its frame, five attempts in all.
    void retriesKeepTheirTiming()
    {
        line->answer = [](const QByteArray&) { return QByteArray(); };
        quint16 value = 0;
        QVERIFY(!READ_REGISTER_QUIET(1, kRegister5004, value));
        QCOMPARE(line->frames.size(), REQUEST_ATTEMPTS);
        for (int i = 1; i < line->sentAt.size(); ++i) {
            const auto gap = line->sentAt[i] - line->sentAt[i - 1];
            QVERIFY2(gap >= platform::replyStage(), qPrintable("retry after " + msText(gap)));
        }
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

        // Where no wait is owed, a stage so long that any wait would show.
        if (!silence)
            platform::setWatchdogInterval(1000);
        line->answer = [&](const QByteArray& f) {
            const QByteArray good = line->driveReply(f);
            return testing::registerOf(f) == kRegister5004 ? spoil(defect, f, good) : good;
        };
        const auto start = Clock::now();
        QVERIFY(!call(routine, kRegister5004).ok);
        const auto gaveUpAt = Clock::now();
        QCOMPARE(line->frames.size(), REQUEST_ATTEMPTS);
        quint16 value = 0;
        QVERIFY(READ_REGISTER_QUIET(1, 0x0321, value));
        QCOMPARE(value, quint16(2));
        const auto quiet = line->sentAt.last() - gaveUpAt;
        if (silence)
            QVERIFY2(quiet >= platform::replyStage(), qPrintable("next frame after " + msText(quiet)));
        else  // a refusal ends each attempt's wait at once, though shorter than the reply
            QVERIFY2(Clock::now() - start < platform::replyStage() / 2,
                     qPrintable("took " + msText(Clock::now() - start)));
    }

    // A line that goes on talking after a spoiled answer: each byte starts the quiet stage
    // anew, and the next request goes once the line was quiet for a stage, or when four
    // stages have passed in all: not before, and not long after.
    void talkingLineHoldsTheNextRequestBack_data()
    {
        QTest::addColumn<int>("talkingStages");  // how long the line talks; 0: until a frame goes

        QTest::newRow("talks for two stages") << 2;
        QTest::newRow("never stops talking") << 0;
    }
    void talkingLineHoldsTheNextRequestBack()
    {
        QFETCH(int, talkingStages);

        line->answer = [&](const QByteArray& f) {
            const QByteArray good = line->driveReply(f);
            return testing::registerOf(f) == kRegister5004 ? spoil(Defect::Short, f, good) : good;
        };
        QVERIFY(!call(Routine::ReadQuiet, kRegister5004).ok);
        // Stages of 400 ms, many bytes apart. Half a stage late is room enough for a busy
        // machine, which sends the frame some tens of ms late, yet it catches a wait that
        // missed the quiet line or a looser bound: those are a stage late or more.
        platform::setWatchdogInterval(40);
        const auto stage = platform::replyStage();
        const auto lateness = stage / 2;
        const int framesBefore = int(line->frames.size());

        // When the link took each byte in: its quiet stage begins anew there.
        QList<Clock::time_point> takenAt;
        QObject listener;
        connect(&linkStatus(), &LinkStatus::received, &listener, [&] { takenAt.append(Clock::now()); });

        // A stray byte every 5 ms, until its time is up or the next request's frame went.
        const auto askedAt = Clock::now();
        const auto talkUntil = askedAt + (talkingStages > 0 ? talkingStages : 20) * stage;
        QTimer babble;
        babble.setTimerType(Qt::PreciseTimer);
        connect(&babble, &QTimer::timeout, this, [&] {
            if (Clock::now() >= talkUntil || line->frames.size() > framesBefore) {
                babble.stop();
                return;
            }
            line->deliverLater(QByteArray(1, char(0x55)), 0);
        });
        babble.start(5);

        quint16 value = 0;
        READ_REGISTER_QUIET(1, 0x0321, value);
        QVERIFY(line->frames.size() > framesBefore);
        const auto sentAt = line->sentAt[framesBefore];
        // The frame is due after the first quiet stage, or at the bound. A busy machine may
        // leave a gap in the talk longer than a stage: that quiet stage counts too.
        Clock::time_point quietFrom = askedAt;
        for (const auto& at : std::as_const(takenAt)) {
            if (at >= sentAt || at - quietFrom >= stage)
                break;
            quietFrom = at;
        }
        const auto due = std::min(askedAt + SILENCE_STAGES_MAX * stage, quietFrom + stage);
        const QString when = "frame after " + msText(sentAt - askedAt) + ", due after " + msText(due - askedAt);
        QVERIFY2(sentAt >= due, qPrintable(when));
        QVERIFY2(sentAt - due <= lateness, qPrintable(when));
    }

    // Two write frames keep a beat of the 25 ms timer apart, even when the event loop is
    // held up and then catches up with its events.
    void writesKeepABeatApartOnAStalledLoop()
    {
        QTimer::singleShot(2, Qt::PreciseTimer, this, [] { std::this_thread::sleep_for(std::chrono::milliseconds(40)); });
        for (int i = 0; i < 20; ++i)
            QTimer::singleShot(3 + i, Qt::PreciseTimer, this, [] {});
        for (int i = 0; i < 4; ++i)
            QVERIFY(WRITE_REGISTER(1, kRegister5004, quint16(i)));
        QCOMPARE(line->sentAt.size(), 4);
        for (int i = 1; i < line->sentAt.size(); ++i) {
            const auto gap = line->sentAt[i] - line->sentAt[i - 1];
            QVERIFY2(gap >= platform::pacing().delay,
                     qPrintable(QStringLiteral("write %1 went %2 after the one before").arg(i + 1).arg(msText(gap))));
        }
    }

    // The reply came while the event loop was held up past the reply stage: it is the
    // answer, and the frame is not sent again.
    void replyDuringAStallIsTheAnswer()
    {
        line->replyDelayMs = 5;
        QTimer::singleShot(1, Qt::PreciseTimer, this,
                           [] { std::this_thread::sleep_for(3 * platform::replyStage()); });
        quint16 value = 0;
        QVERIFY(READ_REGISTER(1, kRegister5004, value));
        QCOMPARE(value, kValue);
        QCOMPARE(line->frames.size(), 1);
        QVERIFY(prompter->shown().isEmpty());
    }

    // Two polling loops share the line while the event loop stalls now and then and is
    // flooded with events, and some frames go unanswered: a frame never goes out while an
    // answer is on its way, and a repeated frame waits its whole stage first.
    void twoLoopsOnAStallingEventLoop()
    {
        platform::setWatchdogInterval(3);  // stages of 30 ms
        line->replyDelayMs = 12;
        line->registers[0x0321] = 7;
        QSet<qsizetype> unanswered;  // frame numbers
        line->answer = [&](const QByteArray& f) {
            if (line->frames.size() % 5 != 0)
                return line->driveReply(f);
            unanswered.insert(line->frames.size() - 1);
            return QByteArray();
        };
        int monitorReads = 0, keypadReads = 0;
        QTimer monitor, keypad, stall, flood;
        // Each loop looks for a free line first, as the panels and the keypad do.
        QObject::connect(&monitor, &QTimer::timeout, [&] {
            quint16 v = 0;
            if (!REQUEST_PENDING())
                monitorReads += READ_MONITOR_REGISTER(1, 0x0321, v) ? 1 : 0;
        });
        QObject::connect(&keypad, &QTimer::timeout, [&] {
            quint16 v = 0;
            if (!REQUEST_PENDING())
                keypadReads += READ_REGISTER_QUIET(1, kRegister5004, v) ? 1 : 0;
        });
        QObject::connect(&stall, &QTimer::timeout, [] { std::this_thread::sleep_for(std::chrono::milliseconds(25)); });
        QObject::connect(&flood, &QTimer::timeout, [] {});
        monitor.start(5);
        keypad.start(7);
        stall.start(37);
        flood.start(0);
        // Enough frames for several unanswered ones, however slowly this machine runs.
        QTRY_VERIFY_WITH_TIMEOUT(line->frames.size() >= 30, 20000);
        for (QTimer* t : {&monitor, &keypad, &stall, &flood})
            t->stop();
        QTRY_VERIFY_WITH_TIMEOUT(!REQUEST_PENDING(), 5000);
        QVERIFY(monitorReads + keypadReads > 0);
        QVERIFY(!line->overlapSeen);
        QVERIFY(!unanswered.isEmpty());
        for (qsizetype i : std::as_const(unanswered)) {
            if (i + 1 >= line->frames.size())
                continue;
            const auto gap = line->sentAt[i + 1] - line->sentAt[i];
            QVERIFY2(gap >= platform::replyStage(),
                     qPrintable(QStringLiteral("frame %1 unanswered, the next one after %2").arg(i + 1).arg(msText(gap))));
        }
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
        platform::setWatchdogInterval(1000);  // a stage of 10 s
        QSignalSpy online(&linkStatus(), &LinkStatus::onlineChanged);
        QTimer::singleShot(5, line.get(), &ScriptedLine::loseLine);
        prompter->expect(QStringLiteral("Communication port lost, communication OFFLINE!"));
        QElapsedTimer clock;
        clock.start();
        quint16 value = 0;
        QVERIFY(!READ_REGISTER(1, kRegister5004, value));
        QVERIFY2(clock.elapsed() < 5000, "the wait ends when the port goes, not at its time-out");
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
