// The start-up state: the command-line file, the settings restored at start, the
// product selected, the start-up questions, the family menus and the status texts.

#include "ShellFixture.h"

#include "ScriptedPrompter.h"
#include "model/ParamTables.h"
#include "shell/ProgramOptions.h"
#include "shell/Startup.h"
#include "shell/StatusBar.h"

#include <QDir>
#include <QFile>
#include <QTest>

using platform::Button;

// These tests drive the global start-up state through a fresh ShellFixture each and read the
// results back from the globals, the fixture's store and the recorded callbacks.
class TestShellStartup : public QObject {
    Q_OBJECT

private slots:
    void startupFileJoinsParameters();
    void startupFileMustBeAFile_data();
    void startupFileMustBeAFile();
    void mainSettingsRestored();
    void startupProduct_data();
    void startupProduct();
    void startupQuestions_data();
    void startupQuestions();
    void familyMenusSwitchOncePerChange();
    void statusBarTexts_data();
    void statusBarTexts();
};

// SET_STARTUP_FILE joins its list with one blank between parts. "My Projects/pump station.JO6"
// splits into three parts and must come back equal to the full path. An empty list clears both the
// file and its exists flag.
void TestShellStartup::startupFileJoinsParameters()
{
    ShellFixture fixture;
    QDir().mkpath(fixture.path(QStringLiteral("My Projects")));
    const QString file = fixture.path(QStringLiteral("My Projects/pump station.JO6"));
    // An empty file is created so that STARTUP_FILE_EXISTS can be true.
    QFile(file).open(QIODevice::WriteOnly);
    // The shell split the path at its blanks; joined with one blank it arrives whole.
    SET_STARTUP_FILE(file.split(' '));
    QCOMPARE(STARTUP_FILE, file);
    QVERIFY(STARTUP_FILE_EXISTS);
    SET_STARTUP_FILE({});
    QCOMPARE(STARTUP_FILE, QString());
    QVERIFY(!STARTUP_FILE_EXISTS);
}

// Only a regular file counts: a missing name and a folder both leave the exists flag false.
void TestShellStartup::startupFileMustBeAFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::newRow("missing file") << "nothing.JO6" << false;
    QTest::newRow("a folder") << "folder" << false;
    QTest::newRow("a file") << "project.JO6" << true;
}

void TestShellStartup::startupFileMustBeAFile()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    ShellFixture fixture;
    QDir().mkpath(fixture.path(QStringLiteral("folder")));
    QFile(fixture.path(QStringLiteral("project.JO6"))).open(QIODevice::WriteOnly);
    SET_STARTUP_FILE({fixture.path(name)});
    QCOMPARE(STARTUP_FILE_EXISTS, exists);
}

// LOAD_MAIN_SETTINGS restores the options, search text, file history and PDF names from the store.
// It also writes the install path and version back under PROGRAM.
void TestShellStartup::mainSettingsRestored()
{
    ShellFixture fixture;
    fixture.setSetup("PRG", "RS1", "0");
    fixture.setSetup("FHIS", "SF", "Accel");
    // H1 and H3 fill history slots 0 and 2. H2 is never stored, so slot 1 must read empty.
    fixture.setSetup("FHIS", "H1", "/p/a.JO6");
    fixture.setSetup("FHIS", "H3", "/p/c.WE6");
    fixture.setSetup("PRG", "ID1", "7");
    fixture.setSetup("PRG", "L9", "1");
    fixture.setSetup("PRG", "L11", "1");
    fixture.setSetup("PDF", "WIRING", "W.PDF");
    // The family is set to 1 first, so reading 0 afterwards proves that the out-of-range ID1 of 7
    // reset it instead of leaving it unchanged.
    DRIVE_FAMILY = 1;
    LOAD_MAIN_SETTINGS();
    QVERIFY(!OPTION_RS1);
    QCOMPARE(SEARCH_TEXT, QStringLiteral("Accel"));
    QCOMPARE(FILE_HISTORY[0], QStringLiteral("/p/a.JO6"));
    QCOMPARE(FILE_HISTORY[1], QString());
    QCOMPARE(FILE_HISTORY[2], QStringLiteral("/p/c.WE6"));
    QCOMPARE(DRIVE_FAMILY, 0);  // ID1 outside 0..1
    QVERIFY(OPTION_STANDARD_SOFTWARE);
    QVERIFY(OPTION_TRANSPARENT_SOFTWARE);
    QVERIFY(OPTION_SHOW_EVENT_LOG);
    // With no PDF/MANUAL stored, the manual name falls back to the fixed default, while WIRING is
    // taken from the store.
    QCOMPARE(MANUAL_PDF, QStringLiteral("JOV6600M.PDF"));
    QCOMPARE(WIRING_PDF, QStringLiteral("W.PDF"));
    QCOMPARE(fixture.setup("PROGRAM", "INSTALLPATH"), EXE_DIR);
    QCOMPARE(fixture.setup("PROGRAM", "VERSION"), QStringLiteral("1.00.00"));

    // A second fixture with nothing stored shows the defaults: RS1 on and the event log off.
    ShellFixture fresh;
    LOAD_MAIN_SETTINGS();
    QVERIFY(OPTION_RS1);
    QVERIFY(!OPTION_SHOW_EVENT_LOG);
}

// The transparent firmware (1) is selected only when standard is also on; transparent alone gives
// 0. Family 1 selects size 101, and family 0 selects size 0.
void TestShellStartup::startupProduct_data()
{
    QTest::addColumn<bool>("standard");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("size");

    QTest::newRow("standard JOV6600") << true << false << 0 << 0 << 0;
    QTest::newRow("transparent JOV6600") << true << true << 0 << 1 << 0;
    QTest::newRow("transparent without standard") << false << true << 0 << 0 << 0;
    QTest::newRow("WEZ6600") << true << false << 1 << 0 << 101;
}

void TestShellStartup::startupProduct()
{
    QFETCH(bool, standard);
    QFETCH(bool, transparent);
    QFETCH(int, family);
    QFETCH(int, firmware);
    QFETCH(int, size);
    ShellFixture fixture;
    OPTION_STANDARD_SOFTWARE = standard;
    OPTION_TRANSPARENT_SOFTWARE = transparent;
    OPTION_STARTUP_FAMILY = family;
    // The modified flag and an edited column value are both set, so the test can show that
    // SELECT_STARTUP_PRODUCT rebuilds the parameter table and clears the flag.
    PARAMS_MODIFIED = true;
    PARAM_LIST[1].Column[0] += 5;  // an edit that the rebuild must discard
    const float edited = PARAM_LIST[1].Column[0];
    SELECT_STARTUP_PRODUCT();
    QCOMPARE(DRIVE_FAMILY, family);
    QCOMPARE(int(FIRMWARE_VERSION), firmware);
    QCOMPARE(FIRMWARE_INDEX, firmware);
    QCOMPARE(DRIVE_SIZE, size);
    QCOMPARE(MODEL_INDEX, 0);
    QVERIFY(!PARAMS_MODIFIED);
    QVERIFY(PARAM_LIST[1].Column[0] != edited);
}

// options turns on L5, L6, L3 and L26 by letter, dialogue is the ordered script of prompts and
// answers, and commands is the expected order of callbacks. In the rows shown, quick=Y ends the
// prompts, so visual is not asked after it. A failed scan or a No to the second drive question
// runs setup. With L3 the drive question is asked once and no scan command runs. A network
// connection that has not been scanned stops after serial.
void TestShellStartup::startupQuestions_data()
{
    QTest::addColumn<QString>("options");  // letters: 5 = L5, 6 = L6, 3 = L3, b = L26
    QTest::addColumn<int>("connectionType");
    QTest::addColumn<bool>("scanFinds");
    QTest::addColumn<QStringList>("dialogue");  // "question=answer", in order
    QTest::addColumn<QString>("commands");

    const QString drive = QStringLiteral("drive=");
    QTest::newRow("nothing on") << "" << 0 << true << QStringList{} << "";
    QTest::newRow("visual setup first") << "6" << 0 << true << QStringList{} << "visual";
    QTest::newRow("questions, not connected, no quick, no visual")
        << "5b" << 0 << true << QStringList{"drive=N", "quick=N", "visual=N"} << "";
    QTest::newRow("questions, scan finds drive, backup")
        << "5b" << 0 << true << QStringList{"drive=Y", "drive=Y", "backup=Y", "quick=Y"}
        << "serial,scan,backup,quick";
    QTest::newRow("questions, scan fails")
        << "5b" << 0 << false << QStringList{"drive=Y", "drive=Y", "quick=N", "visual=Y"}
        << "serial,scan,setup,visual";
    QTest::newRow("second question answered No")
        << "5" << 0 << true << QStringList{"drive=Y", "drive=N", "quick=N", "visual=N"}
        << "serial,setup";
    QTest::newRow("no backup offer without L26")
        << "5" << 0 << true << QStringList{"drive=Y", "drive=Y", "quick=N", "visual=N"}
        << "serial,scan";
    QTest::newRow("auto scan asks once") << "53" << 0 << true
                                         << QStringList{"drive=Y", "quick=N", "visual=N"} << "serial";
    QTest::newRow("network waits for its scan") << "56" << 1 << true << QStringList{"drive=Y"}
                                                << "serial";
}

void TestShellStartup::startupQuestions()
{
    QFETCH(QString, options);
    QFETCH(int, connectionType);
    QFETCH(bool, scanFinds);
    QFETCH(QStringList, dialogue);
    QFETCH(QString, commands);
    ShellFixture fixture;
    testing::ScriptedPrompter prompter;
    OPTION_STARTUP_QUESTIONS = options.contains('5');
    OPTION_VISUAL_SETUP_FIRST = options.contains('6');
    OPTION_AUTO_SCAN_ONLINE = options.contains('3');
    OPTION_BACKUP_AFTER_ONLINE = options.contains('b');
    CONNECTION_TYPE = quint16(connectionType);
    NETWORK_SCANNED = false;
    // The prompt texts here must match the shown questions exactly, or the scripted prompter will
    // not pair them.
    const QMap<QString, QString> questions = {
        {QStringLiteral("drive"), DRIVE_CONNECTED_QUESTION},
        {QStringLiteral("backup"), BACKUP_QUESTION},
        {QStringLiteral("quick"), QStringLiteral("Open the JOV6600 Quick setup screen?")},
        {QStringLiteral("visual"), QStringLiteral("Open visual setup screen?")},
    };
    // Each step is split at '='. An answer of "Y" maps to Yes, and anything else maps to No.
    for (const QString& step : dialogue) {
        const QStringList parts = step.split('=');
        prompter.expect(questions.value(parts[0]), parts[1] == QLatin1String("Y") ? Button::Yes : Button::No);
    }
    QStringList ran;
    // Every command appends its name to ran, and scanDrive returns the row's scanFinds to steer
    // the branch taken after the scan.
    StartupQuestionCommands run;
    run.serialSetup = [&] { ran << "serial"; };
    run.showDriveSetup = [&] { ran << "setup"; };
    run.scanDrive = [&] { ran << "scan"; return scanFinds; };
    run.backupDrive = [&] { ran << "backup"; };
    run.quickSetup = [&] { ran << "quick"; };
    run.visualSetup = [&] { ran << "visual"; };
    run.updateStatusBar = [] {};
    RUN_STARTUP_QUESTIONS(run);
    // Checks that every scripted prompt was actually shown, not just that no unexpected one
    // appeared.
    prompter.verifyAllShown();
    QCOMPARE(ran.join(','), commands);
}

// The function reports a family index only when it differs from the one last reported, and -1
// otherwise. An unknown family such as 5 gives -1, yet the next call with 1 still reports 1, so 5
// does not leave 1 remembered.
void TestShellStartup::familyMenusSwitchOncePerChange()
{
    ShellFixture fixture;
    DRIVE_FAMILY = 0;
    QCOMPARE(FAMILY_MENUS_TO_SHOW(), 0);
    QCOMPARE(FAMILY_MENUS_TO_SHOW(), -1);  // same family: nothing to do
    DRIVE_FAMILY = 1;
    QCOMPARE(FAMILY_MENUS_TO_SHOW(), 1);
    QCOMPARE(FAMILY_MENUS_TO_SHOW(), -1);
    DRIVE_FAMILY = 5;
    QCOMPARE(FAMILY_MENUS_TO_SHOW(), -1);  // unknown family: menus stay
    DRIVE_FAMILY = 1;
    QCOMPARE(FAMILY_MENUS_TO_SHOW(), 1);
}

// Firmware 0 shows STD, and JOV6600 numbers show as hundredths, so 100 gives "1.00" and 1 gives
// "0.01". WEZ6600 shows 15 as "1.5". Family 4 is shown under the JOV6600 label.
void TestShellStartup::statusBarTexts_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("firmware");
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("modelStart");
    QTest::addColumn<QString>("firmwareText");

    QTest::newRow("offline, standard") << false << 0 << 0 << 0 << " OFFLINE" << " JOV6600: JOV" << " FIRMWARE: STD";
    QTest::newRow("online, JOV6600 1.00") << true << 0 << 0 << 100 << " ONLINE" << " JOV6600: JOV" << " FIRMWARE: 1.00";
    QTest::newRow("JOV6600 transparent") << false << 0 << 0 << 1 << " OFFLINE" << " JOV6600: JOV" << " FIRMWARE: 0.01";
    QTest::newRow("WEZ6600 1.5") << false << 1 << 101 << 15 << " OFFLINE" << " WEZ6600: " << " FIRMWARE: 1.5";
    QTest::newRow("unknown family shows JOV6600") << false << 4 << 0 << 100 << " OFFLINE" << " JOV6600: JOV" << " FIRMWARE: 1.00";
}

void TestShellStartup::statusBarTexts()
{
    QFETCH(bool, online);
    QFETCH(int, family);
    QFETCH(int, size);
    QFETCH(int, firmware);
    QFETCH(QString, connection);
    QFETCH(QString, modelStart);
    QFETCH(QString, firmwareText);
    ShellFixture fixture;
    PORT_ONLINE = online;
    DRIVE_FAMILY = family;
    DRIVE_SIZE = size;
    FIRMWARE_VERSION = quint16(firmware);
    StatusBarTexts shown;
    // The sink captures the local shown by reference, so it is removed right after the update to
    // keep later updates from writing into a dead local.
    installStatusBarSink([&](const StatusBarTexts& t) { shown = t; });
    UPDATE_STATUS_BAR();
    installStatusBarSink(nullptr);
    QCOMPARE(shown.connection, connection);
    QVERIFY2(shown.model.startsWith(modelStart), qPrintable(shown.model));
    // The model text must carry more than three characters beyond the expected prefix.
    QVERIFY(shown.model.size() > modelStart.size() + 3);
    QCOMPARE(shown.firmware, firmwareText);
    // PORT_ONLINE is global, so it is set back to offline for later tests.
    PORT_ONLINE = false;
}

QTEST_GUILESS_MAIN(TestShellStartup)
#include "tst_shell_startup.moc"
