// The main window's commands, menus, tool bars, client area and status bar.

#include "shell/MainForm.h"

#include "model/vardrive.h"
#include "platform/Prompter.h"
#include "platform/ToolBarPictures.h"
#include "shell/EventLogPanel.h"
#include "shell/Help.h"
#include "shell/Pictures.h"
#include "shell/Startup.h"
#include "shell/StatusPanel.h"

#include <QEvent>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <span>

namespace {

// Compiled away. It checks that each entry of MAIN_COMMANDS sits at the index equal to its
// command's number. m_handlers and the trigger table are indexed by that number, so a table out of
// order would run one command's handler for another's item.
constexpr bool commandTableInOrder()
{
    for (int i = 0; i < MAIN_COMMAND_COUNT; ++i)
        if (int(MAIN_COMMANDS[size_t(i)].command) != i)
            return false;
    return true;
}
// Fails the build if, for example, MAIN_COMMANDS[3] held the command numbered 4.
static_assert(commandTableInOrder(), "MAIN_COMMANDS must list the commands in their order");

// The JOV6600 group commands, seven of them, in the order they appear in the family's menu and in
// the "Read Parameters" drop-down.
constexpr MainCommand kJovGroups[] = {MainCommand::JovGroup20, MainCommand::JovGroup30,
                                      MainCommand::JovGroup40, MainCommand::JovGroup50,
                                      MainCommand::JovGroup60, MainCommand::JovGroup70,
                                      MainCommand::JovGroup80};
// The WEZ6600 group commands, ten of them, in menu order.
constexpr MainCommand kWezGroups[] = {
    MainCommand::WezGroup00, MainCommand::WezGroup01, MainCommand::WezGroup02,
    MainCommand::WezGroup03, MainCommand::WezGroup04, MainCommand::WezGroup05,
    MainCommand::WezGroup06, MainCommand::WezGroup07, MainCommand::WezGroup08,
    MainCommand::WezGroup09};
// The group menus of the two families, one shown at a time: in the "&Drive " menu, behind
// the large "Parameters" button and on the drop-down of "Read Parameters".
struct FamilyGroupMenu {
    // Compared in Timer4Timer with the number FAMILY_MENUS_TO_SHOW() returns, to decide which menu
    // shows.
    int family;
    // Caption of the submenu in the "&Drive " menu.
    const char* title;
    // Object name of the submenu, by which it can be found.
    const char* name;
    // The family's group commands, each added to the submenu and to the "Read Parameters"
    // drop-down.
    std::span<const MainCommand> groups;
};
// The index here is also the index into m_groupMenus and m_groupMenuItems. jovParameterMenu()
// reads index 0 and wezParameterMenu() index 1, so the order of these two entries must stay as it
// is.
constexpr FamilyGroupMenu kGroupMenus[] = {
    {FAMILY_JOV6600, "Parameters JOV6600", "JOV_PARAMETER_MENU", kJovGroups},
    {FAMILY_WEZ6600, "Parameters WEZ6600", "WEZ_PARAMETER_MENU", kWezGroups},
};
// Keeps the number of families equal to the size of TMainForm::GroupMenus, so the loops over
// kGroupMenus never index past m_groupMenus.
static_assert(std::size(kGroupMenus) == std::tuple_size_v<TMainForm::GroupMenus>);

// SHOW_HISTORY_ITEM maps item n to kHistory[n - 1], so History1 is item 1.
constexpr MainCommand kHistory[] = {MainCommand::History1, MainCommand::History2,
                                    MainCommand::History3, MainCommand::History4};

// Caption for messages. Accelerator marks are removed and outer spaces trimmed, so a caption such
// as "&Save as... " becomes "Save as...".
QString plainCaption(MainCommand c)
{
    return QString::fromLatin1(commandInfo(c).caption).remove('&').trimmed();
}

// The picture behind the window's controls, with the maker's web address at its top right.
class BackgroundArea : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Paints the whole widget with paintBackground; the web link label and the layout sit on top
    // of it.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        paintBackground(p, rect());
    }
};

// The main window does not take its minimum width from the status bar: without this a
// panel would cut its text ("0.5HI") as soon as the update panel shows beside it.
class StatusBarWidthKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    // On each layout request of the status bar, its minimum width is pinned to its current size
    // hint, so the bar cannot be squeezed below what its panels need. It returns false so the bar
    // still does its own layout.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest) {
            auto* bar = static_cast<QWidget*>(watched);
            bar->setMinimumWidth(bar->sizeHint().width());
        }
        return false;
    }
};

}  // namespace

// ---- commands -------------------------------------------------------------------------

void TMainForm::createCommands()
{
    // One action per table entry, registered through addTrigger so that it runs the command's
    // handler.
    for (const MainCommandInfo& info : MAIN_COMMANDS) {
        QAction* action = addTrigger(info.command, QLatin1String(info.caption));
        action->setObjectName(QLatin1String(info.name));
        // An empty shortcut or hint string in the table means none; its first character is the
        // terminator, so the setter is skipped.
        if (*info.shortcut)
            action->setShortcut(QKeySequence(QLatin1String(info.shortcut)));
        if (*info.hint)
            action->setToolTip(QLatin1String(info.hint));
        // Reachable by its key even where no menu shows it.
        addAction(action);
    }
    // Only the commands listed here get a standard picture. commandAction gives the first trigger
    // registered for the command, so that one gets the picture.
    const QStyle* s = style();
    const std::pair<MainCommand, QStyle::StandardPixmap> icons[] = {
        {MainCommand::New, QStyle::SP_FileIcon},
        {MainCommand::Open, QStyle::SP_DialogOpenButton},
        {MainCommand::Save, QStyle::SP_DialogSaveButton},
        {MainCommand::ProjectInformation, QStyle::SP_FileDialogInfoView},
        {MainCommand::UserManual, QStyle::SP_FileDialogContentsView},
        {MainCommand::HelpContents, QStyle::SP_DialogHelpButton},
        {MainCommand::Search, QStyle::SP_FileDialogDetailedView},
        {MainCommand::DriveSelection, QStyle::SP_DriveHDIcon},
        {MainCommand::SerialSetup, QStyle::SP_DriveNetIcon},
        {MainCommand::ModifiedList, QStyle::SP_FileDialogListView},
        {MainCommand::QuickSetup, QStyle::SP_MediaSeekForward},
        {MainCommand::VisualSetup, QStyle::SP_DesktopIcon},
        {MainCommand::CompareMemory, QStyle::SP_BrowserReload},
        {MainCommand::Keypad, QStyle::SP_ComputerIcon},
        {MainCommand::MonitorPanel, QStyle::SP_DesktopIcon},
        {MainCommand::Diagnostics, QStyle::SP_MessageBoxInformation},
        {MainCommand::Exit, QStyle::SP_DialogCloseButton},
    };
    for (const auto& [command, icon] : icons)
        commandAction(command)->setIcon(s->standardIcon(icon));
}

// Every action of a command, whether menu item or tool bar button, is made here. This way
// enabling, visibility and running go through m_triggers and runCommand. A command may own several
// actions: GoOnlineOffline, ReadAll, WriteAll and OverviewMemory get a second one in
// createToolBars.
QAction* TMainForm::addTrigger(MainCommand command, const QString& text)
{
    return m_triggers.add(this, command, text, [this](MainCommand c) { runCommand(c); });
}

// The first action registered for the command; menus and the history items use this one.
QAction* TMainForm::commandAction(MainCommand command) const
{
    return m_triggers.first(command);
}

// An empty handler disables every trigger of the command. Status panel 1 follows GoOnlineOffline,
// panels 2 and 3 follow DriveSelection, and the search button follows Search. The panels and the
// button are dereferenced here, so createStatusBar must have run before any handler is set.
void TMainForm::setCommandHandler(MainCommand command, std::function<void()> handler)
{
    const bool available = bool(handler);
    m_handlers[size_t(command)] = std::move(handler);
    m_triggers.setEnabled(command, available);
    if (command == MainCommand::GoOnlineOffline)
        m_panels[0]->setClickable(available);
    if (command == MainCommand::DriveSelection) {
        m_panels[1]->setClickable(available);
        m_panels[2]->setClickable(available);
    }
    if (command == MainCommand::Search)
        m_searchButton->setEnabled(available);
}

// True only while a non-empty handler is stored for the command.
bool TMainForm::commandAvailable(MainCommand command) const
{
    return bool(m_handlers[size_t(command)]);
}

// Also reached from status panel clicks and direct calls, which do not pass through a disabled
// action. A command without a handler therefore shows the "not available" note with its caption in
// quotes rather than doing nothing.
void TMainForm::runCommand(MainCommand command)
{
    if (const auto& handler = m_handlers[size_t(command)])
        handler();
    else
        notAvailable('"' + plainCaption(command) + '"');
}

// Information prompt; the caller supplies the name, already quoted where needed.
void TMainForm::notAvailable(const QString& what)
{
    platform::ask(platform::PromptKind::Information,
                  what + QStringLiteral(" is not available in this version of the program."));
}

// ---- menus, tool bars, client area, status bar ----------------------------------------

void TMainForm::createMenus()
{
    // Adds the command's first action, so a menu item shares its state with every other place that
    // action shows.
    const auto add = [this](QMenu* menu, MainCommand c) { menu->addAction(commandAction(c)); };

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    for (MainCommand c : {MainCommand::New, MainCommand::Open, MainCommand::OpenBackup,
                          MainCommand::Save, MainCommand::SaveAs})
        add(file, c);
    file->addSeparator();
    add(file, MainCommand::ProjectInformation);
    add(file, MainCommand::ProgramSetup);
    file->addSeparator();
    // The four history items; SHOW_HISTORY_ITEM and HIDE_HISTORY_ITEMS change their text and
    // visibility later.
    for (MainCommand c : kHistory)
        add(file, c);
    file->addSeparator();
    add(file, MainCommand::Exit);

    // The title keeps its trailing space as written.
    QMenu* drive = menuBar()->addMenu(QStringLiteral("&Drive "));
    for (MainCommand c : {MainCommand::GoOnlineOffline, MainCommand::DriveSelection,
                          MainCommand::SerialSetup})
        add(drive, c);
    drive->addSeparator();
    add(drive, MainCommand::ReadAll);
    add(drive, MainCommand::WriteAll);
    drive->addSeparator();
    // Both families' submenus are added. Timer4Timer later hides the one not selected through the
    // submenu's own action kept in m_groupMenuItems.
    for (size_t i = 0; i < std::size(kGroupMenus); ++i) {
        QMenu* menu = drive->addMenu(QLatin1String(kGroupMenus[i].title));
        menu->setObjectName(QLatin1String(kGroupMenus[i].name));
        for (MainCommand c : kGroupMenus[i].groups)
            add(menu, c);
        m_groupMenus[i] = menu;
        m_groupMenuItems[i] = menu->menuAction();
    }
    for (MainCommand c : {MainCommand::ModifiedList, MainCommand::Search, MainCommand::RestoreDefault})
        add(drive, c);
    drive->addSeparator();
    for (MainCommand c : {MainCommand::OverviewMemory, MainCommand::OverviewDrive,
                          MainCommand::CompareMemory, MainCommand::CompareFile})
        add(drive, c);
    drive->addSeparator();
    add(drive, MainCommand::QuickSetup);
    add(drive, MainCommand::VisualSetup);

    // AutoTuning here is shown only while the JOV6600 menus are (see Timer4Timer).
    QMenu* startup = menuBar()->addMenu(QStringLiteral("&Startup"));
    for (MainCommand c : {MainCommand::Keypad, MainCommand::MonitorPanel, MainCommand::Diagnostics,
                          MainCommand::AutoTuning})
        add(startup, c);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    for (MainCommand c : {MainCommand::HelpContents, MainCommand::UserManual, MainCommand::HomePage,
                          MainCommand::CheckForUpdates, MainCommand::About})
        add(help, c);
}

void TMainForm::createToolBars()
{
    // The bar's object name is its title. Large bars put captions under 32-pixel pictures; small
    // bars keep the style's defaults.
    const auto bar = [this](const QString& title, bool large) {
        QToolBar* b = addToolBar(title);
        b->setObjectName(title);
        if (large) {
            b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            b->setIconSize(QSize(32, 32));
        }
        return b;
    };
    const auto fill = [this](QToolBar* b, std::initializer_list<MainCommand> commands) {
        for (MainCommand c : commands)
            b->addAction(commandAction(c));
    };
    fill(bar(QStringLiteral("File Menu"), false),
         {MainCommand::New, MainCommand::Open, MainCommand::Save, MainCommand::ProjectInformation});
    fill(bar(QStringLiteral("Help Menu"), false),
         {MainCommand::UserManual, MainCommand::HelpContents, MainCommand::Search});
    fill(bar(QStringLiteral("Parameter Menu"), false),
         {MainCommand::DriveSelection, MainCommand::SerialSetup, MainCommand::ModifiedList,
          MainCommand::QuickSetup, MainCommand::VisualSetup, MainCommand::CompareMemory});
    // The large bars made after this start on a new row under the small ones.
    addToolBarBreak();

    QToolBar* connection = bar(QStringLiteral("Connection"), true);
    // A second trigger of GoOnlineOffline. Its text, hint and checked state come from
    // showStatusTexts, not from the click.
    m_onlineButton = addTrigger(MainCommand::GoOnlineOffline, QStringLiteral("OFFLINE"));
    m_onlineButton->setObjectName(QStringLiteral("OLN"));
    m_onlineButton->setCheckable(true);
    m_onlineButton->setToolTip(QStringLiteral("Press here to go Online!"));
    m_onlineButton->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    // The button shows the port's state, not the click.
    connect(m_onlineButton, &QAction::triggered, this, [this] { m_onlineButton->setChecked(PORT_ONLINE); });
    connection->addAction(m_onlineButton);

    QToolBar* startup = bar(QStringLiteral("Startup"), true);
    fill(startup, {MainCommand::Keypad, MainCommand::MonitorPanel, MainCommand::Diagnostics});

    QToolBar* parameters = bar(QStringLiteral("Parameters"), true);
    // A plain button, not a command trigger, so setCommandHandler never disables it. On click it
    // opens the WEZ6600 menu when DRIVE_FAMILY is FAMILY_WEZ6600 and the JOV6600 menu for any
    // other value, below the button.
    auto* groups = new QToolButton(parameters);
    groups->setObjectName(QStringLiteral("PARAMETER_BUTTON_LARGE"));
    groups->setText(QStringLiteral("Parameters"));
    groups->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    groups->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    connect(groups, &QToolButton::clicked, this, [this, groups] {
        QMenu* menu = DRIVE_FAMILY == FAMILY_WEZ6600 ? wezParameterMenu() : jovParameterMenu();
        menu->exec(groups->mapToGlobal(QPoint(0, groups->height())));
    });
    parameters->addWidget(groups);
    // Second trigger of ReadAll, with its own caption for the large bar.
    QAction* read = addTrigger(MainCommand::ReadAll, QStringLiteral("Read Parameters"));
    read->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    // A menu of its own: an action given a menu of the "&Drive " menu would stand for that
    // menu, and switching the menu would switch the button with it. It holds every group
    // command; the family switch shows those of the selected family.
    m_readGroupsMenu = new QMenu(this);
    m_readGroupsMenu->setObjectName(QStringLiteral("ReadParametersMenu"));
    // All seventeen group commands, JOV6600 first; Timer4Timer hides those of the family not
    // shown.
    for (const FamilyGroupMenu& familyMenu : kGroupMenus)
        for (MainCommand c : familyMenu.groups)
            m_readGroupsMenu->addAction(commandAction(c));
    read->setMenu(m_readGroupsMenu);
    parameters->addAction(read);
    // Split button: its main part runs ReadAll and its arrow opens the group drop-down. If the bar
    // made no tool button for the action, the default popup mode stays.
    if (auto* readButton = qobject_cast<QToolButton*>(parameters->widgetForAction(read)))
        readButton->setPopupMode(QToolButton::MenuButtonPopup);
    // Second triggers of WriteAll and OverviewMemory, captioned for the large bar.
    QAction* write = addTrigger(MainCommand::WriteAll, QStringLiteral("Write Parameters"));
    write->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    parameters->addAction(write);
    QAction* overview = addTrigger(MainCommand::OverviewMemory, QStringLiteral("Overview"));
    overview->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    parameters->addAction(overview);

    // Some of the style's pictures come only small: drawn at each bar's size as well, a
    // bar shows one size and every caption of the large bars stands on one line.
    for (QToolBar* b : findChildren<QToolBar*>())
        platform::SHOW_PICTURES_AT_BAR_SIZE(b);
}

// The background takes all height left over by stretch factor 1; the event log sits below it at a
// fixed 150 pixels.
void TMainForm::createCentralArea()
{
    auto* central = new QWidget(this);
    auto* background = new BackgroundArea(central);
    m_webLink = new QLabel(background);
    m_webLink->setObjectName(QStringLiteral("WebLink"));
    m_webLink->setTextFormat(Qt::RichText);
    // The link target is the full address while the visible text is only its host. A click runs
    // btnHomePageClick rather than letting the label open the link itself.
    m_webLink->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                           .arg(MAKER_WEB_ADDRESS, QUrl(MAKER_WEB_ADDRESS).host()));
    connect(m_webLink, &QLabel::linkActivated, this, [this] { btnHomePageClick(); });
    auto* backgroundLayout = new QVBoxLayout(background);
    backgroundLayout->addWidget(m_webLink, 0, Qt::AlignTop | Qt::AlignRight);
    backgroundLayout->addStretch();

    m_eventLog = new EventLogPanel(central);
    m_eventLog->setFixedHeight(150);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(background, 1);
    layout->addWidget(m_eventLog);
    setCentralWidget(central);
}

void TMainForm::createStatusBar()
{
    QStatusBar* bar = statusBar();
    // The order of m_panels is relied on: statusPanel(n) returns m_panels[n - 1], and
    // showStatusTexts writes panels 0 to 2.
    m_panels[0] = new StatusPanel(QStringLiteral("StatusPanel1"),
                                  QStringLiteral("Serial communication status, click here to change"), bar);
    m_panels[1] = new StatusPanel(QStringLiteral("StatusPanel2"),
                                  QStringLiteral("Drive Model and type selected, click here to change"), bar);
    m_panels[2] = new StatusPanel(QStringLiteral("StatusPanel3"),
                                  QStringLiteral("Firmware version selected, click here to change"), bar);
    m_panels[3] = new StatusPanel(QStringLiteral("STATUSPANEL4"),
                                  QStringLiteral("Click here to update software"), bar);
    m_panels[0]->setMinimumWidth(90);
    m_panels[2]->setMinimumWidth(130);
    // The update panel is clickable from the start but stays hidden until something shows it.
    m_panels[3]->setClickable(true);
    m_panels[3]->setVisible(false);
    connect(m_panels[0], &StatusPanel::clicked, this, [this] { runCommand(MainCommand::GoOnlineOffline); });
    // The model panel and the firmware panel both open the drive selection.
    for (int i : {1, 2})
        connect(m_panels[i], &StatusPanel::clicked, this, [this] { runCommand(MainCommand::DriveSelection); });
    connect(m_panels[3], &StatusPanel::clicked, this, &TMainForm::STATUSPANEL4Click);

    m_searchButton = new QToolButton(bar);
    m_searchButton->setObjectName(QStringLiteral("SpeedButton6"));
    m_searchButton->setToolTip(QStringLiteral("Search for parameter(s)"));
    m_searchButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_searchButton->setAutoRaise(true);
    // Stays disabled until a Search handler is set.
    m_searchButton->setEnabled(false);
    connect(m_searchButton, &QToolButton::clicked, this, [this] { runCommand(MainCommand::Search); });

    m_showEventLog = new QToolButton(bar);
    m_showEventLog->setObjectName(QStringLiteral("ShowEventLog"));
    m_showEventLog->setText(QStringLiteral("Event log"));
    m_showEventLog->setAutoRaise(true);
    connect(m_showEventLog, &QToolButton::clicked, this, &TMainForm::ShowEventLogClick);

    m_heartbeat = new QLabel(bar);  // a lamp nothing switches on
    m_heartbeat->setObjectName(QStringLiteral("HEARTBEAT"));
    m_heartbeat->setVisible(false);

    bar->addWidget(m_panels[0]);
    // Only the model panel stretches, so it absorbs the spare width.
    bar->addWidget(m_panels[1], 1);
    bar->addWidget(m_panels[2]);
    bar->addWidget(m_panels[3]);
    bar->addWidget(m_searchButton);
    bar->addWidget(m_showEventLog);
    bar->addWidget(m_heartbeat);
    // The filter is a child of the bar and is destroyed with it.
    bar->installEventFilter(new StatusBarWidthKeeper(bar));
    // Initial texts of the panels and the online button.
    showStatusTexts(STATUS_BAR_TEXTS());
}

// The five timer pointers used here must already point to timers. The three start-up timers fire
// once; FlashTimer repeats every 500 ms and Timer4 every second. Only Timer4 is started here.
void TMainForm::createTimers()
{
    const auto setUp = [](QTimer* t, const char* name, int ms, bool single) {
        t->setObjectName(QLatin1String(name));
        t->setInterval(ms);
        t->setSingleShot(single);
    };
    setUp(m_welcomeTimer, "WelcomeTimer", WELCOME_DELAY_MS, true);
    setUp(m_questionsTimer, "Timer1", QUESTIONS_DELAY_MS, true);
    setUp(m_updateStartTimer, "CheckUpdateStartTimer", UPDATE_CHECK_DELAY_MS, true);
    setUp(m_flashTimer, "FlashTimer", 500, false);
    setUp(m_familyMenuTimer, "Timer4", 1000, false);
    connect(m_welcomeTimer, &QTimer::timeout, this, &TMainForm::WelcomeTimerTimer);
    connect(m_questionsTimer, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    connect(m_updateStartTimer, &QTimer::timeout, this, &TMainForm::CheckUpdateStartTimerTimer);
    connect(m_flashTimer, &QTimer::timeout, this, &TMainForm::FlashTimerTimer);
    connect(m_familyMenuTimer, &QTimer::timeout, this, &TMainForm::Timer4Timer);
    m_familyMenuTimer->start();
}

// Looked up by the object name given in setUp among direct children; returns null for a name no
// timer has.
QTimer* TMainForm::timer(const QString& name) const
{
    return findChild<QTimer*>(name, Qt::FindDirectChildrenOnly);
}

// For example, 4 gives m_panels[3], while 0 or 5 gives null.
StatusPanel* TMainForm::statusPanel(int number) const
{
    return number >= 1 && number <= 4 ? m_panels[number - 1] : nullptr;
}

// The online button's checked state follows the port state in t.online, matching the handler in
// createToolBars that resets it after a click.
void TMainForm::showStatusTexts(const StatusBarTexts& t)
{
    m_panels[0]->setText(t.connection);
    m_panels[1]->setText(t.model);
    m_panels[2]->setText(t.firmware);
    m_onlineButton->setText(t.online ? QStringLiteral("ONLINE") : QStringLiteral("OFFLINE"));
    m_onlineButton->setToolTip(t.online ? QStringLiteral("Press here to go Offline!")
                                        : QStringLiteral("Press here to go Online!"));
    m_onlineButton->setChecked(t.online);
}

// Changes the history command's first action, the one the File menu holds. For example, item 2
// sets History2's caption and makes it visible.
void TMainForm::SHOW_HISTORY_ITEM(int item, const QString& caption)
{
    if (item < 1 || item > 4)
        return;
    QAction* a = commandAction(kHistory[item - 1]);
    a->setText(caption);
    a->setVisible(true);
}

// Hides all four history items; they show again only through SHOW_HISTORY_ITEM.
void TMainForm::HIDE_HISTORY_ITEMS()
{
    for (MainCommand c : kHistory)
        commandAction(c)->setVisible(false);
}

void TMainForm::setEventLogVisible(bool visible)
{
    m_eventLog->setVisible(visible);
    m_showEventLog->setToolTip(visible ? QStringLiteral("Hide event log")
                                       : QStringLiteral("Show event log"));
}

// Runs every second. A negative family leaves the menus as they are. Otherwise each submenu shows
// only if its family matches, and every trigger of its group commands follows, including those in
// the "Read Parameters" drop-down. For example, FAMILY_WEZ6600 shows the ten WEZ groups, hides the
// seven JOV groups and hides AutoTuning. A number matching neither family hides both. The signal
// is emitted on every tick with a non-negative family, even when nothing changed.
void TMainForm::Timer4Timer()
{
    const int family = FAMILY_MENUS_TO_SHOW();
    if (family < 0)
        return;
    for (size_t i = 0; i < std::size(kGroupMenus); ++i) {
        const bool shown = kGroupMenus[i].family == family;
        m_groupMenuItems[i]->setVisible(shown);
        for (MainCommand c : kGroupMenus[i].groups)
            m_triggers.setVisible(c, shown);
    }
    m_triggers.setVisible(MainCommand::AutoTuning, family == FAMILY_JOV6600);
    emit familyMenusSwitched(family);
}
