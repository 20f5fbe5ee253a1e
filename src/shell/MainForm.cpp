/*
 * The main window. Its constructor builds the menus, toolbars, central area, status panels and
 * timers, and the real start-up runs once, on the first show. Commands run through handlers
 * registered per MainCommand. Optional hooks in m_hooks supply file, drive and search work, and
 * notAvailable reports any hook that is missing. Start-up loads the settings, selects the startup
 * product and schedules the first screen (startup file, welcome screen or startup questions) so
 * that it comes after the window is drawn. Status panel four, m_panels[3], carries the
 * update-check state shared by the silent check at start and a check the user starts. Closing
 * waits for an idle link, asks about owed stops, ending and saving, then stores the settings and
 * the window layout.
 */
#include "shell/MainForm.h"
#include "link/CommBusy.h"

#include "link/Requests.h"
#include "model/DriveRatings.h"
#include "model/ModelEvents.h"
#include "model/vardrive.h"
#include "monitoring/OwedStops.h"
#include "platform/FormScaling.h"
#include "platform/Prompter.h"
#include "model/EventLog.h"
#include "shell/FileCommands.h"
#include "shell/Help.h"
#include "shell/ProgramSetupDialog.h"
#include "platform/Settings.h"
#include "shell/ShellState.h"
#include "shell/Startup.h"
#include "shell/StatusPanel.h"
#include "shell/WelcomeScreen.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QComboBox>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QUrl>

namespace {

using platform::Button;
using platform::PromptKind;

// Both texts are also compared with the panel's current text, so they double as state markers for
// panel four.
const QString kChecking = QStringLiteral("Checking for updates...");
const QString kUpdateAvailable = QStringLiteral("Update Available");

}  // namespace

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent),
      m_welcomeTimer(new QTimer(this)),
      m_questionsTimer(new QTimer(this)),
      m_updateStartTimer(new QTimer(this)),
      m_flashTimer(new QTimer(this)),
      m_familyMenuTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("TMainForm"));
    setWindowTitle(MAIN_CAPTION);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    createCommands();
    createMenus();
    createToolBars();
    createCentralArea();
    createStatusBar();
    createTimers();

    resize(792, 566);
    // Centred on the screen the window belongs to; with no screen, the default position stays.
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    platform::SCALE_FORM_TO_SCREEN(this, 96);

    // The sink captures this, which is why the destructor removes it before the form is gone.
    installStatusBarSink([this](const StatusBarTexts& t) { showStatusTexts(t); });
    // A rebuild (a new selection, a read from the drive) keeps the caption naming the file
    // that Save writes.
    connect(&modelEvents(), &ModelEvents::tablesRebuilt, this,
            [this] { setWindowTitle(CURRENT_FILE_CAPTION()); });

    setCommandHandler(MainCommand::ProgramSetup, [this] { Programsetup1Click(); });
    setCommandHandler(MainCommand::Exit, [this] { close(); });
    setCommandHandler(MainCommand::HelpContents, [this] { GetHelp(QStringLiteral("contents")); });
    setCommandHandler(MainCommand::UserManual, [] { OPEN_USER_MANUAL(); });
    setCommandHandler(MainCommand::HomePage, [this] { btnHomePageClick(); });
    setCommandHandler(MainCommand::CheckForUpdates, [this] { CheckforUpdatesClick(); });
    connect(&m_updateCheck, &UpdateCheck::finished, this, &TMainForm::onUpdateCheckFinished);

    // The toolbar and dock layout is stored as base64 under "State". An empty value keeps the
    // default layout.
    const QString layout = platform::SettingsStore(platform::kMenuKey).readString({}, QStringLiteral("State"));
    if (!layout.isEmpty())
        restoreState(QByteArray::fromBase64(layout.toLatin1()));
    HIDE_HISTORY_ITEMS();
}

TMainForm::~TMainForm()
{
    installStatusBarSink(nullptr);
}

void TMainForm::bringToFront()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

// ---- start-up --------------------------------------------------------------------------

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Restoring the window from the task bar shows it again; the start-up runs once.
    if (!m_startupDone) {
        // Set before FormShow, so a show that happens inside it does not start it a second time.
        m_startupDone = true;
        FormShow();
    }
}

void TMainForm::FormShow()
{
    raise();
    activateWindow();
    UPDATE_STATUS_BAR();
    setWindowTitle(MAIN_CAPTION);
    CLEAR_EVENT_LOG();
    if (m_hooks.loadSerialSettings)
        m_hooks.loadSerialSettings();
    LOAD_MAIN_SETTINGS();
    setEventLogVisible(OPTION_SHOW_EVENT_LOG);
    SELECT_STARTUP_PRODUCT();
    // With checking enabled, the panel shows the checking text until the start timer fires and the
    // result comes back.
    if (OPTION_CHECK_UPDATES) {
        m_updateStartTimer->start();
        m_panels[3]->setText(kChecking);
        m_panels[3]->setVisible(true);
    } else {
        m_panels[3]->setVisible(false);
    }
    // The colour depth of the window's device. For example, 8 bits counts as a low-colour screen;
    // 16 and above do not.
    SCREEN_BITS_PER_PIXEL = depth();
    LOW_COLOUR_SCREEN = SCREEN_BITS_PER_PIXEL < 16;
    STARTUP_FILE_EXISTS = STARTUP_FILE_PRESENT();
    // DECIDE_START picks one screen and its delay. The welcome screen and the questions open later
    // from their timers.
    switch (const StartChoice choice = DECIDE_START(); choice.screen) {
    case StartScreen::StartupFile:
        // After the window has painted: the opener may show its own dialogs.
        QTimer::singleShot(0, this, &TMainForm::openStartupFile);
        break;
    case StartScreen::Welcome:
        m_welcomeTimer->start(choice.delayMs);
        break;
    case StartScreen::StartupQuestions:
        m_questionsTimer->start(choice.delayMs);
        break;
    case StartScreen::Nothing:
        break;
    }
    if (m_hooks.refreshFileHistory)
        m_hooks.refreshFileHistory();
    Timer4Timer();
    // Emitted after the first screen is scheduled, but before any of those screens opens.
    emit startupFinished();
}

void TMainForm::openStartupFile()
{
    // STARTUP_FILE is passed as is. Without the hook, the user is told that opening it is not
    // available.
    if (m_hooks.openProjectFileByName)
        m_hooks.openProjectFileByName(STARTUP_FILE);
    else
        notAvailable(QStringLiteral("Opening the project file ") + STARTUP_FILE);
    UPDATE_STATUS_BAR();
}

void TMainForm::setDialogs(TPSetup* setup, TWelc* welcome)
{
    m_setup = setup;
    m_welcome = welcome;
    // The setup dialog's drive-selection action runs the same command as the menu item.
    if (m_setup)
        m_setup->setDriveSelection([this] { runCommand(MainCommand::DriveSelection); });
}

TPSetup* TMainForm::programSetup()
{
    // Created on first use with this form as parent. setDialogs then connects its drive-selection
    // action.
    if (!m_setup)
        setDialogs(new TPSetup(this), m_welcome);
    return m_setup;
}

TWelc* TMainForm::welcomeScreen()
{
    if (!m_welcome)
        m_welcome = new TWelc(this);
    return m_welcome;
}

void TMainForm::WelcomeTimerTimer()
{
    // Stopped before the modal exec so it cannot fire again while the welcome screen is open.
    m_welcomeTimer->stop();
    TWelc* welcome = welcomeScreen();
    const std::pair<int, MainCommand> choices[] = {
        {TWelc::GoOnline, MainCommand::GoOnlineOffline}, {TWelc::NewProject, MainCommand::New},
        {TWelc::OpenProject, MainCommand::Open},         {TWelc::QuickSetup, MainCommand::QuickSetup},
        {TWelc::VisualSetup, MainCommand::VisualSetup},  {TWelc::RecoverDrive, MainCommand::OpenBackup},
    };
    // A welcome choice is enabled only when its command has a handler. Search depends on the
    // showSearchResults hook instead.
    for (const auto& [choice, command] : choices)
        welcome->setChoiceEnabled(choice, commandAvailable(command));
    welcome->setChoiceEnabled(TWelc::Search, bool(m_hooks.showSearchResults));
    welcome->exec();
    // WELCOME_CHOICE is read after exec returns. Any value not handled in actOnWelcomeChoice does
    // nothing.
    actOnWelcomeChoice(WELCOME_CHOICE);
}

void TMainForm::actOnWelcomeChoice(int choice)
{
    switch (choice) {
    case TWelc::GoOnline: runCommand(MainCommand::GoOnlineOffline); break;
    case TWelc::NewProject: runCommand(MainCommand::New); break;
    case TWelc::OpenProject: runCommand(MainCommand::Open); break;
    case TWelc::QuickSetup: runCommand(MainCommand::QuickSetup); break;
    case TWelc::VisualSetup: runCommand(MainCommand::VisualSetup); break;
    case TWelc::RecoverDrive: runCommand(MainCommand::OpenBackup); break;
    case TWelc::Search:
        // The text is taken from the welcome screen's search box and kept in SEARCH_TEXT before
        // the search runs.
        SEARCH_TEXT = welcomeScreen()->searchBox()->currentText();
        showSearchResults(SEARCH_TEXT);
        break;
    default: break;
    }
    Timer4Timer();  // the welcome screen may have changed the family
    UPDATE_STATUS_BAR();
}

void TMainForm::Timer1Timer()
{
    // Repainted first so the main window is drawn before the questions begin.
    repaint();
    m_questionsTimer->stop();
    // Each question step gets a callback. A missing hook turns into a notAvailable message, and
    // scanDrive then returns false.
    StartupQuestionCommands run;
    run.serialSetup = [this] { runCommand(MainCommand::SerialSetup); };
    run.showDriveSetup = [this] {
        if (m_hooks.showDriveSetup)
            m_hooks.showDriveSetup();
        else
            notAvailable(QStringLiteral("\"Drive Setup Selection\""));
    };
    run.scanDrive = [this] {
        if (m_hooks.scanDrive)
            return m_hooks.scanDrive();
        notAvailable(QStringLiteral("The drive scan"));
        return false;
    };
    run.backupDrive = [this] {
        if (m_hooks.backupDriveToFile)
            m_hooks.backupDriveToFile();
        else
            notAvailable(QStringLiteral("The drive backup"));
    };
    run.quickSetup = [this] { runCommand(MainCommand::QuickSetup); };
    run.visualSetup = [this] { runCommand(MainCommand::VisualSetup); };
    run.updateStatusBar = [] { UPDATE_STATUS_BAR(); };
    RUN_STARTUP_QUESTIONS(run);
}

// ---- own commands ----------------------------------------------------------------------

void TMainForm::GetHelp(const QString& keyword)
{
    GET_HELP(keyword);
}

void TMainForm::showSearchResults(const QString& text)
{
    if (m_hooks.showSearchResults)
        m_hooks.showSearchResults(text);
    else
        notAvailable(QStringLiteral("\"Search for parameters\""));
}

void TMainForm::Programsetup1Click()
{
    // Refused while the link is busy, without a message.
    if (IS_COMM_BUSY())
        return;
    programSetup()->exec();
    // The dialog may change the event-log option, so visibility is applied again after it closes.
    setEventLogVisible(OPTION_SHOW_EVENT_LOG);
    UPDATE_STATUS_BAR();
}

void TMainForm::ShowEventLogClick()
{
    // Toggled, then written at once under PRG/L11 and flushed instead of waiting for the settings
    // saved at exit.
    OPTION_SHOW_EVENT_LOG = !OPTION_SHOW_EVENT_LOG;
    platform::SettingsStore setup(platform::kSetupKey);
    setup.writeBool(QStringLiteral("PRG"), QStringLiteral("L11"), OPTION_SHOW_EVENT_LOG);
    setup.flush();
    setEventLogVisible(OPTION_SHOW_EVENT_LOG);
    repaint();
}

void TMainForm::btnHomePageClick()
{
    if (!OPEN_URL(QUrl(MAKER_WEB_ADDRESS)))
        platform::ask(PromptKind::Information,
                      QStringLiteral("The web browser could not be opened. Please visit ") +
                          MAKER_WEB_ADDRESS);
}

void TMainForm::CheckUpdateStartTimerTimer()
{
    m_updateStartTimer->stop();
    // A silent check: onUpdateCheckFinished then reports only an available update.
    AUTO_UPDATE_MESSAGES = false;
    m_updateCheckSilent = true;
    // If the check cannot start, the checking text is hidden at once.
    if (!m_updateCheck.start(UPDATE_ADDRESS(), PROGRAM_VERSION))
        m_panels[3]->setVisible(false);
}

void TMainForm::FlashTimerTimer()
{
    // Switches between the text and an empty panel on each tick, which makes the panel flash.
    m_panels[3]->setText(m_panels[3]->text() == kUpdateAvailable ? QString() : kUpdateAvailable);
}

void TMainForm::CheckforUpdatesClick()
{
    if (m_flashTimer->isActive()) {
        m_flashTimer->stop();
        m_panels[3]->setText(kUpdateAvailable);  // steady once the user has seen it
    }
    // While the silent check still shows its checking text, another check is refused with a
    // message.
    if (!m_panels[3]->isHidden() && m_panels[3]->text() == kChecking) {
        platform::ask(PromptKind::Information, QStringLiteral("Automatic Update is currently running."));
        return;
    }
    if (m_updateCheck.running())
        return;  // the check the user started already will answer
    // A check started by the user reports every outcome.
    AUTO_UPDATE_MESSAGES = true;
    m_updateCheckSilent = false;
    m_updateCheck.start(UPDATE_ADDRESS(), PROGRAM_VERSION);
}

void TMainForm::STATUSPANEL4Click()
{
    // The panel is shown even if the start-up check hid it; the menu command's path then runs.
    m_panels[3]->setVisible(true);
    CheckforUpdatesClick();
}

void TMainForm::onUpdateCheckFinished(const UpdateResult& result)
{
    StatusPanel* panel = m_panels[3];
    if (m_updateCheckSilent) {
        // The check at start reports nothing but an available update.
        if (result.outcome != UpdateResult::Outcome::UpdateAvailable) {
            panel->setVisible(false);
            return;
        }
        // Red text, a tooltip and flashing mark the update. The user's first click on the panel
        // stops the flashing.
        QPalette red = panel->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        panel->setPalette(red);
        panel->setText(kUpdateAvailable);
        panel->setToolTip(QStringLiteral("Click here to download update."));
        panel->setVisible(true);
        m_flashTimer->start();
        return;
    }
    // Failures are shown as errors and every other outcome as information, in the words
    // UPDATE_RESULT_TEXT gives.
    platform::ask(result.outcome == UpdateResult::Outcome::Failed ? PromptKind::Error
                                                                  : PromptKind::Information,
                  UPDATE_RESULT_TEXT(result, PROGRAM_VERSION));
}

// ---- shut-down -------------------------------------------------------------------------

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (COMM_BUSY) {
        // Ending now would close the port under a running transfer: the transfer is
        // stopped at its next parameter, and the window closes once the link is idle.
        event->ignore();
        TRANSFER_ABORT = true;
        // The poll timer is created once and reused; each ignored close starts it again.
        if (!m_closeWhenIdle) {
            m_closeWhenIdle = new QTimer(this);
            // Polls every 100 ms. Once the link is idle it stops and calls close again, which then
            // goes through the normal questions below.
            m_closeWhenIdle->setInterval(100);
            connect(m_closeWhenIdle, &QTimer::timeout, this, [this] {
                if (COMM_BUSY)
                    return;
                m_closeWhenIdle->stop();
                close();
            });
        }
        m_closeWhenIdle->start();
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
    // The program ends here, whatever other window is open (never without a loop to end:
    // that would end every later loop at once).
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

bool TMainForm::FormCloseQuery()
{
    // Only the user gives up a stop that a drive has not taken; it is given up once the
    // program really ends.
    for (const OwedStop* stop : owedStops().owed())
        if (platform::ask(PromptKind::Warning, stop->endQuestion(), Button::Yes | Button::No) != Button::Yes)
            return false;
    // Cancel here keeps the program running.
    if (platform::ask(PromptKind::Confirmation, QStringLiteral("End Program?"),
                      Button::Ok | Button::Cancel) != Button::Ok)
        return false;
    // Answering No to saving still ends the program. Only Yes goes on to the save.
    if (platform::ask(PromptKind::Confirmation, SAVE_SETTINGS_QUESTION(), Button::Yes | Button::No) !=
        Button::Yes)
        return true;
    if (!m_hooks.saveProjectAs) {
        // Ending now would lose what the user asked to keep.
        platform::ask(PromptKind::Information,
                      QStringLiteral("Saving parameter settings is not available in this version "
                                     "of the program. The program keeps running so that nothing "
                                     "is lost."));
        return false;
    }
    // A save that was cancelled or failed keeps the program, and the settings, alive.
    return m_hooks.saveProjectAs();
}

void TMainForm::FormClose()
{
    // Owed stops are given up only here, after every question has been answered in favour of
    // ending.
    for (OwedStop* stop : owedStops().owed())
        stop->giveUpAtEnd();
    if (m_hooks.saveSerialSettings)
        m_hooks.saveSerialSettings();
    SAVE_EXIT_SETTINGS();
    platform::SettingsStore menu(platform::kMenuKey);
    // The layout stored here is what the constructor restores at the next start.
    menu.writeString({}, QStringLiteral("State"), QString::fromLatin1(saveState().toBase64()));
    menu.flush();
    // The port is closed last, after all settings have been written.
    if (m_hooks.closePort)
        m_hooks.closePort();
}
