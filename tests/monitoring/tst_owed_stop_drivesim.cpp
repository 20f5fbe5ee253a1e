// A stop owed when the port went, against two simulated drives through the real serial
// port: drive 1 takes a tuning's Abort or a keypad STOP that cannot go, the port goes with
// it, and the program comes back ONLINE on whatever drive is there then. Only drive 1
// gets the stop (then the tuning's way back); another size, family, station or port gets
// nothing and the stop is given up and told; with no drive answering nothing is sent and
// the stop stays owed. The verdict comes from the program's own identity reads or from
// the drive scan of going online.

#include "EventLogTexts.h"
#include "MonitorDriveSimCase.h"
#include "link/DriveIdentity.h"
#include "link/DriveOnLine.h"
#include "link/ErrorDialog.h"
#include "link/Frames.h"
#include "link/PortControl.h"
#include "link/SerialSetup.h"
#include "model/EventLog.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "monitoring/AutoTuneRun.h"
#include "monitoring/KeypadCycle.h"
#include "monitoring/KeypadRules.h"
#include "monitoring/KeypadWindow.h"
#include "monitoring/LineTurns.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using platform::Button;
using testing::loggedTexts;

namespace {

enum class Owner { Tuning, Keypad };
enum class Found {
    SameDrive,
    OtherSize,
    OtherFamily,
    OtherStation,
    OtherPort,
    StandardFirmware,  // the same model, with the standard firmware
    NoDrive,
    Unrecognised,  // a drive answers, but refuses its firmware register
};

// What drive 1 is, and what comes back on the line instead.
const QStringList kDriveOne{"--family", "JOV6600", "--firmware", "100", "--size", "0", "--address", "1"};

QStringList driveFound(Found found)
{
    switch (found) {
    case Found::SameDrive:
    case Found::OtherPort: return kDriveOne;
    case Found::OtherSize: return {"--family", "JOV6600", "--firmware", "100", "--size", "1"};
    case Found::OtherFamily: return {"--family", "WEZ6600"};
    case Found::OtherStation: return {"--family", "JOV6600", "--firmware", "100", "--size", "0", "--address", "2"};
    case Found::StandardFirmware: return {"--family", "JOV6600", "--firmware", "0", "--size", "0"};
    case Found::NoDrive: return {"--fail", "silence"};
    case Found::Unrecognised: return kDriveOne + QStringList{"--fail", "exception=2@reg=0x0600"};
    }
    return {};
}

DriveOnLine foundDrive(Found found, const QString& port)
{
    switch (found) {
    case Found::OtherSize: return {port, 1, FAMILY_JOV6600, 100, 1};
    case Found::OtherFamily: return {port, 1, FAMILY_WEZ6600, 15, 103};
    case Found::OtherStation: return {port, 2, FAMILY_JOV6600, 100, 0};
    case Found::StandardFirmware: return {port, 1, FAMILY_JOV6600, 0, 0};
    default: return {port, 1, FAMILY_JOV6600, 100, 0};
    }
}

// The writes among frame-log lines: "0706&3=1" for a stop in the command word, "REG=VALUE"
// for any other.
QStringList writesIn(const QStringList& log)
{
    QStringList out;
    for (const QString& line : log) {
        if (line.section(' ', 1, 1) != QLatin1String("RX"))
            continue;
        const QStringList b = line.section(' ', 2).split(' ');
        if (b.size() < 6 || b[1] != QLatin1String("06"))
            continue;
        const int reg = b[2].toInt(nullptr, 16) << 8 | b[3].toInt(nullptr, 16);
        const int value = b[4].toInt(nullptr, 16) << 8 | b[5].toInt(nullptr, 16);
        out << (reg == 0x0706 ? QStringLiteral("0706&3=%1").arg(value & 3)
                              : QStringLiteral("%1=%2").arg(reg, 4, 16, QLatin1Char('0')).arg(value));
    }
    return out;
}

QStringList writes(const testing::DriveSimProcess& sim)
{
    return writesIn(sim.log());
}

// The writes a drive received since it last became another drive (the cable moved).
QStringList writesSinceTheLastSwap(const testing::DriveSimProcess& sim)
{
    const QStringList log = sim.log();
    qsizetype swap = log.size();
    while (swap > 0 && !(log[swap - 1].section(' ', 1, 1) == QLatin1String("NOTE") &&
                         log[swap - 1].contains(QLatin1String("become"), Qt::CaseInsensitive)))
        --swap;
    return writesIn(log.mid(swap));
}

struct Texts {
    QString lead, stop, check;
};

Texts textsOf(Owner owner)
{
    if (owner == Owner::Tuning)
        return {AUTOTUNE_FAILED, QStringLiteral("the stop command"), AUTOTUNE_CHECK_THAT_DRIVE};
    return {QStringLiteral("Keypad: "), QStringLiteral("the STOP command"), QString()};
}

QString oneLine(QString text)
{
    return text.replace(u'\r', u' ');
}

QString owedToText(const DriveOnLine& owedTo)
{
    return QStringLiteral("the ") + DRIVE_ON_LINE_TEXT(owedTo) + QStringLiteral(", whose motor may still be running");
}

// The verdict on another drive found where the stop's own was.
QString anotherDriveText(Owner owner, const DriveOnLine& found, const DriveOnLine& owedTo)
{
    const Texts t = textsOf(owner);
    QString told = t.lead + t.stop + QStringLiteral(" was not sent because another drive is connected: ") +
                   DRIVE_ON_LINE_TEXT(found) + QStringLiteral("!\rIt is owed to ") + owedToText(owedTo) + u'.';
    if (!t.check.isEmpty())
        told += u'\r' + t.check;
    return told;
}

// What is told once when the stop's drive is not found: `line` says what answered.
QString notFoundText(Owner owner, const DriveOnLine& owedTo, const QString& line)
{
    const Texts t = textsOf(owner);
    return t.lead + t.stop + QStringLiteral(" is still owed to ") + owedToText(owedTo) + QStringLiteral(": ") + line +
           QStringLiteral(". It is sent once the program recognises that drive on the line (a drive scan, or going "
                          "ONLINE again).");
}

// The tuning's word on a port lost with its stop owed.
QString tuningLossText()
{
    return AUTOTUNE_FAILED + QStringLiteral("the stop command could not be sent!\rthe connection to the drive was lost!\r") +
           AUTOTUNE_CHECK_DRIVE + u'\r' + AUTOTUNE_STOP_OWED_UNTIL_ONLINE;
}

const QString kPortLost = QStringLiteral("Communication port lost, communication OFFLINE!");

}  // namespace

Q_DECLARE_METATYPE(Owner)
Q_DECLARE_METATYPE(Found)
Q_DECLARE_METATYPE(DriveOnLine)

class TestOwedStopDriveSim : public QObject, testing::MonitorDriveSimCase {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<testing::DriveSimProcess> m_next;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Drive 1 on the port, recognised by the drive scan of going online unless `scan` is
    // false (Communications Setup's Accept with the default program options scans nothing).
    void driveOneOnline(const QStringList& options, bool scan = true, const QStringList& drive = kDriveOne)
    {
        QVERIFY(sim->start(drive + options + QStringList{"--link", path(QStringLiteral("drive"))}).isEmpty());
        portLine().device = path(QStringLiteral("drive"));
        QVERIFY(OPEN_PORT());
        if (scan) {
            int family = -1, firmware = -1, size = -1;
            RECOGNIZE_DRIVE(family, firmware, size);
            QCOMPARE(size, 0);
        }
        eventLog().clear();
    }

    // A rotating tuning that drive 1 runs, with its window shown.
    void startTuningOnDriveOne(AutoTuneRun& run, bool scan = true, const QStringList& drive = kDriveOne)
    {
        driveOneOnline({"--tune-delay", "0.2", "--tune-seconds", "60", "--set", "0x0003=1"}, scan, drive);
        AutoTuneTimings t;
        t.endCheckMs = 300;
        t.startTimeoutMs = 900;
        run.setTimings(t);
        prompter->expect(AUTOTUNE_CONFIRM_ROTATION, Button::Yes);
        run.shown();
        run.startButton(TuningMethod::Rotation);
        QTRY_VERIFY_WITH_TIMEOUT(run.lampLit(), 10000);
    }

    // The keypad shown on drive 1, running under serial operation.
    void showKeypadOnDriveOne(KeypadWindow& keypad)
    {
        const KeypadFamily& f = keypadFamily(FAMILY_JOV6600);
        driveOneOnline({"--running", "--set", QStringLiteral("0x%1=3").arg(f.operationSourceRegister, 0, 16)});
        keypad.show();
        QTRY_VERIFY_WITH_TIMEOUT(keypad.cycle().runningFlag(), 10000);
    }

    // Abort of a running tuning while a panel's exchange holds the line, and drive 1 leaves
    // the line before the stop could go: the stop is owed, and the window closes.
    void oweTuningStop(AutoTuneRun& run, bool scan = true, const QStringList& drive = kDriveOne)
    {
        startTuningOnDriveOne(run, scan, drive);
        prompter->expect(kPortLost);
        prompter->expect(tuningLossText());
        {
            LineTurns::Use panel(lineTurns());
            run.abortButton();
            sim->stop();
            QTRY_VERIFY_WITH_TIMEOUT(!PORT_OPEN, 10000);
        }
        QTRY_COMPARE_WITH_TIMEOUT(prompter->shown().size(), 3, 10000);
        QCOMPARE(run.phase(), AutoTuneRun::Phase::StopOwed);
        QVERIFY(run.closeQuery());
        run.closed();
    }

    // STOP on the keypad while a panel's exchange holds the line, the keypad closed, and
    // drive 1 leaves the line: the STOP is owed.
    void oweKeypadStop(KeypadWindow& keypad)
    {
        showKeypadOnDriveOne(keypad);
        prompter->expect(kPortLost);
        prompter->expect(KEYPAD_STOP_NOT_SENT);
        {
            LineTurns::Use panel(lineTurns());
            static_cast<QToolButton*>(keypad.component(QStringLiteral("STOP1")))->click();
            keypad.close();
            sim->stop();
            QTRY_VERIFY_WITH_TIMEOUT(!PORT_OPEN, 10000);
        }
        QTRY_COMPARE_WITH_TIMEOUT(prompter->shown().size(), 2, 10000);
        QVERIFY(keypad.cycle().stopOwed());
    }

    // The stop `owner` owes to drive 1, which has left the line with the port.
    const OwedStop& owe(Owner owner, AutoTuneRun& run, KeypadWindow& keypad)
    {
        if (owner == Owner::Tuning)
            oweTuningStop(run);
        else
            oweKeypadStop(keypad);
        return owner == Owner::Tuning ? run.owedStop() : keypad.cycle().owedStop();
    }

    static void addOwnerRows()
    {
        QTest::addColumn<Owner>("owner");
        QTest::newRow("tuning") << Owner::Tuning;
        QTest::newRow("keypad") << Owner::Keypad;
    }

private slots:
    void initTestCase()
    {
        INITIALIZE_TABLES();
        DRIVE_FAMILY = FAMILY_JOV6600;
        DRIVE_SIZE = 0;
        FIRMWARE_INDEX = 0;
        FIRMWARE_VERSION = 0;
        QVERIFY(REBUILD_TABLES());
        installSerialTransport(nullptr);
        QVERIFY(m_dir.isValid());
    }

    void init()
    {
        beginMonitorCase();
        PANEL_OFFLINE = false;
        m_next = std::make_unique<testing::DriveSimProcess>();
    }

    void cleanup()
    {
        DRIVE_SIZE = 0;
        FIRMWARE_VERSION = 0;
        if (PORT_OPEN)
            CLOSE_PORT();
        const QString overlap = m_next->overlapReport();
        m_next.reset();
        endMonitorCase();
        QVERIFY2(overlap.isEmpty(), qPrintable(overlap));
    }

    void stopGoesOnlyToItsDrive_data()
    {
        QTest::addColumn<Owner>("owner");
        QTest::addColumn<Found>("found");
        QTest::addColumn<bool>("byScan");
        const QList<std::pair<const char*, Found>> founds{
            {"the same drive", Found::SameDrive},
            {"another size", Found::OtherSize},
            {"another family", Found::OtherFamily},
            {"another station", Found::OtherStation},
            {"another port", Found::OtherPort},
            {"the standard firmware", Found::StandardFirmware},
            {"no drive answering", Found::NoDrive},
            {"a drive not recognised", Found::Unrecognised},
        };
        for (const auto& [owner, name] : {std::pair{Owner::Tuning, "tuning"}, std::pair{Owner::Keypad, "keypad"}}) {
            for (const auto& [what, found] : founds)
                QTest::addRow("%s, %s", name, what) << owner << found << false;
            QTest::addRow("%s, the same drive, by the drive scan", name) << owner << Found::SameDrive << true;
            QTest::addRow("%s, another size, by the drive scan", name) << owner << Found::OtherSize << true;
        }
    }
    void stopGoesOnlyToItsDrive()
    {
        QFETCH(Owner, owner);
        QFETCH(Found, found);
        QFETCH(bool, byScan);
        AutoTuneRun run;
        QSignalSpy ended(&run, &AutoTuneRun::runEnded);
        KeypadWindow keypad(keypadFamily(FAMILY_JOV6600));
        const OwedStop& owed = owe(owner, run, keypad);
        const DriveOnLine owedTo{path(QStringLiteral("drive")), 1, FAMILY_JOV6600, 100, 0};
        QCOMPARE(DRIVE_ON_LINE_TEXT(owed.drive()), DRIVE_ON_LINE_TEXT(owedTo));

        // Back ONLINE, as Communications Setup's Accept goes, on what is there now.
        const QString port = path(found == Found::OtherPort ? QStringLiteral("other") : QStringLiteral("drive"));
        QVERIFY(m_next->start(driveFound(found) + QStringList{"--link", port}).isEmpty());
        portLine().device = port;
        SLAVE_ADDRESS = found == Found::OtherStation ? 2 : 1;
        const bool stillOwed = found == Found::NoDrive || found == Found::Unrecognised;
        QString told;
        if (found == Found::NoDrive)
            told = notFoundText(owner, owedTo, QStringLiteral("no drive answers at station address 1 on ") + port);
        else if (found == Found::Unrecognised)
            told = notFoundText(owner, owedTo,
                                QStringLiteral("a drive answers at station address 1 on ") + port +
                                    QStringLiteral(", but it could not be recognised"));
        else if (found != Found::SameDrive)
            told = anotherDriveText(owner, foundDrive(found, port), owedTo);
        // The status bar's name for it, not a number.
        if (found == Found::StandardFirmware)
            QVERIFY(told.contains(QStringLiteral("JOV6600 JOVF50#0-2 (230V 1ph/3ph 0.5HP), firmware STD, at")));
        const int promptsBefore = int(prompter->shown().size());
        if (!told.isEmpty())
            prompter->expect(told);
        QVERIFY(OPEN_PORT());
        if (byScan) {
            int family = -1, firmware = -1, size = -1;
            RECOGNIZE_DRIVE(family, firmware, size);
            QVERIFY(family >= 0);
        }

        const bool sameDrive = found == Found::SameDrive;
        if (sameDrive) {
            QTRY_VERIFY_WITH_TIMEOUT(!owed.owed(), 10000);
            if (owner == Owner::Tuning)
                QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 10000);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(int(prompter->shown().size()), promptsBefore + 1, 10000);
        }
        // Nothing further goes to the drive on its own, however long it waits.
        const int requests = m_next->requestsSeen();
        QTest::qWait(500);
        QCOMPARE(m_next->requestsSeen(), requests);

        QStringList expected;
        if (sameDrive && owner == Owner::Tuning)
            expected = QStringList{"0706&3=1", "0003=1", "0402=0"};
        else if (sameDrive)
            expected = QStringList{"0706&3=1"};
        QCOMPARE(writes(*m_next), expected);
        QCOMPARE(owed.owed(), stillOwed);
        if (owner == Owner::Tuning) {
            QCOMPARE(run.phase(), stillOwed ? AutoTuneRun::Phase::StopOwed : AutoTuneRun::Phase::Idle);
            if (!stillOwed) {
                QCOMPARE(ended.size(), 1);
                QCOMPARE(ended.first().first().toBool(), sameDrive);
            }
        }
        const QStringList log = loggedTexts();
        if (!told.isEmpty())
            QCOMPARE(log.filter(oneLine(told), Qt::CaseSensitive).size(), 1);
        else if (owner == Owner::Tuning)
            QVERIFY(log.contains(AUTOTUNE_FAILED + QStringLiteral("the stop command reached the drive")));
        else
            QVERIFY(log.contains(QStringLiteral("Keypad STOP/RESET command, address: 1")));
        QCOMPARE(int(prompter->shown().size()), promptsBefore + (told.isEmpty() ? 0 : 1));
        if (PORT_OPEN)
            CLOSE_PORT();
    }

    // A stop is owed to the drive the program read from the line, never to the drive its
    // program memory names: ONLINE without a drive scan, the tuning reads its drive before
    // its first write. Only that drive gets the stop and the way back; a drive of the model
    // in memory, or of the tuned drive's size with other firmware, gets nothing.
    void stopOwedToTheDriveReadNotTheSelection_data()
    {
        QTest::addColumn<int>("memorySize");
        QTest::addColumn<int>("memoryFirmware");
        QTest::addColumn<QStringList>("back");
        QTest::addColumn<DriveOnLine>("backDrive");  // its port left empty
        const QStringList tuned{"--family", "JOV6600", "--firmware", "100", "--size", "3"};
        const QStringList otherFirmware{"--family", "JOV6600", "--firmware", "101", "--size", "3"};
        QTest::newRow("memory names another size, the same drive back")
            << 0 << 100 << tuned << DriveOnLine{{}, 1, FAMILY_JOV6600, 100, 3};
        QTest::newRow("memory names the standard firmware, the same drive back")
            << 3 << 0 << tuned << DriveOnLine{{}, 1, FAMILY_JOV6600, 100, 3};
        QTest::newRow("memory names another size, a drive of that model back")
            << 0 << 100 << kDriveOne << DriveOnLine{{}, 1, FAMILY_JOV6600, 100, 0};
        QTest::newRow("memory names the standard firmware, other firmware back")
            << 3 << 0 << otherFirmware << DriveOnLine{{}, 1, FAMILY_JOV6600, 101, 3};
    }
    void stopOwedToTheDriveReadNotTheSelection()
    {
        QFETCH(int, memorySize);
        QFETCH(int, memoryFirmware);
        QFETCH(QStringList, back);
        QFETCH(DriveOnLine, backDrive);
        DRIVE_SIZE = quint16(memorySize);
        FIRMWARE_VERSION = quint16(memoryFirmware);
        AutoTuneRun run;
        QSignalSpy ended(&run, &AutoTuneRun::runEnded);
        oweTuningStop(run, false, {"--family", "JOV6600", "--firmware", "100", "--size", "3"});
        const DriveOnLine owedTo{path(QStringLiteral("drive")), 1, FAMILY_JOV6600, 100, 3};
        QCOMPARE(DRIVE_ON_LINE_TEXT(run.owedStop().drive()), DRIVE_ON_LINE_TEXT(owedTo));

        QVERIFY(m_next->start(back + QStringList{"--link", path(QStringLiteral("drive"))}).isEmpty());
        backDrive.port = path(QStringLiteral("drive"));
        const bool itsDrive = IS_SAME_DRIVE(owedTo, backDrive);
        const int promptsBefore = int(prompter->shown().size());
        if (!itsDrive)
            prompter->expect(anotherDriveText(Owner::Tuning, backDrive, owedTo));
        QVERIFY(OPEN_PORT());
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 10000);
        QCOMPARE(ended.first().first().toBool(), itsDrive);
        const int requests = m_next->requestsSeen();
        QTest::qWait(500);
        QCOMPARE(m_next->requestsSeen(), requests);
        QCOMPARE(writes(*m_next), itsDrive ? QStringList({"0706&3=1", "0003=1", "0402=0"}) : QStringList());
        QCOMPARE(int(prompter->shown().size()), promptsBefore + (itsDrive ? 0 : 1));
    }

    // The cable moved to another drive while the port stayed open: once a try of the stop,
    // or of the tuning's way back after it, went unanswered, the drive on the line is read
    // again before the next one. Another drive gets nothing and one message; the same drive
    // answering again gets the stop once (and the tuning's way back).
    void driveSwappedBehindAnOpenPort_data()
    {
        QTest::addColumn<Owner>("owner");
        QTest::addColumn<Found>("found");
        QTest::addColumn<bool>("wayBack");  // the drive took the stop, and fell silent after it
        for (const auto& [owner, name] : {std::pair{Owner::Tuning, "tuning"}, std::pair{Owner::Keypad, "keypad"}}) {
            QTest::addRow("%s, the same drive answers again", name) << owner << Found::SameDrive << false;
            QTest::addRow("%s, another size", name) << owner << Found::OtherSize << false;
            QTest::addRow("%s, another family", name) << owner << Found::OtherFamily << false;
        }
        QTest::newRow("tuning's way back, the same drive answers again") << Owner::Tuning << Found::SameDrive << true;
        QTest::newRow("tuning's way back, another size") << Owner::Tuning << Found::OtherSize << true;
    }
    void driveSwappedBehindAnOpenPort()
    {
        QFETCH(Owner, owner);
        QFETCH(Found, found);
        QFETCH(bool, wayBack);
        const QString port = path(QStringLiteral("drive"));
        const DriveOnLine owedTo{port, 1, FAMILY_JOV6600, 100, 0};
        const QString noAnswer = QStringLiteral("no drive answers at station address 1 on ") + port;
        QString noDrive = notFoundText(owner, owedTo, noAnswer);
        QString verdict = found == Found::SameDrive ? QString() : anotherDriveText(owner, foundDrive(found, port), owedTo);
        if (wayBack) {
            const QString owed = AUTOTUNE_FAILED + QStringLiteral("the way back of 20.04 and 60.03");
            noDrive = owed + QStringLiteral(" is still owed to the ") + DRIVE_ON_LINE_TEXT(owedTo) + QStringLiteral(": ") +
                      noAnswer +
                      QStringLiteral(". It is sent once the program recognises that drive on the line (a drive scan, or "
                                     "going ONLINE again).");
            if (!verdict.isEmpty())
                verdict = owed + QStringLiteral(" was not sent because another drive is connected: ") +
                          DRIVE_ON_LINE_TEXT(foundDrive(found, port)) + QStringLiteral("!\rIt is owed to the ") +
                          DRIVE_ON_LINE_TEXT(owedTo) + QStringLiteral(".\r") + AUTOTUNE_CHECK_THAT_DRIVE;
        }
        // The cable goes to what is found while the program waits for its answer.
        const auto swap = [&] { QCOMPARE(sim->become(driveFound(found)), QString()); };
        const auto silence = [&] { QCOMPARE(sim->become({"--fail", "silence"}), QString()); };
        AutoTuneRun run;
        QSignalSpy ended(&run, &AutoTuneRun::runEnded);
        KeypadWindow keypad(keypadFamily(FAMILY_JOV6600));
        if (owner == Owner::Tuning) {
            startTuningOnDriveOne(run);
            // What the silent drive does not take; the shown window reads the line again at
            // every tick, and says once that nothing answers.
            prompter->expect(noDrive).whileShown(swap);
            if (wayBack) {
                connect(&run, &AutoTuneRun::phaseChanged, this, [&](AutoTuneRun::Phase phase) {
                    if (phase == AutoTuneRun::Phase::Stopping)
                        silence();
                });
                run.abortButton();
            } else {
                LineTurns::Use panel(lineTurns());
                run.abortButton();
                silence();
            }
        } else {
            showKeypadOnDriveOne(keypad);
            // The STOP the silent drive does not take is offered again; Retry reads the line.
            prompter->expect(KEYPAD_STOP_RETRY_QUESTION, Button::Retry).whileShown(swap);
            LineTurns::Use panel(lineTurns());
            static_cast<QToolButton*>(keypad.component(QStringLiteral("STOP1")))->click();
            keypad.close();
            silence();
        }
        if (!verdict.isEmpty())
            prompter->expect(verdict);
        const int expectedPrompts = (owner == Owner::Tuning ? 2 : 1) + (verdict.isEmpty() ? 0 : 1);
        QTRY_COMPARE_WITH_TIMEOUT(int(prompter->shown().size()), expectedPrompts, 20000);
        if (owner == Owner::Tuning) {
            QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 10000);
            QCOMPARE(ended.first().first().toBool(), found == Found::SameDrive);
            run.closed();
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!keypad.cycle().stopOwed(), 10000);
        }
        const int requests = sim->requestsSeen();
        QTest::qWait(500);
        QCOMPARE(sim->requestsSeen(), requests);
        // What reached the drive found after the swap.
        QStringList expected;
        if (found == Found::SameDrive && wayBack)
            expected = QStringList{"0003=1", "0402=0"};
        else if (found == Found::SameDrive)
            expected = owner == Owner::Tuning ? QStringList{"0706&3=1", "0003=1", "0402=0"} : QStringList{"0706&3=1"};
        QCOMPARE(writesSinceTheLastSwap(*sim), expected);
        QCOMPARE(int(prompter->shown().size()), expectedPrompts);
        if (!verdict.isEmpty())
            QCOMPARE(loggedTexts().filter(oneLine(verdict), Qt::CaseSensitive).size(), 1);
    }

    // A port opened by "Test communication" in Communications Setup is not the program
    // ONLINE again: whatever answers there, nothing is read of its own, judged, sent or
    // told. Once the program is ONLINE on drive 1's port, drive 1 gets the stop and the way
    // back.
    void aPortTestDecidesNothing_data()
    {
        QTest::addColumn<QStringList>("tested");
        // The test reads register 0, which a JOV6600 holds as parameter 00.01.
        QTest::newRow("another JOV6600") << driveFound(Found::OtherSize) + QStringList{"--set", "0x0000=0"};
        QTest::newRow("a WEZ6600") << driveFound(Found::OtherFamily);
        QTest::newRow("nothing answering") << driveFound(Found::NoDrive);
    }
    void aPortTestDecidesNothing()
    {
        QFETCH(QStringList, tested);
        AutoTuneRun run;
        QSignalSpy ended(&run, &AutoTuneRun::runEnded);
        oweTuningStop(run);
        QVERIFY(m_next->start(tested + QStringList{"--link", path(QStringLiteral("other"))}).isEmpty());
        const bool silent = tested.contains(QStringLiteral("silence"));
        const int promptsBefore = int(prompter->shown().size());
        if (silent)
            prompter->expect(ERROR_DETECTED_TEXT(REPLY_FAULT_TEXT(ReplyFault::NoReply, false, FAMILY_JOV6600),
                                                 REPLY_FAULT_CATEGORY(ReplyFault::NoReply)),
                             Button::Abort);
        SerialSetupFields fields = FIELDS_FROM_SETTINGS();
        fields.devicePath = path(QStringLiteral("other"));
        fields.address = QStringLiteral("1");
        fields.echo = fields.usb = false;  // the simulator's line, as the program has it
        ONLINE_AT_SETUP_SHOW = false;
        QCOMPARE(TEST_COMMUNICATION(fields, [](int) {}), silent ? 0 : 10);
        QTest::qWait(500);  // time for anything the program might do on its own
        QCOMPARE(int(prompter->shown().size()), promptsBefore + (silent ? 1 : 0));
        QVERIFY(run.owedStop().owed());
        const QList<quint16> tests = m_next->receivedRegisters();
        QVERIFY2(std::all_of(tests.cbegin(), tests.cend(), [](quint16 reg) { return reg == 0x0000; }),
                 qPrintable(m_next->logged(QStringLiteral("RX")).join(u'\n')));
        QVERIFY(writes(*m_next).isEmpty());
        CLOSE_PORT();  // Cancel: the dialog had opened OFFLINE

        testing::DriveSimProcess driveOne;
        QVERIFY(driveOne.start(kDriveOne + QStringList{"--link", path(QStringLiteral("drive"))}).isEmpty());
        portLine().device = path(QStringLiteral("drive"));
        QVERIFY(OPEN_PORT());
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 10000);
        QVERIFY(ended.first().first().toBool());
        QCOMPARE(writes(driveOne), (QStringList{"0706&3=1", "0003=1", "0402=0"}));
        QCOMPARE(int(prompter->shown().size()), promptsBefore + (silent ? 1 : 0));
        CLOSE_PORT();
    }

    // The port lost again during the program's own identity reads: the link's message,
    // and for the tuning its word that the stop is still owed (a closed window may hide
    // a motor that still runs), and nothing more: no request on a closed port, no
    // Communications Setup opening by itself.
    void quietReadsStayQuiet_data() { addOwnerRows(); }
    void quietReadsStayQuiet()
    {
        QFETCH(Owner, owner);
        AutoTuneRun run;
        KeypadWindow keypad(keypadFamily(FAMILY_JOV6600));
        const OwedStop& owed = owe(owner, run, keypad);
        int setupsShown = 0;
        const SerialSetupOpener previous = installSerialSetupOpener([&setupsShown] { ++setupsShown; });
        QVERIFY(m_next->start(kDriveOne + QStringList{"--fail", "hangup@req=1", "--link", path(QStringLiteral("drive"))})
                    .isEmpty());
        portLine().device = path(QStringLiteral("drive"));
        const int promptsBefore = int(prompter->shown().size());
        prompter->expect(kPortLost);
        if (owner == Owner::Tuning)
            prompter->expect(tuningLossText());
        QVERIFY(OPEN_PORT());
        QTRY_VERIFY_WITH_TIMEOUT(!PORT_OPEN, 10000);
        QTest::qWait(500);
        installSerialSetupOpener(previous);
        QCOMPARE(setupsShown, 0);
        QCOMPARE(int(prompter->shown().size()), promptsBefore + (owner == Owner::Tuning ? 2 : 1));
        QVERIFY(owed.owed());
        if (owner == Owner::Tuning)
            QCOMPARE(loggedTexts().filter(QStringLiteral("the stop command is still owed, it is sent once")).size(), 2);
    }

    // Going ONLINE asks its questions ("Is your drive connected to this computer?", then
    // the drive scan and the backup): the drive on the line is read by the program itself
    // only once they are answered, and a verdict, whether reached by those reads or by the
    // drive scan, is told only then, never over them.
    void verdictAfterTheQuestionsOfGoingOnline_data()
    {
        QTest::addColumn<Owner>("owner");
        QTest::addColumn<bool>("byScan");
        for (const auto& [owner, name] : {std::pair{Owner::Tuning, "tuning"}, std::pair{Owner::Keypad, "keypad"}}) {
            QTest::addRow("%s, by the program's own reads", name) << owner << false;
            QTest::addRow("%s, by the drive scan", name) << owner << true;
        }
    }
    void verdictAfterTheQuestionsOfGoingOnline()
    {
        QFETCH(Owner, owner);
        QFETCH(bool, byScan);
        AutoTuneRun run;
        KeypadWindow keypad(keypadFamily(FAMILY_JOV6600));
        owe(owner, run, keypad);
        const QString port = path(QStringLiteral("drive"));
        QVERIFY(m_next->start(driveFound(Found::OtherSize) + QStringList{"--link", port}).isEmpty());
        portLine().device = port;
        const int promptsBefore = int(prompter->shown().size());
        const QString question = QStringLiteral("Is your drive connected to this computer?");
        const QString backup = QStringLiteral("Would you like to make a backup copy of your active drive parameter "
                                              "settings?");
        prompter->expect(question, Button::Yes).whileShown([this, promptsBefore] {
            QTest::qWait(600);
            QCOMPARE(m_next->requestsSeen(), 0);
            QCOMPARE(int(prompter->shown().size()), promptsBefore + 1);  // the question alone
        });
        prompter->expect(backup, Button::No).whileShown([this, promptsBefore] {
            QTest::qWait(300);
            QCOMPARE(int(prompter->shown().size()), promptsBefore + 2);  // the questions alone
        });
        const QString verdict =
            anotherDriveText(owner, foundDrive(Found::OtherSize, port), DriveOnLine{port, 1, FAMILY_JOV6600, 100, 0});
        prompter->expect(verdict);
        QVERIFY(OPEN_PORT());
        QCOMPARE(platform::ask(platform::PromptKind::Confirmation, question, Button::Yes | Button::No), Button::Yes);
        if (byScan) {
            int family = -1, firmware = -1, size = -1;
            RECOGNIZE_DRIVE(family, firmware, size);
            QCOMPARE(size, 1);
        }
        platform::ask(platform::PromptKind::Confirmation, backup, Button::Yes | Button::No);
        QTRY_COMPARE_WITH_TIMEOUT(int(prompter->shown().size()), promptsBefore + 3, 10000);
        QCOMPARE(prompter->shown().last().text, verdict);
        QVERIFY(writes(*m_next).isEmpty());
    }

    // The port lost a second time while the shown tuning window still asks which drive is
    // there: told again, as the first time.
    void everyLossOfThePortIsTold()
    {
        AutoTuneRun run;
        oweTuningStop(run);
        run.shown();
        const QString port = path(QStringLiteral("drive"));
        QVERIFY(m_next->start(driveFound(Found::NoDrive) + QStringList{"--link", port}).isEmpty());
        portLine().device = port;
        const int promptsBefore = int(prompter->shown().size());
        prompter->expect(notFoundText(Owner::Tuning, DriveOnLine{port, 1, FAMILY_JOV6600, 100, 0},
                                      QStringLiteral("no drive answers at station address 1 on ") + port));
        QVERIFY(OPEN_PORT());
        QTRY_COMPARE_WITH_TIMEOUT(int(prompter->shown().size()), promptsBefore + 1, 10000);
        prompter->expect(kPortLost);
        prompter->expect(tuningLossText());
        m_next->stop();
        QTRY_COMPARE_WITH_TIMEOUT(int(prompter->shown().size()), promptsBefore + 3, 10000);
        QCOMPARE(loggedTexts().filter(QStringLiteral("the stop command is still owed, it is sent once")).size(), 2);
        QCOMPARE(run.phase(), AutoTuneRun::Phase::StopOwed);
        QVERIFY(run.closeQuery());
        run.closed();
    }
};

QTEST_MAIN(TestOwedStopDriveSim)
#include "tst_owed_stop_drivesim.moc"
