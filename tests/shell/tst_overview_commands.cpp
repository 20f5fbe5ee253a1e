// The main window's overview commands against the simulated drive: the comparison with
// program memory and with a file, the drive's parameters, and what each leaves behind
// (nothing: program memory, the selection, the flags and CURRENT_FILE stay as they were).

#include "DriveSimProcess.h"
#include "ScriptedPrompter.h"
#include "link/PortControl.h"
#include "model/EventLog.h"
#include "model/ParamTables.h"
#include "model/ParameterValues.h"
#include "model/ProjectFile.h"
#include "model/vardrive.h"
#include "platform/Settings.h"
#include "platform/Waits.h"
#include "reports/OverviewText.h"
#include "shell/OverviewCommands.h"
#include "shell/ShellState.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using platform::Button;
using reports::OverviewLine;
using reports::OverviewRender;

namespace {

PARAM_REC& param(const QString& group, int number)
{
    const int n = FIND_PARAMETER(group, number);
    if (n == 0)
        qFatal("no parameter %s.%d", qPrintable(group), number);
    return PARAM_LIST[n];
}

QString preset(const QString& group, int number, int raw)
{
    return QStringLiteral("0x%1=%2").arg(param(group, number).Address, 4, 16, QChar(u'0')).arg(raw);
}

QStringList loggedTexts()
{
    QStringList texts;
    for (const QString& line : eventLog().lines())
        texts.append(line.section(QStringLiteral(" > "), 1));
    return texts;
}

// Everything a command may not change.
struct ProgramState {
    int family, size, firmwareIndex, modelIndex;
    quint16 firmware;
    QList<float> columns, actives;
    bool modified, groupChanged;
    QString file, project;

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
    bool operator==(const ProgramState&) const = default;
};

}  // namespace

class TestOverviewCommands : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<testing::ScriptedPrompter> prompter;
    std::unique_ptr<testing::DriveSimProcess> drive;
    QList<std::pair<int, OverviewRender>> shown;

    void connectTo(const QStringList& options)
    {
        drive = std::make_unique<testing::DriveSimProcess>();
        const QString failure = drive->startOnPort(options);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        eventLog().clear();
    }

    // Program memory at JOV6600 size 0 with firmware 1.03, as the simulated drive.
    void selectV103()
    {
        DRIVE_FAMILY = FAMILY_JOV6600;
        DRIVE_SIZE = 0;
        MODEL_INDEX = 0;
        FIRMWARE_INDEX = 4;
        FIRMWARE_VERSION = 103;
        QVERIFY(REBUILD_TABLES());
    }

    QStringList parameterLines(const OverviewRender& render) const
    {
        QStringList out;
        for (const OverviewLine& line : render.lines)
            if (line.kind != OverviewLine::Kind::Heading)
                out << line.text.left(13);
        return out;
    }

private slots:
    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        platform::useSettingsFile(folder->filePath("settings.ini"));
        INITIALIZE_TABLES();
        EXE_DIR = folder->path();
        OPTION_STANDARD_SOFTWARE = false;
        OPTION_TRANSPARENT_SOFTWARE = false;
        OPTION_SCAN_INFO_DIALOG = false;
        OPTION_ADVANCED_PARAMETERS = false;
        platform::tickSource().setWatchdogInterval(15);
        prompter = std::make_unique<testing::ScriptedPrompter>();
        shown.clear();
        overviewCommandHooks().showOverview = [this](int kind, const OverviewRender& render) {
            shown.append({kind, render});
        };
    }

    void cleanup()
    {
        CLOSE_PORT();
        drive.reset();
        prompter->verifyAllShown();
        prompter.reset();
        overviewCommandHooks() = {};
        platform::useSettingsFile({});
    }

    // A drive holding a few other values: their pairs in list order, a header per group.
    void compareWithDrive()
    {
        selectV103();
        connectTo({"--firmware", "103", "--size", "0", "--set", preset("30", 9, 500), "--set",
                   preset("50", 12, 1500), "--set", preset("50", 22, 1)});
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
        QVERIFY(render.lines[14].text.endsWith(u"50.0 %"));
        QVERIFY(render.lines[17].text.endsWith(u"15.00 sec."));
        QVERIFY(render.lines[19].text.contains(u"01: "));
        QCOMPARE(OVERVIEW_MODE, 2);
        QCOMPARE(OVERVIEW_RENDER_MODE, 2);
        QCOMPARE(OVERVIEW_LINE_COUNT, 20);
        QCOMPARE(loggedTexts().first(), QStringLiteral("Compare settings to drive, address: 1"));
        QVERIFY(ProgramState::now() == before);
    }

    void compareWithoutDifferences()
    {
        selectV103();
        connectTo({"--firmware", "103", "--size", "0"});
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
        selectV103();
        param("50", 12).Column[0] = 25.0f;
        PROJECT_NAME = QStringLiteral("File B");
        const QString fileB = folder->filePath("B.JO6");
        prompter->expect(QStringLiteral("Would you like to change or view the project information before "
                                        "saving this file?"),
                         Button::No);
        QVERIFY(WRITE_PROJECT_FILE(PARAM_LIST, fileB));

        INITIALIZE_TABLES();
        OPTION_STANDARD_SOFTWARE = false;
        selectV103();
        param("20", 1).Column[0] = 55.0f;
        PARAMS_MODIFIED = true;
        GROUP_CHANGED = true;
        CURRENT_FILE = folder->filePath("A.JO6");
        PROJECT_NAME = QStringLiteral("Project A");
        connectTo({"--firmware", "103", "--size", "0"});
        const ProgramState before = ProgramState::now();

        prompter->expectFile(fileB);
        CompareFiletodrive1Click();

        QVERIFY(ProgramState::now() == before);
        QCOMPARE(shown.size(), 1);
        const OverviewRender& render = shown[0].second;
        QCOMPARE(parameterLines(render),
                 (QStringList{GROUP_CAPTION(50).left(13), "50.12  [PRG] ", "50.12  [DRV] "}));
        QVERIFY(render.lines[13].text.endsWith(u"25.00 sec."));
        QVERIFY(render.lines[14].text.endsWith(u"10.00 sec."));
        QCOMPARE(prompter->fileRequests().last().caption, QStringLiteral("Open JOV6600 File"));
    }

    void compareWithFileOffline()
    {
        selectV103();
        const QString file = folder->filePath("C.JO6");
        prompter->expect(QStringLiteral("Would you like to change or view the project information before "
                                        "saving this file?"),
                         Button::No);
        QVERIFY(WRITE_PROJECT_FILE(PARAM_LIST, file));
        const ProgramState before = ProgramState::now();
        prompter->expectFile(file).expect(
            QStringLiteral("You are currently OFFLINE, please go ONLINE to compare drive parameters."));
        CompareFiletodrive1Click();
        QVERIFY(ProgramState::now() == before);
        QVERIFY(shown.isEmpty());
    }

    // The drive's parameters under the drive's own size, with program memory left alone.
    void driveOverviewOfAnotherSize()
    {
        selectV103();
        param("20", 1).Column[0] = 55.0f;
        PARAMS_MODIFIED = true;
        connectTo({"--firmware", "103", "--size", "13", "--set", preset("50", 12, 1234)});
        const ProgramState before = ProgramState::now();
        DriveSettings1Click();

        QVERIFY(ProgramState::now() == before);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].first, 2);
        const OverviewRender& render = shown[0].second;
        QCOMPARE(render.mode, 1);
        QCOMPARE(render.driveType, MODEL_TEXT(FAMILY_JOV6600, 13));
        QVERIFY(render.lines[render.lineOf("50", 12)].text.endsWith(u"12.34 sec."));
        QVERIFY(render.lines[render.lineOf("20", 1)].text.endsWith(u"60.0 Hz"));
        QCOMPARE(loggedTexts().first(), QStringLiteral("View drive settings, address: 1"));
    }

    void programMemoryAndSearch()
    {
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
        QCOMPARE(OVERVIEW_MODE, 5);
    }
};

QTEST_MAIN(TestOverviewCommands)
#include "tst_overview_commands.moc"
