// The main window's overview commands against the simulated drive: the comparison with
// program memory and with a file, the drive's parameters, and what each leaves behind
// (nothing: program memory, the selection, the flags and CURRENT_FILE stay as they were).

#include "DriveSimCase.h"
#include "FakeReportPrinter.h"
#include "EventLogTexts.h"
#include "ProgramFolder.h"
#include "ProgramMemory.h"
#include "ScriptedPrompter.h"
#include "link/PortControl.h"
#include "model/EventLog.h"
#include "model/ParamTables.h"
#include "model/ParameterValues.h"
#include "model/ProjectFile.h"
#include "model/vardrive.h"
#include "platform/Waits.h"
#include "reports/OverviewOutput.h"
#include "reports/OverviewText.h"
#include "reports/OverviewWindow.h"
#include "shell/OverviewCommands.h"
#include "shell/ShellState.h"

#include <QFile>
#include <QTest>

#include <memory>

using platform::Button;
using reports::OverviewLine;
using reports::OverviewRender;
using testing::loggedTexts;
using testing::param;

namespace {

// Builds one "--set" argument for the simulated drive: "0x", the parameter's address as four hex
// digits padded with zeros, "=", then the raw value. An address of 10 with raw 500 gives
// "0x000a=500". The raw value is not the shown value: raw 500 on 30.09 shows as "50.0 %", and raw
// 1500 on 50.12 shows as "15.00 sec.".
QString preset(const QString& group, int number, int raw)
{
    return QStringLiteral("0x%1=%2").arg(param(group, number).Address, 4, 16, QChar(u'0')).arg(raw);
}

// Everything a command may not change.
struct ProgramState {
    // A snapshot of the globals that no overview or compare command may change. The tests take one
    // before the command and one after, and compare the two.
    int family, size, firmwareIndex, modelIndex;
    quint16 firmware;
    QList<float> columns, actives;
    bool modified, groupChanged;
    QString file, project;

    // Copies the globals. It also walks PARAM_LIST in order and keeps each record's Column[0] and
    // Active. So a changed program value, a changed active flag, or a list of another length makes
    // two snapshots unequal.
    static ProgramState now()
    {
        ProgramState s{DRIVE_FAMILY, DRIVE_SIZE, FIRMWARE_INDEX, MODEL_INDEX, FIRMWARE_VERSION, {}, {},
                       PARAMS_MODIFIED, GROUP_CHANGED, CURRENT_FILE, PROJECT_NAME};
        for (const PARAM_REC& r : PARAM_LIST) {
            s.columns << r.Column[0];
            s.actives << r.Active;
        }
        return s;
    }
    // The defaulted comparison checks every member. The float lists are compared exactly, so even
    // a rounding change in program memory counts as a change.
    bool operator==(const ProgramState&) const = default;
};

}  // namespace

// The overview window is replaced by the showOverview hook. Each test reads the render a command
// produced instead of answering a modal window. online() and prompter come from DriveSimCase.
class TestOverviewCommands : public QObject, private testing::DriveSimCase {
    Q_OBJECT

private:
    // Made fresh in init and dropped in cleanup, so the project files and exports of one test
    // never reach the next.
    std::unique_ptr<testing::ProgramFolder> folder;
    // One entry per showOverview call, in call order. The first value is the kind: 1 for program
    // memory, 2 for the drive, 3 for a comparison, 4 for the modified list, 9 for a search.
    QList<std::pair<int, OverviewRender>> shown;

    // Program memory at JOV6600 size 0 with firmware 1.03, as the simulated drive.
    static bool selectV103() { return testing::selectTables(FAMILY_JOV6600, 0, 4, 103); }

    // Keeps every line that is not a Heading, cut to 13 characters. That is enough for "30.09
    // [PRG] ": number, two spaces, source tag, space. Group captions are not Heading lines, so
    // they appear here too, cut the same way.
    QStringList parameterLines(const OverviewRender& render) const
    {
        QStringList out;
        for (const OverviewLine& line : render.lines)
            if (line.kind != OverviewLine::Kind::Heading)
                out << line.text.left(13);
        return out;
    }

private slots:
    // The options that change which parameters are listed are switched off before beginCase. The
    // list and the hook are set after it, so each test starts with no recorded overview.
    void init()
    {
        folder = std::make_unique<testing::ProgramFolder>();
        OPTION_STANDARD_SOFTWARE = false;
        OPTION_TRANSPARENT_SOFTWARE = false;
        OPTION_SCAN_INFO_DIALOG = false;
        OPTION_ADVANCED_PARAMETERS = false;
        platform::setWatchdogInterval(15);
        beginCase();
        shown.clear();
        overviewCommandHooks().showOverview = [this](int kind, const OverviewRender& render) {
            shown.append({kind, render});
        };
    }

    // The hooks are reset after endCase so later code no longer appends to this object's list. The
    // folder goes last, removing its files.
    void cleanup()
    {
        endCase();
        overviewCommandHooks() = {};
        folder.reset();
    }

    // A drive holding a few other values: their pairs in list order, a header per group.
    void compareWithDrive()
    {
        QVERIFY(selectV103());
        // Three drive values differ from program memory. Each gives a [PRG] and a [DRV] line,
        // which makes six differences. With the group headers and headings there are 20 lines in
        // all.
        QVERIFY(online({"--firmware", "103", "--size", "0", "--set", preset("30", 9, 500), "--set",
                        preset("50", 12, 1500), "--set", preset("50", 22, 1)}));
        const ProgramState before = ProgramState::now();
        Programsettingstodrive1Click();

        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].first, 3);
        const OverviewRender& render = shown[0].second;
        QCOMPARE(render.mode, 2);
        QCOMPARE(render.differences, 6);
        QCOMPARE(render.lines.size(), 20);
        QCOMPARE(parameterLines(render),
                 (QStringList{GROUP_CAPTION(30).left(13), "30.09  [PRG] ", "30.09  [DRV] ",
                              GROUP_CAPTION(50).left(13), "50.12  [PRG] ", "50.12  [DRV] ",
                              "50.22  [PRG] ", "50.22  [DRV] "}));
        // Indexes count heading lines too. They pick the drive lines: raw 500 as "50.0 %", raw
        // 1500 as "15.00 sec.", and raw 1 as choice "01: ".
        QVERIFY(render.lines[14].text.endsWith(u"50.0 %"));
        QVERIFY(render.lines[17].text.endsWith(u"15.00 sec."));
        QVERIFY(render.lines[19].text.contains(u"01: "));
        // The OVERVIEW_* globals must match the render, since the window code reads them.
        QCOMPARE(OVERVIEW_MODE, 2);
        QCOMPARE(OVERVIEW_RENDER_MODE, 2);
        QCOMPARE(OVERVIEW_LINE_COUNT, 20);
        QCOMPARE(loggedTexts().first(), QStringLiteral("Compare settings to drive, address: 1"));
        // Equal snapshots show that comparing only reads the drive and writes nothing into program
        // memory or the flags.
        QVERIFY(ProgramState::now() == before);
    }

    void compareWithoutDifferences()
    {
        QVERIFY(selectV103());
        QVERIFY(online({"--firmware", "103", "--size", "0"}));
        // With nothing different, the message replaces the overview, and the log holds both the
        // start and the result.
        prompter->expect(QStringLiteral("There are no differences between drive parameter settings and the "
                                        "program parameter settings."));
        Programsettingstodrive1Click();
        QVERIFY(shown.isEmpty());
        QCOMPARE(loggedTexts(),
                 (QStringList{"Compare settings to drive, address: 1",
                              "Comparison completed: There are no differences between program and drive"}));
    }

    // Compare with a file: the file's values against the drive, and the program's own
    // memory, flags, project and CURRENT_FILE exactly as they were.
    void compareWithFileLeavesProgram()
    {
        QVERIFY(selectV103());
        // File B differs from the defaults only in 50.12 = 25.00 sec. Answering No to the
        // project-information question lets the write go ahead without that dialog.
        param("50", 12).Column[0] = 25.0f;
        PROJECT_NAME = QStringLiteral("File B");
        const QString fileB = folder->filePath("B.JO6");
        prompter->expect(QStringLiteral("Would you like to change or view the project information before "
                                        "saving this file?"),
                         Button::No);
        QVERIFY(WRITE_PROJECT_FILE(PARAM_LIST, fileB));

        // Program memory goes back to its defaults. It is then made different from file B in
        // another parameter, 20.01, and in the flags, the file and the project name. Loading the
        // file would then show up in the snapshot.
        INITIALIZE_TABLES();
        OPTION_STANDARD_SOFTWARE = false;
        QVERIFY(selectV103());
        param("20", 1).Column[0] = 55.0f;
        PARAMS_MODIFIED = true;
        GROUP_CHANGED = true;
        CURRENT_FILE = folder->filePath("A.JO6");
        PROJECT_NAME = QStringLiteral("Project A");
        QVERIFY(online({"--firmware", "103", "--size", "0"}));
        const ProgramState before = ProgramState::now();

        // The file dialog is answered with B's path.
        prompter->expectFile(fileB);
        CompareFiletodrive1Click();

        QVERIFY(ProgramState::now() == before);
        QCOMPARE(shown.size(), 1);
        const OverviewRender& render = shown[0].second;
        // Only 50.12 is listed, file 25.00 against the drive's 10.00. The 55 in program memory's
        // 20.01 is absent, which proves the file, not memory, was compared.
        QCOMPARE(parameterLines(render),
                 (QStringList{GROUP_CAPTION(50).left(13), "50.12  [PRG] ", "50.12  [DRV] "}));
        QVERIFY(render.lines[13].text.endsWith(u"25.00 sec."));
        QVERIFY(render.lines[14].text.endsWith(u"10.00 sec."));
        // The open dialog's caption names the selected family.
        QCOMPARE(prompter->fileRequests().last().caption, QStringLiteral("Open JOV6600 File"));
    }

    void compareWithFileOffline()
    {
        QVERIFY(selectV103());
        const QString file = folder->filePath("C.JO6");
        prompter->expect(QStringLiteral("Would you like to change or view the project information before "
                                        "saving this file?"),
                         Button::No);
        QVERIFY(WRITE_PROJECT_FILE(PARAM_LIST, file));
        const ProgramState before = ProgramState::now();
        // Both the file request and the offline message are scripted. No overview follows, and
        // memory is untouched.
        prompter->expectFile(file).expect(
            QStringLiteral("You are currently OFFLINE, please go ONLINE to compare drive parameters."));
        CompareFiletodrive1Click();
        QVERIFY(ProgramState::now() == before);
        QVERIFY(shown.isEmpty());
    }

    // The drive's parameters under the drive's own size, with program memory left alone.
    void driveOverviewOfAnotherSize()
    {
        QVERIFY(selectV103());
        param("20", 1).Column[0] = 55.0f;
        PARAMS_MODIFIED = true;
        // Program memory is size 0 with 20.01 at 55. The drive is size 13 with 50.12 at raw 1234.
        QVERIFY(online({"--firmware", "103", "--size", "13", "--set", preset("50", 12, 1234)}));
        const ProgramState before = ProgramState::now();
        DriveSettings1Click();

        QVERIFY(ProgramState::now() == before);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].first, 2);
        const OverviewRender& render = shown[0].second;
        QCOMPARE(render.mode, 1);
        QCOMPARE(render.driveType, MODEL_TEXT(FAMILY_JOV6600, 13));
        // lineOf finds a parameter's line. 50.12 shows the drive's 1234 as 12.34 sec. 20.01 shows
        // 60.0 Hz, the drive's value rather than the program's 55.
        QVERIFY(render.lines[render.lineOf("50", 12)].text.endsWith(u"12.34 sec."));
        QVERIFY(render.lines[render.lineOf("20", 1)].text.endsWith(u"60.0 Hz"));
        QCOMPARE(loggedTexts().first(), QStringLiteral("View drive settings, address: 1"));
    }

    // A drive of the other family: its overview is listed, printed and exported under its
    // own family, while program memory stays JOV6600; its lines open no group window.
    void driveOverviewOfTheOtherFamily()
    {
        QVERIFY(selectV103());
        QVERIFY(online({"--family", "WEZ6600", "--size", "101", "--firmware", "0"}));
        const ProgramState before = ProgramState::now();
        DriveSettings1Click();
        QVERIFY(ProgramState::now() == before);
        // DRIVE_FAMILY is checked on its own as well, since reading a WEZ6600 drive must not
        // switch the program's family.
        QCOMPARE(DRIVE_FAMILY, FAMILY_JOV6600);
        QCOMPARE(shown.size(), 1);
        const OverviewRender render = shown[0].second;
        QCOMPARE(render.mode, 1);
        QCOMPARE(render.family, FAMILY_WEZ6600);
        QCOMPARE(render.driveSize, 101);
        QCOMPARE(render.driveType, MODEL_TEXT(FAMILY_WEZ6600, 101));
        QCOMPARE(render.lines.size(), 92);

        reports::OverviewRows rows(render);
        // Set from the render before exporting, as the window would.
        OVERVIEW_RENDER_MODE = render.mode;
        const QString text = folder->path() + QStringLiteral("/drive.TXT");
        prompter->expectFile(text);
        // The export returns the path it wrote. The file must carry only WEZ6600 names, with CRLF
        // line endings, and must log under WEZ6600.
        QCOMPARE(reports::EXPORT_OVERVIEW(reports::ExportFormat::Text, rows), text);
        QFile file(text);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString content = QString::fromUtf8(file.readAll());
        QVERIFY2(content.startsWith(QStringLiteral("WEZ6600 Drive Parameter Settings\r\n")), qPrintable(content.left(200)));
        QVERIFY(content.contains(QStringLiteral("WEZ6600 Programming Software for Windows")));
        QVERIFY(!content.contains(QStringLiteral("JOV6600")));
        QVERIFY2(eventLog().lines().last().contains(QStringLiteral(" WEZ6600 > Drive parameter overview exported to ")),
                 qPrintable(eventLog().lines().last()));
        {
            // The fake printer records previews only inside this block.
            testing::FakeReportPrinter printer;
            reports::PrintSettings settings;
            reports::PRINT_OVERVIEW(reports::PrintKind::Preview, rows, settings);
            QCOMPARE(printer.previewed.size(), 1);
            QCOMPARE(printer.previewed[0].title, QStringLiteral("WEZ6600 Drive Parameter Settings"));
            QCOMPARE(printer.previewed[0].footer.title, QStringLiteral("WEZ6600 Programming Software for Windows"));
            QVERIFY(eventLog().lines().last().contains(
                QStringLiteral(" WEZ6600 > Overview drive settings print preview")));
        }

        // The window's own log line names the drive's family, and a double click on one of
        // its parameters says why no group window opens.
        reports::TPRMVIEW1 window;
        window.showRender(render);
        // With 2, the window logs its activation as the drive-memory overview, under the render's
        // family.
        window.Panel2_Comments(2);
        QVERIFY(eventLog().lines().last().contains(
            QStringLiteral(" WEZ6600 > Overview activated: Active Parameters Drive Memory")));
        OVERVIEW_MODE = 1;
        prompter->expect(QStringLiteral("This list holds WEZ6600 parameters; their group windows open only while "
                                        "the program is set to WEZ6600."));
        QCOMPARE(render.lines[1].kind, OverviewLine::Kind::Parameter);
        window.openLine(1);
    }

    void programMemoryAndSearch()
    {
        // Runs on the tables as beginCase leaves them. 50.12 is set to 33 in program memory, which
        // later makes the modified list non-empty.
        PARAM_LIST[FIND_PARAMETER(u"50", 12)].Column[0] = 33.0f;
        MemorySettings1Click();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].first, 1);
        QCOMPARE(shown[0].second.mode, 0);
        QCOMPARE(OVERVIEW_MODE, 0);

        SEARCH_TEXT = QStringLiteral("Accel");
        SearchForIt();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[1].first, 9);
        QCOMPARE(OVERVIEW_SEARCH_TEXT, QStringLiteral("Accel"));
        QCOMPARE(loggedTexts().last(), QStringLiteral("Parameter Search for \"Accel\""));

        SHOW_MODIFIED_PARAMETERS();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown[2].first, 4);
        // 50.12 and its quick-start copy 20.08, which the program-memory overview made.
        QCOMPARE(shown[2].second.lines.size(), 4);
        // The modified list sets OVERVIEW_MODE to 5. Kind 4 is only the hook's tag.
        QCOMPARE(OVERVIEW_MODE, 5);
    }
};

// QTEST_MAIN supplies main and the application object. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestOverviewCommands)
#include "tst_overview_commands.moc"
