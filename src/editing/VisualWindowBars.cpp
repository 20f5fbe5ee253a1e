// The visual programming window's menus and tool bars: each item asks the main window
// to run its command, then the terminal hints are computed again.

#include "editing/EditingEvents.h"
#include "editing/VisualWindow.h"
#include "model/vardrive.h"
#include "platform/ToolBarPictures.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <initializer_list>
#include <span>

namespace {

using C = VisualCommand;

// Checks at compile time that each row's command equals its index. If a row is missing, the
// zero-initialized filler row fails this check as well.
constexpr bool commandTableInOrder()
{
    for (int i = 0; i < VISUAL_COMMAND_COUNT; ++i)
        if (int(VISUAL_COMMANDS[size_t(i)].command) != i)
            return false;
    return true;
}
static_assert(commandTableInOrder(), "VISUAL_COMMANDS must list the commands in their order");

// Menu order of each family's parameter groups. The same list feeds both the Drive sub-menu and
// the pop-up of the large Parameters button.
constexpr C kJovGroups[] = {C::JovGroup20, C::JovGroup30, C::JovGroup40, C::JovGroup50,
                            C::JovGroup60, C::JovGroup70, C::JovGroup80};
constexpr C kWezGroups[] = {C::WezGroup00, C::WezGroup01, C::WezGroup02, C::WezGroup03,
                            C::WezGroup04, C::WezGroup05, C::WezGroup06, C::WezGroup07,
                            C::WezGroup08, C::WezGroup09};

struct FamilyGroups {
    int family;
    const char* title;
    const char* itemName;   // the sub-menu of "&Drive "
    const char* popupName;  // the pop-up of the large "Parameters" button
    std::span<const C> groups;
};
// The position of each row here is the index used for m_groupMenus and m_groupMenuItems: JOV6600
// at 0, WEZ6600 at 1.
constexpr FamilyGroups kFamilyGroups[] = {
    {FAMILY_JOV6600, "Parameters JOV6600", "JOV_PARAMETER_MENU", "ParameterSubMenu", kJovGroups},
    {FAMILY_WEZ6600, "Parameters WEZ6600", "WEZ_PARAMETER_MENU", "ParameterSubMenu2", kWezGroups},
};

}  // namespace

void TVisu::createCommands()
{
    // One trigger is registered per table row, in table order, so commandAction(c) later finds the
    // action that carries the table's name and caption.
    for (const VisualCommandInfo& info : VISUAL_COMMANDS)
        addTrigger(info.command, QLatin1String(info.caption))->setObjectName(QLatin1String(info.name));
    const QStyle* s = style();
    const std::pair<C, QStyle::StandardPixmap> icons[] = {
        {C::New, QStyle::SP_FileIcon},
        {C::Open, QStyle::SP_DialogOpenButton},
        {C::Save, QStyle::SP_DialogSaveButton},
        {C::ProjectInformation, QStyle::SP_FileDialogInfoView},
        {C::UserManual, QStyle::SP_FileDialogContentsView},
        {C::Search, QStyle::SP_FileDialogDetailedView},
        {C::DriveSelection, QStyle::SP_DriveHDIcon},
        {C::SerialSetup, QStyle::SP_DriveNetIcon},
        {C::ModifiedList, QStyle::SP_FileDialogListView},
        {C::QuickSetup, QStyle::SP_MediaSeekForward},
        {C::CompareMemory, QStyle::SP_BrowserReload},
        {C::Keypad, QStyle::SP_ComputerIcon},
        {C::MonitorPanel, QStyle::SP_DesktopIcon},
        {C::Diagnostics, QStyle::SP_MessageBoxInformation},
    };
    // Only these commands get a standard style icon; the others stay text-only.
    for (const auto& [command, icon] : icons)
        commandAction(command)->setIcon(s->standardIcon(icon));
}

QAction* TVisu::addTrigger(VisualCommand command, const QString& text)
{
    // Every trigger forwards to runCommand, so each way of reaching a command emits the same
    // signal and then refreshes the hints.
    return m_triggers.add(this, command, text, [this](VisualCommand c) { runCommand(c); });
}

void TVisu::setCommandAvailable(VisualCommand command, bool available)
{
    // The availability is stored so that enableDriveSelection can combine it with the connection
    // rule later.
    m_available[size_t(command)] = available;
    m_triggers.setEnabled(command, available);
    // Drive selection has a second condition, so it is recomputed instead of being left as just
    // set.
    if (command == C::DriveSelection)
        enableDriveSelection();
}

void TVisu::runCommand(VisualCommand command)
{
    emit commandRequested(command);
    // The hints are recomputed right after the request, whatever the command changed.
    REFRESH_TERMINAL_HINTS();
}

void TVisu::createMenus(QLayout* layout)
{
    auto* bar = new QMenuBar(this);
    const auto add = [this](QMenu* menu, std::initializer_list<C> commands) {
        for (C c : commands)
            menu->addAction(commandAction(c));
    };

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    add(file, {C::New, C::Open, C::Save, C::SaveAs});
    file->addSeparator();
    add(file, {C::ProjectInformation, C::ProgramSetup});
    file->addSeparator();
    QAction* close = file->addAction(QStringLiteral("Close Visual Setup"));
    close->setObjectName(QStringLiteral("CloseVisualSetup"));
    // Closing goes through reject(), as Escape does.
    connect(close, &QAction::triggered, this, &QDialog::reject);

    QMenu* drive = bar->addMenu(QStringLiteral("&Drive "));
    add(drive, {C::GoOnlineOffline, C::DriveSelection, C::SerialSetup});
    drive->addSeparator();
    add(drive, {C::ReadAll, C::WriteAll});
    drive->addSeparator();
    // Each family gets a sub-menu under "&Drive " and a separate pop-up. Both hold the same action
    // objects, so enabling, disabling or hiding a command affects both places.
    for (size_t i = 0; i < std::size(kFamilyGroups); ++i) {
        const FamilyGroups& f = kFamilyGroups[i];
        QMenu* item = drive->addMenu(QLatin1String(f.title));
        item->setObjectName(QLatin1String(f.itemName));
        auto* popup = new QMenu(this);
        popup->setObjectName(QLatin1String(f.popupName));
        for (C c : f.groups) {
            item->addAction(commandAction(c));
            popup->addAction(commandAction(c));
        }
        // The sub-menu's own action is kept so that showFamilyMenus can hide the whole entry, not
        // just its items.
        m_groupMenuItems[i] = item->menuAction();
        m_groupMenus[i] = popup;
    }
    add(drive, {C::ModifiedList, C::Search, C::RestoreDefault});
    drive->addSeparator();
    add(drive, {C::OverviewMemory, C::OverviewDrive, C::CompareMemory, C::CompareFile});
    drive->addSeparator();
    add(drive, {C::QuickSetup});

    add(bar->addMenu(QStringLiteral("&Startup")), {C::Keypad, C::MonitorPanel, C::Diagnostics, C::AutoTuning});

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    QAction* contents = help->addAction(QStringLiteral("Help Contents"));
    contents->setObjectName(QStringLiteral("HelpContents"));
    contents->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    connect(contents, &QAction::triggered, this, [this] {
        // The help request does not go through a trigger, so it refreshes the hints itself, as
        // runCommand does.
        emit editingEvents().helpRequested(QStringLiteral("VisualSetup"));
        REFRESH_TERMINAL_HINTS();
    });
    add(help, {C::UserManual});
    layout->setMenuBar(bar);
}

void TVisu::createToolBars(QLayout* layout)
{
    auto* smallBars = new QHBoxLayout;
    auto* largeBars = new QHBoxLayout;
    const auto bar = [this](QHBoxLayout* row, const QString& title, bool large) {
        auto* b = new QToolBar(title, this);
        b->setObjectName(title);
        if (large) {
            b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            b->setIconSize(QSize(32, 32));
        }
        row->addWidget(b);
        return b;
    };
    const auto fill = [this](QToolBar* b, std::initializer_list<C> commands) {
        for (C c : commands)
            b->addAction(commandAction(c));
    };
    fill(bar(smallBars, QStringLiteral("File Menu"), false),
         {C::New, C::Open, C::Save, C::ProjectInformation});
    QToolBar* helpBar = bar(smallBars, QStringLiteral("Help Menu"), false);
    fill(helpBar, {C::UserManual});
    // Finds the Help Contents action from createMenus by object name. createMenus must run first;
    // otherwise this lookup returns null.
    helpBar->addAction(findChild<QAction*>(QStringLiteral("HelpContents")));
    fill(helpBar, {C::Search});
    fill(bar(smallBars, QStringLiteral("Parameter Menu"), false),
         {C::DriveSelection, C::SerialSetup, C::ModifiedList, C::QuickSetup, C::CompareMemory});
    smallBars->addStretch();

    // This is a second trigger for GoOnlineOffline with its own text. commandAction returns the
    // first one, made in createCommands, not this button.
    m_onlineButton = addTrigger(C::GoOnlineOffline, QStringLiteral("OFFLINE"));
    m_onlineButton->setObjectName(QStringLiteral("OLN"));
    m_onlineButton->setCheckable(true);
    m_onlineButton->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    // The button shows the port's state, not the click.
    connect(m_onlineButton, &QAction::triggered, this, [this] { showOnline(PORT_ONLINE); });
    bar(largeBars, QStringLiteral("Connection"), true)->addAction(m_onlineButton);
    fill(bar(largeBars, QStringLiteral("Startup"), true), {C::Keypad, C::MonitorPanel, C::Diagnostics});

    QToolBar* parameters = bar(largeBars, QStringLiteral("Parameters"), true);
    auto* groups = new QToolButton(parameters);
    groups->setObjectName(QStringLiteral("PARAMETER_BUTTON_LARGE"));
    groups->setText(QStringLiteral("Parameters"));
    groups->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    groups->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    connect(groups, &QToolButton::clicked, this, [this, groups] {
        // The pop-up opens just below the button and holds the groups of the family in force at
        // the time of the click.
        parameterSubMenu(DRIVE_FAMILY)->exec(groups->mapToGlobal(QPoint(0, groups->height())));
    });
    parameters->addWidget(groups);
    const std::pair<C, std::pair<const char*, QStyle::StandardPixmap>> large[] = {
        {C::ReadAll, {"Read Parameters", QStyle::SP_ArrowDown}},
        {C::WriteAll, {"Write Parameters", QStyle::SP_ArrowUp}},
        {C::OverviewMemory, {"Overview", QStyle::SP_FileDialogDetailedView}},
    };
    for (const auto& [command, look] : large) {
        // These are extra triggers for commands that already have menu actions, with shorter
        // captions for the large bar.
        QAction* a = addTrigger(command, QLatin1String(look.first));
        a->setIcon(style()->standardIcon(look.second));
        parameters->addAction(a);
    }
    // One picture size in each bar, as in the main window.
    for (QToolBar* b : findChildren<QToolBar*>())
        platform::SHOW_PICTURES_AT_BAR_SIZE(b);
    // The stretch goes in after the bars, so they stay packed to the left.
    largeBars->addStretch();
    layout->addItem(smallBars);
    layout->addItem(largeBars);
}

void TVisu::showOnline(bool online)
{
    // The text, tooltip and checked state are set together, so the button always shows a single
    // consistent state.
    m_onlineButton->setText(online ? QStringLiteral("ONLINE") : QStringLiteral("OFFLINE"));
    m_onlineButton->setToolTip(online ? QStringLiteral("Press here to go Offline!")
                                      : QStringLiteral("Press here to go Online!"));
    m_onlineButton->setChecked(online);
}

void TVisu::showFamilyMenus(int family)
{
    // Any other value leaves the menus as they are.
    if (family != FAMILY_JOV6600 && family != FAMILY_WEZ6600)
        return;
    for (size_t i = 0; i < std::size(kFamilyGroups); ++i) {
        const bool shown = kFamilyGroups[i].family == family;
        m_groupMenuItems[i]->setVisible(shown);
        for (C c : kFamilyGroups[i].groups)
            m_triggers.setVisible(c, shown);
    }
    // AutoTuning is in neither group list, so it is handled after the loop.
    m_triggers.setVisible(C::AutoTuning, family == FAMILY_JOV6600);
}
