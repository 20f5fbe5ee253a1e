// The main window: what it shows first, its menus and keys, its status bar, its event
// log panel, the update panel and the end of the program.

#include "InfoServer.h"
#include "ShellFixture.h"

#include "ScriptedPrompter.h"
#include "EventLogTexts.h"
#include "link/Requests.h"
#include "monitoring/OwedStops.h"
#include "shell/EventLogPanel.h"
#include "shell/MainForm.h"
#include "shell/ProgramOptions.h"
#include "shell/ProgramSetupDialog.h"
#include "shell/StatusPanel.h"
#include "shell/Startup.h"
#include "shell/WelcomeScreen.h"
#include "platform/Printer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using platform::Button;

namespace {

// The program block's order: options read when the program setup is created, then the
// main window is shown.
struct Started {
    // Startup parameters are set before the form is constructed, and the dialogs and hooks are
    // attached before show. With show false, a test can attach spies or inspect menus before the
    // first show starts anything. The file-open hook only records names, so startup choices can be
    // checked without opening projects.
    explicit Started(const QStringList& parameters = {}, bool show = true)
    {
        SET_STARTUP_FILE(parameters);
        form = std::make_unique<TMainForm>();
        form->hooks().openProjectFileByName = [this](const QString& f) { opened << f; };
        form->setDialogs(new TPSetup(form.get()), new TWelc(form.get()));
        if (show)
            form->show();
    }
    // Hides the window before the unique_ptr destroys the form.
    ~Started()
    {
        if (form)
            form->hide();
    }
    // Looks up one of the form's named timers. The start-up decision is judged by which of them is
    // running.
    bool timerRunning(const char* name) const { return form->timer(QLatin1String(name))->isActive(); }
    std::unique_ptr<TMainForm> form;
    QStringList opened;
};

// Finds an action by object name. The result is nullptr when none has that name, which the callers
// check with QVERIFY2 or use directly.
QAction* actionNamed(TMainForm& form, const char* name)
{
    return form.findChild<QAction*>(QLatin1String(name));
}

}  // namespace

class TestMainForm : public QObject {
    Q_OBJECT

private slots:
    void startDecision_data();
    void startDecision();
    void welcomeChoiceRunsCommand();
    void startupRunsOnce();
    void everyMenuItemPresentLaterOnesDisabled();
    void shortcutsBelongToOneCommandEach();
    void shortcutsReachTheirCommand_data();
    void shortcutsReachTheirCommand();
    void commandWithoutHandlerSaysSo();
    void familyMenus();
    void statusPanels();
    void eventLogButton();
    void printWithoutPrinter();
    void updatePanel();
    void shutDown_data();
    void shutDown();
    void closingStopsARunningTransferFirst();
    void endingWithAStopOwed_data();
    void endingWithAStopOwed();
};

// Rows for the start-up choice. rs1 "-" leaves the key unwritten, and "missing" passes a path that
// is never created. first names what runs (welcome timer, opened file, or question timer), and
// questions lists "ask" when the drive question is asked and "visual" when the visual setup runs.
void TestMainForm::startDecision_data()
{
    QTest::addColumn<QString>("rs1");  // "-": not stored
    QTest::addColumn<bool>("l4");
    QTest::addColumn<bool>("l5");
    QTest::addColumn<bool>("l6");
    QTest::addColumn<QString>("file");  // "": none, "missing", "present"
    QTest::addColumn<QString>("first");  // file / welcome / questions
    QTest::addColumn<QString>("questions");  // what the start-up questions do

    QTest::newRow("RS1 absent, file and L4 off: welcome") << "-" << false << true << false << "present" << "welcome" << "";
    QTest::newRow("RS1 absent, L4 on") << "-" << true << false << false << "" << "welcome" << "";
    // Every row whose RS1 is not "0" (absent, "1" or garbage) leads to the welcome screen,
    // whatever file or L-flags it has.
    QTest::newRow("RS1 garbage counts as on") << "x" << false << true << true << "present" << "welcome" << "";
    QTest::newRow("RS1 1, L4 off") << "1" << false << true << false << "" << "welcome" << "";
    // With RS1 "0", a present file opens directly when L4 or L5 is on.
    QTest::newRow("RS1 0, file, L4 on") << "0" << true << false << false << "present" << "file" << "";
    QTest::newRow("RS1 0, file, L5 on") << "0" << false << true << true << "present" << "file" << "";
    // L4 on without a present file falls back to the welcome screen instead.
    QTest::newRow("RS1 0, no file, L4 on") << "0" << true << true << false << "" << "welcome" << "";
    QTest::newRow("RS1 0, missing file, L4 on") << "0" << true << false << false << "missing" << "welcome" << "";
    // L4 off sends start-up to the question timer. This row (L5 only) asks the drive question, and
    // the all-off row asks nothing.
    QTest::newRow("RS1 0, questions") << "0" << false << true << false << "" << "questions" << "ask";
    QTest::newRow("RS1 0, visual setup first") << "0" << false << false << true << "" << "questions" << "visual";
    QTest::newRow("RS1 0, questions and visual") << "0" << false << true << true << "missing" << "questions" << "ask,visual";
    QTest::newRow("RS1 0, all off: nothing shown") << "0" << false << false << false << "" << "questions" << "";
}

void TestMainForm::startDecision()
{
    QFETCH(QString, rs1);
    QFETCH(bool, l4);
    QFETCH(bool, l5);
    QFETCH(bool, l6);
    QFETCH(QString, file);
    QFETCH(QString, first);
    QFETCH(QString, questions);
    ShellFixture fixture;
    testing::ScriptedPrompter prompter;
    if (rs1 != QLatin1String("-"))
        fixture.setSetup("PRG", "RS1", rs1);
    fixture.setSetup("PRG", "L4", l4 ? "1" : "0");
    fixture.setSetup("PRG", "L5", l5 ? "1" : "0");
    fixture.setSetup("PRG", "L6", l6 ? "1" : "0");
    // L60 "0" keeps the update check out of the way. statusPanels shows this as status panel 4
    // being hidden.
    fixture.setSetup("PRG", "L60", "0");
    const QString path = fixture.path(QStringLiteral("pump station.JO6"));
    if (file == QLatin1String("present"))
        QFile(path).open(QIODevice::WriteOnly);

    Started started(file.isEmpty() ? QStringList{} : path.split(' '));
    QStringList ran;
    started.form->setCommandHandler(MainCommand::VisualSetup, [&] { ran << "visual"; });
    started.form->setCommandHandler(MainCommand::SerialSetup, [&] { ran << "serial"; });

    QCOMPARE(started.form->timer("WelcomeTimer")->interval(), WELCOME_DELAY_MS);
    QCOMPARE(started.form->timer("Timer1")->interval(), QUESTIONS_DELAY_MS);
    QCOMPARE(started.timerRunning("WelcomeTimer"), first == QLatin1String("welcome"));
    QCOMPARE(started.timerRunning("Timer1"), first == QLatin1String("questions"));
    // Its modal screen would block this test, so it is stopped once its state has been checked.
    started.form->timer("WelcomeTimer")->stop();  // its modal screen is tested apart

    // Lets events queued during show run before checking whether a file was opened.
    QTest::qWait(20);
    QCOMPARE(started.opened, first == QLatin1String("file") ? QStringList{path} : QStringList{});

    if (first == QLatin1String("questions")) {
        // In the "ask" row, No to the drive question leads to two more offers, both declined, so
        // visual never runs. With L6 also on, only the drive question is expected before the
        // visual setup runs.
        if (questions.contains(QLatin1String("ask")))
            prompter.expect(DRIVE_CONNECTED_QUESTION, Button::No);
        if (questions == QLatin1String("ask"))
            prompter.expect(QStringLiteral("Open the JOV6600 Quick setup screen?"), Button::No)
                .expect(QStringLiteral("Open visual setup screen?"), Button::No);
        // Timer1 stops once its questions are done, and the prompter must have shown each expected
        // question by then.
        QTRY_VERIFY_WITH_TIMEOUT(!started.timerRunning("Timer1"), 3000);
        prompter.verifyAllShown();
        QCOMPARE(ran.contains(QStringLiteral("visual")), questions.contains(QLatin1String("visual")));
    }
    else {
        // Waits past the question delay to prove that no question timer fires and no command runs.
        QTest::qWait(QUESTIONS_DELAY_MS + 100);
        QVERIFY(prompter.shown().isEmpty());
        QVERIFY(ran.isEmpty());
    }
}

// The welcome screen is modal and opens from WelcomeTimer. A 10 ms poll reaches it from inside its
// event loop, and the closed flag makes sure it is answered only once.
void TestMainForm::welcomeChoiceRunsCommand()
{
    ShellFixture fixture;
    testing::ScriptedPrompter prompter;
    fixture.setSetup("PRG", "L60", "0");
    Started started;
    QStringList ran;
    started.form->setCommandHandler(MainCommand::New, [&] { ran << "new"; });
    QSignalSpy switched(started.form.get(), &TMainForm::familyMenusSwitched);
    bool closed = false;
    // Answers the modal welcome screen once it is up.
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* welcome = qobject_cast<TWelc*>(QApplication::activeModalWidget());
        if (!welcome || closed)
            return;
        closed = true;
        QVERIFY(welcome->choiceButton(TWelc::NewProject)->isEnabled());
        QVERIFY(!welcome->choiceButton(TWelc::OpenProject)->isEnabled());  // no command yet
        QVERIFY(welcome->searchRow()->isHidden());                         // RS1 on
        // Index 1 is the choice that later shows up as DRIVE_FAMILY 1 and DRIVE_SIZE 101.
        // Unchecking the box is what writes L4 "0".
        welcome->modelType()->setCurrentIndex(1);
        welcome->welcomeBox()->setChecked(false);
        welcome->choiceButton(TWelc::NewProject)->click();
    });
    poll.start();
    // Waits both for the answer and for the modal widget to be gone.
    QTRY_VERIFY_WITH_TIMEOUT(closed && !QApplication::activeModalWidget(), 5000);
    // The chosen command runs after the screen closes, so this check retries.
    QTRY_COMPARE(ran, QStringList{"new"});
    QCOMPARE(WELCOME_CHOICE, int(TWelc::NewProject));
    QCOMPARE(DRIVE_FAMILY, 1);
    QCOMPARE(DRIVE_SIZE, 101);
    QCOMPARE(fixture.setup("PRG", "ID1"), QStringLiteral("1"));
    QCOMPARE(fixture.setup("PRG", "L4"), QStringLiteral("0"));
    // The family switch applies at once: only family 1's group menu is visible, and status panel 2
    // names that family.
    QVERIFY(started.form->groupMenuItem(FAMILY_WEZ6600)->isVisible());
    QVERIFY(!started.form->groupMenuItem(FAMILY_JOV6600)->isVisible());
    QVERIFY(started.form->statusPanel(2)->text().startsWith(QLatin1String(" WEZ6600: ")));
}

// RS1 0 and L4 0 take the question path. The form is built hidden so the spy is attached before
// the first show.
void TestMainForm::startupRunsOnce()
{
    ShellFixture fixture;
    fixture.setSetup("PRG", "RS1", "0");
    fixture.setSetup("PRG", "L4", "0");
    fixture.setSetup("PRG", "L60", "0");
    Started started({}, false);
    QSignalSpy finished(started.form.get(), &TMainForm::startupFinished);
    started.form->show();
    // startupFinished is emitted while show runs, because it has already fired once by the time
    // show returns.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(eventLog().lines(), QStringList{"03/07/2024 09:05:02 JOV6600 > Program Started"});
    started.form->timer("Timer1")->stop();
    // A second log line makes any repeated "Program Started" line show up as a third.
    LOG_EVENT(QStringLiteral("work"));
    // Minimised and restored, or hidden and shown again: nothing of the start repeats.
    started.form->showMinimized();
    started.form->showNormal();
    started.form->hide();
    started.form->show();
    QCOMPARE(finished.size(), 1);
    QCOMPARE(eventLog().lines().size(), 2);
    QVERIFY(!started.timerRunning("Timer1"));
    QVERIFY(!started.timerRunning("WelcomeTimer"));
}

void TestMainForm::everyMenuItemPresentLaterOnesDisabled()
{
    ShellFixture fixture;
    Started started({}, false);
    TMainForm& form = *started.form;
    QStringList titles;
    for (QAction* a : form.menuBar()->actions())
        titles << a->text();
    // "&Drive " carries a trailing space, and both tests that look up this menu match it exactly.
    QCOMPARE(titles, (QStringList{"&File", "&Drive ", "&Startup", "&Help"}));
    const QList<MainCommand> own = {MainCommand::ProgramSetup, MainCommand::Exit, MainCommand::HelpContents,
                                    MainCommand::UserManual, MainCommand::HomePage, MainCommand::CheckForUpdates};
    // Every command in MAIN_COMMANDS has an action under its name with its caption. Only the
    // commands in own start enabled; the rest stay disabled until a handler is set.
    for (const MainCommandInfo& info : MAIN_COMMANDS) {
        QAction* a = actionNamed(form, info.name);
        QVERIFY2(a, info.name);
        QCOMPARE(a->text(), QLatin1String(info.caption));
        QCOMPARE(a->isEnabled(), own.contains(info.command));
    }
    QCOMPARE(actionNamed(form, "Readsettingsfromdrive1Click")->text(),
             QStringLiteral("Read all parameters (Drive -> Program Memory)"));
    QCOMPARE(actionNamed(form, "NewClick")->toolTip(), QStringLiteral("Start New Project"));
    // The large online button and the status panel follow the command.
    QAction* oln = actionNamed(form, "OLN");
    QVERIFY(!oln->isEnabled());
    QVERIFY(!form.statusPanel(1)->clickable());
    form.setCommandHandler(MainCommand::GoOnlineOffline, [] {});
    QVERIFY(oln->isEnabled());
    QVERIFY(form.statusPanel(1)->clickable());
    QCOMPARE(oln->text(), QStringLiteral("OFFLINE"));
}

// Collects every shortcut of every action under the form. A key found twice fails with both
// owners' names.
void TestMainForm::shortcutsBelongToOneCommandEach()
{
    ShellFixture fixture;
    Started started({}, false);
    QMap<QKeySequence, QString> owner;
    for (QAction* a : started.form->findChildren<QAction*>()) {
        for (const QKeySequence& key : a->shortcuts()) {
            QVERIFY2(!owner.contains(key), qPrintable(key.toString() + " on " + owner.value(key) + " and " + a->objectName()));
            owner[key] = a->objectName();
        }
    }
    // Alt + a menu's letter opens the menu; no command may claim it.
    for (const char* menuKey : {"Alt+F", "Alt+D", "Alt+S", "Alt+H"})
        QVERIFY2(!owner.contains(QKeySequence(QLatin1String(menuKey))), menuKey);
}

// Each key sequence and the one command it must reach.
void TestMainForm::shortcutsReachTheirCommand_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("command");
    QTest::newRow("Ctrl+V") << "Ctrl+V" << int(MainCommand::OverviewMemory);
    QTest::newRow("Ctrl+Alt+V") << "Ctrl+Alt+V" << int(MainCommand::OverviewDrive);
    QTest::newRow("Ctrl+Shift+V") << "Ctrl+Shift+V" << int(MainCommand::VisualSetup);
    QTest::newRow("Alt+G") << "Alt+G" << int(MainCommand::Diagnostics);
    QTest::newRow("Alt+K") << "Alt+K" << int(MainCommand::Keypad);
    QTest::newRow("Ctrl+C") << "Ctrl+C" << int(MainCommand::CompareMemory);
}

void TestMainForm::shortcutsReachTheirCommand()
{
    QFETCH(QString, keys);
    QFETCH(int, command);
    ShellFixture fixture;
    fixture.setSetup("PRG", "RS1", "0");
    fixture.setSetup("PRG", "L4", "0");
    fixture.setSetup("PRG", "L60", "0");
    Started started;
    // Stops the question timer so that no prompt interrupts the key press.
    started.form->timer("Timer1")->stop();
    QList<int> ran;
    // Every command except Exit and HelpContents gets a recorder, so a key reaching the wrong
    // command shows up as a different number in ran.
    for (const MainCommandInfo& info : MAIN_COMMANDS)
        if (info.command != MainCommand::Exit && info.command != MainCommand::HelpContents)
            started.form->setCommandHandler(info.command, [&ran, c = int(info.command)] { ran << c; });
    // Window shortcuts only fire in the active window, so the form is activated and focused before
    // the keys are sent.
    QApplication::setActiveWindow(started.form.get());
    QVERIFY(QTest::qWaitForWindowActive(started.form.get()));
    started.form->setFocus();
    const QKeySequence sequence(keys);
    QTest::keySequence(started.form.get(), sequence);
    // Exactly one command, the expected one, ran.
    QCOMPARE(ran, QList<int>{command});
}

// A command that has no handler shows a message naming its caption in quotes.
void TestMainForm::commandWithoutHandlerSaysSo()
{
    ShellFixture fixture;
    testing::ScriptedPrompter prompter;
    Started started({}, false);
    prompter.expect(QStringLiteral("\"Keypad\" is not available in this version of the program."));
    started.form->runCommand(MainCommand::Keypad);
    prompter.verifyAllShown();
}

// The family switch shows exactly the selected family's group menu in the "&Drive " menu
// and its groups on the drop-down of "Read Parameters", which itself stays on its bar.
void TestMainForm::familyMenus()
{
    ShellFixture fixture;
    fixture.setSetup("PRG", "L60", "0");
    Started started;  // shown: a tool bar lays its buttons out only then
    TMainForm& form = *started.form;
    // Stopped so that the modal welcome screen never opens during the menu checks.
    form.timer(QStringLiteral("WelcomeTimer"))->stop();
    QSignalSpy switched(&form, &TMainForm::familyMenusSwitched);
    QAction* autoTuning = form.commandAction(MainCommand::AutoTuning);
    QMenu* drive = nullptr;
    for (QAction* a : form.menuBar()->actions())
        if (a->text() == QLatin1String("&Drive "))
            drive = a->menu();
    QVERIFY(drive);
    auto* bar = form.findChild<QToolBar*>(QStringLiteral("Parameters"));
    QVERIFY(bar);
    QAction* read = nullptr;
    for (QAction* a : bar->actions())
        if (a->text() == QLatin1String("Read Parameters"))
            read = a;
    QVERIFY(read);
    // The tool button's drop-down is the very menu object the form exposes, so one check covers
    // both.
    QCOMPARE(read->menu(), form.readParametersMenu());

    // Lists the texts of visible actions. With menusOnly set, it lists only entries that carry a
    // submenu, such as the family group menus under "&Drive ".
    const auto visibleTexts = [](const QList<QAction*>& actions, bool menusOnly) {
        QStringList texts;
        for (const QAction* a : actions)
            if (a->isVisible() && (!menusOnly || a->menu()))
                texts << a->text();
        return texts;
    };
    // Collects captions for every command from first to last inclusive. This relies on each
    // family's group commands being consecutive enum values.
    const auto groupCaptions = [](MainCommand first, MainCommand last) {
        QStringList captions;
        for (int c = int(first); c <= int(last); ++c)
            captions << QLatin1String(commandInfo(MainCommand(c)).caption);
        return captions;
    };
    const QStringList jovGroups = groupCaptions(MainCommand::JovGroup20, MainCommand::JovGroup80);
    const QStringList wezGroups = groupCaptions(MainCommand::WezGroup00, MainCommand::WezGroup09);
    const auto verifyShows = [&](int family) {
        const bool jov = family == FAMILY_JOV6600;
        QCOMPARE(visibleTexts(drive->actions(), true),
                 QStringList{jov ? "Parameters JOV6600" : "Parameters WEZ6600"});
        QVERIFY(form.groupMenuItem(family)->isVisible());
        // 1 - family names the other family, which is correct only for families 0 and 1.
        QVERIFY(!form.groupMenuItem(1 - family)->isVisible());
        QCOMPARE(visibleTexts((jov ? form.jovParameterMenu() : form.wezParameterMenu())->actions(), false),
                 jov ? jovGroups : wezGroups);
        QVERIFY(read->isVisible());
        QVERIFY(bar->widgetForAction(read) && bar->widgetForAction(read)->isVisibleTo(&form));
        QCOMPARE(visibleTexts(form.readParametersMenu()->actions(), false), jov ? jovGroups : wezGroups);
        QCOMPARE(autoTuning->isVisible(), jov);
    };

    QCOMPARE(DRIVE_FAMILY, FAMILY_JOV6600);  // switched to when the window was shown
    verifyShows(FAMILY_JOV6600);
    for (int family : {FAMILY_WEZ6600, FAMILY_JOV6600, FAMILY_WEZ6600}) {
        DRIVE_FAMILY = family;
        // Calls the timer's slot directly instead of waiting out its 1000 ms interval.
        form.Timer4Timer();
        verifyShows(family);
    }
    form.Timer4Timer();  // same family: nothing changes
    DRIVE_FAMILY = 3;
    // Family 3 matches neither family, so the last menus stay up.
    form.Timer4Timer();  // unknown family: the menus stay
    verifyShows(FAMILY_WEZ6600);
    // The spy was attached after the first switch at show, so the count covers only the three
    // changes in the loop. The repeated and unknown calls add nothing.
    QCOMPARE(switched.size(), 3);
    QCOMPARE(form.timer(QStringLiteral("Timer4"))->interval(), 1000);
    QVERIFY(form.timer(QStringLiteral("Timer4"))->isActive());
}

// ID1 "9" lies outside 0..1, so the family falls back to 0.
void TestMainForm::statusPanels()
{
    ShellFixture fixture;
    fixture.setSetup("PRG", "ID1", "9");
    fixture.setSetup("PRG", "L60", "0");
    Started started;
    started.form->timer("WelcomeTimer")->stop();
    TMainForm& form = *started.form;
    QCOMPARE(DRIVE_FAMILY, 0);  // ID1 outside 0..1
    QCOMPARE(form.statusPanel(1)->text(), QStringLiteral(" OFFLINE"));
    QVERIFY(form.statusPanel(2)->text().startsWith(QLatin1String(" JOV6600: JOV")));
    QCOMPARE(form.statusPanel(3)->text(), QStringLiteral(" FIRMWARE: STD"));
    QVERIFY(form.statusPanel(4)->isHidden());  // update check off
    QCOMPARE(form.statusPanel(1)->toolTip(), QStringLiteral("Serial communication status, click here to change"));
    QCOMPARE(actionNamed(form, "OLN")->toolTip(), QStringLiteral("Press here to go Online!"));
    PORT_ONLINE = true;
    DRIVE_FAMILY = 1;
    DRIVE_SIZE = 101;
    FIRMWARE_VERSION = 15;
    UPDATE_STATUS_BAR();
    PORT_ONLINE = false;
    QCOMPARE(form.statusPanel(1)->text(), QStringLiteral(" ONLINE"));
    QVERIFY(form.statusPanel(2)->text().startsWith(QLatin1String(" WEZ6600: ")));
    // FIRMWARE_VERSION 15 is shown as "1.5".
    QCOMPARE(form.statusPanel(3)->text(), QStringLiteral(" FIRMWARE: 1.5"));
    // The menu item keeps its fixed caption, while the large button shows the state and is checked
    // when online.
    QCOMPARE(form.commandAction(MainCommand::GoOnlineOffline)->text(), QStringLiteral("Go Online/Offline"));
    QCOMPARE(actionNamed(form, "OLN")->text(), QStringLiteral("ONLINE"));
    QCOMPARE(actionNamed(form, "OLN")->toolTip(), QStringLiteral("Press here to go Offline!"));
    QVERIFY(actionNamed(form, "OLN")->isChecked());
    UPDATE_STATUS_BAR();
    QCOMPARE(actionNamed(form, "OLN")->toolTip(), QStringLiteral("Press here to go Online!"));
}

void TestMainForm::eventLogButton()
{
    ShellFixture fixture;
    fixture.setSetup("PRG", "L60", "0");
    Started started;
    started.form->timer("WelcomeTimer")->stop();
    TMainForm& form = *started.form;
    // Each click toggles the panel and its tooltip and writes L11 as "1" or "0".
    QVERIFY(form.eventLogPanel()->isHidden());  // L11 off by default
    QCOMPARE(form.showEventLogButton()->toolTip(), QStringLiteral("Show event log"));
    form.showEventLogButton()->click();
    QVERIFY(form.eventLogPanel()->isVisible());
    QCOMPARE(form.showEventLogButton()->toolTip(), QStringLiteral("Hide event log"));
    QCOMPARE(fixture.setup("PRG", "L11"), QStringLiteral("1"));
    QCOMPARE(form.eventLogPanel()->memo()->toPlainText(),
             QStringLiteral("03/07/2024 09:05:02 JOV6600 > Program Started"));
    LOG_EVENT(QStringLiteral("Program setup activated"));
    QCOMPARE(form.eventLogPanel()->memo()->document()->lineCount(), 2);
    form.showEventLogButton()->click();
    QVERIFY(form.eventLogPanel()->isHidden());
    QCOMPARE(fixture.setup("PRG", "L11"), QStringLiteral("0"));
}

void TestMainForm::printWithoutPrinter()
{
    // The message is given only when no printer exists, so the test cannot run on a computer that
    // has one.
    if (platform::PRINTER_AVAILABLE())
        QSKIP("this computer has a printer");
    ShellFixture fixture;
    testing::ScriptedPrompter prompter;
    Started started({}, false);
    prompter.expect(QStringLiteral("NO DEFAULT PRINTER INSTALLED! UNABLE TO GENERATE A PREVIEW."));
    started.form->eventLogPanel()->findChild<QToolButton*>(QStringLiteral("PrinterSetup1"))->click();
    prompter.verifyAllShown();
}

void TestMainForm::updatePanel()
{
    ShellFixture fixture;
    testing::ScriptedPrompter prompter;
    // A local server answers the update check with the body below. Because L60 is not set to "0",
    // panel 4 shows and the check is scheduled.
    InfoServer server;
    server.body = "Version=1.00.02\nDownload=https://www.orvikls.com/dl\n";
    fixture.setSetup("UPDATE", "URL", server.url().toString());
    Started started;
    TMainForm& form = *started.form;
    form.timer("WelcomeTimer")->stop();
    StatusPanel* panel = form.statusPanel(4);
    QVERIFY(!panel->isHidden());
    QCOMPARE(panel->text(), QStringLiteral("Checking for updates..."));
    // Beside it every panel still shows its text whole: the window widens instead.
    QCoreApplication::sendPostedEvents();
    for (int n = 1; n <= 4; ++n)
        QVERIFY2(form.statusPanel(n)->width() >= form.statusPanel(n)->sizeHint().width(),
                 qPrintable(form.statusPanel(n)->text()));
    QCOMPARE(form.timer("CheckUpdateStartTimer")->interval(), UPDATE_CHECK_DELAY_MS);
    QVERIFY(form.timer("CheckUpdateStartTimer")->isActive());

    // A manual check while the automatic one is pending is refused and never contacts the server.
    prompter.expect(QStringLiteral("Automatic Update is currently running."));
    form.commandAction(MainCommand::CheckForUpdates)->trigger();
    prompter.verifyAllShown();
    QCOMPARE(server.connections, 0);

    // Restarting with 1 ms skips the usual delay. Once the server reports a newer version,
    // FlashTimer blinks the panel between empty text and "Update Available".
    form.timer("CheckUpdateStartTimer")->start(1);
    QTRY_VERIFY_WITH_TIMEOUT(form.timer("FlashTimer")->isActive(), 5000);
    QCOMPARE(panel->toolTip(), QStringLiteral("Click here to download update."));
    QTRY_COMPARE(panel->text(), QString());  // it blinks
    QTRY_COMPARE(panel->text(), QStringLiteral("Update Available"));
    QCOMPARE(server.connections, 1);

    // A click on the panel stops the blinking and checks with the user watching.
    const QString answer = QStringLiteral(
        "Update Available\r\rVersion 1.00.02 of the program is available (this is version "
        "1.00.00).\rGet it from: https://www.orvikls.com/dl");
    prompter.expect(answer);
    // The click stops the blinking on the full text and starts a check whose result the user sees.
    // That makes a second prompt, after the "running" message.
    QTest::mouseClick(panel, Qt::LeftButton);
    QVERIFY(!form.timer("FlashTimer")->isActive());
    QCOMPARE(panel->text(), QStringLiteral("Update Available"));
    QTRY_COMPARE_WITH_TIMEOUT(prompter.shown().size(), 2, 5000);
    prompter.verifyAllShown();

    // The silent check reports nothing but an update.
    server.body = "Version=1.00.00\n";
    // A second form fetches a body with the current version. The silent check hides panel 4 and
    // adds no prompt, so the count stays 2.
    Started again;
    again.form->timer("WelcomeTimer")->stop();
    again.form->timer("CheckUpdateStartTimer")->start(1);
    QTRY_VERIFY_WITH_TIMEOUT(again.form->statusPanel(4)->isHidden(), 5000);
    QCOMPARE(prompter.shown().size(), 2);
}

// Rows for closing the window. Each dialogue entry is "question=answer". saveAs 1 means the save
// hook writes the file and 2 means it reports failure; both are counted as saved because the hook
// ran.
void TestMainForm::shutDown_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("saveAs");  // 0 no save command; 1 it writes the file; 2 it does not
    QTest::addColumn<QStringList>("dialogue");  // "text=answer"
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");

    const QString end = QStringLiteral("End Program?=");
    const QString jov = QStringLiteral("Save JOV6600 active parameter settings?=");
    const QString wez = QStringLiteral("Save WEZ6600 active parameter settings?=");
    const QString keep = QStringLiteral(
        "Saving parameter settings is not available in this version of the program. The program "
        "keeps running so that nothing is lost.=Ok");
    // Cancel on "End Program?" stops before the save question is asked.
    QTest::newRow("cancelled") << 0 << 1 << QStringList{end + "Cancel"} << false << false;
    QTest::newRow("end without saving") << 0 << 1 << QStringList{end + "Ok", jov + "No"} << true << false;
    QTest::newRow("WEZ6600 asks its own question") << 1 << 1 << QStringList{end + "Ok", wez + "No"} << true << false;
    QTest::newRow("save, then end") << 0 << 1 << QStringList{end + "Ok", jov + "Yes"} << true << true;
    QTest::newRow("save cancelled or failed keeps running")
        << 0 << 2 << QStringList{end + "Ok", jov + "Yes"} << false << true;
    // With no save hook, Yes to saving gives the message in keep and the program keeps running.
    QTest::newRow("save not there yet keeps running")
        << 0 << 0 << QStringList{end + "Ok", jov + "Yes", keep} << false << false;
}

void TestMainForm::shutDown()
{
    QFETCH(int, family);
    QFETCH(int, saveAs);
    QFETCH(QStringList, dialogue);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    ShellFixture fixture;
    testing::ScriptedPrompter prompter;
    fixture.setSetup("PRG", "L60", "0");
    // ID1 sets the family, so the save question names that family.
    fixture.setSetup("PRG", "ID1", QString::number(family));
    Started started;
    TMainForm& form = *started.form;
    form.timer("WelcomeTimer")->stop();
    QStringList ran;
    if (saveAs)
        form.hooks().saveProjectAs = [&] {
            ran << "save";
            return saveAs == 1;
        };
    form.hooks().saveSerialSettings = [&] { ran << "serial settings"; };
    form.hooks().closePort = [&] { ran << "close port"; };
    SEARCH_TEXT = QStringLiteral("PID");
    const QMap<QString, Button> answers = {{"Ok", Button::Ok}, {"Cancel", Button::Cancel},
                                           {"Yes", Button::Yes}, {"No", Button::No}};
    for (const QString& step : dialogue) {
        // Splits at the last '=' so that the answer is the final word.
        const qsizetype eq = step.lastIndexOf('=');
        prompter.expect(step.left(eq), answers.value(step.mid(eq + 1)));
    }
    const bool closed = form.close();
    prompter.verifyAllShown();
    QCOMPARE(closed, closes);
    QCOMPARE(form.isVisible(), !closes);
    QCOMPARE(ran.contains(QStringLiteral("save")), saved);
    QCOMPARE(ran.contains(QStringLiteral("serial settings")), closes);
    QCOMPARE(ran.contains(QStringLiteral("close port")), closes);
    // Saved first, then the serial settings, then the port closed.
    if (closes)
        QCOMPARE(ran.indexOf(QStringLiteral("serial settings")), ran.size() - 2);
    QCOMPARE(fixture.setup("FHIS", "SF"), closes ? QStringLiteral("PID") : QString());
}

void TestMainForm::closingStopsARunningTransferFirst()
{
    ShellFixture fixture;
    testing::ScriptedPrompter prompter;
    fixture.setSetup("PRG", "L60", "0");
    Started started;
    TMainForm& form = *started.form;
    form.timer("WelcomeTimer")->stop();
    bool portClosed = false;
    form.hooks().closePort = [&] { portClosed = true; };
    COMM_BUSY = true;
    TRANSFER_ABORT = false;
    // While a transfer is busy, close is refused without a prompt, and only the abort flag is
    // raised.
    QVERIFY(!form.close());  // nothing asked, the port stays open under the transfer
    QVERIFY(TRANSFER_ABORT);
    QVERIFY(!portClosed);
    prompter.expect("End Program?", Button::Cancel);
    COMM_BUSY = false;  // the transfer has stopped
    // Once the transfer is no longer busy, the program asks "End Program?" without another close
    // call, so the check retries.
    QTRY_VERIFY(prompter.shown().size() == 1);
    prompter.verifyAllShown();
    QVERIFY(form.isVisible());
    QVERIFY(!portClosed);
}

// Ending the program with a stop a drive has not taken, or the tuning's way back after a
// stop it took, asks first, whether by File > Exit or by the close box. No keeps the
// program running and the stop owed; Yes goes on to the usual questions, and the stop is
// given up, and logged, only when the program ends.
void TestMainForm::endingWithAStopOwed_data()
{
    QTest::addColumn<bool>("byExit");
    QTest::addColumn<QStringList>("dialogue");  // answers, in order: the stop, End Program?, save
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("wayBack");
    QTest::newRow("No keeps it owed") << true << QStringList{"No"} << false << false;
    QTest::newRow("Yes, then End Program? cancelled") << true << QStringList{"Yes", "Cancel"} << false << false;
    QTest::newRow("Yes, ended by Exit") << true << QStringList{"Yes", "Ok", "No"} << true << false;
    QTest::newRow("Yes, ended by the close box") << false << QStringList{"Yes", "Ok", "No"} << true << false;
    QTest::newRow("the way back owed, No") << true << QStringList{"No"} << false << true;
    QTest::newRow("the way back owed, ended by Exit") << true << QStringList{"Yes", "Ok", "No"} << true << true;
}

void TestMainForm::endingWithAStopOwed()
{
    QFETCH(bool, byExit);
    QFETCH(QStringList, dialogue);
    QFETCH(bool, closes);
    QFETCH(bool, wayBack);
    ShellFixture fixture;
    testing::ScriptedPrompter prompter;
    fixture.setSetup("PRG", "L60", "0");
    fixture.setSetup("PRG", "ID1", "0");
    Started started;
    TMainForm& form = *started.form;
    form.timer("WelcomeTimer")->stop();
    form.hooks().saveProjectAs = [] { return true; };
    const QString lead = QStringLiteral("Keypad: ");
    const QString what = wayBack ? QStringLiteral("the way back") : QStringLiteral("the STOP command");
    // The four texts are the lead, the stop's name, an empty third text and the way back's name.
    // The expected messages below use the first, second and fourth.
    OwedStop stop({lead, QStringLiteral("the STOP command"), QString(), QStringLiteral("the way back")});
    QSignalSpy givenUp(&stop, &OwedStop::givenUp);
    NOTE_DRIVE_RECOGNISED(FAMILY_JOV6600, 100, 0);  // a stop is owed to a drive read from the line
    stop.owe();
    // After stopTaken the item owed becomes the way back, and the motor clause is dropped from the
    // question.
    if (wayBack)
        stop.stopTaken();
    const QString drive = DRIVE_ON_LINE_TEXT(stop.drive());
    QVERIFY(drive.startsWith(QStringLiteral("JOV6600 ")));
    // For the plain stop the first question reads: lead, "the STOP command is still owed to the "
    // plus the drive text, ", whose motor may still be running.", a blank line, and "End the
    // program and give up the STOP command?".
    const QStringList texts{
        lead + what + QStringLiteral(" is still owed to the ") + drive +
            (wayBack ? QString() : QStringLiteral(", whose motor may still be running")) +
            QStringLiteral(".\r\rEnd the program and give up ") + what + u'?',
        QStringLiteral("End Program?"), QStringLiteral("Save JOV6600 active parameter settings?")};
    const QMap<QString, Button> answers = {
        {"Ok", Button::Ok}, {"Cancel", Button::Cancel}, {"Yes", Button::Yes}, {"No", Button::No}};
    // Only as many questions are expected as the row gives answers, so No stops after the first
    // question.
    for (qsizetype i = 0; i < dialogue.size(); ++i)
        prompter.expect(texts[i], answers.value(dialogue[i]));
    bool closed = false;
    if (byExit) {
        form.commandAction(MainCommand::Exit)->trigger();
        // Exit does not report a result, so a hidden window counts as closed. The close box is
        // judged by whether its event was accepted.
        closed = !form.isVisible();
    } else {
        QCloseEvent closeBox;  // as the window system sends it
        QApplication::sendEvent(&form, &closeBox);
        closed = closeBox.isAccepted();
    }
    prompter.verifyAllShown();
    QCOMPARE(closed, closes);
    // The stop stays bound while the program runs and is given up, once, only when it ends.
    QCOMPARE(stop.bound(), !closes);
    QCOMPARE(givenUp.size(), closes ? 1 : 0);
    // The give-up line is logged only when the program ends.
    QCOMPARE(testing::loggedTexts().contains(lead + what + QStringLiteral(" owed to the ") + drive +
                                             QStringLiteral(" was given up: the program ended.")),
             closes);
}

QTEST_MAIN(TestMainForm)
#include "tst_shell_mainform.moc"
