// The link through the real serial port code against tools/drivesim on a
// pseudo-terminal: identity and parameter registers, echo, every failure mode, a late
// reply, a lost line, Test communication, the simulator's pacing and overlap detector,
// and mbpoll as an independent master.

#include "DriveSimCase.h"
#include "EventLogTexts.h"
#include "ScriptedLine.h"
#include "ScriptedPrompter.h"
#include "link/ErrorDialog.h"
#include "link/Frames.h"
#include "link/PortControl.h"
#include "link/Requests.h"
#include "link/SerialSetup.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "platform/Waits.h"
#include "model/EventLog.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <cmath>
#include <memory>

using platform::Button;

namespace {

constexpr quint16 kRegister5004 = 0x0303;  // JOV6600 parameter 50.04
constexpr int kResponseDelay = 15;  // wait stages of 150 ms: room for a busy machine

// What a fresh drive of this family and size holds in a parameter register.
quint16 defaultRaw(int family, int size, quint16 reg)
{
    DRIVE_FAMILY = family;
    DRIVE_SIZE = size;
    REBUILD_TABLES();
    quint16 raw = 0;
    for (const PARAM_REC& p : PARAM_LIST)
        if (p.Address == reg)
            raw = quint16(std::lround(double(p.Default) * double(p.Scale)) & 0xFFFF);
    DRIVE_FAMILY = FAMILY_JOV6600;
    DRIVE_SIZE = 0;
    REBUILD_TABLES();
    return raw;
}

}  // namespace

class TestLinkDriveSim : public QObject, private testing::DriveSimCase {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        INITIALIZE_TABLES();
        installSerialTransport(nullptr);
    }

    void init()
    {
        beginCase();
        RESPONSE_DELAY = kResponseDelay;
        platform::setWatchdogInterval(kResponseDelay);
        DRIVE_FAMILY = FAMILY_JOV6600;
        ECHO_SUPPRESSION = false;
        OPTION_IGNORE_COMM_ERRORS = false;
        USB_CONVERTER = false;
        TRANSMISSION_DELAY = 0;
    }

    void cleanup()
    {
        endCase();
    }

    void registers_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("reg");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<int>("value");

        const QStringList jov = {"--family", "JOV6600", "--size", "8", "--firmware", "102"};
        const QStringList wez = {"--family", "WEZ6600", "--size", "105", "--firmware", "15"};
        QTest::newRow("JOV6600 probe") << jov << 0x2059 << true << 0;
        QTest::newRow("JOV6600 firmware") << jov << 0x0600 << true << 102;
        QTest::newRow("JOV6600 size") << jov << 0x0602 << true << 8;
        QTest::newRow("JOV6600 50.04 default")
            << jov << int(kRegister5004) << true << int(defaultRaw(FAMILY_JOV6600, 8, kRegister5004));
        QTest::newRow("JOV6600 unknown register") << jov << 0x1234 << false << 0;
        QTest::newRow("JOV6600 running") << (jov + QStringList{"--running"}) << 0x0709 << true << 3;
        QTest::newRow("JOV6600 fault") << (jov + QStringList{"--fault", "7"}) << 0x0708 << true << 7;
        QTest::newRow("JOV6600 fault record") << (jov + QStringList{"--fault", "7"}) << 0x0603 << true << 7;
        QTest::newRow("WEZ6600 has no probe") << wez << 0x2059 << false << 0;
        QTest::newRow("WEZ6600 identity") << wez << 0x0000 << true << 5;
        QTest::newRow("WEZ6600 firmware") << wez << 0x0006 << true << 15;
        QTest::newRow("WEZ6600 01.00 default")
            << wez << 0x0100 << true << int(defaultRaw(FAMILY_WEZ6600, 105, 0x0100));
        QTest::newRow("WEZ6600 fault record") << (wez + QStringList{"--fault", "24"}) << 0x0607 << true << 24;
        QTest::newRow("WEZ6600 password lock") << (wez + QStringList{"--locked"}) << 0x2101 << true
                                               << 0x0800;
    }
    void registers()
    {
        QFETCH(QStringList, options);
        QFETCH(int, reg);
        QFETCH(bool, answered);
        QFETCH(int, value);
        QVERIFY(online(options));
        quint16 read = 0xFFFF;
        QCOMPARE(READ_REGISTER_QUIET(1, quint16(reg), read), answered);
        QCOMPARE(read, quint16(value));
    }

    void writesAreKeptAndCommandsRunTheDrive()
    {
        QVERIFY(online({"--set", "0x0003=3"}));  // operation source: serial
        quint16 value = 0;
        QVERIFY(WRITE_REGISTER(1, kRegister5004, 555));
        QVERIFY(READ_REGISTER(1, kRegister5004, value));
        QCOMPARE(value, quint16(555));
        QVERIFY(WRITE_REGISTER_QUIET(1, 0x0706, 0x0012));  // run forward
        QVERIFY(READ_REGISTER(1, 0x0709, value));
        QCOMPARE(value & 0x0003, 3);
        QVERIFY(prompter->shown().isEmpty());
    }

    void echo_data()
    {
        QTest::addColumn<bool>("simulatorEchoes");
        QTest::addColumn<bool>("suppression");
        QTest::addColumn<QString>("message");  // empty: the read succeeds

        QTest::newRow("echo, suppressed") << true << true << QString();
        QTest::newRow("no echo, not suppressed") << false << false << QString();
        QTest::newRow("no echo, suppressed")
            << false << true << "Not enough data received from the JOV6600!";
        QTest::newRow("echo, not suppressed")
            << true << false << "Number of Bytes Received does not match!";
    }
    void echo()
    {
        QFETCH(bool, simulatorEchoes);
        QFETCH(bool, suppression);
        QFETCH(QString, message);
        QVERIFY(online(simulatorEchoes ? QStringList{"--echo"} : QStringList{}));
        ECHO_SUPPRESSION = suppression;
        if (!message.isEmpty())
            prompter->expect(ERROR_DETECTED_TEXT(message, 2), Button::Abort);
        quint16 value = 0;
        QCOMPARE(READ_REGISTER(1, 0x0600, value), message.isEmpty());
        QCOMPARE(value, message.isEmpty() ? quint16(100) : quint16(0));
        if (message.isEmpty())
            QCOMPARE(sim->requestsSeen(), 1);
        else
            QCOMPARE(sim->attemptsSeen(), 5);
    }

    void failureModes_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("write");
        QTest::addColumn<QString>("message");  // empty: success without a dialog
        QTest::addColumn<int>("category");
        // The tries of a request that fails, or the requests of one that goes through (a
        // drive slow to read on a busy machine may cost a request that fails one of its
        // tries, and one that goes through a try more); -1: one to three, as the
        // machine's timing goes.
        QTest::addColumn<int>("requests");

        const QString refusal = QStringLiteral(
            "50.04 Maximum Output Frequency (M)\rRegister No. Error Reported by the JOV6600!");
        QTest::newRow("silence") << "silence@req=1-5" << false << "No message received!" << 1 << 5;
        QTest::newRow("short") << "short@req=1-5" << false
                               << "Not enough data received from the JOV6600!" << 2 << 5;
        QTest::newRow("bad CRC") << "badcrc@req=1-5" << false << "Received CRC does not match!" << 2 << 5;
        QTest::newRow("wrong station") << "station@req=1-5" << false
                                       << "Slave Address returned does not match!" << 2 << 5;
        QTest::newRow("wrong function") << "function@req=1-5" << false
                                        << "Function No. returned does not match!" << 2 << 5;
        QTest::newRow("garbage first") << "garbage@req=1-5" << false
                                       << "Slave Address returned does not match!" << 2 << 5;
        QTest::newRow("read refused") << "exception=2@reg=0x0303" << false
                                      << "Not enough data received from the JOV6600!" << 2 << 5;
        QTest::newRow("write refused") << "exception=2@reg=0x0303" << true << refusal << 3 << 1;
        QTest::newRow("write short") << "short@req=1-5" << true
                                     << "Not enough data received from the JOV6600 !" << 2 << 5;
        QTest::newRow("four bad CRCs") << "badcrc@req=1-4" << false << QString() << 0 << 5;
        QTest::newRow("split reply") << "split@req=1" << false << QString() << 0 << 1;
        QTest::newRow("late reply") << "late@req=1" << false << QString() << 0 << -1;
    }
    void failureModes()
    {
        QFETCH(QString, failure);
        QFETCH(bool, write);
        QFETCH(QString, message);
        QFETCH(int, category);
        QFETCH(int, requests);
        QVERIFY(online({"--fail", failure, "--late-ms", "150"}));
        if (!message.isEmpty())
            prompter->expect(ERROR_DETECTED_TEXT(message, category), Button::Abort);
        quint16 value = 0;
        const bool ok = write ? WRITE_REGISTER(1, kRegister5004, 450)
                              : READ_REGISTER(1, kRegister5004, value);
        QCOMPARE(ok, message.isEmpty());
        if (!write)
            QCOMPARE(value, message.isEmpty() ? defaultRaw(FAMILY_JOV6600, 0, kRegister5004)
                                              : quint16(0));
        if (requests < 0)
            QVERIFY(sim->requestsSeen() >= 1 && sim->requestsSeen() <= 3);
        else if (ok || category == 3)
            QCOMPARE(sim->requestsSeen(), requests);
        else
            QCOMPARE(sim->attemptsSeen(), requests);
        QCOMPARE(testing::loggedTexts().size(), message.isEmpty() ? 0 : 1);
    }

    // A drive that answers only after the time-out: its reply to the first attempt comes
    // once the retry is on the line, and is a right answer to it, since the retry sends
    // the same frame. The reply to the retry comes after that and is not taken for the
    // next request, and the program never talks while the drive does.
    void lateRepliesDoNotShiftTheAnswers()
    {
        const quint16 expected = defaultRaw(FAMILY_JOV6600, 0, kRegister5004);
        QVERIFY(online({"--fail", "held@req=1", "--turnaround", "20"}));
        quint16 value = 0;
        QVERIFY(READ_REGISTER_QUIET(1, kRegister5004, value));
        QCOMPARE(value, expected);
        QVERIFY(READ_REGISTER_QUIET(1, 0x0600, value));
        QCOMPARE(value, quint16(100));
        QCOMPARE(sim->receivedRegisters(), (QList<quint16>{kRegister5004, 0x0600}));
        QCOMPARE(sim->logged(QStringLiteral("AGAIN")), sim->logged(QStringLiteral("RX")).mid(0, 1));
        QCOMPARE(sim->logged(QStringLiteral("TX")).size(), 3);
        QVERIFY2(!sim->overlapSeen(), qPrintable(sim->overlapReport()));
    }

    // The additional converter: RTS raised around each frame, CTS awaited (a line without
    // modem lines has none to wait for).
    void usbConverterMode()
    {
        USB_CONVERTER = true;
        QVERIFY(online({}));
        QVERIFY(serialTransport().cts());
        quint16 value = 0;
        for (int i = 0; i < 3; ++i) {
            QVERIFY(READ_REGISTER(1, 0x0600, value));
            QCOMPARE(value, quint16(100));
        }
        QVERIFY(WRITE_REGISTER(1, kRegister5004, 555));
        QCOMPARE(sim->requestsSeen(), 4);
    }

    void lostLineEndsTheRequestAtOnce()
    {
        // Stages of a second: the time-outs would take five of them, while the lost line
        // ends the wait at once however slowly this machine runs.
        constexpr int kLongDelay = 100;
        RESPONSE_DELAY = kLongDelay;
        platform::setWatchdogInterval(kLongDelay);
        QVERIFY(online({"--fail", "hangup@req=2"}));
        quint16 value = 0;
        QVERIFY(READ_REGISTER(1, 0x0600, value));
        prompter->expect(QStringLiteral("Communication port lost, communication OFFLINE!"));
        QSignalSpy sent(&linkStatus(), &LinkStatus::transmitted);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!READ_REGISTER(1, 0x0600, value));
        QCOMPARE(sent.size(), 1);  // no retry
        QVERIFY2(clock.elapsed() < 2 * platform::REPLY_STAGE_TICKS * kLongDelay,
                 "ends at once, not after the time-outs");
        QVERIFY(!PORT_ONLINE);
        QCOMPARE(testing::loggedTexts(), QStringList{QStringLiteral("Communication OFFLINE")});
        QTest::qWait(20);
        QCOMPARE(prompter->shown().size(), 1);
    }

    void testCommunicationAtTheTypedAddressAndPath()
    {
        QVERIFY(sim->start({"--address", "17"}).isEmpty());
        SerialSetupFields fields;
        fields.devicePath = sim->device;
        fields.address = QStringLiteral("17");
        fields.responseDelay = QString::number(kResponseDelay);
        fields.transmitDelay = QStringLiteral("0");
        QList<int> progress;
        QCOMPARE(TEST_COMMUNICATION(fields, [&](int p) { progress.append(p); }), 10);
        QCOMPARE(progress, (QList<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
        QVERIFY(PORT_ONLINE);
        QCOMPARE(SLAVE_ADDRESS, quint16(1));  // typed, not stored
        const QStringList requests = sim->logged(QStringLiteral("RX"));
        QCOMPARE(requests.size(), 10);
        QCOMPARE(requests.filter(QStringLiteral("11 03 00 00 00 01 86 9A")).size(), 10);
    }

    // The simulator paces the line like a real one.
    void simulatorPacesTheLine()
    {
        platform::setWatchdogInterval(50);  // no time-out on a busy machine
        QVERIFY(online({"--baud", "19200"}));
        QElapsedTimer clock;
        clock.start();
        quint16 value = 0;
        for (int i = 0; i < 20; ++i)
            QVERIFY(READ_REGISTER(1, 0x0600, value));
        const double wireSeconds = 20 * (8 + 3.5 + 7) * 11 / 19200.0;
        QVERIFY2(clock.elapsed() >= qint64(wireSeconds * 1000), "replies come at line speed");
        QVERIFY2(!sim->overlapSeen(), qPrintable(sim->overlapReport()));
    }

    // A reply paced a character at a time is announced to the program when a refusal
    // could be whole and when the reply is, not for every character: with the first
    // byte at most three times an answer.
    void pacedRepliesAreTakenWhole_data()
    {
        QTest::addColumn<bool>("echo");
        QTest::newRow("reply") << false;
        QTest::newRow("echo and reply") << true;
    }
    void pacedRepliesAreTakenWhole()
    {
        QFETCH(bool, echo);
        platform::setWatchdogInterval(50);  // no time-out on a busy machine
        QStringList options = {"--baud", "9600"};
        if (echo)
            options << "--echo";
        QVERIFY(online(options));
        ECHO_SUPPRESSION = echo;
        QSignalSpy announced(&serialTransport(), &SerialTransport::readyRead);
        quint16 value = 0;
        for (int i = 0; i < 5; ++i) {
            announced.clear();
            QVERIFY(READ_REGISTER(1, 0x0600, value));
            QCOMPARE(value, quint16(100));
            QVERIFY2(announced.size() <= 3, qPrintable(QStringLiteral("announced %1 times").arg(announced.size())));
        }
        // A refusal, shorter than the reply, still ends the wait as soon as it is whole.
        OPTION_IGNORE_COMM_ERRORS = true;
        QVERIFY(WRITE_REGISTER(1, 0x7FFF, 1));
        QCOMPARE(sim->requestsSeen(), 6);
        QVERIFY2(!sim->overlapSeen(), qPrintable(sim->overlapReport()));
    }

    // The simulator notices a second request on the line: one written while the reply to
    // the first is on the wire, or another one written before that reply began. The same
    // frame sent again before the reply began is a master that gave up waiting on a drive
    // slow to read (a busy machine): answered again, logged as a repeat, no overlap.
    void simulatorDetectsOverlaps_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("afterFirstByte");  // else both frames in one write
        QTest::addColumn<quint16>("secondRegister");
        QTest::addColumn<bool>("overlap");
        // The reply pauses halfway far longer than this test can be kept waiting.
        const QStringList pausing = {"--baud", "1200", "--fail", "split@req=1", "--split-ms", "60000"};
        const QStringList paced = {"--baud", "1200"};
        QTest::newRow("during the reply") << pausing << true << quint16(0x0602) << true;
        QTest::newRow("another before the reply") << paced << false << quint16(0x0602) << true;
        QTest::newRow("the same before the reply") << paced << false << quint16(0x0600) << false;
    }
    void simulatorDetectsOverlaps()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, afterFirstByte);
        QFETCH(quint16, secondRegister);
        QFETCH(bool, overlap);
        QVERIFY(sim->start(options).isEmpty());
        QSerialPort raw;
        raw.setPortName(sim->device);
        QVERIFY(raw.open(QIODevice::ReadWrite));
        const QByteArray first = BUILD_READ_FRAME(1, 0x0600);
        const QByteArray second = BUILD_READ_FRAME(1, secondRegister);
        if (afterFirstByte) {
            raw.write(first);
            QVERIFY(raw.waitForBytesWritten(1000));
            QTRY_VERIFY_WITH_TIMEOUT(raw.bytesAvailable() > 0, 5000);
            raw.write(second);
        } else {
            raw.write(first + second);
        }
        QVERIFY(raw.waitForBytesWritten(1000));
        if (overlap) {
            QTRY_VERIFY_WITH_TIMEOUT(sim->overlapSeen(), 5000);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(sim->logged(QStringLiteral("TX")).size(), 2, 5000);
            QVERIFY2(!sim->overlapSeen(), qPrintable(sim->overlapReport()));
            QCOMPARE(sim->requestsSeen(), 1);
            QCOMPARE(sim->logged(QStringLiteral("AGAIN")), sim->logged(QStringLiteral("RX")));
        }
    }

    // After the last byte of a reply the line stays quiet 3.5 characters (1.75 ms above
    // 19200 baud) before the next request, whatever the send delay: the simulator logs
    // when each reply's last byte went out and when each request arrived.
    void requestsKeepTheInterFrameSilence_data()
    {
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("sendDelay");
        QTest::addColumn<double>("silenceMs");

        QTest::newRow("9600") << 9600 << 0 << 3.5 * 11 * 1000 / 9600;
        QTest::newRow("9600, send delay 2 ms") << 9600 << 2 << 3.5 * 11 * 1000 / 9600;
        QTest::newRow("19200") << 19200 << 0 << 3.5 * 11 * 1000 / 19200;
        QTest::newRow("38400") << 38400 << 0 << 1.75;
    }
    void requestsKeepTheInterFrameSilence()
    {
        QFETCH(int, baud);
        QFETCH(int, sendDelay);
        QFETCH(double, silenceMs);
        TRANSMISSION_DELAY = sendDelay;
        platform::setWatchdogInterval(50);  // no time-out on a busy machine
        QVERIFY(sim->startOnPort({"--baud", QString::number(baud)}, baud).isEmpty());
        quint16 value = 0;
        for (int i = 0; i < 12; ++i)
            QVERIFY(i % 3 == 2 ? WRITE_REGISTER(1, kRegister5004, 555) : READ_REGISTER(1, 0x0600, value));
        double replyEnd = -1;
        int gaps = 0;
        for (const QString& line : sim->log()) {
            const double t = line.section(' ', 0, 0).toDouble() * 1000;
            const QString kind = line.section(' ', 1, 1);
            if (kind == QLatin1String("TX")) {
                replyEnd = t;
            } else if (kind == QLatin1String("RX") && replyEnd >= 0) {
                QVERIFY2(t - replyEnd >= silenceMs,
                         qPrintable(QStringLiteral("a request %1 ms after the reply").arg(t - replyEnd)));
                ++gaps;
            }
        }
        QCOMPARE(gaps, 11);
    }

    // Tests must never leave a simulator behind.
    void simulatorEndsWithItsInputOrItsParent()
    {
        QVERIFY(sim->start({}).isEmpty());
        sim->process().closeWriteChannel();
        QVERIFY(sim->process().waitForFinished(3000));
        QCOMPARE(sim->process().exitCode(), 0);

        // Started by a shell that then ends, while its input stays open a while longer.
        QProcess shell;
        shell.start(QStringLiteral("/bin/sh"),
                    {"-c", QStringLiteral("sleep 3 | '%1' & echo pid=$!; sleep 0.3").arg(DRIVESIM_PATH)});
        QVERIFY(shell.waitForFinished(5000));
        const QString output = QString::fromLocal8Bit(shell.readAllStandardOutput());
        const QString pid = output.section(QStringLiteral("pid="), 1).section('\n', 0, 0).trimmed();
        QVERIFY2(!pid.isEmpty(), qPrintable(output));
        const auto ended = [&pid] {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            return !stat.open(QIODevice::ReadOnly) ||
                   QString::fromLatin1(stat.readAll()).section(')', -1).trimmed().startsWith('Z');
        };
        QTRY_VERIFY_WITH_TIMEOUT(ended(), 10000);
    }

    void mbpollReadsTheSimulator()
    {
        const QString mbpoll = QStandardPaths::findExecutable(QStringLiteral("mbpoll"));
        if (mbpoll.isEmpty())
            QSKIP("mbpoll is not installed");
        QVERIFY(sim->start({"--family", "WEZ6600"}).isEmpty());
        QProcess master;
        // Five seconds for the answer (-o): a drive slow to read on a busy machine still answers.
        master.start(mbpoll, {"-m", "rtu", "-a", "1", "-b", "9600", "-P", "none", "-t", "4", "-0",
                              "-r", "6", "-c", "1", "-1", "-o", "5", sim->device});
        QVERIFY(master.waitForFinished(10000));
        const QString output = QString::fromLocal8Bit(master.readAllStandardOutput());
        QVERIFY2(output.contains(QStringLiteral("[6]: \t15")), qPrintable(output));
        // The frame mbpoll built is the one the program builds.
        QCOMPARE(sim->logged(QStringLiteral("RX")),
                 QStringList{QString::fromLatin1(BUILD_READ_FRAME(1, 0x0006).toHex(' ').toUpper())});
    }
};

QTEST_GUILESS_MAIN(TestLinkDriveSim)
#include "tst_link_drivesim.moc"
