/*
 * Wires the seventeen parameter group commands of the main window and the "Read Parameters"
 * drop-down to group windows and to reading one group from the connected drive. A fixed table
 * pairs each command with its family and group text. tableOf turns an entry into the group's
 * window table, which both RUN_GROUP_COMMAND (opening) and READ_GROUP_FROM_DRIVE (reading) use.
 * Reading holds the link busy through the scan and the transfer, then copies what arrived into
 * program memory after the link is released. INSTALL_GROUP_COMMANDS runs with a built form: it
 * sets the command handlers, fills the drop-down and routes help and serial-setup requests from
 * editing windows to the form.
 */
#include "shell/GroupCommands.h"

#include "editing/EditingEvents.h"
#include "editing/GroupWindowOpener.h"
#include "link/CommBusy.h"
#include "link/DriveScan.h"
#include "link/DriveSetupSelection.h"
#include "link/Requests.h"
#include "link/Transfer.h"
#include "link/TransferStatus.h"
#include "model/EventLog.h"
#include "model/QuickStartPairs.h"
#include "model/ReceivedValues.h"
#include "model/vardrive.h"
#include "platform/Prompter.h"
#include "shell/DriveCommands.h"
#include "shell/MainForm.h"
#include "shell/StatusBar.h"

#include <QMenu>

namespace {

// One row per group command. The family decides which drop-down items are visible, and together
// with the group text it selects the window table.
struct GroupCommand {
    MainCommand command;
    int family;
    const char* group;
};

// Seven groups of FAMILY_JOV6600 come first, then ten of FAMILY_WEZ6600. This order is also the
// order of the items in the Read Parameters drop-down.
constexpr GroupCommand kGroupCommands[] = {
    {MainCommand::JovGroup20, FAMILY_JOV6600, "20"}, {MainCommand::JovGroup30, FAMILY_JOV6600, "30"},
    {MainCommand::JovGroup40, FAMILY_JOV6600, "40"}, {MainCommand::JovGroup50, FAMILY_JOV6600, "50"},
    {MainCommand::JovGroup60, FAMILY_JOV6600, "60"}, {MainCommand::JovGroup70, FAMILY_JOV6600, "70"},
    {MainCommand::JovGroup80, FAMILY_JOV6600, "80"}, {MainCommand::WezGroup00, FAMILY_WEZ6600, "00"},
    {MainCommand::WezGroup01, FAMILY_WEZ6600, "01"}, {MainCommand::WezGroup02, FAMILY_WEZ6600, "02"},
    {MainCommand::WezGroup03, FAMILY_WEZ6600, "03"}, {MainCommand::WezGroup04, FAMILY_WEZ6600, "04"},
    {MainCommand::WezGroup05, FAMILY_WEZ6600, "05"}, {MainCommand::WezGroup06, FAMILY_WEZ6600, "06"},
    {MainCommand::WezGroup07, FAMILY_WEZ6600, "07"}, {MainCommand::WezGroup08, FAMILY_WEZ6600, "08"},
    {MainCommand::WezGroup09, FAMILY_WEZ6600, "09"},
};

const GroupWindowTable& tableOf(const GroupCommand& c)
{
    // The looked-up pointer is dereferenced as is, so every family/group pair listed in
    // kGroupCommands needs a window table.
    return *GROUP_WINDOW_TABLE(c.family, QLatin1String(c.group));
}

bool driveIsTheSelection()
{
    // True only when the last scan found the family, firmware version and size of the program's
    // current selection. FIRMWARE_VERSION is cast to int before it is compared with the scanned
    // value.
    return SCANNED_FAMILY == DRIVE_FAMILY && SCANNED_FIRMWARE == int(FIRMWARE_VERSION) &&
           SCANNED_SIZE == DRIVE_SIZE;
}

// The drop-down of "Read Parameters": one item per group, those of the selected family
// shown.
void fillReadMenu(TMainForm& form)
{
    QMenu* menu = form.readParametersMenu();
    if (!menu)
        return;
    // The menu is emptied first so a second fill does not add the items twice.
    menu->clear();
    for (const GroupCommand& c : kGroupCommands) {
        QAction* item = menu->addAction(QString::fromLatin1(commandInfo(c.command).caption));
        // The object name is "Read" plus the command's action name, e.g. "ReadGroup00PClick" for
        // group 20.
        item->setObjectName(QStringLiteral("Read") + QLatin1String(commandInfo(c.command).name));
        // The family is stored in the action's data so the switch handler below can show or hide
        // each item without the table.
        item->setData(c.family);
        item->setVisible(c.family == DRIVE_FAMILY);
        // The entry is captured by value, and its table is looked up only when the item is
        // triggered.
        QObject::connect(item, &QAction::triggered, menu, [c] { READ_GROUP_FROM_DRIVE(tableOf(c)); });
    }
    // On a family switch, items whose stored family matches the new one are shown and all others
    // are hidden.
    QObject::connect(&form, &TMainForm::familyMenusSwitched, menu, [menu](int family) {
        for (QAction* item : menu->actions())
            item->setVisible(item->data().toInt() == family);
    });
}

}  // namespace

void RUN_GROUP_COMMAND(const GroupWindowTable& table, TMainForm* parent)
{
    // The activation is logged before the busy check, so an activation refused because of a busy
    // link still appears in the log.
    LOG_EVENT((table.family == FAMILY_WEZ6600 ? QStringLiteral("WEZ Parameter ")
                                              : QStringLiteral("Parameter ")) +
              GROUP_CAPTION(table.captionNumber) + QStringLiteral(" activated"));
    if (IS_COMM_BUSY())
        return;
    OPEN_GROUP_WINDOW(table, -1, parent);
    UPDATE_STATUS_BAR();
}

void READ_GROUP_FROM_DRIVE(const GroupWindowTable& table)
{
    // A request while the link is busy, or for a group of the family that is not selected, is
    // dropped without a message.
    if (IS_COMM_BUSY() || table.family != DRIVE_FAMILY)
        return;
    if (!PORT_ONLINE) {
        platform::ask(platform::PromptKind::Information,
                      QStringLiteral("You are currently OFFLINE, please go ONLINE to read all "
                                     "parameters from the drive."));
        return;
    }
    // Set inside the busy scope but read after it, so program memory is changed only once the link
    // is released.
    bool received = false;
    {
        // Keeps the link marked busy until the closing brace, and every early return inside the
        // braces leaves through it as well.
        CommBusyScope busy;
        // A scan that returns false ends the read without touching memory and without a message
        // here.
        if (!driveSetupSelection().scandriveprocedure(SCAN_RESULT_ONLY))
            return;
        // One group of another drive among the values of this one would be no parameter set.
        if (!driveIsTheSelection()) {
            platform::ask(platform::PromptKind::Information,
                          QStringLiteral("The connected drive differs from the drive selected in "
                                         "the program. Use \"Read all parameters (Drive -> "
                                         "Program Memory)\" to take over its settings."));
            return;
        }
        // Cleared before the transfer so that a stop requested earlier, for example by an attempt
        // to close the window, does not end this transfer at once.
        TRANSFER_ABORT = false;
        // Asks only for this group's parameter set with the current control method; false leaves
        // program memory as it was.
        received = RECEIVE_LIST(GroupSets::ofGroup(table.group), CONTROL_METHOD);
        HIDE_STATUS_WINDOW();
    }
    if (!received)
        return;
    // Received values are copied into the program-memory column first, and PAIRS_FOLLOW_RECEIVED
    // then runs on them.
    COPY_RECEIVED_TO_COLUMN();
    PAIRS_FOLLOW_RECEIVED();
    // The modified flags are raised only when at least one value arrived. A successful but empty
    // receive leaves them as they were.
    if (RECEIVED_COUNT() > 0) {
        PARAMS_MODIFIED = true;
        GROUP_CHANGED = true;
    }
    LOG_EVENT(QStringLiteral("Read ") + GROUP_CAPTION(table.captionNumber) +
              QStringLiteral(" from drive, address: ") + QString::number(SLAVE_ADDRESS));
    UPDATE_STATUS_BAR();
}

void INSTALL_GROUP_COMMANDS(TMainForm& form)
{
    TMainForm* const f = &form;
    // Each handler holds its own copy of the table entry and the form pointer, so the table is
    // looked up afresh on every run.
    for (const GroupCommand& c : kGroupCommands)
        f->setCommandHandler(c.command, [f, c] { RUN_GROUP_COMMAND(tableOf(c), f); });
    fillReadMenu(form);
    // Editing windows ask for help and for serial setup through the shared editingEvents object,
    // and the form answers those requests here.
    QObject::connect(&editingEvents(), &EditingEvents::helpRequested, f, &TMainForm::GetHelp);
    QObject::connect(&editingEvents(), &EditingEvents::serialSetupRequested, f,
                     [] { SerialSetup1Click(); });
}
