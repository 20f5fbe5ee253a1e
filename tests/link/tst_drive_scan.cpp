// Recognising the connected drive, matching it to the firmware list and the model
// catalogue, the flash-file skeleton, and the drive setup selection's Accept and Cancel.

#include "EventLogTexts.h"
#include "ProgramFolder.h"
#include "ScriptedLineCase.h"
#include "ScriptedPrompter.h"
#include "link/CommBusy.h"
#include "link/DriveIdentity.h"
#include "link/DriveScan.h"
#include "link/DriveSetupDialog.h"
#include "link/DriveSetupSelection.h"
#include "link/ErrorDialog.h"
#include "link/PortControl.h"
#include "link/RecognitionDialogs.h"
#include "model/FirmwareList.h"
#include "model/FlashFile.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "platform/Waits.h"
#include "model/EventLog.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QTest>

#include <memory>
#include <set>

using platform::Button;

namespace {

// A drive for the scripted line: the registers it answers; any other register is
// silence, as a drive of the other family stays silent on the JOV6600 probe.
struct Drive {
    // Keys are register addresses as carried in frame bytes 2–3. connect() loads them as the
    // line's values and also uses the key set to decide which frames get a reply. A register held
    // with value 0 still answers, while one left out stays silent; driveReply alone would answer 0
    // for it.
    std::map<quint16, quint16> registers;
};

}  // namespace

// QTest::addColumn<Drive> and QFETCH need the type registered with the meta-type system. The macro
// has to stand at global scope, which is why the anonymous namespace is closed around it.
Q_DECLARE_METATYPE(Drive)
Q_DECLARE_METATYPE(platform::Button)

namespace {

// A drive that answers the 0x2059 probe and holds firmware at 0x0600 and size at 0x0602. For
// example, jov(103, 13) is read back as firmware 103, size 13.
Drive jov(int firmware, int size)
{
    return {{{0x2059, 1}, {0x0600, quint16(firmware)}, {0x0602, quint16(size)}}};
}

// No 0x2059 entry, so the probe goes unanswered. The identity sits at 0x0000 and the firmware at
// 0x0006; in the cases below, identities 3, 4 and 6 come back as sizes 103, 104 and 106.
Drive wez(int firmware, int identity)
{
    return {{{0x0000, quint16(identity)}, {0x0006, quint16(firmware)}}};
}

// Upper-case, space-separated hex lets whole frames be compared as readable strings such as "01 03
// 20 59 00 01 5F D9".
QString hex(const QByteArray& frame)
{
    return QString::fromLatin1(frame.toHex(' ').toUpper());
}

// Exact prompt texts the scripted prompter must be asked to show, reused by the flash-file cases.
const char* const kCreateQuestion = "Firmware Version not supported by program!, Create flash file?";
const char* const kCreated =
    "Flash file created!\rNOTICE : Program only supports standard parameter settings of the "
    "special software file!\rContact us for a customized Flash File.";

}  // namespace

// The private second base supplies line, prompter, beginCase() and endCase(); see init() and
// cleanup().
class TestDriveScan : public QObject, private testing::ScriptedLineCase {
    Q_OBJECT

private:
    // A fresh program folder per case; flash files are created in it and looked up through
    // filePath().
    std::unique_ptr<testing::ProgramFolder> folder;

    // Hides QObject::connect inside this class, which is why the watcher below calls
    // QObject::connect explicitly. The key set is captured by value; the lambda reaches the line
    // through this, so it lives only as long as that line.
    void connect(const Drive& drive)
    {
        line->registers = drive.registers;
        std::set<quint16> known;
        for (const auto& [reg, value] : drive.registers)
            known.insert(reg);
        line->answer = [this, known](const QByteArray& frame) {
            return known.count(testing::registerOf(frame)) ? line->driveReply(frame)
                                                           : QByteArray();
        };
    }

    // The register of every frame written since init() cleared the list, in order, so retries show
    // up as repeats.
    QList<quint16> readRegisters() const
    {
        QList<quint16> regs;
        for (const QByteArray& f : line->frames)
            regs.append(testing::registerOf(f));
        return regs;
    }

private slots:
    // The port is opened on the scripted line before frames is cleared, so counts and register
    // lists start from the case's own traffic. The event log is emptied so
    // acceptWithoutChangesRebuildsNothing can expect no lines.
    void init()
    {
        folder = std::make_unique<testing::ProgramFolder>();
        OPTION_STANDARD_SOFTWARE = false;
        OPTION_SCAN_INFO_DIALOG = false;
        beginCase();
        QVERIFY(openLine());
        platform::setWatchdogInterval(1);
        eventLog().clear();
        line->frames.clear();
    }

    // endCase() closes the port and checks every expected prompt was shown while the folder still
    // exists; the folder goes last.
    void cleanup()
    {
        endCase();
        folder.reset();
    }

    // Each read is station 1, function 3, one register, with the CRC low byte first as withCrc
    // appends it. Probe 0x2059 comes first, then firmware 0x0600, then size 0x0602, exactly three
    // frames when all answer.
    void jovScanSendsTheIdentityReads()
    {
        connect(jov(103, 13));
        int family = 0, firmware = 0, size = 0;
        RECOGNIZE_DRIVE(family, firmware, size);
        QCOMPARE(family, FAMILY_JOV6600);
        QCOMPARE(firmware, 103);
        QCOMPARE(size, 13);
        QCOMPARE(line->frames.size(), 3);
        QCOMPARE(hex(line->frames[0]), QStringLiteral("01 03 20 59 00 01 5F D9"));
        QCOMPARE(hex(line->frames[1]), QStringLiteral("01 03 06 00 00 01 84 82"));
        QCOMPARE(hex(line->frames[2]), QStringLiteral("01 03 06 02 00 01 25 42"));
    }

    // Each row gives the drive, the expected family, firmware and size (or -1 for failure), and
    // the exact sequence of registers read.
    void recognition_data()
    {
        QTest::addColumn<Drive>("drive");
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("firmware");
        QTest::addColumn<int>("size");
        QTest::addColumn<QList<quint16>>("registers");
        // An unanswered probe is repeated five times before the scan falls back to reading the
        // identity at 0x0000. The same count of five appears for the failing size read below.
        const QList<quint16> probes(5, 0x2059);
        QTest::newRow("WEZ6600 refuses the probe")
            << wez(15, 3) << FAMILY_WEZ6600 << 15 << 103
            << probes + QList<quint16>{0x0000, 0x0006, 0x0000};
        QTest::newRow("identity 7 counts as JOV6600")
            << Drive{{{0x0000, 7}, {0x0600, 101}, {0x0602, 2}}} << FAMILY_JOV6600 << 101 << 2
            << probes + QList<quint16>{0x0000, 0x0600, 0x0602};
        QTest::newRow("JOV6600 size outside the catalogue")
            << jov(103, 7) << FAMILY_JOV6600 << 103 << 1000 << QList<quint16>{0x2059, 0x0600, 0x0602};
        QTest::newRow("size read fails")
            << Drive{{{0x2059, 1}, {0x0600, 103}}} << -1 << -1 << -1
            << QList<quint16>{0x2059, 0x0600} + QList<quint16>(5, 0x0602);
    }

    // Besides the results, the read sequence is compared exactly, and no prompt may appear even
    // when recognition fails.
    void recognition()
    {
        QFETCH(Drive, drive);
        QFETCH(int, family);
        QFETCH(int, firmware);
        QFETCH(int, size);
        QFETCH(QList<quint16>, registers);
        connect(drive);
        int f = 0, fw = 0, s = 0;
        // Set before the call and checked after, to prove recognition leaves a guard it did not
        // set untouched.
        COMM_BUSY = true;  // a caller's guard survives the identity reads
        RECOGNIZE_DRIVE(f, fw, s);
        QVERIFY(COMM_BUSY);
        COMM_BUSY = false;
        QCOMPARE(f, family);
        QCOMPARE(fw, firmware);
        QCOMPARE(s, size);
        QCOMPARE(readRegisters(), registers);
        QVERIFY(prompter->shown().isEmpty());
    }

    // JOV6600 numbers show as two decimals (101 → "1.01"); WEZ6600 numbers as one digit after the
    // point (15 → "1.5").
    void firmwareTexts()
    {
        QCOMPARE(FIRMWARE_TEXT(FAMILY_JOV6600, 101), QStringLiteral("1.01"));
        QCOMPARE(FIRMWARE_TEXT(FAMILY_WEZ6600, 15), QStringLiteral("1.5"));
    }

    // In the failing rows, firmware -1 and index 0 mean nothing was matched. In the model row,
    // firmware 103 still finds index 4 while the model index stays 0.
    void scanResult_data()
    {
        QTest::addColumn<Drive>("drive");
        QTest::addColumn<bool>("standardSoftware");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("matched");
        QTest::addColumn<int>("firmware");
        QTest::addColumn<int>("firmwareIndex");
        QTest::addColumn<int>("modelIndex");
        QTest::newRow("JOV6600 1.03 size 13") << jov(103, 13) << false << QStringList() << true
                                              << 103 << 4 << 11;
        QTest::newRow("standard software counts as 0")
            << jov(103, 13) << true << QStringList() << true << 0 << 0 << 11;
        QTest::newRow("WEZ6600 1.5 size 106") << wez(15, 6) << false << QStringList() << true
                                              << 15 << 1 << 5;
        QTest::newRow("WEZ6600 reporting a JOV6600 number")
            << wez(100, 3) << false << QStringList{"Firmware Version NOT SUPPORTED by PROGRAM!"}
            << false << -1 << 0 << 0;
        QTest::newRow("model outside the catalogue")
            << jov(103, 7) << false << QStringList{"DRIVE MODEL NOT SUPPORTED by PROGRAM!"}
            << false << 103 << 4 << 0;
    }

    void scanResult()
    {
        QFETCH(Drive, drive);
        QFETCH(bool, standardSoftware);
        QFETCH(QStringList, messages);
        QFETCH(bool, matched);
        QFETCH(int, firmware);
        QFETCH(int, firmwareIndex);
        QFETCH(int, modelIndex);
        connect(drive);
        OPTION_STANDARD_SOFTWARE = standardSoftware;
        // Zeroed first so that a row expecting 0 shows the scan left an index unset rather than
        // writing 0 by chance.
        SCANNED_MODEL_INDEX = SCANNED_FIRMWARE_INDEX = 0;
        for (const QString& m : messages)
            prompter->expect(m);
        const int familyBefore = DRIVE_FAMILY, sizeBefore = DRIVE_SIZE;
        QCOMPARE(driveSetupSelection().scandriveprocedure(SCAN_RESULT_ONLY), matched);
        QCOMPARE(SCANNED_FIRMWARE, firmware);
        QCOMPARE(int(SCANNED_FIRMWARE_INDEX), firmwareIndex);
        QCOMPARE(int(SCANNED_MODEL_INDEX), modelIndex);
        QCOMPARE(DRIVE_FAMILY, familyBefore);  // a scan never switches the selection
        QCOMPARE(DRIVE_SIZE, sizeBefore);
    }

    // With both options on, the scanned entry is the first one (firmware 1, index 1), while
    // SCANNED_DRIVE_FIRMWARE keeps the drive's own 250.
    void transparentSoftwareKeepsTheDrivesNumberApart()
    {
        connect(jov(250, 13));
        OPTION_STANDARD_SOFTWARE = true;
        OPTION_TRANSPARENT_SOFTWARE = true;
        QVERIFY(driveSetupSelection().scandriveprocedure(SCAN_RESULT_ONLY));
        OPTION_STANDARD_SOFTWARE = OPTION_TRANSPARENT_SOFTWARE = false;
        QCOMPARE(SCANNED_FIRMWARE, 1);
        QCOMPARE(int(SCANNED_FIRMWARE_INDEX), 1);
        QCOMPARE(SCANNED_DRIVE_FIRMWARE, 250);
    }

    // Firmware 205 is not in the list; answering Yes adds one entry named "02.05 Firmware" and
    // writes 0205.JOF. The DATE line changes from run to run, so only its prefix is checked. The
    // trailing two empty strings come from the file ending in two CRLFs.
    void unknownFirmwareMakesAFlashFile()
    {
        connect(jov(205, 0));
        prompter->expect(kCreateQuestion, Button::Yes).expect(kCreated);
        const int count = FIRMWARE_COUNT;
        QVERIFY(driveSetupSelection().scandriveprocedure(SCAN_RESULT_ONLY));
        QCOMPARE(FIRMWARE_COUNT, count + 1);
        QCOMPARE(FIRMWARE_LIST[FIRMWARE_COUNT].Name, QStringLiteral("02.05 Firmware"));
        QCOMPARE(FIRMWARE_LIST[FIRMWARE_COUNT].Family, FAMILY_JOV6600);
        QCOMPARE(int(SCANNED_FIRMWARE_INDEX), 5);  // after the five standard entries
        QCOMPARE(FIRMWARE_INDEX, 0);               // the selection is left alone
        QCOMPARE(FIRMWARE_VERSION, quint16(0));
        QFile file(folder->filePath("0205.JOF"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromLocal8Bit(file.readAll()).split("\r\n");
        QCOMPARE(lines.mid(0, 3), (QStringList{"[FLASH FILE INFORMATION]", "",
                                               "FILE TYPE  : JOV6600 FILE 1.00.00"}));
        QVERIFY(lines[3].startsWith("DATE       : "));
        QCOMPARE(lines.mid(4), (QStringList{"", "[FLASH NO.]", "", "0205", "", "[FLASH NAME]", "",
                                            "Special software file", "", ""}));
        // The skeleton is a valid flash file of the standard parameter set.
        FIRMWARE_INDEX = int(SCANNED_FIRMWARE_INDEX);
        // Activating the new entry proves the skeleton is read back as a usable flash file.
        QVERIFY(ACTIVATE_FLASH_FIRMWARE());
    }

    // The file is written with a lower-case extension, and the expected message names that path.
    // The existing-file check therefore finds it even though creation uses 0205.JOF; the contents
    // must stay byte for byte and all three scanned values become -1.
    void existingFlashFileIsNeverReplaced()
    {
        const QByteArray customer = "[FLASH FILE INFORMATION]\r\ncustomer's own, broken\r\n";
        QFile file(folder->filePath("0205.jof"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(customer);
        file.close();
        connect(jov(205, 0));
        prompter->expect(kCreateQuestion, Button::Yes)
            .expect(QDir::toNativeSeparators(file.fileName()) +
                    " already exists and was not replaced.")
            .expect("Unable to make flash file!");
        const int count = FIRMWARE_COUNT;
        QVERIFY(!driveSetupSelection().scandriveprocedure(SCAN_RESULT_ONLY));
        QCOMPARE(FIRMWARE_COUNT, count);
        QCOMPARE(SCANNED_FAMILY, -1);
        QCOMPARE(SCANNED_FIRMWARE, -1);
        QCOMPARE(SCANNED_SIZE, -1);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), customer);
    }

    // Answering No creates no .JOF file in the folder and fails the scan with the family reset to
    // -1.
    void declinedFlashFileChangesNothing()
    {
        connect(jov(205, 0));
        prompter->expect(kCreateQuestion, Button::No);
        QVERIFY(!driveSetupSelection().scandriveprocedure(SCAN_RESULT_ONLY));
        QVERIFY(QDir(folder->path()).entryList({"*.JOF"}).isEmpty());
        QCOMPARE(SCANNED_FAMILY, -1);
    }

    // SCAN_FILL_WINDOW only puts the scanned choices into the window; DRIVE_FAMILY stays JOV6600
    // until Accept and a Yes apply family, size 104 and firmware 15. Group "00" of parameter 1
    // contrasts with the JOV6600 group "20" seen in the Cancel case.
    void scanFillsTheWindowsChoices()
    {
        connect(wez(15, 4));
        DriveSetupSelection& selection = driveSetupSelection();
        selection.show();
        QVERIFY(selection.scandriveprocedure(SCAN_FILL_WINDOW));
        QCOMPARE(selection.choices(), (DriveSetupChoices{FAMILY_WEZ6600, 3, 1}));
        QCOMPARE(DRIVE_FAMILY, FAMILY_JOV6600);
        prompter->expect("Drive type has been changed. The drive default values will now be "
                         "transfered to the program settings, proceed?",
                         Button::Yes);
        QVERIFY(selection.CTRLOKClick());
        QCOMPARE(DRIVE_FAMILY, FAMILY_WEZ6600);
        QCOMPARE(DRIVE_SIZE, 104);
        QCOMPARE(FIRMWARE_VERSION, quint16(15));
        QCOMPARE(PARAM_LIST[1].Group, QStringLiteral("00"));
    }

    // With no choice changed, Accept asks nothing, keeps the edited value and the modified flag,
    // and logs nothing.
    void acceptWithoutChangesRebuildsNothing()
    {
        PARAM_LIST[1].Column[0] = 55;
        PARAMS_MODIFIED = true;
        DriveSetupSelection& selection = driveSetupSelection();
        selection.show();
        QVERIFY(selection.CTRLOKClick());
        QCOMPARE(PARAM_LIST[1].Column[0], 55.0f);
        QVERIFY(PARAMS_MODIFIED);
        QVERIFY(eventLog().lines().isEmpty());
    }

    void acceptAfterFirmwareChange_data()
    {
        QTest::addColumn<Button>("answer");
        QTest::newRow("Yes") << Button::Yes;
        QTest::newRow("No") << Button::No;
    }

    // Picking firmware entry 3 writes the setup line to the event log whether the answer is Yes or
    // No. Only Yes loads the defaults (60), clears the open file name and sets version 102.
    void acceptAfterFirmwareChange()
    {
        QFETCH(Button, answer);
        PARAM_LIST[1].Column[0] = 55;
        CURRENT_FILE = QStringLiteral("pump.JO6");
        DriveSetupSelection& selection = driveSetupSelection();
        selection.show();
        selection.setFirmware(3);
        prompter->expect("Drive type has been changed. The drive default values will now be "
                         "transfered to the program settings, proceed?",
                         answer);
        QCOMPARE(selection.CTRLOKClick(), answer == Button::Yes);
        QCOMPARE(testing::loggedTexts(),
                 QStringList{"Drive setup changed to: JOVF50#0-2 (230V 1ph/3ph 0.5HP), Software: "
                             "V1.02 Standard Firmware"});
        if (answer == Button::Yes) {
            QCOMPARE(PARAM_LIST[1].Column[0], 60.0f);
            QVERIFY(CURRENT_FILE.isEmpty());
            QCOMPARE(FIRMWARE_VERSION, quint16(102));
            QCOMPARE(FIRMWARE_INDEX, 3);
        } else {
            QCOMPARE(PARAM_LIST[1].Column[0], 55.0f);
            QCOMPARE(CURRENT_FILE, QStringLiteral("pump.JO6"));
            QCOMPARE(FIRMWARE_VERSION, quint16(0));
        }
    }

    // Family and model are changed in the window only; Cancel puts back the remembered JOV6600, 0,
    // 0 and sets the cancelled flag. The parameter table still has the JOV6600 group.
    void cancelRestoresTheRememberedChoice()
    {
        DriveSetupSelection& selection = driveSetupSelection();
        selection.show();
        selection.setFamily(FAMILY_WEZ6600);
        selection.setModel(4);
        QCOMPARE(selection.choices().family, FAMILY_WEZ6600);
        selection.CANCELClick();
        QCOMPARE(selection.choices(), (DriveSetupChoices{FAMILY_JOV6600, 0, 0}));
        QCOMPARE(DRIVE_FAMILY, FAMILY_JOV6600);
        QVERIFY(DRIVE_SETUP_CANCELLED);
        QCOMPARE(PARAM_LIST[1].Group, QStringLiteral("20"));
    }

    // The flash file is listed by SCAN_FLASH_FILES() and then deleted, so choosing entry 5 fails
    // on activation. After the two error prompts the selection falls back to entry 1, version 100,
    // and the window shows firmware 1.
    void brokenFlashFirmwareFallsBack()
    {
        QFile file(folder->filePath("0201.JOF"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[FLASH FILE INFORMATION]\r\n\r\n[FLASH NO.]\r\n\r\n0201\r\n\r\n"
                   "[FLASH NAME]\r\n\r\nPump\r\n\r\n");
        file.close();
        QCOMPARE(SCAN_FLASH_FILES(), 1);
        QVERIFY(QFile::remove(file.fileName()));  // gone before it is activated
        DriveSetupSelection& selection = driveSetupSelection();
        selection.show();
        selection.setFirmware(5);
        prompter->expect("Drive type has been changed. The drive default values will now be "
                         "transfered to the program settings, proceed?",
                         Button::Yes);
        prompter->expect("FILE ERROR!");
        prompter->expect("NOT POSSIBLE TO ACTIVATE SELECTED FLASH FILE!");
        QVERIFY(selection.CTRLOKClick());
        QCOMPARE(FIRMWARE_INDEX, 1);
        QCOMPARE(FIRMWARE_VERSION, quint16(100));
        QCOMPARE(selection.choices().firmware, 1);
    }

    // The count starts at 3 and the third countDown() closes the dialog. Because the box was
    // ticked, the option is cleared and "0" is stored under PRG/L12.
    void recognitionDialogRemembersDontShow()
    {
        OPTION_SCAN_INFO_DIALOG = true;
        RecognitionResultDialog dialog;
        dialog.setResult("JOV6600", "1.03", "JOV010#0-4 (460V 3ph 10 HP)");
        dialog.show();
        QCOMPARE(dialog.secondsLeft(), 3);
        QVERIFY(!dialog.dontShowAgain()->isChecked());
        dialog.dontShowAgain()->setChecked(true);
        dialog.countDown();
        dialog.countDown();
        QVERIFY(dialog.isVisible());
        dialog.countDown();
        QVERIFY(!dialog.isVisible());
        QVERIFY(!OPTION_SCAN_INFO_DIALOG);
        platform::SettingsStore store(platform::kSetupKey);
        QCOMPARE(store.readString("PRG", "L12"), QStringLiteral("0"));
    }

    // The window is created with nothing to offer: it says so and the program ends.
    void setupWindowWithAnEmptyList_data()
    {
        QTest::addColumn<bool>("firmwareEmpty");
        QTest::addColumn<bool>("modelsEmpty");
        QTest::addColumn<QString>("message");
        QTest::newRow("no firmware") << true << false << "No Firmware Version Available!";
        QTest::newRow("no models") << false << true << "No Drive Models Available!";
        QTest::newRow("neither") << true << true << "No Firmware Version Available!";
    }
    // Building the dialog throws ProgramEnded carrying the shown text. Firmware is checked before
    // models, so "neither" reports the firmware message. INITIALIZE_TABLES() refills both lists
    // for later cases.
    void setupWindowWithAnEmptyList()
    {
        QFETCH(bool, firmwareEmpty);
        QFETCH(bool, modelsEmpty);
        QFETCH(QString, message);
        if (firmwareEmpty)
            FIRMWARE_LIST.clear();
        if (modelsEmpty)
            MODEL_LIST.clear();
        prompter->expect(message);
        QString ended;
        try {
            DriveSetupDialog dialog(driveSetupSelection());
        } catch (const platform::ProgramEnded& e) {
            ended = e.text;
        }
        QCOMPARE(ended, message);
        INITIALIZE_TABLES();
    }

    // A scan run while a transient window is active (a group window's transmit), that window
    // closed, then the next scan: the recognition windows belong to the long-lived owner, so
    // the second scan shows them again, and once the owner goes a scan shows nothing.
    void recognitionWindowsOutliveTheActiveWindow_data()
    {
        QTest::addColumn<bool>("resultShown");
        QTest::newRow("scanning window only") << false;
        QTest::newRow("with the result window") << true;
    }
    void recognitionWindowsOutliveTheActiveWindow()
    {
        QFETCH(bool, resultShown);
        OPTION_SCAN_INFO_DIALOG = resultShown;
        connect(jov(103, 13));
        auto owner = std::make_unique<QWidget>();
        owner->show();
        WidgetRecognitionWindows* windows = INSTALL_RECOGNITION_WINDOWS(owner.get());
        int scanningShown = 0, resultsShown = 0;
        // The timer only fires if the scan processes events while waiting. It accepts the result
        // window so the scan can go on, and counts each window it sees.
        QTimer watcher;  // sees the windows while the scan waits for the drive
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (windows->scanningWindow()->isVisible())
                ++scanningShown;
            if (windows->resultWindow()->isVisible()) {
                ++resultsShown;
                windows->resultWindow()->accept();
            }
        });
        watcher.start(1);
        auto scanOnce = [] {
            int family = 0, firmware = 0, size = 0;
            RECOGNIZE_DRIVE(family, firmware, size);
            return family == FAMILY_JOV6600 && firmware == 103 && size == 13;
        };

        auto* transient = new QDialog(owner.get());
        transient->show();
        transient->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(transient));
        QVERIFY(scanOnce());
        QVERIFY(scanningShown > 0);
        QCOMPARE(resultsShown, resultShown ? 1 : 0);
        // Deleting the transient window before the second scan is what shows the windows do not
        // depend on it.
        delete transient;

        scanningShown = resultsShown = 0;
        QVERIFY(scanOnce());
        QVERIFY(scanningShown > 0);
        QCOMPARE(resultsShown, resultShown ? 1 : 0);
        QCOMPARE(windows->scanningWindow()->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("Scanning drive please wait..."));
        // The scanning window has to be hidden again once RECOGNIZE_DRIVE returns.
        QVERIFY(!windows->scanningWindow()->isVisible());

        watcher.stop();
        // With the owner destroyed, the third scan still has to recognise the drive; the check
        // after it expects installRecognitionWindows(nullptr) to return nullptr.
        owner.reset();
        QVERIFY(scanOnce());
        QCOMPARE(installRecognitionWindows(nullptr), nullptr);
    }
};

// QTEST_MAIN supplies the application and main(). The .moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(TestDriveScan)
#include "tst_drive_scan.moc"
