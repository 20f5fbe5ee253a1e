// The main window's "Quick setup": the roads while offline to the wizard, and the wizard's
// "then write to the drive" and "then save to disk" through the main window's commands,
// against tools/drivesim.

#include "DriveSimProcess.h"
#include "ScriptedPrompter.h"
#include "ShellFixture.h"
#include "editing/FieldValues.h"
#include "editing/QuickSetupWizard.h"
#include "link/ErrorDialog.h"
#include "link/Frames.h"
#include "link/DriveSetupDialog.h"
#include "link/DriveSetupSelection.h"
#include "model/EventLog.h"
#include "model/ParameterValues.h"
#include "model/ParamTables.h"
#include "model/ProjectFile.h"
#include "model/vardrive.h"
#include "platform/Waits.h"
#include "shell/DriveCommands.h"
#include "shell/DriveMenu.h"
#include "shell/FileMenu.h"
#include "shell/MainForm.h"
#include "shell/ProjectInformationDialog.h"

#include <QTest>

#include <algorithm>
#include <memory>

using platform::Button;

namespace {

// The wizard's question before it closes. In the cases below, the wizard's call returns true when
// it is answered Yes and false when it is answered No.
const QString kExit = QStringLiteral("Would you like to exit the Quick Setup Screen?");

// Returns a reference into PARAM_LIST at the index FIND_PARAMETER gives, so writes through it
// change program memory itself.
PARAM_REC& param(const QString& group, int number)
{
    return PARAM_LIST[FIND_PARAMETER(group, number)];
}

}  // namespace

// Each test runs the main window's Quick setup command with the dialogs it opens replaced through
// driveCommandHooks, and scripts every prompt in the order it must appear.
class TestQuickSetupCommand : public QObject {
    Q_OBJECT

private:
    // Recreated in init and destroyed in cleanup, so no test sees another's files or leftover
    // prompts.
    std::unique_ptr<ShellFixture> fixture;
    std::unique_ptr<testing::ScriptedPrompter> prompter;

private slots:
    void init()
    {
        fixture = std::make_unique<ShellFixture>();
        // The fixture comes first because EXE_DIR points into its directory, and the globals below
        // start each test idle with nothing busy on the line.
        EXE_DIR = fixture->path({});
        STARTUP_DONE = true;
        COMM_BUSY = false;
        OPTION_CONFIRM_PROGRAM_CHANGE = false;
        ShellFixture::quietOnline();
        platform::setWatchdogInterval(15);
        prompter = std::make_unique<testing::ScriptedPrompter>();
    }
    void cleanup()
    {
        CLOSE_PORT();
        // The hooks set by the tests capture the test function's locals by reference, so they are
        // cleared before those locals are gone and before the next test runs.
        driveCommandHooks() = {};
        // This fails the test if any scripted prompt was never shown, so a road that skips a
        // question does not pass silently.
        prompter->verifyAllShown();
        prompter.reset();
        fixture.reset();
    }

    void offlineRoads_data();
    void offlineRoads();
    void writeToDriveAndSaveToDisk();
    void stoppedWizardWriteSaysWhatTheDriveHolds();
};

void TestQuickSetupCommand::offlineRoads_data()
{
    // The answers are consumed in order against the texts chosen in offlineRoads, and only as many
    // prompts are expected as there are answers.
    QTest::addColumn<int>("choice");  // 0 cancel, 1 offline, 2 online
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("setupCancelled");
    QTest::addColumn<bool>("opened");
    const int ok = int(Button::Ok), abort = int(Button::Abort), no = int(Button::No),
              yes = int(Button::Yes);
    QTest::newRow("cancel") << 0 << QList<int>{} << false << false;
    QTest::newRow("offline, model chosen") << 1 << QList<int>{ok} << false << true;
    // Abort at the notice ends the command before the setup dialog, so neither counter moves.
    QTest::newRow("offline, abort at the notice") << 1 << QList<int>{abort} << false << false;
    QTest::newRow("offline, setup cancelled") << 1 << QList<int>{ok} << true << false;
    // Online is refused, then offline is accepted: the setup dialog runs once and the wizard
    // opens, as on the offline road.
    QTest::newRow("online refused, file offline") << 2 << QList<int>{no, yes} << false << true;
    QTest::newRow("online refused, no file") << 2 << QList<int>{no, no} << false << false;
}

void TestQuickSetupCommand::offlineRoads()
{
    QFETCH(int, choice);
    QFETCH(QList<int>, answers);
    QFETCH(bool, setupCancelled);
    QFETCH(bool, opened);
    // Choice 1 shows only the model notice. Choice 2 first asks about going online, then about an
    // offline file. Cancel shows neither.
    const QStringList texts = choice == 1
        ? QStringList{"Please select a model for the Quick Setup in the next screen."}
        : QStringList{"You are currently OFFLINE!, would you like to go ONLINE?",
                      "Would you like to create a Quick Setup File Offline?"};
    for (int i = 0; i < answers.size(); ++i)
        prompter->expect(texts[i], Button(answers[i]));
    int setups = 0, wizards = 0;
    DriveCommandHooks& hooks = driveCommandHooks();
    hooks.showQuickSetupSelection = [choice] { return choice; };
    hooks.showDriveSetup = [&] {
        ++setups;
        // This mimics the dialog's outcome by setting the global that the command reads after the
        // dialog.
        DRIVE_SETUP_CANCELLED = setupCancelled;
    };
    hooks.showQuickSetupWizard = [&] { ++wizards; };
    QuickClick();
    QCOMPARE(wizards, opened ? 1 : 0);
    // For example, the "setup cancelled" row gives setups 1 and wizards 0, and the abort row gives
    // 0 for both.
    QCOMPARE(setups, opened || setupCancelled ? 1 : 0);
    // Every road, cancel included, logs exactly one line.
    QCOMPARE(eventLog().lines().size(), 1);
    QVERIFY(eventLog().lines().first().endsWith("Quick setup activated"));
}

// Online, the wizard's two variants run the main window's write and save commands after
// the transfer: the drive and the file get the wizard's values.
void TestQuickSetupCommand::writeToDriveAndSaveToDisk()
{
    TMainForm form;
    DriveSetupDialog setup(driveSetupSelection());
    // The drive and file commands are installed on the form so that the wizard's write and save go
    // through the main window's own commands.
    INSTALL_DRIVE_COMMANDS(form, setup);
    TUserInformation information(&form);
    INSTALL_FILE_COMMANDS(form, information);
    testing::DriveSimProcess drive;
    const QString failure = drive.startOnPort({"--family", "JOV6600", "--firmware", "103", "--size", "13"});
    // startOnPort returns an empty string on success, otherwise the reason.
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    Readsettingsfromdrive1Click();  // the program takes the drive's selection
    QVERIFY(PORT_ONLINE);

    const QString project = fixture->path("plant.JO6");
    driveCommandHooks().showQuickSetupWizard = [&] {
        QuickSetupWizard wizard(DRIVE_FAMILY);
        wizard.FormShow();
        const QuickSetupWizard::FieldRef f = wizard.field("20", 1);
        f.editor->setText(f.row, "55.0");
        // The same button and stop settings serve both calls below; the prompts differ only by
        // which call runs.
        wizard.setCommandButton(2);
        wizard.setStopActive(2, false);
        // Exit is refused so that the wizard stays open for the save; TransmitParameters then
        // returns false.
        prompter->expect("Overwrite drive settings!", Button::Yes).expect(kExit, Button::No);
        QVERIFY(!wizard.TransmitParameters());
        // The file prompt is given the project path. Declining the information question goes
        // straight to the save, and accepting exit makes SaveParaClick return true.
        prompter->expectFile(project)
            .expect("Would you like to change or view the project information before saving "
                    "this file?",
                    Button::No)
            .expect(kExit, Button::Yes);
        QVERIFY(wizard.SaveParaClick());
    };
    form.runCommand(MainCommand::QuickSetup);
    QVERIFY(eventLog().lines().join('\n').contains("Write settings to drive, address: 1"));

    // The saved values are keyed by designation: 50-05 holds the 55.0 typed into the wizard's
    // field 20, row 1.
    PROJECT_FILE_HEADER file;
    QVERIFY(READ_PROJECT_FILE(project, file));
    QHash<QString, double> saved;
    for (const PROJECT_FILE_VALUE& v : file.Values)
        saved.insert(v.Designation, v.Value);
    QCOMPARE(saved.value("50-05"), 55.0);
    QCOMPARE(saved.value("50-02"), 4.0);

    // The drive holds the wizard's values: read them back over changed program memory.
    SET_PROGRAM_VALUE(param("50", 5), 60);
    SET_PROGRAM_VALUE(param("50", 2), 0);
    PARAMS_MODIFIED = false;
    Readsettingsfromdrive1Click();
    QCOMPARE(SHOWN_VALUE(param("50", 5)), 55.0f);
    QCOMPARE(SHOWN_VALUE(param("50", 2)), 4.0f);
    // No request overlapped another on the wire during the whole test.
    QVERIFY(!drive.overlapSeen());
}

// The wizard's write stopped by a register the drive refuses: the user is told how far it
// got, as after Write all, before the wizard asks whether to leave.
void TestQuickSetupCommand::stoppedWizardWriteSaysWhatTheDriveHolds()
{
    TMainForm form;
    DriveSetupDialog setup(driveSetupSelection());
    INSTALL_DRIVE_COMMANDS(form, setup);
    testing::DriveSimProcess drive;
    // The failure hits the register named 50.05 in both messages: its read is skipped with Ignore,
    // and its write is stopped with Abort.
    const QString failure = drive.startOnPort({"--family", "JOV6600", "--firmware", "103", "--size",
                                               "13", "--fail", "exception=3@reg=0x0304"});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // The drive refuses the register's read as well: skipped, so the program takes the
    // drive's selection.
    prompter->expect(ERROR_DETECTED_TEXT(QStringLiteral("50.05 Motor Nameplate Frequency (M)\r"
                                                        "Not enough data received from the "
                                                        "JOV6600!"),
                                         CAUSE_BAD_REPLY),
                     Button::Ignore);
    Readsettingsfromdrive1Click();
    QVERIFY(PORT_ONLINE);
    QCOMPARE(DRIVE_SIZE, 13);

    // The expected report counts the parameters written before the refused one and names the last
    // of them.
    const QString told = QStringLiteral(
        "The write to the drive was not completed.\r43 parameters were written; the last one "
        "written was 50.04 Maximum Output Frequency (M).\rThe drive now holds a mixed set: some "
        "of its settings are new, the others are as they were.");
    driveCommandHooks().showQuickSetupWizard = [&] {
        QuickSetupWizard wizard(DRIVE_FAMILY);
        wizard.FormShow();
        wizard.setCommandButton(2);
        wizard.setStopActive(2, false);
        // Abort stops the write; the report is shown without a choice, and accepting exit makes
        // TransmitParameters return true.
        prompter->expect("Overwrite drive settings!", Button::Yes)
            .expect(ERROR_DETECTED_TEXT(QStringLiteral("50.05 Motor Nameplate Frequency (M)\r"
                                                       "Write-in Error reported by the JOV6600!"),
                                        CAUSE_DRIVE_REFUSED),
                    Button::Abort)
            .expect(told)
            .expect(kExit, Button::Yes);
        QVERIFY(wizard.TransmitParameters());
    };
    // The log is cleared so that only this command's lines are searched.
    eventLog().clear();
    form.runCommand(MainCommand::QuickSetup);
    const QStringList log = eventLog().lines();
    QVERIFY(std::any_of(log.begin(), log.end(), [&](const QString& line) {
        // The log holds the report with each '\r' turned into a space, so the expected text is
        // converted the same way before matching.
        return line.endsWith(QString(told).replace('\r', ' '));
    }));
    // A stopped write does not log the line that a finished write logs.
    QVERIFY(!log.join('\n').contains("Write settings to drive"));
}

QTEST_MAIN(TestQuickSetupCommand)
#include "tst_quick_setup_command.moc"
