/*
 * Runs the main window's drive commands. Each command first returns if a drive command is already
 * running, then scans, reads, writes or backs up through the link layer while keeping the
 * program's selection, program memory and status bar in step. Windows these commands open but
 * cannot create themselves are reached through driveCommandHooks, which INSTALL_DRIVE_COMMANDS
 * fills; every hook is checked before it is called. SavedProgramMemory and ProgramMemorySnapshot
 * are taken before any change, so a refused adoption or a half-finished read can be put back.
 */
#include "shell/DriveCommands.h"
#include "link/CommBusy.h"

#include "link/DriveCheck.h"
#include "link/DriveIdentity.h"
#include "link/DriveScan.h"
#include "link/DriveSetupSelection.h"
#include "link/PortControl.h"
#include "link/Transfer.h"
#include "link/TransferValues.h"
#include "model/DriveSize.h"
#include "model/FirmwareList.h"
#include "model/FlashFile.h"
#include "model/ParamTables.h"
#include "model/ProjectFile.h"
#include "model/QuickStartPairs.h"
#include "model/ReceivedValues.h"
#include "model/vardrive.h"
#include "platform/Prompter.h"
#include "model/EventLog.h"
#include "shell/FileCommands.h"
#include "shell/Startup.h"
#include "shell/ShellState.h"
#include "shell/StatusBar.h"

#include <QFileInfo>

using platform::Button;
using platform::PromptKind;

namespace {


void information(const QString& text)
{
    platform::ask(PromptKind::Information, text);
}

// An empty hook makes this do nothing.
void showDriveSetup()
{
    if (driveCommandHooks().showDriveSetup)
        driveCommandHooks().showDriveSetup();
}

QString address()
{
    return QString::number(SLAVE_ADDRESS);
}

bool scanDrive()
{
    // Callers read the SCANNED_* values only after this returns true.
    return driveSetupSelection().scandriveprocedure(SCAN_RESULT_ONLY);
}

}  // namespace

DriveCommandHooks& driveCommandHooks()
{
    // A function-local static: one set of hooks, created on the first call and shared by the
    // installer and every command.
    static DriveCommandHooks hooks;
    return hooks;
}

bool ADOPT_CONNECTED_DRIVE()
{
    // Under the standard software the scanned firmware is replaced by 1 (transparent) or 0. For
    // example, standard on and transparent off gives firmware 0 and position 0, so the
    // unsupported-firmware warning cannot fire in that mode.
    int firmware = SCANNED_FIRMWARE;
    if (OPTION_STANDARD_SOFTWARE)
        firmware = OPTION_TRANSPARENT_SOFTWARE ? 1 : 0;
    // The lookup also runs under the standard software, but its result is overwritten just below.
    int firmwarePosition = FAMILY_FIRMWARE_POSITION(SCANNED_FAMILY, quint32(firmware), Match::Last);
    if (OPTION_STANDARD_SOFTWARE)
        firmwarePosition = OPTION_TRANSPARENT_SOFTWARE ? 1 : 0;
    else if (firmwarePosition < 0) {
        platform::warn(QStringLiteral("Firmware Version NOT SUPPORTED by PROGRAM!"));
        return false;
    }
    const int modelPosition = FAMILY_MODEL_POSITION(SCANNED_FAMILY, SCANNED_SIZE);
    if (modelPosition < 0) {
        platform::warn(QStringLiteral("DRIVE TYPE NOT SUPPORTED by PROGRAM!"));
        return false;
    }
    // The snapshot comes after both lookups, so a failed lookup has changed nothing; only a failed
    // flash activation needs the restore.
    const SavedProgramMemory before;
    DRIVE_FAMILY = SCANNED_FAMILY;
    FIRMWARE_VERSION = quint16(firmware);
    FIRMWARE_INDEX = firmwarePosition;
    MODEL_INDEX = modelPosition;
    DRIVE_SIZE = SCANNED_SIZE;
    // The new selection starts with no unsaved changes.
    PARAMS_MODIFIED = false;
    // Recording the adopted indexes lets OLNClick's later comparison of the scanned and selected
    // indexes find a match.
    SCANNED_FIRMWARE_INDEX = quint16(FIRMWARE_INDEX);
    SCANNED_MODEL_INDEX = quint16(MODEL_INDEX);
    if (!ACTIVATE_FLASH_FIRMWARE()) {
        platform::warn(QStringLiteral("NOT POSSIBLE TO ACTIVATE SELECTED FLASH FILE!"));
        before.restore();
        return false;
    }
    return true;
}

void Readsettingsfromdrive1Click()
{
    if (IS_COMM_BUSY())
        return;
    if (!PORT_ONLINE) {
        information(QStringLiteral("You are currently OFFLINE, please go ONLINE to read all "
                                   "parameters from the drive."));
        return;
    }
    // The drive's settings replace program memory: what was not saved is offered first.
    if (!OFFER_SAVE_MODIFIED() || !scanDrive())
        return;
    // This is taken before any adoption, so a failed receive restores the selection as well as
    // program memory.
    const SavedProgramMemory before;
    // Family, firmware and size must all match to skip adoption. For example, the same family and
    // size with another firmware still adopts the connected drive.
    const bool sameDrive = SCANNED_FAMILY == DRIVE_FAMILY &&
                           SCANNED_FIRMWARE == FIRMWARE_VERSION && SCANNED_SIZE == DRIVE_SIZE;
    // A failed adoption has already restored the selection itself; only the status bar is
    // refreshed.
    if (!sameDrive && !ADOPT_CONNECTED_DRIVE()) {
        UPDATE_STATUS_BAR();
        return;
    }
    // The receive uses the drive's scanned control method, not the program's CONTROL_METHOD.
    if (!RECEIVE_ALL(SCANNED_CONTROL_METHOD)) {
        before.restore();  // half a drive's settings are no parameter set
        return;
    }
    // Received values reach program memory only here, after the whole receive has succeeded.
    COPY_RECEIVED_TO_COLUMN();
    LOG_EVENT(QStringLiteral("Read settings from drive, address: ") + address());
    // The overview opens only when the option is set, the port is still online and the hook is
    // installed.
    if (OPTION_OVERVIEW_AFTER_READ && PORT_ONLINE && driveCommandHooks().showMemoryOverview)
        driveCommandHooks().showMemoryOverview();
    UPDATE_STATUS_BAR();
}

void Writesettingstodrive1Click()
{
    if (IS_COMM_BUSY())
        return;
    if (!PORT_ONLINE) {
        information(QStringLiteral("You are currently OFFLINE, please go ONLINE to write the "
                                   "parameters to the drive."));
        return;
    }
    // The same routine also serves the file commands' hook and the wizard's "write to drive"
    // request.
    WRITE_ALL_TO_DRIVE();
}

void WRITE_ALL_TO_DRIVE()
{
    // Any answer but Yes, including closing the prompt, cancels the write.
    if (platform::ask(PromptKind::Confirmation, QStringLiteral("Overwrite drive settings!"),
                      Button::Yes | Button::Abort) != Button::Yes) {
        UPDATE_STATUS_BAR();
        return;
    }
    const DriveCheck check = CHECK_DRIVE_FOR_WRITE(DriveCheckMode::WriteAll);
    // Only GoOn transmits, using the program's control method and the transmit type the check
    // chose, and the event is logged only when the transmit succeeds. Refused returns without
    // refreshing the status bar. FirmwareDiffers opens drive setup. SizeDeclined logs the abort.
    switch (check.result) {
    case DriveCheckResult::GoOn:
        if (TRANSMIT_ALL(CONTROL_METHOD, check.transmitType()))
            LOG_EVENT(QStringLiteral("Write settings to drive, address: ") + address());
        break;
    case DriveCheckResult::Refused:
        return;
    case DriveCheckResult::FirmwareDiffers:
        showDriveSetup();
        break;
    case DriveCheckResult::SizeDeclined:
        UPDATE_STATUS_BAR();
        LOG_EVENT(QStringLiteral("Write settings to drive aborted!, address: ") + address());
        return;
    case DriveCheckResult::NoDrive:
    case DriveCheckResult::WarningDeclined:
        break;
    }
    UPDATE_STATUS_BAR();
}

bool BACKUP_DRIVE_TO_FILE()
{
    if (IS_COMM_BUSY() || !scanDrive())
        return false;
    // The standard software compares no firmware numbers (as the write does).
    if (!OPTION_STANDARD_SOFTWARE && SCANNED_FIRMWARE != FIRMWARE_VERSION) {
        platform::warn(USE_DRIVE_SETUP_MESSAGE);
        showDriveSetup();
        UPDATE_STATUS_BAR();
        return false;
    }
    // The drive's values are read into a copy; program memory stays as it is.
    ParamTable received;
    {
        // The restore runs whether or not the read succeeded, so program memory always ends as it
        // was; PARAM_LIST is copied between the column copy and the restore.
        const ProgramMemorySnapshot before;
        const bool read = RECEIVE_ALL(SCANNED_CONTROL_METHOD);
        if (read) {
            COPY_RECEIVED_TO_COLUMN();
            received = PARAM_LIST;
        }
        before.restore();
        if (!read) {
            UPDATE_STATUS_BAR();
            return false;
        }
    }
    // The extension follows the program's selected family: WEZ6600 gives W6B, and any other family
    // gives J6B.
    const bool wez = DRIVE_FAMILY == FAMILY_WEZ6600;
    const QString extension = wez ? QStringLiteral("W6B") : QStringLiteral("J6B");
    platform::FileRequest request;
    request.mode = platform::FileRequest::Mode::Save;
    request.caption = wez ? QStringLiteral("Save WEZ6600 Program Files")
                          : QStringLiteral("Save JOV6600 Program Files");
    request.fileName = QStringLiteral("BACKUP");
    request.filters = {QStringLiteral("%1 Program Files (*.%2)").arg(FAMILY_NAME(DRIVE_FAMILY), extension)};
    QString name = platform::prompter().chooseFile(request);
    if (name.isEmpty()) {
        UPDATE_STATUS_BAR();
        return false;
    }
    // The suffix test is case-sensitive. For example, "BACKUP" becomes "BACKUP.J6B", while
    // "BACKUP.j6b" becomes "BACKUP.j6b.J6B".
    if (QFileInfo(name).suffix() != extension)
        name += '.' + extension;
    bool written = false;
    // A new name is written at once; an existing file is written only after Ok, and Cancel leaves
    // written false.
    if (!QFileInfo::exists(name) ||
        platform::ask(PromptKind::Warning, QStringLiteral("File Already Exists!, Overwrite"),
                      Button::Ok | Button::Cancel) == Button::Ok)
        written = WRITE_PROJECT_FILE(received, name);
    UPDATE_STATUS_BAR();
    return written;
}

void SerialSetup1Click()
{
    if (IS_COMM_BUSY())
        return;
    SHOW_SERIAL_SETUP();
    // With auto-scan on, the selection window is shown, scanned and confirmed in that order, with
    // no user step between.
    if (PORT_ONLINE && OPTION_AUTO_SCAN_ONLINE) {
        DriveSetupSelection& selection = driveSetupSelection();
        selection.show();
        selection.SCANDRIVEClick();
        selection.CTRLOKClick();
    }
    UPDATE_STATUS_BAR();
}

void FlashIDSelection1Click()
{
    if (IS_COMM_BUSY())
        return;
    showDriveSetup();
    UPDATE_STATUS_BAR();
}

void OLNClick()
{
    if (IS_COMM_BUSY())
        return;
    // A toggle: online closes the port; offline goes through serial setup, which may open it.
    if (PORT_ONLINE)
        CLOSE_PORT();
    else
        SerialSetup1Click();
    // The scan question applies only when the toggle left the port online, auto-scan is off and
    // the connection type is 0. A No answer or a failed scan opens drive setup instead.
    if (PORT_ONLINE && !OPTION_AUTO_SCAN_ONLINE && CONNECTION_TYPE == 0) {
        if (platform::ask(PromptKind::Confirmation, DRIVE_CONNECTED_QUESTION,
                          Button::Yes | Button::No) != Button::Yes) {
            showDriveSetup();
        } else if (!scanDrive()) {
            showDriveSetup();
        } else {
            // A matching selection needs no save offer, because program memory keeps the same
            // layout.
            const bool sameSelection = SCANNED_FAMILY == DRIVE_FAMILY &&
                                       SCANNED_MODEL_INDEX == MODEL_INDEX &&
                                       SCANNED_FIRMWARE_INDEX == FIRMWARE_INDEX;
            // Taking the drive's selection rebuilds program memory: unsaved work is
            // offered first, and kept when the user cancels.
            if (sameSelection || OFFER_SAVE_MODIFIED()) {
                driveSetupSelection().Transfer_ScanData_to_Table();
                // The backup is offered only when its option is set, and only after the scanned
                // selection has been taken.
                if (OPTION_BACKUP_AFTER_ONLINE &&
                    platform::ask(PromptKind::Confirmation, BACKUP_QUESTION,
                                  Button::Yes | Button::No) == Button::Yes)
                    BACKUP_DRIVE_TO_FILE();
            }
        }
    }
    UPDATE_STATUS_BAR();
}

namespace {

// While offline: the quick-setup selection, then going online or choosing a model.
// False when the wizard is not to open.
bool prepareOfflineQuickSetup()
{
    const DriveCommandHooks& hooks = driveCommandHooks();
    // A missing hook counts as choice 0, which means no wizard.
    const int choice = hooks.showQuickSetupSelection ? hooks.showQuickSetupSelection() : 0;
    if (choice == 0)
        return false;
    // Choice 2 offers to go online first. Any other non-zero choice goes straight to picking a
    // model for a file made offline.
    if (choice == 2) {
        if (platform::ask(PromptKind::Confirmation,
                          QStringLiteral("You are currently OFFLINE!, would you like to go ONLINE?"),
                          Button::Yes | Button::No) == Button::Yes) {
            OLNClick();
            // The wizard runs only if going online actually opened the port.
            return PORT_ONLINE;
        }
        if (platform::ask(PromptKind::Confirmation,
                          QStringLiteral("Would you like to create a Quick Setup File Offline?"),
                          Button::Yes | Button::No) != Button::Yes)
            return false;
    } else if (platform::ask(PromptKind::Information,
                             QStringLiteral("Please select a model for the Quick Setup in the "
                                            "next screen."),
                             Button::Ok | Button::Abort) != Button::Ok) {
        return false;
    }
    // Drive setup sets the family the wizard will use; cancelling it stops the wizard.
    showDriveSetup();
    UPDATE_STATUS_BAR();
    return !DRIVE_SETUP_CANCELLED;
}

}  // namespace

void QuickClick()
{
    // Logged before the busy check, so it is recorded even when the command returns at once.
    LOG_EVENT(QStringLiteral("Quick setup activated"));
    if (IS_COMM_BUSY())
        return;
    if (!PORT_ONLINE && !prepareOfflineQuickSetup())
        return;
    // Quick-start values are copied before the wizard opens, so the wizard starts from them.
    COPY_QUICK_START_TO_MASTERS();
    if (driveCommandHooks().showQuickSetupWizard)
        driveCommandHooks().showQuickSetupWizard();
    UPDATE_STATUS_BAR();
}
