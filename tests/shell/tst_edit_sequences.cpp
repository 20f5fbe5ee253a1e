// Sequences of edits through the main window's commands against tools/drivesim: after
// each, the window showed what program memory holds (read back from a saved project file)
// and what the drive's registers hold, or a question came before anything was written.

#include "DriveSimProcess.h"
#include "ScriptedPrompter.h"
#include "ShellFixture.h"
#include "editing/GroupWindow.h"
#include "editing/QuickSetupDialog.h"
#include "link/DriveSetupDialog.h"
#include "link/DriveSetupSelection.h"
#include "link/Requests.h"
#include "model/ProjectFile.h"
#include "model/vardrive.h"
#include "platform/Waits.h"
#include "shell/DriveCommands.h"
#include "shell/DriveMenu.h"
#include "shell/FileMenu.h"
#include "shell/GroupCommands.h"
#include "shell/MainForm.h"
#include "shell/ProjectInformationDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>

using platform::Button;

namespace {

struct Prompt {
    QString text;
    Button answer = Button::Ok;
};

// One step of a sequence: a window opened by its main-window command, or "write all".
struct Visit {
    QString window;  // "20", "30", "50": the group's command; "wizard": Quick setup
    QStringList typed;  // "A30_18=70"
    // Group windows: "ok", "transmit, cancel", "transmit, ok"; the wizard: "write"
    // (transfer, then write to the drive).
    QString finish;
    QList<Prompt> prompts;  // in the order they come, with their answers
    QStringList shown;      // "A20_07=50.0": the fields after finishing
};

const QString kOverwrite = QStringLiteral("Overwrite drive settings!");
const QString kExitWizard = QStringLiteral("Would you like to exit the Quick Setup Screen?");
const QString kPresetQuestion = QStringLiteral(
    "One or more preset frequencies fall outside the maximum frequency setting currently "
    "programmed in the drive.\rThe drive will not allow any of the frequencies to be higher "
    "than the programmed maximum frequency.\rWould you like to increase the maximum frequency "
    "to the maximum of the preset frequencies?");
const QString kJogQuestion = QStringLiteral(
    "Jog frequency 50.21 is greater than the maximum frequency setting currently programmed "
    "in the drive.\rThe drive will not allow the jog frequency to be higher than the "
    "programmed maximum frequency.\rWould you like to increase the maximum frequency to the "
    "jog frequency?");

Visit writeAll()
{
    return {"write all", {}, {}, {{kOverwrite, Button::Yes}}, {}};
}

Visit wizardWrite(const QStringList& typed, const QStringList& shown)
{
    return {"wizard", typed, "write", {{kOverwrite, Button::Yes}, {kExitWizard, Button::No}},
            shown};
}

QLineEdit* fieldOf(QWidget* window, const QString& name)
{
    if (auto* g = qobject_cast<GroupWindow*>(window))
        return qobject_cast<QLineEdit*>(g->control(name));
    if (auto* d = qobject_cast<QuickSetupDialog*>(window))
        return qobject_cast<QLineEdit*>(d->control(name));
    return nullptr;
}

QPushButton* buttonOf(QWidget* window, const QString& name)
{
    return window->findChild<QPushButton*>(name);
}

// Types, finishes and looks at the fields of the modal window of `visit`.
void typeFinishAndLook(QWidget* window, const Visit& visit)
{
    auto* group = qobject_cast<GroupWindow*>(window);
    auto* wizard = qobject_cast<QuickSetupDialog*>(window);
    QVERIFY(group || wizard);
    for (const QString& entry : visit.typed) {
        const QString name = entry.section('=', 0, 0);
        if (group)
            group->selectPageOf(name.mid(4).toInt());
        QLineEdit* field = fieldOf(window, name);
        QVERIFY2(field, qPrintable(name));
        field->selectAll();
        QTest::keyClicks(field, entry.section('=', 1));
    }
    if (visit.finish == QLatin1String("write")) {
        wizard->pages()->setCurrentIndex(wizard->pages()->count() - 1);
        buttonOf(window, "BitBtn6")->click();
    } else {
        if (visit.finish.startsWith(QLatin1String("transmit")))
            buttonOf(window, "Transmit")->click();
        if (visit.finish.endsWith(QLatin1String("ok")))
            buttonOf(window, "F3OK")->click();
    }
    for (const QString& entry : visit.shown) {
        QLineEdit* field = fieldOf(window, entry.section('=', 0, 0));
        QVERIFY2(field, qPrintable(entry));
        QCOMPARE(field->text(), entry.section('=', 1));
    }
}

// The window closes even when a check failed, so that the sequence goes on.
void workIn(const Visit& visit)
{
    auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    QVERIFY(window);
    typeFinishAndLook(window, visit);
    if (window->isVisible())
        window->reject();
}

}  // namespace

Q_DECLARE_METATYPE(Visit)
using Sequence = QList<Visit>;
using Values = QHash<QString, double>;
using Registers = QHash<int, int>;

class TestEditSequences : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ShellFixture> fixture;
    std::unique_ptr<testing::ScriptedPrompter> prompter;

    void run(TMainForm& form, const Visit& visit)
    {
        for (const Prompt& p : visit.prompts)
            prompter->expect(p.text, p.answer);
        if (visit.window == QLatin1String("write all")) {
            form.runCommand(MainCommand::WriteAll);
            return;
        }
        QTimer::singleShot(0, [visit] { workIn(visit); });
        const MainCommand command = visit.window == QLatin1String("wizard") ? MainCommand::QuickSetup
                                    : visit.window == QLatin1String("20")   ? MainCommand::JovGroup20
                                    : visit.window == QLatin1String("30")   ? MainCommand::JovGroup30
                                                                            : MainCommand::JovGroup50;
        form.runCommand(command);
    }

private slots:
    void init()
    {
        fixture = std::make_unique<ShellFixture>();
        EXE_DIR = fixture->path({});
        STARTUP_DONE = true;
        COMM_BUSY = false;
        PARAMS_MODIFIED = false;
        OPTION_CONFIRM_PROGRAM_CHANGE = false;
        ShellFixture::quietOnline();
        OPTION_STANDARD_SOFTWARE = false;
        OPTION_ADVANCED_PARAMETERS = false;
        platform::setWatchdogInterval(15);
        prompter = std::make_unique<testing::ScriptedPrompter>();
    }
    void cleanup()
    {
        CLOSE_PORT();
        prompter->verifyAllShown();
        prompter.reset();
        fixture.reset();
    }

    void windowMemoryAndDriveAgree_data();
    void windowMemoryAndDriveAgree();
};

void TestEditSequences::windowMemoryAndDriveAgree_data()
{
    QTest::addColumn<Sequence>("sequence");
    QTest::addColumn<Values>("memory");        // the saved project file, by designation
    QTest::addColumn<Registers>("registers");  // the drive's
    // The drive's maximum frequency is 60 Hz (0x0303 and its quick-start copy 0x0006).

    // A raise of the maximum for the presets reaches the quick-start copy, which Quick
    // setup copies back to the masters.
    QTest::newRow("raise for the presets, then Quick setup")
        << Sequence{{"30", {"A30_18=70", "A30_19=80"}, "transmit, cancel",
                     {{kPresetQuestion, Button::Yes}}, {"A30_18=70.0"}},
                    wizardWrite({}, {"A20_07=80.0"})}
        << Values{{"50-04", 80}, {"20-07", 80}}
        << Registers{{0x0303, 800}, {0x0006, 800}};
    // The jog frequency above the maximum the same transmit sends: asked before the first
    // write; Abort writes nothing.
    QTest::newRow("jog above the maximum sent, Abort")
        << Sequence{{"50", {"A50_04=50", "A50_21=55"}, "transmit, cancel",
                     {{kJogQuestion, Button::Abort}}, {"A50_04=50.0", "A50_21=55.0"}}}
        << Values{{"50-04", 60}, {"20-07", 60}, {"50-21", 6}}
        << Registers{{0x0303, 600}, {0x0314, 60}};
    // Yes keeps the maximum the drive has, which the window then shows and stores.
    QTest::newRow("jog above the maximum sent, Yes")
        << Sequence{{"50", {"A50_04=50", "A50_21=55"}, "transmit, ok",
                     {{kJogQuestion, Button::Yes}}, {"A50_04=60.0", "A50_21=55.0"}}}
        << Values{{"50-04", 60}, {"20-07", 60}, {"50-21", 55}}
        << Registers{{0x0303, 600}, {0x0314, 550}};
    // 20.07 may go down to 40 Hz, its master 50.04 only to 50 Hz.
    QTest::newRow("20.07 = 45 in the wizard")
        << Sequence{wizardWrite({"A20_07=45"}, {"A20_07=50.0"})}
        << Values{{"20-07", 50}, {"50-04", 50}} << Registers{{0x0006, 500}, {0x0303, 500}};
    QTest::newRow("20.07 = 45 in group 20")
        << Sequence{{"20", {"A20_07=45"}, "ok", {}, {"A20_07=50.0"}}, writeAll()}
        << Values{{"20-07", 50}, {"50-04", 50}} << Registers{{0x0006, 500}, {0x0303, 500}};
    // 20.01 may go down to 0.1 Hz, its master 50.05 only to 20 Hz.
    QTest::newRow("20.01 = 0.1 in the wizard")
        << Sequence{wizardWrite({"A20_01=0.1"}, {"A20_01=20.0"})}
        << Values{{"20-01", 20}, {"50-05", 20}} << Registers{{0x0000, 200}, {0x0304, 200}};
}

void TestEditSequences::windowMemoryAndDriveAgree()
{
    QFETCH(Sequence, sequence);
    QFETCH(Values, memory);
    QFETCH(Registers, registers);

    TMainForm form;
    DriveSetupDialog setup(driveSetupSelection());
    INSTALL_DRIVE_COMMANDS(form, setup);
    INSTALL_GROUP_COMMANDS(form);
    TUserInformation information(&form);
    INSTALL_FILE_COMMANDS(form, information);
    testing::DriveSimProcess drive;
    const QString failure = drive.startOnPort({"--family", "JOV6600", "--firmware", "103", "--size",
                                               "13", "--set", "0x0303=600", "--set", "0x0006=600"});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    form.runCommand(MainCommand::ReadAll);  // program memory holds what the drive holds
    QVERIFY(PORT_ONLINE);

    for (const Visit& visit : sequence)
        run(form, visit);
    prompter->verifyAllShown();

    const QString project = fixture->path("plant.JO6");
    prompter->expect("Would you like to change or view the project information before saving "
                     "this file?",
                     Button::No);
    QVERIFY(WRITE_PROJECT_FILE(PARAM_LIST, project));
    PROJECT_FILE_HEADER file;
    QVERIFY(READ_PROJECT_FILE(project, file));
    Values saved;
    for (const PROJECT_FILE_VALUE& v : file.Values)
        saved.insert(v.Designation, v.Value);
    for (auto it = memory.cbegin(); it != memory.cend(); ++it) {
        QVERIFY2(saved.contains(it.key()), qPrintable(it.key()));
        QCOMPARE(saved.value(it.key()), it.value());
    }

    for (auto it = registers.cbegin(); it != registers.cend(); ++it) {
        quint16 raw = 0;
        QVERIFY(READ_REGISTER(SLAVE_ADDRESS, quint16(it.key()), raw));
        QCOMPARE(int(raw), it.value());
    }
    QVERIFY(!drive.overlapSeen());
}

QTEST_MAIN(TestEditSequences)
#include "tst_edit_sequences.moc"
