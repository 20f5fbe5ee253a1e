// The main window's drive commands against the simulated drive on a pseudo-terminal,
// through the real serial port code: going online, reading all, writing all, the backup,
// and every refusal leaving the selection and program memory as they were.

#include "DriveSimCase.h"
#include "FullDisk.h"
#include "EventLogTexts.h"
#include "ProgramFolder.h"
#include "ProgramMemory.h"
#include "SaveFailureText.h"
#include "ScriptedPrompter.h"
#include "ShellFixture.h"
#include "TestFiles.h"
#include "link/DriveCheck.h"
#include "link/DriveScan.h"
#include "link/ErrorDialog.h"
#include "link/PortControl.h"
#include "link/Requests.h"
#include "link/Transfer.h"
#include "model/ParameterValues.h"
#include "model/FirmwareList.h"
#include "model/ParamTables.h"
#include "model/ProjectFile.h"
#include "model/vardrive.h"
#include "platform/Waits.h"
#include "link/DriveSetupDialog.h"
#include "link/DriveSetupSelection.h"
#include "shell/DriveCommands.h"
#include "shell/DriveMenu.h"
#include "shell/FileMenu.h"
#include "shell/ProjectInformationDialog.h"
#include "shell/MainForm.h"
#include "shell/Startup.h"
#include "model/EventLog.h"

#include <QFile>
#include <QTest>

#include <memory>

using platform::Button;
using testing::fileContents;
using testing::loggedTexts;
using testing::param;

namespace {

// These are the exact prompt texts the prompter is told to expect: the overwrite confirmation
// before a write, and the offer to save edited JOV6600 settings before a read.
const char* const kOverwrite = "Overwrite drive settings!";
const char* const kSaveFirst = "Save JOV6600 active parameter settings?";

// This is the part of the program's state that a drive command may switch. The defaulted == lets a
// test compare a snapshot taken before a command with one taken after it.
struct Selection {
    int family, size, firmwareIndex, modelIndex;
    quint16 firmware;
    bool operator==(const Selection&) const = default;
};

Selection selection()
{
    return {DRIVE_FAMILY, DRIVE_SIZE, FIRMWARE_INDEX, MODEL_INDEX, FIRMWARE_VERSION};
}

const char* const kInfoQuestion =
    "Would you like to change or view the project information before saving this file?";

// Holds the first column of every parameter in table order. Comparing two of these lists shows
// whether any value in program memory changed, provided the table kept its length and order.
QList<float> columns()
{
    QList<float> values;
    for (const PARAM_REC& r : PARAM_LIST)
        values.append(r.Column[0]);
    return values;
}

}  // namespace

// Tests run the drive commands against the simulated drive that DriveSimCase provides through sim,
// prompter and online, each with a fresh program folder.
class TestDriveCommands : public QObject, private testing::DriveSimCase {
    Q_OBJECT

private:
    // Created in init and dropped in cleanup, so files one test writes never reach the next.
    std::unique_ptr<testing::ProgramFolder> folder;

    // Registers the drive was asked to write, in order.
    QList<quint16> writtenRegisters() const
    {
        QList<quint16> regs;
        for (const QString& frame : sim->logged(QStringLiteral("RX"))) {
            const QByteArray bytes = QByteArray::fromHex(frame.toLatin1());
            // Only 8-byte requests with function code 6 count, since that is a single-register
            // write. The register is bytes 2 and 3 taken big-endian, so a frame 01 06 03 09 …
            // gives 0x0309. Read requests and other frames are skipped.
            if (bytes.size() == 8 && bytes[1] == 6)
                regs.append(quint16(quint8(bytes[2]) << 8 | quint8(bytes[3])));
        }
        return regs;
    }

private slots:
    void init()
    {
        folder = std::make_unique<testing::ProgramFolder>();
        OPTION_STANDARD_SOFTWARE = false;
        OPTION_TRANSPARENT_SOFTWARE = false;
        // Going online then brings up no scan, backup or overview of its own, so the prompter sees
        // only what each test expects.
        ShellFixture::quietOnline();
        platform::setWatchdogInterval(15);  // stages of 150 ms: room for a busy machine
        beginCase();
    }

    void cleanup()
    {
        endCase();
        folder.reset();
    }

    void readEditWriteReadBack()
    {
        // This is a size-13 JOV6600 on firmware 103. After the read, the program's selection must
        // have switched to it, with firmware index 4 and model index 11.
        QVERIFY(online({"--family", "JOV6600", "--firmware", "103", "--size", "13"}));
        Readsettingsfromdrive1Click();
        QCOMPARE(selection(), (Selection{FAMILY_JOV6600, 13, 4, 11, 103}));
        QCOMPARE(param("20", 5).Column[0], 18.0f);  // the drive's size-13 default
        QCOMPARE(loggedTexts().last(), QStringLiteral("Read settings from drive, address: 1"));

        // Two edits exist only in program memory. The write must carry both to the drive, where
        // the read back below finds them.
        param("20", 1).Column[0] = 50.0f;
        param("50", 12).Column[0] = 12.5f;
        PARAMS_MODIFIED = true;
        prompter->expect(kOverwrite, Button::Yes);
        Writesettingstodrive1Click();
        QCOMPARE(loggedTexts().last(), QStringLiteral("Write settings to drive, address: 1"));
        QVERIFY(!sim->overlapSeen());

        // Read back: the drive now holds what program memory held.
        param("20", 1).Column[0] = 60.0f;
        // Declining the save offer lets the read replace the 60 with the drive's 50.
        prompter->expect(kSaveFirst, Button::No);
        Readsettingsfromdrive1Click();
        QCOMPARE(param("20", 1).Column[0], 50.0f);
        QCOMPARE(param("50", 12).Column[0], 12.5f);
    }

    void unsavedEditsAreOfferedBeforeARead()
    {
        QVERIFY(online({"--firmware", "103", "--size", "0"}));
        param("20", 1).Column[0] = 55.0f;
        PARAMS_MODIFIED = true;
        // Abort at the save offer must stop the read before any request goes out, so the 55 stays.
        prompter->expect(kSaveFirst, Button::Abort);
        Readsettingsfromdrive1Click();
        QCOMPARE(param("20", 1).Column[0], 55.0f);
        QCOMPARE(sim->requestsSeen(), 0);  // nothing was asked of the drive
    }

    // The error names the parameter that did not answer; after Abort the user is told that
    // program memory was left as it was, and it was.
    void readFailingHalfWayLeavesMemory()
    {
        // The simulator stays silent when register 0x0105 is asked for, so the read fails part way
        // through the parameter list.
        QVERIFY(online({"--firmware", "103", "--size", "13", "--fail", "silence@reg=0x0105"}));
        param("20", 1).Column[0] = 55.0f;
        const Selection before = selection();
        const QList<float> memory = columns();
        const QString told = QStringLiteral(
            "The read from the drive was not completed.\rProgram memory was left as it was: none "
            "of the values read were taken over.");
        // The error naming 30.06 at address 1 comes first and is answered Abort, then the notice
        // that memory was kept. The chain fixes the order in which they must appear.
        prompter
            ->expect(ERROR_DETECTED_TEXT(QStringLiteral("30.06 Invert reference signal (4-20mA)\r"
                                                        "No message received!"),
                                         1),
                     Button::Abort)
            .expect(told);
        Readsettingsfromdrive1Click();
        QCOMPARE(selection(), before);
        QCOMPARE(columns(), memory);
        // The size-0 maximum of 3 shows the tables were not rebuilt for the size-13 drive.
        QCOMPARE(param("20", 5).Max, 3.0f);  // still the size-0 tables
        QVERIFY(!loggedTexts().contains("Read settings from drive, address: 1"));
        QCOMPARE(loggedTexts().last(), QString(told).replace('\r', ' '));
    }

    // Each row gives the simulator's options, the prompts in order, whether the read is adopted,
    // and the family, size and firmware the program must end with. Refused rows expect JOV6600,
    // size 0, firmware 0 to remain.
    void adoptRules_data()
    {
        QTest::addColumn<QStringList>("drive");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("adopted");
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("firmware");
        QTest::newRow("same drive") << QStringList{"--firmware", "0", "--size", "0"} << QStringList()
                                    << true << FAMILY_JOV6600 << 0 << 0;
        QTest::newRow("other size") << QStringList{"--firmware", "0", "--size", "9"}
                                    << QStringList() << true << FAMILY_JOV6600 << 9 << 0;
        QTest::newRow("other firmware") << QStringList{"--firmware", "102", "--size", "0"}
                                        << QStringList() << true << FAMILY_JOV6600 << 0 << 102;
        QTest::newRow("other family")
            << QStringList{"--family", "WEZ6600", "--firmware", "15", "--size", "105"}
            << QStringList() << true << FAMILY_WEZ6600 << 105 << 15;
        // Firmware 15 of the WEZ6600 is adopted in the row above, but 17 is refused, so the
        // selection stays on JOV6600 size 0.
        QTest::newRow("unknown WEZ6600 firmware")
            << QStringList{"--family", "WEZ6600", "--firmware", "17", "--size", "105"}
            << QStringList{"Firmware Version NOT SUPPORTED by PROGRAM!"} << false
            << FAMILY_JOV6600 << 0 << 0;
        // Register 0x0602 is set to 7 on the drive. The program refuses the model and keeps its
        // selection.
        QTest::newRow("unknown size") << QStringList{"--firmware", "0", "--set", "0x0602=7"}
                                      << QStringList{"DRIVE MODEL NOT SUPPORTED by PROGRAM!"}
                                      << false << FAMILY_JOV6600 << 0 << 0;
    }

    void adoptRules()
    {
        QFETCH(QStringList, drive);
        QFETCH(QStringList, messages);
        QFETCH(bool, adopted);
        QFETCH(int, family);
        QFETCH(int, size);
        QFETCH(int, firmware);
        QVERIFY(online(drive));
        // This value is held only in program memory; when the read is refused it must still be 55.
        param("20", 1).Column[0] = 55.0f;
        for (const QString& m : messages)
            prompter->expect(m);
        Readsettingsfromdrive1Click();
        QCOMPARE(DRIVE_FAMILY, family);
        QCOMPARE(DRIVE_SIZE, size);
        QCOMPARE(int(FIRMWARE_VERSION), firmware);
        QCOMPARE(loggedTexts().contains("Read settings from drive, address: 1"), adopted);
        if (!adopted)
            QCOMPARE(param("20", 1).Column[0], 55.0f);
    }

    // Rows pair a drive with the prompts that follow the overwrite confirmation, and with the
    // registers that show how much of the settings was sent.
    void writeRules_data()
    {
        QTest::addColumn<QStringList>("drive");
        QTest::addColumn<bool>("standardSoftware");
        QTest::addColumn<QStringList>("messages");  // after "Overwrite drive settings!"
        QTest::addColumn<QList<quint16>>("written");     // must be among the writes
        QTest::addColumn<QList<quint16>>("notWritten");  // must not be
        const QList<quint16> none;
        // The program stays on JOV6600 while the drive is a WEZ6600, so the write stops at the
        // product type message with no register written.
        QTest::newRow("other family refused")
            << QStringList{"--family", "WEZ6600", "--size", "103"} << false
            << QStringList{PRODUCT_TYPE_MESSAGE(WRITE_PRODUCT_TYPE_LEAD, FAMILY_JOV6600,
                                                FAMILY_WEZ6600)}
            << none << none;
        // With standard software on, firmware 230 is refused and nothing is written. Firmware 229
        // in the next row is written, including 0x0000, 0x0001 and 0x0004.
        QTest::newRow("standard software refuses firmware 230")
            << QStringList{"--firmware", "230", "--size", "0"} << true
            << QStringList{"Firmware Version does not match Firmware Version selected in this "
                           "Program! Not possible to write settings to the drive"}
            << none << none;
        QTest::newRow("standard software writes firmware 229")
            << QStringList{"--firmware", "229", "--size", "0"} << true << QStringList()
            << QList<quint16>{0x0000, 0x0001, 0x0004} << none;
        // A size-2 drive meets the selected size 0. After both questions are answered Yes, 0x0000
        // and 0x0001 are written, while 0x0004, 0x0309 and 0x0400 are held back.
        QTest::newRow("same class: motor settings kept")
            << QStringList{"--firmware", "0", "--size", "2"} << false
            << QStringList{"Drive Model/Class Type does not match Drive Model/Class Selected in "
                           "this program!\rTransmit drive independent parameters only? \r\r",
                           "Please take into account that some parameters are drive size "
                           "dependent (e.g. motor settings).\rOnce the drive has been "
                           "programmed, download and save the settings to disk.\r\rContinue?"}
            << QList<quint16>{0x0000, 0x0001} << QList<quint16>{0x0004, 0x0309, 0x0400};
        // A size-8 drive under the same two questions keeps more back: of these registers only
        // 0x0000 is written.
        QTest::newRow("other class: size settings kept")
            << QStringList{"--firmware", "0", "--size", "8"} << false
            << QStringList{"Drive Model/Class Type does not match Drive Model/Class Selected in "
                           "this program!\rTransmit drive independent parameters only? \r\r",
                           "Please take into account that some parameters are drive size "
                           "dependent (e.g. motor settings).\rOnce the drive has been "
                           "programmed, download and save the settings to disk.\r\rContinue?"}
            << QList<quint16>{0x0000} << QList<quint16>{0x0001, 0x0004, 0x0305, 0x0307};
    }

    void writeRules()
    {
        QFETCH(QStringList, drive);
        QFETCH(bool, standardSoftware);
        QFETCH(QStringList, messages);
        QFETCH(QList<quint16>, written);
        QFETCH(QList<quint16>, notWritten);
        OPTION_STANDARD_SOFTWARE = standardSoftware;
        QVERIFY(online(drive));
        const Selection before = selection();
        prompter->expect(kOverwrite, Button::Yes);
        // Every later prompt is answered Yes, so what gets written depends only on the checks the
        // write itself makes against the drive.
        for (const QString& m : messages)
            prompter->expect(m, Button::Yes);
        WRITE_ALL_TO_DRIVE();
        QCOMPARE(selection(), before);  // a write never switches the selection
        const QList<quint16> writes = writtenRegisters();
        for (quint16 reg : written)
            QVERIFY2(writes.contains(reg), qPrintable(QString::number(reg, 16)));
        for (quint16 reg : notWritten)
            QVERIFY2(!writes.contains(reg), qPrintable(QString::number(reg, 16)));
        if (written.isEmpty())
            QVERIFY(writes.isEmpty());
    }

    void passwordLockRefusesTheWrite()
    {
        // The program is put on WEZ6600 size 103 first, so family and size match the drive and
        // cannot be why the write is refused.
        select(FAMILY_WEZ6600, 103);
        QVERIFY(online({"--family", "WEZ6600", "--size", "103", "--locked"}));
        prompter->expect(kOverwrite, Button::Yes)
            .expect("Parameters have been locked with a password. Unlock parameters first "
                    "before transmitting parameters to the drive.");
        WRITE_ALL_TO_DRIVE();
        QVERIFY(writtenRegisters().isEmpty());
    }

    void abortAtTheSizeQuestionIsLogged()
    {
        // A size-3 drive against the selected size 0 brings up the model/class question. Abort
        // there must end the write with nothing sent and the aborted line logged.
        QVERIFY(online({"--firmware", "0", "--size", "3"}));
        prompter->expect(kOverwrite, Button::Yes)
            .expect("Drive Model/Class Type does not match Drive Model/Class Selected in this "
                    "program!\rTransmit drive independent parameters only? \r\r",
                    Button::Abort);
        WRITE_ALL_TO_DRIVE();
        QCOMPARE(loggedTexts().last(),
                 QStringLiteral("Write settings to drive aborted!, address: 1"));
        QVERIFY(writtenRegisters().isEmpty());
    }

    void backupLeavesProgramMemory_data()
    {
        QTest::addColumn<QString>("chosen");  // empty: Cancel
        QTest::addColumn<QString>("written");
        // Cancel in the file dialog writes nothing and makes the backup return false. A bare name
        // gets .J6B appended, and a name already ending in .J6B keeps it.
        QTest::newRow("cancelled") << QString() << QString();
        QTest::newRow("extension added") << "pump" << "pump.J6B";
        QTest::newRow("extension kept") << "pump.J6B" << "pump.J6B";
    }

    void backupLeavesProgramMemory()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        // The drive's register 0x0000 holds 500, which the saved file must show as 50.0 for 20.01,
        // while program memory holds 55 there.
        QVERIFY(online({"--firmware", "0", "--size", "0", "--set", "0x0000=500"}));
        param("20", 1).Column[0] = 55.0f;
        PARAMS_MODIFIED = true;
        const QList<float> memory = columns();
        // An empty file name answers the dialog as Cancel. The project information question comes
        // only after a name is chosen.
        prompter->expectFile(chosen.isEmpty() ? QString() : folder->filePath(chosen));
        if (!chosen.isEmpty())
            prompter->expect("Would you like to change or view the project information before "
                             "saving this file?",
                             Button::No);
        QCOMPARE(BACKUP_DRIVE_TO_FILE(), !chosen.isEmpty());
        QCOMPARE(columns(), memory);
        // A backup reads the drive into the file alone, so the modified flag and every value in
        // memory stay as they were.
        QVERIFY(PARAMS_MODIFIED);
        QCOMPARE(prompter->fileRequests().first().caption,
                 QStringLiteral("Save JOV6600 Program Files"));
        if (chosen.isEmpty()) {
            QCOMPARE(QDir(folder->path()).entryList({"*.J6B"}), QStringList());
            return;
        }
        PROJECT_FILE_HEADER file;
        QVERIFY(READ_PROJECT_FILE(folder->filePath(written), file));
        QCOMPARE(file.Values.first().Value, 50.0);  // the drive's 20.01, not program memory's
    }

    // The drive's values read, then the disk full when the backup is flushed: the file
    // and the reason are told, and the failure is the one line logged.
    void backupOnFullDiskKeepsTheOldFile()
    {
        QVERIFY(online({"--firmware", "0", "--size", "0"}));
        const QString path = folder->filePath("pump.J6B");
        testing::writeFile(path, "the backup of last week\r\n");
        // This is the system's text for a full device; it builds both the expected message and the
        // expected log line.
        const QString noSpace = testing::systemReason(ENOSPC);
        const QStringList logged = loggedTexts() << testing::saveFailureLogText(path, noSpace);
        prompter->expectFile(path)
            .expect("File Already Exists!, Overwrite", Button::Ok)
            .expect("Would you like to change or view the project information before saving this file?", Button::No)
            .expect(testing::saveFailureText("FILE ERROR!", path, noSpace));
        {
            // The disk refuses the flush while this object lives. Its scope ends before the file
            // is checked.
            const testing::FailingDisk disk{testing::DiskFault::FlushRefused};
            QVERIFY(!BACKUP_DRIVE_TO_FILE());
        }
        QCOMPARE(fileContents(path), QByteArray("the backup of last week\r\n"));
        // Hidden files are listed too and the pattern runs past .J6B, so a leftover copy next to
        // the old file would show here.
        QCOMPARE(QDir(folder->path()).entryList({"*.J6B*"}, QDir::Files | QDir::Hidden), QStringList{"pump.J6B"});
        QCOMPARE(loggedTexts(), logged);
    }

    void goOnlineAdoptsTheDriveThroughTheMainWindow()
    {
        // A main window with the drive commands installed, so each command runs through runCommand
        // as it would from the window.
        TMainForm form;
        DriveSetupDialog setup(driveSetupSelection());
        INSTALL_DRIVE_COMMANDS(form, setup);
        QVERIFY(sim->start({"--family", "WEZ6600", "--size", "104"}).isEmpty());
        portLine().device = sim->device;
        // The serial setup step opens the port at once, as if the user accepted the setup. The
        // opener is cleared again right after going online.
        installSerialSetupOpener([] { OPEN_PORT(); });  // the user accepts the setup
        // Backup after online is on here so that its question comes up. Answering No means no file
        // is written.
        OPTION_BACKUP_AFTER_ONLINE = true;
        prompter->expect(DRIVE_CONNECTED_QUESTION, Button::Yes)
            .expect(BACKUP_QUESTION, Button::No);
        form.runCommand(MainCommand::GoOnlineOffline);
        installSerialSetupOpener({});
        QVERIFY(PORT_ONLINE);
        // The program must now be on a WEZ6600 of size 104 with firmware 15, firmware index 1 and
        // model index 3.
        QCOMPARE(selection(), (Selection{FAMILY_WEZ6600, 104, 1, 3, 15}));
        QCOMPARE(PARAM_LIST[1].Group, QStringLiteral("00"));

        // PARAM_LIST[1] is 00.03 in these tables. A 2 is written to the drive and memory is set
        // back to 0, so the read must bring the 2 back.
        PARAM_LIST[1].Column[0] = 2;  // 00.03 start-up display
        prompter->expect(kOverwrite, Button::Yes);
        form.runCommand(MainCommand::WriteAll);
        QCOMPARE(loggedTexts().last(), QStringLiteral("Write settings to drive, address: 1"));
        PARAM_LIST[1].Column[0] = 0;
        prompter->expect("Save WEZ6600 active parameter settings?", Button::No);
        PARAMS_MODIFIED = true;
        form.runCommand(MainCommand::ReadAll);
        QCOMPARE(PARAM_LIST[1].Column[0], 2.0f);

        form.runCommand(MainCommand::GoOnlineOffline);  // and offline again
        QVERIFY(!PORT_ONLINE);
    }

    // A read that switches to the drive's family keeps the project file: the caption goes on
    // naming it, and Save asks for a name of the new family instead of writing over it.
    void readOfOtherFamilyKeepsTheFileButNotAsSaveTarget()
    {
        TMainForm form;
        DriveSetupDialog setup(driveSetupSelection());
        INSTALL_DRIVE_COMMANDS(form, setup);
        TUserInformation information(&form);
        INSTALL_FILE_COMMANDS(form, information);
        const QString project = folder->filePath("plant.JO6");
        prompter->expectFile(project).expect(kInfoQuestion, Button::No);
        form.runCommand(MainCommand::SaveAs);
        const QByteArray saved = fileContents(project);
        QVERIFY(saved.contains("[PARAMETERS JOV6600]"));

        QVERIFY(online({"--family", "WEZ6600", "--firmware", "15", "--size", "105"}));
        form.runCommand(MainCommand::ReadAll);
        QCOMPARE(DRIVE_FAMILY, FAMILY_WEZ6600);
        // After the WEZ6600 read, the current file is still the JOV6600 project and the caption
        // still names it.
        QCOMPARE(CURRENT_FILE, project);
        QCOMPARE(form.windowTitle(), QStringLiteral("JOV6600/WEZ6600 Programming Software: plant.JO6"));

        prompter->expectFile(QString());
        form.runCommand(MainCommand::Save);
        QCOMPARE(prompter->fileRequests().constLast().caption, QStringLiteral("Save WEZ6600 File"));
        // The offered name keeps the project's base name but takes the WEZ6600 extension .WE6.
        QCOMPARE(prompter->fileRequests().constLast().fileName, folder->filePath("plant.WE6"));
        QCOMPARE(fileContents(project), saved);
    }

    void scanDriveInTheSetupWindowSwitchesToTheDrive()
    {
        QVERIFY(sim->start({"--family", "WEZ6600", "--size", "106"}).isEmpty());
        portLine().device = sim->device;
        installSerialSetupOpener([] { OPEN_PORT(); });
        DriveSetupSelection& setup = driveSetupSelection();
        setup.show();
        prompter->expect("You are currently OFFLINE!, would you like to go ONLINE?", Button::Yes);
        // Scanning while offline asks to go online, and Yes opens the port through the opener set
        // above.
        setup.SCANDRIVEClick();
        installSerialSetupOpener({});
        // The scan only fills the setup window's choices. The program's selection changes after OK
        // and the confirmation that the drive defaults will be taken over.
        QCOMPARE(setup.choices(), (DriveSetupChoices{FAMILY_WEZ6600, 5, 1}));
        prompter->expect("Drive type has been changed. The drive default values will now be "
                         "transfered to the program settings, proceed?",
                         Button::Yes);
        QVERIFY(setup.CTRLOKClick());
        QCOMPARE(selection(), (Selection{FAMILY_WEZ6600, 106, 1, 5, 15}));
        QCOMPARE(loggedTexts().last(),
                 QStringLiteral("Drive setup changed to: WEZ002A0-2 (230V 3ph 2.0HP), Software: "
                                "V1.5 Standard Firmware"));
    }

private:
    // Puts the program on a family and size with firmware 0 and rebuilds the tables. A failed
    // rebuild fails the test, though QVERIFY returns only from this helper.
    static void select(int family, int size)
    {
        DRIVE_FAMILY = family;
        DRIVE_SIZE = size;
        FIRMWARE_VERSION = 0;
        QVERIFY(REBUILD_TABLES());
    }
};

QTEST_MAIN(TestDriveCommands)
#include "tst_drive_commands.moc"
