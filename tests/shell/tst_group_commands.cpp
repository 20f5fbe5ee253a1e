// The group commands of the main window: each logs its line and opens its window unless
// the link is busy; the "Read Parameters" drop-down reads one group of the selected
// family from the drive (tools/drivesim).

#include "DriveSimProcess.h"
#include "ScriptedPrompter.h"
#include "ShellFixture.h"
#include "editing/GroupWindow.h"
#include "link/PortControl.h"
#include "model/ParameterValues.h"
#include "platform/Waits.h"
#include "shell/GroupCommands.h"
#include "shell/MainForm.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Tests the main window's group commands: unless the link is busy, each logs an activation line
// and opens its group window as a modal dialog; the Read Parameters drop-down shows the items of
// the selected family, and triggering one reads a group from a drivesim process. init builds a
// fresh fixture, prompter and form with the group commands installed; cleanup closes the port and
// checks that every scripted box was shown. lastLogged returns the text after " > " in the last
// event-log line, or an empty string for an empty log; modal windows are inspected from a zero
// timer that fires inside the command's modal loop.
QString lastLogged()
{
    const QStringList lines = eventLog().lines();
    return lines.isEmpty() ? QString() : lines.last().section(QStringLiteral(" > "), 1);
}

// The first column of a parameter in PARAM_LIST, that is, the value program memory holds.
float columnOf(const QString& group, int number)
{
    return PARAM_LIST[FIND_PARAMETER(group, number)].Column[0];
}

}  // namespace

class TestGroupCommands : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ShellFixture> fixture;
    std::unique_ptr<testing::ScriptedPrompter> prompter;
    std::unique_ptr<TMainForm> form;

    // Menu actions are found by object name, "Read" followed by the command's name.
    QAction* readItem(const char* command) const
    {
        return form->readParametersMenu()->findChild<QAction*>(QStringLiteral("Read") +
                                                               QLatin1String(command));
    }

private slots:
    void init()
    {
        fixture = std::make_unique<ShellFixture>();
        prompter = std::make_unique<testing::ScriptedPrompter>();
        form = std::make_unique<TMainForm>();
        INSTALL_GROUP_COMMANDS(*form);
        STARTUP_DONE = true;
        COMM_BUSY = false;
        OPTION_SCAN_INFO_DIALOG = false;
        OPTION_STANDARD_SOFTWARE = false;
        platform::setWatchdogInterval(15);
    }
    void cleanup()
    {
        // Only readOneGroupFromTheDrive opens the port, so the other tests skip the close.
        if (PORT_OPEN)
            CLOSE_PORT();
        form.reset();
        prompter->verifyAllShown();
        prompter.reset();
        fixture.reset();
    }

    void commandsLogAndOpenTheirWindow_data();
    void commandsLogAndOpenTheirWindow();
    void busyLinkOpensNothing();
    void readDropDownFollowsTheFamily();
    void readOneGroupFromTheDrive();
};

void TestGroupCommands::commandsLogAndOpenTheirWindow_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<MainCommand>("command");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<QString>("window");
    QTest::newRow("group 20") << 0 << MainCommand::JovGroup20
                              << "Parameter GROUP 20: Quick Start activated" << "TGroup20";
    QTest::newRow("group 80") << 0 << MainCommand::JovGroup80
                              << "Parameter GROUP 80: Keypad/Display activated" << "TGroup80";
    QTest::newRow("group 01") << 1 << MainCommand::WezGroup01
                              << "WEZ Parameter GROUP 1: Basic activated" << "TGroup01N";
}

void TestGroupCommands::commandsLogAndOpenTheirWindow()
{
    QFETCH(int, family);
    QFETCH(MainCommand, command);
    QFETCH(QString, logged);
    QFETCH(QString, window);
    DRIVE_FAMILY = family;
    // Family 0 runs with size 0, any other with size 101; the tables must rebuild before the
    // command's action can be checked.
    DRIVE_SIZE = family == 0 ? 0 : 101;
    QVERIFY(REBUILD_TABLES());
    QVERIFY(form->commandAction(command)->isEnabled());
    QString opened;
    // Fires once the command's modal loop runs; it records the window's name and rejects it so
    // runCommand returns. If no GroupWindow is up, opened stays empty and the comparison fails.
    QTimer::singleShot(0, [&] {
        if (auto* w = qobject_cast<GroupWindow*>(QApplication::activeModalWidget())) {
            opened = w->objectName();
            w->reject();
        }
    });
    form->runCommand(command);
    QCOMPARE(opened, window);
    QCOMPARE(lastLogged(), logged);
}

void TestGroupCommands::busyLinkOpensNothing()
{
    COMM_BUSY = true;
    bool opened = false;
    // Any modal widget counts here; with a busy link none may open, yet the activation line is
    // still logged.
    QTimer::singleShot(0, [&] {
        if (auto* w = QApplication::activeModalWidget()) {
            opened = true;
            w->close();
        }
    });
    form->runCommand(MainCommand::JovGroup30);
    QVERIFY(!opened);
    QCOMPARE(lastLogged(), QStringLiteral("Parameter GROUP 30: Inputs activated"));
    COMM_BUSY = false;
}

void TestGroupCommands::readDropDownFollowsTheFamily()
{
    // Timer4Timer is called directly, and the item visibility checked after each call must follow
    // DRIVE_FAMILY.
    form->Timer4Timer();
    QVERIFY(readItem("Group03PClick")->isVisible());
    QVERIFY(!readItem("Group03WEZClick")->isVisible());
    DRIVE_FAMILY = FAMILY_WEZ6600;
    form->Timer4Timer();
    QVERIFY(!readItem("Group03PClick")->isVisible());
    QVERIFY(readItem("Group03WEZClick")->isVisible());
    QCOMPARE(readItem("Group03WEZClick")->text(), QStringLiteral("Group 03: Output Functions"));
    // Put back, since DRIVE_FAMILY is global and init does not reset it.
    DRIVE_FAMILY = FAMILY_JOV6600;
}

// Group 50 of a drive whose maximum frequency is 90 Hz: program memory and the quick-start
// copy take it; only group 50's registers are read after the drive scan.
void TestGroupCommands::readOneGroupFromTheDrive()
{
    testing::DriveSimProcess sim;
    DRIVE_SIZE = 0;
    // Size 0 and firmware 103 match the drivesim arguments below.
    FIRMWARE_INDEX = 4;
    FIRMWARE_VERSION = 103;
    QVERIFY(REBUILD_TABLES());
    // 0x0303=900 gives 90 Hz at tenths of a hertz, as in 600 for 60 Hz; 0x0000=550 would give 55
    // Hz if it were read.
    QVERIFY2(sim.startOnPort({"--family", "JOV6600", "--firmware", "103", "--size", "0", "--set",
                              "0x0303=900", "--set", "0x0000=550"})
                 .isEmpty(),
             "drivesim");
    // Taken before the read, so a stray read of register 0x0000 would show as a change.
    const float frequency2001 = columnOf("20", 1);
    // The item named Group03PClick reads group 50, as the logged line confirms.
    readItem("Group03PClick")->trigger();

    QCOMPARE(columnOf("50", 4), 90.0f);
    // The quick-start copy 20.07 takes the same 90 Hz as its master 50.04.
    QCOMPARE(columnOf("20", 7), 90.0f);
    QCOMPARE(columnOf("20", 1), frequency2001);  // register 0x0000 is not group 50
    QVERIFY(PARAMS_MODIFIED);
    QCOMPARE(lastLogged(), QStringLiteral("Read GROUP 50: Drive Control from drive, address: 1"));
    const QStringList frames = sim.logged(QStringLiteral("RX"));
    // The first read of one register at 0x0300 from address 1; first > 0 means the drive scan's
    // frames came before it, and every later frame must start with "01 03 03", a read within group
    // 50's registers.
    const int first = int(frames.indexOf(QStringLiteral("01 03 03 00 00 01 84 4E")));
    QVERIFY(first > 0);
    for (const QString& f : frames.mid(first))
        QVERIFY2(f.startsWith(QStringLiteral("01 03 03")), qPrintable(f));
}

QTEST_MAIN(TestGroupCommands)
#include "tst_group_commands.moc"
