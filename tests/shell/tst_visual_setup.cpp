// "Visual setup" on the main window: it opens the visual programming window, whose menu
// and tool-bar items run the main window's commands (then the terminal hints follow
// program memory), whose searches reach the main window's search, and whose group menus
// follow the family switch of the main window.

#include "ScriptedPrompter.h"
#include "ShellFixture.h"
#include "editing/TerminalDialog.h"
#include "editing/VisualWindow.h"
#include "model/ParameterValues.h"
#include "shell/MainForm.h"
#include "shell/VisualSetupMenu.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Removes accelerator ampersands and outer spaces, so "&Open " and "Open" compare equal.
QString plain(const char* caption)
{
    return QString::fromLatin1(caption).remove('&').trimmed();
}

}  // namespace

class TestVisualSetup : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ShellFixture> fixture;
    std::unique_ptr<testing::ScriptedPrompter> prompter;
    std::unique_ptr<TMainForm> form;
    // Parented to form in init, so it goes away when form is reset.
    TVisu* visual = nullptr;

    // Opens the window by the main window's command and runs `step` in it.
    void inVisualSetup(const std::function<void(TVisu&)>& step)
    {
        bool ran = false;
        // Queued before runCommand, so it fires inside the modal window's own event loop. reject()
        // then ends that loop and lets runCommand return.
        QTimer::singleShot(0, this, [&] {
            auto* w = qobject_cast<TVisu*>(QApplication::activeModalWidget());
            QVERIFY(w);
            ran = true;
            step(*w);
            w->reject();
        });
        form->runCommand(MainCommand::VisualSetup);
        QVERIFY(ran);
    }

private slots:
    void init()
    {
        // Everything is rebuilt for each test, and the global flags are set again, so no test sees
        // another's state.
        fixture = std::make_unique<ShellFixture>();
        prompter = std::make_unique<testing::ScriptedPrompter>();
        form = std::make_unique<TMainForm>();
        visual = new TVisu(form.get());
        // Connects the visual window to the form's commands.
        INSTALL_VISUAL_SETUP(*form, *visual);
        STARTUP_DONE = true;
        COMM_BUSY = false;
    }
    void cleanup()
    {
        // The form goes first, taking the visual window with it. verifyAllShown then checks every
        // expected prompt while the prompter still exists.
        form.reset();
        prompter->verifyAllShown();
        prompter.reset();
        fixture.reset();
    }

    void openedByTheCommand()
    {
        QVERIFY(form->commandAvailable(MainCommand::VisualSetup));  // the welcome screen's button
        inVisualSetup([](TVisu& w) { QCOMPARE(w.windowTitle(), QStringLiteral("Visual Programming")); });
        // The event log's last entry records the activation.
        QVERIFY(eventLog().lines().last().endsWith(QLatin1String("> Visual setup activated")));
    }

    // Every item runs the main window's command of the same caption, and only while the
    // main window has it.
    void everyItemRunsItsMainCommand()
    {
        // Open gets no handler here, so its item must be disabled. VisualSetup is skipped because
        // it is the command that opens this window.
        QList<MainCommand> ran;
        for (const MainCommandInfo& info : MAIN_COMMANDS)
            if (info.command != MainCommand::VisualSetup && info.command != MainCommand::Open)
                form->setCommandHandler(info.command, [&ran, c = info.command] { ran.append(c); });
        inVisualSetup([&](TVisu& w) {
            QVERIFY(!w.commandAction(VisualCommand::Open)->isEnabled());
            for (const VisualCommandInfo& item : VISUAL_COMMANDS) {
                if (item.command == VisualCommand::Open)
                    continue;
                ran.clear();
                w.commandAction(item.command)->trigger();
                QCOMPARE(ran.size(), 1);
                // After stripping accelerators, the main command that ran must have the item's
                // caption.
                QCOMPARE(plain(commandInfo(ran.first()).caption), plain(item.caption));
            }
        });
    }

    void commandReachesTheMainWindowAndHintsFollow()
    {
        int opened = 0;
        form->setCommandHandler(MainCommand::Open, [&opened] {
            ++opened;
            // Sets column 0 of the found parameter to 6, so the DI3 hint must change from 05 to 06
            // after the command.
            PARAM_LIST[FIND_PARAMETER(u"30", 12)].Column[0] = 6;
        });
        inVisualSetup([&](TVisu& w) {
            QCOMPARE(w.component("DI3")->toolTip(),
                     QStringLiteral("Digital Input Terminal DI3: 05: Preset Speed 1"));
            w.commandAction(VisualCommand::Open)->trigger();
            QCOMPARE(opened, 1);
            QCOMPARE(w.component("DI3")->toolTip(),
                     QStringLiteral("Digital Input Terminal DI3: 06: Preset Speed 2"));
        });
    }

    void searchesReachTheMainWindow()
    {
        QStringList searched;
        form->hooks().showSearchResults = [&searched](const QString& text) { searched << text; };
        inVisualSetup([](TVisu& w) {
            // Queued before openTerminal, because the terminal dialog is modal. Clicking its
            // PRGBUTTON should search for "40.03", and the PresetFrequencies button then searches
            // for "Preset Speed", in that order.
            QTimer::singleShot(0, [] {
                auto* d = qobject_cast<TDlg1*>(QApplication::activeModalWidget());
                QVERIFY(d);
                d->PRGBUTTON->click();
            });
            w.openTerminal(QStringLiteral("DO1"));
            qobject_cast<QPushButton*>(w.component("PresetFrequencies"))->click();
        });
        QCOMPARE(searched, (QStringList{"40.03", "Preset Speed"}));
    }

    void searchWithoutTheOverviewSaysSo()
    {
        // Without the overview, the PID button must show only this message; cleanup checks that it
        // was shown.
        prompter->expect(QStringLiteral(
            "\"Search for parameters\" is not available in this version of the program."));
        inVisualSetup([](TVisu& w) { qobject_cast<QPushButton*>(w.component("PID"))->click(); });
    }

    void groupMenusFollowTheFamily()
    {
        DRIVE_FAMILY = FAMILY_WEZ6600;
        // Timer4Timer carries the family switch into the visual window's group menus: WEZ6600
        // shows WezGroup04 and hides JovGroup30, and JOV6600 does the reverse.
        form->Timer4Timer();
        QVERIFY(visual->commandAction(VisualCommand::WezGroup04)->isVisible());
        QVERIFY(!visual->commandAction(VisualCommand::JovGroup30)->isVisible());
        DRIVE_FAMILY = FAMILY_JOV6600;
        form->Timer4Timer();
        QVERIFY(!visual->commandAction(VisualCommand::WezGroup04)->isVisible());
        QVERIFY(visual->commandAction(VisualCommand::JovGroup30)->isVisible());
    }
};

// QTEST_MAIN rather than the GUI-less main, because the test builds and shows widgets.
QTEST_MAIN(TestVisualSetup)
#include "tst_visual_setup.moc"
