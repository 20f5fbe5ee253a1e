#pragma once
// The main window (TMainForm): menus, tool bars, status bar and event log; the start-up
// sequence that decides what the user sees first; the orderly end of the program.
//
// Commands of other parts of the program plug in through setCommandHandler(); the
// start-up and shut-down steps that belong to them through hooks().

#include "platform/CommandTriggers.h"
#include "shell/MainCommands.h"
#include "shell/StatusBar.h"
#include "shell/UpdateCheck.h"

#include <QMainWindow>
#include <array>
#include <functional>

class EventLogPanel;
class QLabel;
class QMenu;
class QTimer;
class QToolButton;
class StatusPanel;
class TPSetup;
class TWelc;

// What the main window calls on behalf of other parts; a hook that is not set is
// reported to the user as not available when it is needed.
struct MainFormHooks {
    std::function<void(const QString&)> openProjectFileByName;  // OPEN_PROJECT_FILE_BY_NAME
    std::function<void()> refreshFileHistory;                    // REFRESH_FILE_HISTORY
    std::function<void(const QString&)> showSearchResults;      // SHOW_SEARCH_RESULTS
    std::function<bool()> scanDrive;          // TCTRLMETH.scandriveprocedure(1)
    std::function<void()> showDriveSetup;     // TCTRLMETH shown modally
    std::function<void()> backupDriveToFile;  // BACKUP_DRIVE_TO_FILE
    std::function<void()> loadSerialSettings;  // Load_baud (also sets the reply watchdog)
    std::function<void()> saveSerialSettings;  // Save_baud
    std::function<void()> closePort;           // at the end: CLOSE_PORT if the port is open
    std::function<bool()> saveProjectAs;  // "Save as..." at the end: true when the file was written
};

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    void setCommandHandler(MainCommand command, std::function<void()> handler);
    bool commandAvailable(MainCommand command) const;
    // Runs a command as its menu item does.
    void runCommand(MainCommand command);
    QAction* commandAction(MainCommand command) const;
    MainFormHooks& hooks() { return m_hooks; }

    // The dialogs the program block created; missing ones are made when first needed.
    void setDialogs(TPSetup* setup, TWelc* welcome);

    void GetHelp(const QString& keyword);
    // SHOW_SEARCH_RESULTS through its hook, or the note that it is not available.
    void showSearchResults(const QString& text);
    // File history items HIS1..HIS4 (1-based); other numbers do nothing.
    void SHOW_HISTORY_ITEM(int item, const QString& caption);
    void HIDE_HISTORY_ITEMS();
    // Shows or hides the event log panel and sets its button's hint.
    void setEventLogVisible(bool visible);
    // A later start of the program asked for this one.
    void bringToFront();

    // Parts of the window, for the program's tests.
    EventLogPanel* eventLogPanel() const { return m_eventLog; }
    StatusPanel* statusPanel(int number) const;  // 1..4
    QToolButton* showEventLogButton() const { return m_showEventLog; }
    QTimer* timer(const QString& name) const;
    // The families' group menus (by family number) and their items in the "&Drive " menu.
    using GroupMenus = std::array<QMenu*, 2>;
    QMenu* jovParameterMenu() const { return m_groupMenus[0]; }
    QMenu* wezParameterMenu() const { return m_groupMenus[1]; }
    QAction* groupMenuItem(int family) const { return m_groupMenuItems.at(size_t(family)); }
    QMenu* readParametersMenu() const { return m_readGroupsMenu; }  // "Read Parameters" drop-down
    UpdateCheck& updateCheck() { return m_updateCheck; }
    bool startupDone() const { return m_startupDone; }

    void Timer4Timer();

signals:
    // The start-up steps of the first showing have run.
    void startupFinished();
    // The family's menus were made visible (the visual programming window follows).
    void familyMenusSwitched(int family);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createCommands();
    void createMenus();
    void createToolBars();
    void createCentralArea();
    void createStatusBar();
    void createTimers();
    QAction* addTrigger(MainCommand command, const QString& text);

    void FormShow();
    bool FormCloseQuery();
    void FormClose();
    void showStatusTexts(const StatusBarTexts& texts);

    void WelcomeTimerTimer();
    void Timer1Timer();
    void CheckUpdateStartTimerTimer();
    void FlashTimerTimer();
    void actOnWelcomeChoice(int choice);

    void Programsetup1Click();
    void ShowEventLogClick();
    void CheckforUpdatesClick();
    void STATUSPANEL4Click();
    void btnHomePageClick();
    void onUpdateCheckFinished(const UpdateResult& result);

    void notAvailable(const QString& what);
    void openStartupFile();
    TPSetup* programSetup();
    TWelc* welcomeScreen();

    std::array<std::function<void()>, MAIN_COMMAND_COUNT> m_handlers;
    platform::CommandTriggers<MainCommand, MAIN_COMMAND_COUNT> m_triggers;
    MainFormHooks m_hooks;

    GroupMenus m_groupMenus{};
    std::array<QAction*, 2> m_groupMenuItems{};
    QMenu* m_readGroupsMenu = nullptr;
    QAction* m_onlineButton = nullptr;  // OLN
    EventLogPanel* m_eventLog = nullptr;
    StatusPanel* m_panels[4] = {};
    QToolButton* m_showEventLog = nullptr;
    QToolButton* m_searchButton = nullptr;
    QLabel* m_webLink = nullptr;
    QLabel* m_heartbeat = nullptr;

    QTimer* m_welcomeTimer;
    QTimer* m_questionsTimer;  // Timer1
    QTimer* m_updateStartTimer;
    QTimer* m_flashTimer;
    QTimer* m_familyMenuTimer;  // Timer4
    QTimer* m_closeWhenIdle = nullptr;  // a close asked for while a transfer ran

    UpdateCheck m_updateCheck;
    bool m_updateCheckSilent = false;
    bool m_startupDone = false;
    TPSetup* m_setup = nullptr;
    TWelc* m_welcome = nullptr;
};
