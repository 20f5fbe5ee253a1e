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
#include "link/PortControl.h"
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
enum class Found { SameDrive, OtherSize, OtherFamily, OtherStation, OtherPort, NoDrive };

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
    case Found::NoDrive: return {"--fail", "silence"};
    }
    return {};
}

DriveOnLine foundDrive(Found found, const QString& port)
{
    switch (found) {
    case Found::OtherSize: return {port, 1, FAMILY_JOV6600, 100, 1};
    case Found::OtherFamily: return {port, 1, FAMILY_WEZ6600, 15, 103};
    case Found::OtherStation: return {port, 2, FAMILY_JOV6600, 100, 0};
    default: return {port, 1, FAMILY_JOV6600, 100, 0};
    }
}

// The writes a drive received: "0706&3=1" for a stop in the command word, "REG=VALUE"
// for any other.
QStringList writes(const testing::DriveSimProcess& sim)
{
    QStringList out;
    for (const QString& frame : sim.logged(QStringLiteral("RX"))) {
        const QStringList b = frame.split(' ');
        if (b.size() < 6 || b[1] != QLatin1String("06"))
            continue;
        const int reg = b[2].toInt(nullptr, 16) << 8 | b[3].toInt(nullptr, 16);
        const int value = b[4].toInt(nullptr, 16) << 8 | b[5].toInt(nullptr, 16);
        out << (reg == 0x0706 ? QStringLiteral("0706&3=%1").arg(value & 3)
                              : QStringLiteral("%1=%2").arg(reg, 4, 16, QLatin1Char('0')).arg(value));
    }
    return out;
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

}  // namespace

Q_DECLARE_METATYPE(Owner)
Q_DECLARE_METATYPE(Found)

class TestOwedStopDriveSim : public QObject, testing::MonitorDriveSimCase {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<testing::DriveSimProcess> m_next;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Drive 1 on the port; the drive scan of going online recognised it.
    void driveOneOnline(const QStringList& options)
    {
        QVERIFY(sim->start(kDriveOne + options + QStringList{"--link", path(QStringLiteral("drive"))}).isEmpty());
        portLine().device = path(QStringLiteral("drive"));
        QVERIFY(OPEN_PORT());
        int family = -1, firmware = -1, size = -1;
        RECOGNIZE_DRIVE(family, firmware, size);
        QCOMPARE(size, 0);
        eventLog().clear();
    }

    // Abort of a running tuning while a panel's exchange holds the line, and drive 1 leaves
    // the line before the stop could go: the stop is owed, and the window closes.
    void oweTuningStop(AutoTuneRun& run)
    {
        driveOneOnline({"--tune-delay", "0.2", "--tune-seconds", "60", "--set", "0x0003=1"});
        AutoTuneTimings t;
        t.endCheckMs = 300;
        t.startTimeoutMs = 900;
        run.setTimings(t);
        prompter->expect(AUTOTUNE_CONFIRM_ROTATION, Button::Yes);
        run.shown();
        run.startButton(TuningMethod::Rotation);
        QTRY_VERIFY_WITH_TIMEOUT(run.lampLit(), 10000);
        prompter->expect(QStringLiteral("Communication port lost, communication OFFLINE!"));
        prompter->expect(AUTOTUNE_FAILED + QStringLiteral("the stop command could not be sent!\r"
                                                          "the connection to the drive was lost!\r") +
                         AUTOTUNE_CHECK_DRIVE + u'\r' + AUTOTUNE_STOP_OWED_UNTIL_ONLINE);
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
        const KeypadFamily& f = keypadFamily(FAMILY_JOV6600);
        driveOneOnline({"--running", "--set", QStringLiteral("0x%1=3").arg(f.operationSourceRegister, 0, 16)});
        keypad.show();
        QTRY_VERIFY_WITH_TIMEOUT(keypad.cycle().runningFlag(), 10000);
        prompter->expect(QStringLiteral("Communication port lost, communication OFFLINE!"));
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
            {"the same drive", Found::SameDrive},       {"another size", Found::OtherSize},
            {"another family", Found::OtherFamily},     {"another station", Found::OtherStation},
            {"another port", Found::OtherPort},         {"no drive answering", Found::NoDrive},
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
        if (owner == Owner::Tuning)
            oweTuningStop(run);
        else
            oweKeypadStop(keypad);
        const DriveOnLine owedTo{path(QStringLiteral("drive")), 1, FAMILY_JOV6600, 100, 0};
        const OwedStop& owed = owner == Owner::Tuning ? run.owedStop() : keypad.cycle().owedStop();
        QCOMPARE(DRIVE_ON_LINE_TEXT(owed.drive()), DRIVE_ON_LINE_TEXT(owedTo));

        // Back ONLINE, as Communications Setup's Accept goes, on what is there now.
        const QString port = path(found == Found::OtherPort ? QStringLiteral("other") : QStringLiteral("drive"));
        QVERIFY(m_next->start(driveFound(found) + QStringList{"--link", port}).isEmpty());
        portLine().device = port;
        SLAVE_ADDRESS = found == Found::OtherStation ? 2 : 1;
        const Texts t = textsOf(owner);
        const QString owedText =
            QStringLiteral("the ") + DRIVE_ON_LINE_TEXT(owedTo) + QStringLiteral(", whose motor may still be running");
        QString told;
        if (found == Found::NoDrive) {
            told = t.lead + t.stop + QStringLiteral(" is still owed to ") + owedText +
                   QStringLiteral(": no drive answers at station address 1 on ") + port +
                   QStringLiteral(". It is sent once the program recognises that drive on the line (a drive scan, "
                                  "or going ONLINE again).");
        } else if (found != Found::SameDrive) {
            told = t.lead + t.stop + QStringLiteral(" was not sent because another drive is connected: ") +
                   DRIVE_ON_LINE_TEXT(foundDrive(found, port)) + QStringLiteral("!\rIt is owed to ") + owedText +
                   u'.';
            if (!t.check.isEmpty())
                told += u'\r' + t.check;
        }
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
        QCOMPARE(owed.owed(), found == Found::NoDrive);
        if (owner == Owner::Tuning) {
            QCOMPARE(run.phase(), found == Found::NoDrive ? AutoTuneRun::Phase::StopOwed : AutoTuneRun::Phase::Idle);
            if (found != Found::NoDrive) {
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
};

QTEST_MAIN(TestOwedStopDriveSim)
#include "tst_owed_stop_drivesim.moc"
