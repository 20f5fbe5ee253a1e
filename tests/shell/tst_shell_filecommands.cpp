// The File menu's commands: what a load, a save, New and Restore default change, and
// above all what a refused file or a failed save leaves alone; the file history.

#include "ShellFixture.h"

#include "SaveFailureText.h"
#include "ScriptedPrompter.h"
#include "TestFiles.h"
#include "model/DriveRatings.h"
#include "model/DriveSize.h"
#include "model/FirmwareList.h"
#include "model/ParamTables.h"
#include "model/ProjectFile.h"
#include "model/vardrive.h"
#include "shell/FileCommands.h"
#include "shell/FileHistory.h"
#include "shell/ProjectInformation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cmath>

using platform::Button;
using testing::fileContents;
using testing::projectFileHead;
using testing::writeText;

namespace {

// Tests the File menu commands against program memory, which is held in globals: the selected
// family and size, the PARAM_LIST table, the project information and the file history.
// FileCommandsFixture swaps the command hooks for recorders: dialogs the commands would open, and
// drive writes, appear as names in ran, while the main caption and the history menu land in fields
// of the fixture. ProgramState snapshots all that a refused load, a cancelled command or a failed
// save must leave alone, and tests compare two snapshots with ==. Project files come from
// WRITE_PROJECT_FILE through projectFile, or are written by hand from projectFileHead.
const QString kInfoQuestion = QStringLiteral(
    "Would you like to change or view the project information before saving this file?");
const QString kFileError = QStringLiteral("FILE ERROR!");
const QString kPlainCaption = QStringLiteral("JOV6600/WEZ6600 Programming Software");

// Selects the family and size with the first firmware and rebuilds the tables for them; a failed
// rebuild is recorded as a test failure.
void select(int family, int size)
{
    DRIVE_FAMILY = family;
    DRIVE_SIZE = size;
    FIRMWARE_INDEX = 0;
    FIRMWARE_VERSION = 0;
    QVERIFY(REBUILD_TABLES());
}

// Designations pad the number to two digits, so group 20, number 1 gives "20-01". An unknown
// designation stops the whole run with qFatal.
PARAM_REC& param(const QString& designation)
{
    for (PARAM_REC& r : PARAM_LIST)
        if (QStringLiteral("%1-%2").arg(r.Group).arg(r.Number, 2, 10, QChar('0')) == designation)
            return r;
    qFatal("no parameter %s", qPrintable(designation));
}

// The first parameters a file holds: numeric ones, each with a value other than its default.
QStringList numericParameters(int count)
{
    // Keeps records that are not options, are in method 0 and firmware set 0, are not advanced and
    // span at least 2 between Min and Max. It stops at count matches, and returns fewer if the
    // table has fewer.
    QStringList found;
    for (const PARAM_REC& r : std::as_const(PARAM_LIST)) {
        if (found.size() == count)
            break;
        if (r.EditType == EditType::Option || !r.InMethod[0] || !r.FirmwareSet.test(0) || r.Advanced != 0 ||
            r.Max - r.Min < 2)
            continue;
        found << QStringLiteral("%1-%2").arg(r.Group).arg(r.Number, 2, 10, QChar('0'));
    }
    return found;
}

float otherValue(const PARAM_REC& r)
{
    // Takes the point 37% of the way from Min to Max, rounded to a step of 1/Scale, and moves one
    // step up if that equals Column[0]. For Min 0, Max 100, Scale 10 this gives 37.0, or 37.1 when
    // Column[0] already holds 37.
    const double v = std::nearbyint((r.Min + (r.Max - r.Min) * 0.37) * r.Scale) / r.Scale;
    return float(v == r.Column[0] ? v + 1.0 / r.Scale : v);
}

// Everything a refused file must leave as it was.
struct ProgramState {
    // Defaulted == compares every member, so any difference in memory, caption or history fails a
    // before/after check.
    int family, size, firmwareIndex, modelIndex;
    quint16 firmware;
    bool standardSoftware, transparentSoftware, modified;
    QString currentFile, projectName, userName, firstNote, caption;
    std::array<QString, 4> history;
    // One entry per PARAM_LIST record, in table order; limits holds Min then Max for each record,
    // so index 1 is the first record's Max.
    QList<std::array<float, 4>> columns;
    QList<float> limits;
    float ratedCurrent;
    bool operator==(const ProgramState&) const = default;
};

// Program memory, the selection and the main window's caption, as the file commands see them.
class FileCommandsFixture : public ShellFixture {
public:
    // h = {} drops hooks left by an earlier test before the recorders are set. The information
    // hook sets PROJECT_INFO_CANCELLED from cancelInformation, so a test chooses whether the
    // information dialog counts as cancelled. The history menu callbacks clear shownHistory and
    // put item n (1-based) at index n - 1.
    FileCommandsFixture()
    {
        FileCommandHooks& h = fileCommandHooks();
        h = {};
        h.mainCaption = [this] { return caption; };
        h.setMainCaption = [this](const QString& c) { caption = c; };
        h.showProjectInformation = [this] {
            ran << (PROJECT_INFO_VIEW_ONLY ? "information (view)" : "information");
            PROJECT_INFO_CANCELLED = cancelInformation;
        };
        h.showDriveSetup = [this] { ran << "drive setup"; };
        h.serialSetup = [this] {
            ran << "serial setup";
            PORT_ONLINE = serialSetupGoesOnline;
        };
        h.writeSettingsToDrive = [this] { ran << "write settings"; };
        h.showMemoryOverview = [this] { ran << "overview"; };
        setFileHistoryMenu({[this] { shownHistory.fill(QString()); },
                            [this](int item, const QString& c) { shownHistory[size_t(item - 1)] = c; }});
        setProjectInformationDialog(nullptr);
        CLEAR_PROJECT_INFORMATION();
        INFO_LINE_COUNT = 0;
        PROJECT_INFO_VIEW_ONLY = false;
        PROJECT_INFO_CANCELLED = false;
    }
    // Resets the hooks and the history menu, whose lambdas capture this fixture, so nothing calls
    // into it after it is destroyed.
    ~FileCommandsFixture()
    {
        fileCommandHooks() = {};
        setFileHistoryMenu({});
    }

    ProgramState state() const
    {
        // The initialiser follows ProgramState's member order; columns and limits start empty and
        // are filled from PARAM_LIST below.
        ProgramState s{DRIVE_FAMILY, DRIVE_SIZE, FIRMWARE_INDEX, MODEL_INDEX, FIRMWARE_VERSION,
                       OPTION_STANDARD_SOFTWARE, OPTION_TRANSPARENT_SOFTWARE, PARAMS_MODIFIED,
                       CURRENT_FILE, PROJECT_NAME, PROJECT_USER_NAME, PROJECT_NOTES[0].Text,
                       caption, FILE_HISTORY, {}, {}, IRATED};
        for (const PARAM_REC& r : std::as_const(PARAM_LIST)) {
            s.columns << r.Column;
            s.limits << r.Min << r.Max;
        }
        return s;
    }

    // A file of `family` and `size` whose first parameters hold other values than their
    // defaults; program memory is the selection it was before.
    QString projectFile(const QString& name, int family, int size, testing::ScriptedPrompter& prompter,
                        QStringList* changed = nullptr)
    {
        // The family and size are saved here and selected again at the end, so writing the file
        // leaves the caller's selection in place.
        const int family0 = DRIVE_FAMILY, size0 = DRIVE_SIZE;
        select(family, size);
        const QStringList designations = numericParameters(3);
        for (const QString& d : designations)
            param(d).Column[0] = otherValue(param(d));
        if (changed)
            *changed = designations;
        PROJECT_NAME = QStringLiteral("Pump station");
        PROJECT_NOTES[0].Text = QStringLiteral("Check the fan");
        const QString file = path(name);
        // WRITE_PROJECT_FILE asks the information question, which is answered No.
        prompter.expect(kInfoQuestion, Button::No);
        if (!WRITE_PROJECT_FILE(PARAM_LIST, file))
            qFatal("project file not written");
        // Clears the name and note set for the file, so they do not stay in program memory.
        CLEAR_PROJECT_INFORMATION();
        select(family0, size0);
        return file;
    }

    // Program memory the user has worked on: one value changed, a project of its own.
    void workOnProgramMemory(int family, int size)
    {
        select(family, size);
        PARAM_LIST[1].Column[0] = otherValue(PARAM_LIST[1]);
        PARAMS_MODIFIED = true;
        CURRENT_FILE = path(QStringLiteral("earlier.JO6"));
        PROJECT_NAME = QStringLiteral("Earlier project");
        PROJECT_NOTES[0].Text = QStringLiteral("earlier note");
        // The caption is set as a loaded file's caption would be, so tests can check that a
        // command leaves it alone.
        caption = PROJECT_CAPTION(CURRENT_FILE);
        FILE_HISTORY = {CURRENT_FILE, QString(), QString(), QString()};
    }

    bool logged(const QString& text) const
    {
        // Matches only the text after "> " at the end of a line, ignoring the time stamp and the
        // family code.
        for (const QString& line : eventLog().lines())
            if (line.endsWith(QStringLiteral("> ") + text))
                return true;
        return false;
    }

    QString caption = kPlainCaption;
    QStringList ran;
    bool cancelInformation = false;
    bool serialSetupGoesOnline = false;
    std::array<QString, 4> shownHistory;
};

// An existing file that cannot be replaced: the temporary file a save writes first would
// need a longer name than the file system allows. This fails for every user, root
// included, where a read-only folder would not.
QString unsavableName(const FileCommandsFixture& fixture, const QString& extension)
{
    // The name is 250 characters in all: for "JO6", 246 'p' characters, then ".JO6".
    return fixture.path(QString(250 - extension.size(), u'p') + u'.' + extension);
}

// What the failed save of that file says.
QString unsavableError(const QString& name)
{
    return testing::saveFailureText(kFileError, name, testing::systemReason(ENAMETOOLONG));
}

}  // namespace

class TestFileCommands : public QObject {
    Q_OBJECT

private slots:
    void openSwitchesSelectionAndLoads();
    void refusedFileChangesNothing_data();
    void refusedFileChangesNothing();
    void standardFirmwareNumbers_data();
    void standardFirmwareNumbers();
    void openBackupIsNotSaveTarget();
    void openByName();
    void fileToDrive();
    void saveAs_data();
    void saveAs();
    void failedSaveKeepsEverything_data();
    void failedSaveKeepsEverything();
    void save();
    void saveFollowsTheFamily_data();
    void saveFollowsTheFamily();
    void newProject_data();
    void newProject();
    void restoreDefault();
    void busyCommandsDoNothing();
    void historyRefresh();
    void historyAddAndOpen();
};

void TestFileCommands::openSwitchesSelectionAndLoads()
{
    FileCommandsFixture fixture;
    testing::ScriptedPrompter prompter;
    OPTION_INFO_AFTER_LOAD = true;
    OPTION_OVERVIEW_AFTER_LOAD = true;
    // The file names only some parameters: the others take their defaults, never what
    // program memory held before.
    select(FAMILY_WEZ6600, 104);
    const QStringList changed = numericParameters(3);
    QList<float> wanted;
    QStringList lines = projectFileHead(MODEL_CODE(FAMILY_WEZ6600, 104), "0", "[PARAMETERS WEZ6600]");
    for (const QString& d : changed) {
        wanted << otherValue(param(d));
        // Values are written with four decimals; each one comes from otherValue, so it differs
        // from the table's value at the time.
        lines << d + '=' + QString::number(wanted.constLast(), 'f', 4) + ";";
    }
    lines << "" << "[PROJECT NAME]" << "Pump station" << "[INFO]" << "Check the fan";
    const QString file = fixture.path("pump.WE6");
    writeText(file, lines);
    // Program memory then holds another family and size, and ten changed values, so that leftovers
    // would show after the load.
    fixture.workOnProgramMemory(FAMILY_JOV6600, 8);
    for (int n = 1; n <= 10; ++n)
        PARAM_LIST[n].Column[0] = otherValue(PARAM_LIST[n]);

    prompter.expectFile(file);
    QVERIFY(LoadDrivefile1Click());
    prompter.verifyAllShown();

    const platform::FileRequest& request = prompter.fileRequests().constLast();
    QCOMPARE(request.caption, QStringLiteral("Open JOV6600 File"));
    QCOMPARE(request.filters, QStringList{"JOV/WEZ Program Files (*.JO6 *.WE6)"});
    QCOMPARE(DRIVE_FAMILY, FAMILY_WEZ6600);
    QCOMPARE(DRIVE_SIZE, 104);
    QCOMPARE(MODEL_INDEX, 3);
    for (int i = 0; i < changed.size(); ++i)
        QCOMPARE(param(changed.at(i)).Column[0], wanted.at(i));
    // Every parameter the file does not name must hold its default after the load.
    for (const PARAM_REC& r : std::as_const(PARAM_LIST))
        if (!changed.contains(QStringLiteral("%1-%2").arg(r.Group).arg(r.Number, 2, 10, QChar('0'))))
            QCOMPARE(r.Column[0], r.Default);
    QCOMPARE(CURRENT_FILE, file);
    QVERIFY(!PARAMS_MODIFIED);
    QCOMPARE(PROJECT_NAME, QStringLiteral("Pump station"));
    QCOMPARE(fixture.caption, kPlainCaption + ": pump.WE6");
    QVERIFY(fixture.logged("Open File: " + file));
    QCOMPARE(FILE_HISTORY[0], file);
    QCOMPARE(fixture.shownHistory[0], file);
    // With both after-load options on, the information opens in view mode and then the overview,
    // in that order.
    QCOMPARE(fixture.ran, (QStringList{"information (view)", "overview"}));
}

void TestFileCommands::refusedFileChangesNothing_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QStringList>("values");
    // Each entry is split at its last '=' into the box text and the name of the button that
    // answers it.
    QTest::addColumn<QStringList>("messages");  // "text=answer"

    const QString jovModel = MODEL_CODE(FAMILY_JOV6600, 3);
    QTest::newRow("unreadable file") << QString() << QString() << QStringList()
                                     << QStringList{"DRIVE TYPE INFORMATION MISSING!=Ok"};
    QTest::newRow("firmware the program does not know")
        << jovModel << "99" << QStringList()
        << QStringList{"Firmware Version NOT SUPPORTED by PROGRAM!=Ok"};
    QTest::newRow("size of another family")
        << MODEL_CODE(FAMILY_WEZ6600, 102) << "0" << QStringList()
        << QStringList{"DRIVE TYPE NOT SUPPORTED by PROGRAM!=Ok"};
    // Firmware 250 is added to the list at the start of the test without a file, so the load fails
    // with these two boxes.
    QTest::newRow("flash firmware that cannot be activated")
        << jovModel << "250" << QStringList()
        << QStringList{"FILE ERROR!=Ok", "NOT POSSIBLE TO ACTIVATE SELECTED FLASH FILE!=Ok"};
    // The reply Cancel to the range question aborts the whole load instead of clamping the value.
    QTest::newRow("out of range, Cancel")
        << jovModel << "0" << QStringList{"20-01=5000.0;"}
        << QStringList{"Parameter 20-01 out of range!, value will be set to minimum value!=Cancel"};
    QTest::newRow("malformed line, Cancel")
        << jovModel << "0" << QStringList{"20-01=1.2.3;"}
        << QStringList{"Error in line : 16!=Cancel"};
}

// Whatever boxes it raises, each row's file must be refused with memory, options, caption and
// history exactly as before, with no hook run and no Open File line.
void TestFileCommands::refusedFileChangesNothing()
{
    QFETCH(QString, model);
    QFETCH(QString, firmware);
    QFETCH(QStringList, values);
    QFETCH(QStringList, messages);
    FileCommandsFixture fixture;
    testing::ScriptedPrompter prompter;
    OPTION_INFO_AFTER_LOAD = true;
    // A flash firmware number the list knows, whose file is not there.
    QVERIFY(ADD_FIRMWARE(FIRMWARE_COUNT + 1, 250, QStringLiteral("2.50 Missing"), FAMILY_JOV6600));
    const QString file = fixture.path("refused.JO6");
    writeText(file, model.isEmpty()
                        ? QStringList{"[FILE INFO]", "nothing else"}
                        : projectFileHead(model, firmware, "[PARAMETERS JOV6600]") + values +
                              QStringList{"", "[PROJECT NAME]", "Refused", "[INFO]", "note"});

    fixture.workOnProgramMemory(FAMILY_JOV6600, 10);
    // Both options are set away from what a firmware 0 load would give, so a partly applied load
    // would show in the snapshot.
    OPTION_STANDARD_SOFTWARE = false;
    OPTION_TRANSPARENT_SOFTWARE = true;
    const ProgramState before = fixture.state();

    const QMap<QString, Button> answers = {{"Ok", Button::Ok}, {"Cancel", Button::Cancel}};
    prompter.expectFile(file);
    for (const QString& m : messages)
        prompter.expect(m.section('=', 0, -2), answers.value(m.section('=', -1)));
    QVERIFY(!LoadDrivefile1Click());
    prompter.verifyAllShown();

    QVERIFY(fixture.state() == before);
    QVERIFY(fixture.ran.isEmpty());
    QVERIFY(!fixture.logged("Open File: " + file));

    // What the refused load left behind still works: a rebuild gives the same tables.
    QVERIFY(REBUILD_TABLES());
    QCOMPARE(PARAM_LIST[1].Max, before.limits.at(1));
}

// Firmware 0 turns standard software on and transparent off, and 1 turns both on. The listed
// firmware 102 takes list index 3 and leaves both options as the test set them (off and on).
void TestFileCommands::standardFirmwareNumbers_data()
{
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<int>("firmwareIndex");
    QTest::addColumn<bool>("standard");
    QTest::addColumn<bool>("transparent");
    QTest::newRow("0: standard software") << "0" << 0 << true << false;
    QTest::newRow("1: transparent software") << "1" << 1 << true << true;
    QTest::newRow("a listed firmware leaves the options") << "102" << 3 << false << true;
}

void TestFileCommands::standardFirmwareNumbers()
{
    QFETCH(QString, firmware);
    QFETCH(int, firmwareIndex);
    QFETCH(bool, standard);
    QFETCH(bool, transparent);
    FileCommandsFixture fixture;
    testing::ScriptedPrompter prompter;
    OPTION_STANDARD_SOFTWARE = false;
    OPTION_TRANSPARENT_SOFTWARE = true;
    const QString file = fixture.path("firmware.JO6");
    writeText(file, projectFileHead(MODEL_CODE(FAMILY_JOV6600, 2), firmware, "[PARAMETERS JOV6600]"));

    prompter.expectFile(file);
    QVERIFY(LoadDrivefile1Click());
    QCOMPARE(FIRMWARE_INDEX, firmwareIndex);
    QCOMPARE(int(FIRMWARE_VERSION), firmware.toInt());
    QCOMPARE(OPTION_STANDARD_SOFTWARE, standard);
    QCOMPARE(OPTION_TRANSPARENT_SOFTWARE, transparent);
    QCOMPARE(DRIVE_SIZE, 2);
}

// Loading a backup sets the selection but clears CURRENT_FILE and keeps PARAMS_MODIFIED and the
// history, so the backup never counts as the project on disk. The reply Yes to the download
// question runs the serial setup, and the settings are written only when that setup gets the port
// online.
void TestFileCommands::openBackupIsNotSaveTarget()
{
    FileCommandsFixture fixture;
    testing::ScriptedPrompter prompter;
    const QString backup = fixture.projectFile("BACKUP.J6B", FAMILY_JOV6600, 4, prompter);
    fixture.workOnProgramMemory(FAMILY_JOV6600, 0);
    const QByteArray earlier = "the earlier project";
    // The earlier project's file holds a marker line, to show that no later save writes over it.
    writeText(CURRENT_FILE, {QString::fromLatin1(earlier)});

    prompter.expectFile(backup);
    prompter.expect("Would you like to download the backup parameters to the drive?", Button::Yes);
    fixture.serialSetupGoesOnline = true;
    QVERIFY(LoadBackupfile1Click());
    prompter.verifyAllShown();
    QCOMPARE(prompter.fileRequests().constLast().caption, QStringLiteral("Open JOV6600 Backup File"));
    QCOMPARE(prompter.fileRequests().constLast().filters,
             QStringList{"JOV/WEZ6600 Recovery Backup Files (*.J6B *.W6B)"});
    QCOMPARE(DRIVE_SIZE, 4);
    QVERIFY(CURRENT_FILE.isEmpty());
    QVERIFY(PARAMS_MODIFIED);  // as it was
    QCOMPARE(FILE_HISTORY[0], fixture.path("earlier.JO6"));
    QCOMPARE(fixture.ran, (QStringList{"serial setup", "write settings"}));

    // Save now asks for a name instead of writing the backup over the earlier project.
    prompter.expectFile(QString());
    // With CURRENT_FILE empty, Save opens a file dialog; cancelled, the command returns false.
    QVERIFY(!SaveFileClick());
    prompter.verifyAllShown();
    QVERIFY(fileContents(fixture.path("earlier.JO6")).startsWith(earlier));

    // Offline, and the setup does not get the port open: nothing is written.
    fixture.ran.clear();
    fixture.serialSetupGoesOnline = false;
    PORT_ONLINE = false;
    prompter.expectFile(backup);
    prompter.expect("Would you like to download the backup parameters to the drive?", Button::Yes);
    QVERIFY(LoadBackupfile1Click());
    QCOMPARE(fixture.ran, QStringList{"serial setup"});
}

void TestFileCommands::openByName()
{
    FileCommandsFixture fixture;
    testing::ScriptedPrompter prompter;
    OPTION_INFO_AFTER_LOAD = true;
    const QString file = fixture.projectFile("start.JO6", FAMILY_JOV6600, 5, prompter);

    prompter.expect("The file you are trying to load does not exist!");
    QVERIFY(!OPEN_PROJECT_FILE_BY_NAME(fixture.path("gone.JO6")));
    prompter.verifyAllShown();

    // The command line's file opens without its project information, once.
    STARTUP_FILE_EXISTS = true;
    QVERIFY(OPEN_PROJECT_FILE_BY_NAME(file));
    QVERIFY(!STARTUP_FILE_EXISTS);
    QVERIFY(fixture.ran.isEmpty());
    QCOMPARE(CURRENT_FILE, file);
    QCOMPARE(DRIVE_SIZE, 5);
    QVERIFY(FILE_HISTORY[0].isEmpty());  // opening by name does not reorder the history

    // STARTUP_FILE_EXISTS is false by now, so with OPTION_INFO_AFTER_LOAD set the information
    // opens in view mode.
    QVERIFY(OPEN_PROJECT_FILE_BY_NAME(file));
    QCOMPARE(fixture.ran, QStringList{"information (view)"});
    QVERIFY(PROJECT_INFO_VIEW_ONLY);
}

// Filetodrive2Click needs a WRITE_ALL_TO_DRIVE hook and an online port. A file of the other family
// is refused with everything unchanged. A matching file is loaded, written once and left unsaved
// as a project: not modified, no current file, no Open File line.
void TestFileCommands::fileToDrive()
{
    FileCommandsFixture fixture;
    testing::ScriptedPrompter prompter;
    const QString wez = fixture.projectFile("other.WE6", FAMILY_WEZ6600, 101, prompter);
    const QString jov = fixture.projectFile("same.JO6", FAMILY_JOV6600, 9, prompter);
    int writes = 0;

    // Without the drive write nothing is loaded.
    prompter.expect("\"Write all parameters (Program Memory -> Drive)\" is not available in this "
                    "version of the program.");
    QVERIFY(!Filetodrive2Click());
    prompter.verifyAllShown();
    // Counts the drive writes the command makes.
    fileCommandHooks().WRITE_ALL_TO_DRIVE = [&] { ++writes; };

    // Offline: an offer to go online, then the command is to be chosen again.
    fixture.serialSetupGoesOnline = true;
    prompter.expect("You are currently OFFLINE!, would you like to go ONLINE?", Button::Yes);
    prompter.expect("Please select option again to write all the parameters to the drive.");
    // Returns false although going online worked, since the user must choose the command again.
    QVERIFY(!Filetodrive2Click());
    prompter.verifyAllShown();
    QVERIFY(PORT_ONLINE);

    // A file of the other family never reaches the drive.
    fixture.workOnProgramMemory(FAMILY_JOV6600, 0);
    const ProgramState before = fixture.state();
    prompter.expectFile(wez);
    prompter.expect(
        "Only files from the same product type can be written to the drive!  The product type "
        "currently selected in this program is the JOV6600 and the file is a WEZ6600 file. Please "
        "use the drive selection function to change the product type to the WEZ6600 before using "
        "this function.");
    QVERIFY(!Filetodrive2Click());
    prompter.verifyAllShown();
    // The filter offers only the selected family's extension, and a file of the other family is
    // still refused when it is chosen.
    QCOMPARE(prompter.fileRequests().constLast().filters, QStringList{"JOV6600 Program Files (*.JO6)"});
    QCOMPARE(writes, 0);
    QVERIFY(fixture.state() == before);

    prompter.expectFile(jov);
    QVERIFY(Filetodrive2Click());
    QCOMPARE(writes, 1);
    QCOMPARE(DRIVE_SIZE, 9);
    QVERIFY(!PARAMS_MODIFIED);
    QVERIFY(CURRENT_FILE.isEmpty());  // Save must not write this file over the earlier project
    QVERIFY(!fixture.logged("Open File: " + jov));
}

void TestFileCommands::saveAs_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("currentFile");
    QTest::addColumn<QString>("projectName");
    QTest::addColumn<QString>("proposed");      // when there is no current file
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("exists");
    // The entries are "text=answer" strings; each %1 becomes the written name, or the chosen one
    // when nothing is written.
    QTest::addColumn<QStringList>("messages");  // "text=answer"; %1 the written name
    QTest::addColumn<QString>("written");       // empty: nothing written

    const QString ext = QStringLiteral(
        "The Extension specified does not match the program's file extension, the program will "
        "automatically update the specified extension to the correct extension.=Ok");
    const QString replace = QStringLiteral("%1 already exists!\rDo you want to replace it?=");
    // A bare name gets the extension without a notice, and a lower-case own extension is
    // upper-cased without one, while the event log does give a notice for case.
    QTest::newRow("name without extension") << 0 << "" << "" << "JOVPROJECT.JO6" << "plant" << false
                                            << QStringList() << "plant.JO6";
    QTest::newRow("other extension replaced") << 0 << "" << "Line 4" << "Line 4.JO6" << "plant.TXT" << false
                                              << QStringList{ext} << "plant.JO6";
    QTest::newRow("lower-case own extension") << 0 << "" << "" << "JOVPROJECT.JO6" << "plant.jo6"
                                              << false << QStringList() << "plant.JO6";
    QTest::newRow("WEZ6600") << 1 << "" << "" << "WEZPROJECT.WE6" << "fan.JO6" << false
                             << QStringList{ext} << "fan.WE6";
    QTest::newRow("existing, replace") << 0 << "old.JO6" << "Line 4" << "" << "old.JO6" << true
                                       << QStringList{replace + "Yes"} << "old.JO6";
    QTest::newRow("existing, keep") << 0 << "old.JO6" << "" << "" << "old.JO6" << true
                                    << QStringList{replace + "No"} << "";
    // An empty chosen name means the dialog was cancelled.
    QTest::newRow("cancelled") << 0 << "old.JO6" << "" << "" << "" << false << QStringList()
                               << "";
}

void TestFileCommands::saveAs()
{
    QFETCH(int, family);
    QFETCH(QString, currentFile);
    QFETCH(QString, projectName);
    QFETCH(QString, proposed);
    QFETCH(QString, chosen);
    QFETCH(bool, exists);
    QFETCH(QStringList, messages);
    QFETCH(QString, written);
    FileCommandsFixture fixture;
    testing::ScriptedPrompter prompter;
    select(family, family == FAMILY_WEZ6600 ? 101 : 0);
    PARAMS_MODIFIED = true;
    // Empty names stay empty, so "no current file" and a cancelled dialog are not turned into the
    // folder path.
    const auto inFolder = [&](const QString& name) { return name.isEmpty() ? name : fixture.path(name); };
    CURRENT_FILE = inFolder(currentFile);
    PROJECT_NAME = projectName;
    FILE_HISTORY = {QStringLiteral("A"), QString(), QString(), QString()};
    if (exists)
        writeText(inFolder(chosen), {"before"});

    prompter.expectFile(inFolder(chosen));
    const QMap<QString, Button> answers = {{"Ok", Button::Ok}, {"Yes", Button::Yes}, {"No", Button::No}};
    for (const QString& m : messages) {
        QString text = m.section('=', 0, -2);
        text.replace("%1", inFolder(written.isEmpty() ? chosen : written));
        prompter.expect(text, answers.value(m.section('=', -1)));
    }
    // The information question comes only once the save goes ahead.
    if (!written.isEmpty())
        prompter.expect(kInfoQuestion, Button::No);
    QCOMPARE(SaveDriveFile1Click(), !written.isEmpty());
    prompter.verifyAllShown();

    const platform::FileRequest& request = prompter.fileRequests().constLast();
    // With a current file its full path is offered; otherwise the bare proposal without a folder.
    QCOMPARE(request.fileName, currentFile.isEmpty() ? proposed : inFolder(currentFile));
    QCOMPARE(request.caption, family ? QStringLiteral("Save WEZ6600 File") : QStringLiteral("Save JOV6600 File"));
    QCOMPARE(request.filters, QStringList{family ? "WEZ6600 Program Files (*.WE6)" : "JOV6600 Program Files (*.JO6)"});
    // Nothing written: history, modified flag and current file stay, and an existing file keeps
    // the "before" line that writeText ended with CRLF.
    if (written.isEmpty()) {
        // Only a written file enters the history.
        QCOMPARE(FILE_HISTORY[0], QStringLiteral("A"));
        QVERIFY(PARAMS_MODIFIED);
        QCOMPARE(CURRENT_FILE, inFolder(currentFile));
        if (exists)
            QCOMPARE(fileContents(inFolder(chosen)), QByteArray("before\r\n"));
        return;
    }
    const QString file = inFolder(written);
    QVERIFY(fileContents(file).startsWith("[FILE INFO]\r\n"));
    QVERIFY(!PARAMS_MODIFIED);
    QCOMPARE(CURRENT_FILE, file);
    // The new file goes to the front of the history, moving "A" to the second place.
    QCOMPARE(FILE_HISTORY[0], file);
    QCOMPARE(FILE_HISTORY[1], QStringLiteral("A"));
    QVERIFY(fixture.logged("Save File: " + file));
    QCOMPARE(fixture.caption, kPlainCaption + ": " + written);
}

void TestFileCommands::failedSaveKeepsEverything_data()
{
    QTest::addColumn<bool>("saveAs");
    QTest::newRow("Save") << false;
    QTest::newRow("Save as") << true;
}

// In the Save row the target is the current file, so no dialog opens. In the Save as row the
// dialog picks the target and the replace question is answered Yes. Both rows then answer the
// information question, get the error, and must leave the file and the snapshot as they were,
// logging only the failure line.
void TestFileCommands::failedSaveKeepsEverything()
{
    QFETCH(bool, saveAs);
    FileCommandsFixture fixture;
    testing::ScriptedPrompter prompter;
    const QString target = unsavableName(fixture, "JO6");
    writeText(target, {"the earlier project"});
    PARAMS_MODIFIED = true;
    CURRENT_FILE = saveAs ? fixture.path("current.JO6") : target;
    FILE_HISTORY = {CURRENT_FILE, QString(), QString(), QString()};
    const ProgramState before = fixture.state();

    if (saveAs) {
        prompter.expectFile(target);
        prompter.expect(target + " already exists!\rDo you want to replace it?", Button::Yes);
        prompter.expect(kInfoQuestion, Button::No);
        prompter.expect(unsavableError(target));
        QVERIFY(!SaveDriveFile1Click());
    } else {
        prompter.expect(kInfoQuestion, Button::No);
        prompter.expect(unsavableError(target));
        QVERIFY(!SaveFileClick());
    }
    prompter.verifyAllShown();
    QCOMPARE(fileContents(target), QByteArray("the earlier project\r\n"));
    QVERIFY(fixture.state() == before);
    QVERIFY(!fixture.logged("Save File: " + target));
    QVERIFY(!fixture.logged("File Saved: " + target));
    QVERIFY(fixture.logged(testing::saveFailureLogText(target, testing::systemReason(ENAMETOOLONG))));
}

// Save writes the current file without a dialog, logs "File Saved" (Save as logs "Save File"),
// clears the modified flag and leaves the history order alone.
void TestFileCommands::save()
{
    FileCommandsFixture fixture;
    testing::ScriptedPrompter prompter;
    CURRENT_FILE = fixture.path("plant.JO6");
    writeText(CURRENT_FILE, {"before"});
    FILE_HISTORY = {QStringLiteral("A"), QString(), QString(), QString()};
    PARAMS_MODIFIED = true;

    prompter.expect(kInfoQuestion, Button::No);
    QVERIFY(SaveFileClick());
    prompter.verifyAllShown();
    QVERIFY(fileContents(CURRENT_FILE).startsWith("[FILE INFO]"));
    QVERIFY(!PARAMS_MODIFIED);
    QVERIFY(fixture.logged("File Saved: " + CURRENT_FILE));
    QCOMPARE(FILE_HISTORY[0], QStringLiteral("A"));

    // A current file that has vanished is saved through "Save as...".
    QFile::remove(CURRENT_FILE);
    prompter.expectFile(QString());
    QVERIFY(!SaveFileClick());
    prompter.verifyAllShown();
}

void TestFileCommands::saveFollowsTheFamily_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("family");
    // Extensions compare without regard to case, and any extension other than the selected
    // family's, a backup's included, sends Save to the dialog.
    QTest::addColumn<QString>("proposed");  // empty: written without a dialog
    QTest::newRow("JOV6600 file, JOV6600") << "plant.JO6" << FAMILY_JOV6600 << "";
    QTest::newRow("lower-case extension") << "plant.jo6" << FAMILY_JOV6600 << "";
    QTest::newRow("WEZ6600 file, WEZ6600") << "plant.WE6" << FAMILY_WEZ6600 << "";
    QTest::newRow("JOV6600 file, WEZ6600 read since") << "plant.JO6" << FAMILY_WEZ6600 << "plant.WE6";
    QTest::newRow("WEZ6600 file, JOV6600 read since") << "plant.WE6" << FAMILY_JOV6600 << "plant.JO6";
    QTest::newRow("a backup's extension") << "plant.J6B" << FAMILY_JOV6600 << "plant.JO6";
}

// A drive command may switch the family while CURRENT_FILE stays: Save then never writes
// one family's settings under the other's name, it asks for a name first.
void TestFileCommands::saveFollowsTheFamily()
{
    QFETCH(QString, current);
    QFETCH(int, family);
    QFETCH(QString, proposed);
    FileCommandsFixture fixture;
    testing::ScriptedPrompter prompter;
    select(family, family == FAMILY_WEZ6600 ? 101 : 0);
    CURRENT_FILE = fixture.path(current);
    writeText(CURRENT_FILE, {"before"});

    if (proposed.isEmpty()) {
        prompter.expect(kInfoQuestion, Button::No);
        QVERIFY(SaveFileClick());
        QVERIFY(fileContents(CURRENT_FILE).contains(family == FAMILY_WEZ6600 ? "[PARAMETERS WEZ6600]"
                                                                             : "[PARAMETERS JOV6600]"));
    } else {
        prompter.expectFile(QString());
        QVERIFY(!SaveFileClick());
        // The proposal keeps the folder and the stem and takes the selected family's extension.
        QCOMPARE(prompter.fileRequests().constLast().fileName, fixture.path(proposed));
        QCOMPARE(fileContents(fixture.path(current)), QByteArray("before\r\n"));
        QCOMPARE(CURRENT_FILE, fixture.path(current));
    }
    prompter.verifyAllShown();
}

void TestFileCommands::newProject_data()
{
    QTest::addColumn<bool>("modified");
    // The entries are "text=answer", "file=name" for the save dialog (an empty name means
    // cancelled), or "file=unsavable".
    QTest::addColumn<QStringList>("dialogue");  // "text=answer", "file=path" for the save dialog
    QTest::addColumn<bool>("cancelInformation");
    QTest::addColumn<QStringList>("ran");       // empty: New stopped, nothing changed

    const QString question = QStringLiteral("Save JOV6600 active parameter settings?=");
    QTest::newRow("unmodified asks nothing") << false << QStringList() << false
                                             << QStringList{"information", "drive setup"};
    QTest::newRow("information cancelled: no drive setup") << false << QStringList() << true
                                                           << QStringList{"information"};
    QTest::newRow("modified, No") << true << QStringList{question + "No"} << false
                                  << QStringList{"information", "drive setup"};
    QTest::newRow("modified, Abort") << true << QStringList{question + "Abort"} << false << QStringList();
    QTest::newRow("modified, save cancelled") << true << QStringList{question + "Yes", "file="} << false
                                              << QStringList();
    // The replace question for the unsavable file is answered Yes, the information question No,
    // and the error stops New.
    QTest::newRow("modified, save failed")
        << true << QStringList{question + "Yes", "file=unsavable", kInfoQuestion + "=No", "FILE ERROR!=Ok"}
        << false << QStringList();
    QTest::newRow("modified, saved")
        << true << QStringList{question + "Yes", "file=kept.JO6", kInfoQuestion + "=No"} << false
        << QStringList{"information", "drive setup"};
}

// New asks to save only when memory is modified; Abort, a cancelled dialog or a failed save stop
// it with the snapshot unchanged. Otherwise it opens the project information and, unless that is
// cancelled, the drive setup. It then clears the file, name, note and modified flag and resets
// values to their defaults, keeping the size.
void TestFileCommands::newProject()
{
    QFETCH(bool, modified);
    QFETCH(QStringList, dialogue);
    QFETCH(bool, cancelInformation);
    QFETCH(QStringList, ran);
    FileCommandsFixture fixture;
    testing::ScriptedPrompter prompter;
    fixture.workOnProgramMemory(FAMILY_JOV6600, 3);
    PARAMS_MODIFIED = modified;
    fixture.cancelInformation = cancelInformation;
    const ProgramState before = fixture.state();

    const QMap<QString, Button> answers = {{"Ok", Button::Ok}, {"Yes", Button::Yes},
                                           {"No", Button::No}, {"Abort", Button::Abort}};
    for (const QString& step : dialogue) {
        // The file is written first, so that the save meets an existing file and asks to replace
        // it.
        if (step == "file=unsavable") {
            const QString name = unsavableName(fixture, "JO6");
            writeText(name, {"kept"});
            prompter.expectFile(name);
            prompter.expect(name + " already exists!\rDo you want to replace it?", Button::Yes);
        } else if (step.startsWith(kFileError)) {
            // The error names the same unsavable file created in the first step.
            prompter.expect(unsavableError(unsavableName(fixture, "JO6")));
        } else if (step.startsWith("file=")) {
            const QString name = step.mid(5);
            prompter.expectFile(name.isEmpty() ? name : fixture.path(name));
        } else {
            prompter.expect(step.section('=', 0, -2), answers.value(step.section('=', -1)));
        }
    }
    NewClick();
    prompter.verifyAllShown();
    QCOMPARE(fixture.ran, ran);
    if (ran.isEmpty()) {
        QVERIFY(fixture.state() == before);
        return;
    }
    QVERIFY(!PARAMS_MODIFIED);
    QVERIFY(CURRENT_FILE.isEmpty());
    QVERIFY(PROJECT_NAME.isEmpty());
    QVERIFY(PROJECT_NOTES[0].Text.isEmpty());
    QCOMPARE(PARAM_LIST[1].Column[0], PARAM_LIST[1].Default);
    QCOMPARE(DRIVE_SIZE, 3);
}

void TestFileCommands::restoreDefault()
{
    FileCommandsFixture fixture;
    testing::ScriptedPrompter prompter;
    const QString question = QStringLiteral("Restore program parameters to factory default values, are you sure?");
    fixture.workOnProgramMemory(FAMILY_JOV6600, 12);
    const ProgramState before = fixture.state();

    // The reply No changes nothing; Yes while online resets the values, clears the modified flag,
    // keeps size and current file, logs the restore, and runs the write hook once after the
    // download question.
    prompter.expect(question, Button::No);
    RestoreDefaultClick();
    QVERIFY(fixture.state() == before);

    PORT_ONLINE = true;
    prompter.expect(question, Button::Yes);
    prompter.expect("Would you like to download default parameters to the drive?", Button::Yes);
    RestoreDefaultClick();
    prompter.verifyAllShown();
    QCOMPARE(PARAM_LIST[1].Column[0], PARAM_LIST[1].Default);
    QVERIFY(!PARAMS_MODIFIED);
    QCOMPARE(DRIVE_SIZE, 12);
    QCOMPARE(CURRENT_FILE, before.currentFile);
    QVERIFY(fixture.logged("Parameters restored to factory default values"));
    QCOMPARE(fixture.ran, QStringList{"write settings"});
}

// While a transfer runs, the commands that load or replace program memory return at once.
void TestFileCommands::busyCommandsDoNothing()
{
    FileCommandsFixture fixture;
    testing::ScriptedPrompter prompter;  // any box or dialog fails the test
    // The file is written before the busy flag is set, so opening by name has an existing file to
    // refuse.
    const QString file = fixture.projectFile("busy.JO6", FAMILY_JOV6600, 1, prompter);
    fixture.workOnProgramMemory(FAMILY_JOV6600, 11);
    // The hook is set and the port is online, so only COMM_BUSY can stop the drive write.
    fileCommandHooks().WRITE_ALL_TO_DRIVE = [&] { fixture.ran << "write all"; };
    PORT_ONLINE = true;
    const ProgramState before = fixture.state();
    COMM_BUSY = true;
    NewClick();
    RestoreDefaultClick();
    UserInformation1Click();
    QVERIFY(!LoadDrivefile1Click());
    QVERIFY(!LoadBackupfile1Click());
    QVERIFY(!OPEN_PROJECT_FILE_BY_NAME(file));
    QVERIFY(!Filetodrive2Click());
    QVERIFY(!SaveDriveFile1Click());
    COMM_BUSY = false;
    QVERIFY(fixture.state() == before);
    QVERIFY(fixture.ran.isEmpty());
}

void TestFileCommands::historyRefresh()
{
    FileCommandsFixture fixture;
    const QString a = fixture.path("A.JO6"), b = fixture.path("B.JO6"), c = fixture.path("C.JO6");
    for (const QString& f : {a, b, c})
        writeText(f, {"x"});

    // A appears at places 0 and 2: the later copy is cleared both in the stored list and in the
    // menu.
    FILE_HISTORY = {a, b, a, c};
    REFRESH_FILE_HISTORY();
    QCOMPARE(fixture.shownHistory, (std::array<QString, 4>{a, b, QString(), c}));
    QCOMPARE(FILE_HISTORY, (std::array<QString, 4>{a, b, QString(), c}));

    // Names beginning with "*" and files that are gone are kept but not shown.
    const QString cwd = QDir::currentPath();
    // "*x" is a relative name, so the current folder is switched to the fixture folder, where that
    // file exists, and restored right after.
    QDir::setCurrent(fixture.path(QString()));
    writeText(QStringLiteral("*x"), {"x"});
    FILE_HISTORY = {fixture.path("gone.JO6"), b, QStringLiteral("*x"), a};
    REFRESH_FILE_HISTORY();
    QDir::setCurrent(cwd);
    // The missing file at place 0 shows blank but stays stored, like "*x".
    QCOMPARE(fixture.shownHistory, (std::array<QString, 4>{QString(), b, QString(), a}));
    QCOMPARE(FILE_HISTORY[2], QStringLiteral("*x"));
}

void TestFileCommands::historyAddAndOpen()
{
    FileCommandsFixture fixture;
    testing::ScriptedPrompter prompter;
    const QString file = fixture.projectFile("reopen.JO6", FAMILY_JOV6600, 13, prompter);
    FILE_HISTORY = {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"),
                    QStringLiteral("four")};
    // Adding puts the file first, moves the rest down one place, drops the last, stores the list
    // as FHIS H1 to H4 and updates the menu.
    ADD_TO_FILE_HISTORY(file);
    QCOMPARE(FILE_HISTORY, (std::array<QString, 4>{file, "one", "two", "three"}));
    QCOMPARE(fixture.setup("FHIS", "H1"), file);
    QCOMPARE(fixture.setup("FHIS", "H4"), QStringLiteral("three"));
    QCOMPARE(fixture.shownHistory[0], file);

    // Entries are counted from 1: entry 1 is FILE_HISTORY[0].
    OPEN_HISTORY_ENTRY(1);
    QCOMPARE(CURRENT_FILE, file);
    QCOMPARE(DRIVE_SIZE, 13);

    // The file is deleted while its item is still shown.
    fixture.workOnProgramMemory(FAMILY_JOV6600, 0);
    // The deleted file is put at place 1, so entry 2 opens it and gets an error box with no change
    // to memory.
    FILE_HISTORY[1] = file;
    QFile::remove(file);
    const ProgramState before = fixture.state();
    prompter.expect("File does not exist!");
    OPEN_HISTORY_ENTRY(2);
    prompter.verifyAllShown();
    QCOMPARE(prompter.shown().constLast().kind, platform::PromptKind::Error);
    QVERIFY(fixture.state() == before);
}

QTEST_GUILESS_MAIN(TestFileCommands)
#include "tst_shell_filecommands.moc"
