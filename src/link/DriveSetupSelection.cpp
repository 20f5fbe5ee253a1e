/*
 * Holds the drive setup window's state: the current choices (family, model position, firmware
 * position) and a remembered copy taken when the window opens or a scan starts. show() seeds both
 * from DRIVE_FAMILY, MODEL_INDEX and FIRMWARE_INDEX. The setters clamp the choices and emit
 * changed() so the window redraws. Accept writes the choices into those globals through
 * Update_Control_Table_and_Default_settings, and Cancel copies the remembered values back.
 * Scanning fills the SCANNED_* globals and, in fill mode, the choices; Transfer_ScanData_to_Table
 * then makes the scanned drive the program's selection.
 */
#include "link/DriveSetupSelection.h"

#include "link/DriveIdentity.h"
#include "link/DriveScan.h"
#include "link/PortControl.h"
#include "model/DriveSize.h"
#include "model/FirmwareList.h"
#include "model/FlashFile.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "platform/Fatal.h"
#include "platform/Prompter.h"
#include "model/EventLog.h"

#include <algorithm>

using platform::Button;

// Accept sets this to false before its confirmation prompt, so it stays false even when the user
// answers No and the window stays open.
bool DRIVE_SETUP_CANCELLED = true;

namespace {

// Counts only entries of the given family, because p++ runs only after the family test passes, so
// positions match modelNames(family). For example, position 1 is the second model of that family,
// wherever it sits in MODEL_LIST. The result is nullptr when the family has no entry at that
// position.
const MODEL_REC* familyModel(int family, int position)
{
    int p = 0;
    for (const MODEL_REC& m : MODEL_LIST)
        if (m.Family == family && p++ == position)
            return &m;
    return nullptr;
}

// A SCANNED_FAMILY of -1 means nothing was recognised: scandriveprocedure tests it with < 0, and
// Transfer_ScanData_to_Table then keeps DRIVE_FAMILY.
void resetScanResult()
{
    SCANNED_FAMILY = SCANNED_FIRMWARE = SCANNED_DRIVE_FIRMWARE = SCANNED_SIZE = -1;
    SCANNED_CONTROL_METHOD = 0;
}

}  // namespace

DriveSetupSelection& driveSetupSelection()
{
    // Created on first use and never deleted, so the reference stays valid for the whole run.
    static DriveSetupSelection* selection = new DriveSetupSelection;
    return *selection;
}

QStringList DriveSetupSelection::firmwareNames(int family)
{
    QStringList names;
    for (const FIRMWARE_REC& f : FIRMWARE_LIST)
        if (f.Family == family)
            names.append(f.Name);
    return names;
}

QStringList DriveSetupSelection::modelNames(int family)
{
    QStringList names;
    for (const MODEL_REC& m : MODEL_LIST)
        if (m.Family == family)
            names.append(m.Description);
    return names;
}

void DriveSetupSelection::CHECK_CHOICE_LISTS()
{
    // Either empty list ends the program with the message shown.
    if (FIRMWARE_LIST.size() == 0)
        platform::fatalError(QStringLiteral("No Firmware Version Available!"));
    if (MODEL_LIST.size() == 0)
        platform::fatalError(QStringLiteral("No Drive Models Available!"));
}

bool DriveSetupSelection::firmwareChoiceEnabled() const
{
    // The firmware choice is also disabled while SCANDRIVEClick runs, because m_busy is set around
    // the scan.
    return !OPTION_STANDARD_SOFTWARE && !m_busy;
}

void DriveSetupSelection::clampChoices()
{
    // A position of the other family's longer list selects the first entry instead.
    if (m_choices.model < 0 || m_choices.model >= modelNames(m_choices.family).size())
        m_choices.model = 0;
    // FAMILY_FIRMWARE gives no record when this family has no firmware at that position, so the
    // firmware position falls back to 0.
    if (!FAMILY_FIRMWARE(m_choices.family, m_choices.firmware))
        m_choices.firmware = 0;
}

void DriveSetupSelection::show()
{
    // The selection stays cancelled until Accept is pressed.
    DRIVE_SETUP_CANCELLED = true;
    m_choices = {DRIVE_FAMILY, MODEL_INDEX, FIRMWARE_INDEX};
    // The snapshot is taken before clamping, so a stored index that is out of range for its family
    // makes the choices differ from the snapshot, and Accept will then prompt.
    m_remembered = m_choices;
    clampChoices();
    emit changed();
}

void DriveSetupSelection::setFamily(int family)
{
    // Any value other than FAMILY_WEZ6600 selects FAMILY_JOV6600, so only these two families can
    // be chosen by hand.
    m_choices.family = family == FAMILY_WEZ6600 ? FAMILY_WEZ6600 : FAMILY_JOV6600;
    // Switching family restores the positions from show() and then clamps them to the new family's
    // lists. For example, a remembered model 5 in a family with 3 models becomes 0.
    m_choices.model = m_remembered.model;
    m_choices.firmware = m_remembered.firmware;
    clampChoices();
    emit changed();
}

void DriveSetupSelection::setModel(int position)
{
    m_choices.model = position;
    clampChoices();
    emit changed();
}

void DriveSetupSelection::setFirmware(int position)
{
    m_choices.firmware = position;
    clampChoices();
    emit changed();
}

void DriveSetupSelection::Update_Control_Table_and_Default_settings()
{
    const bool familyChanged = m_choices.family != m_remembered.family;
    // A nonzero CONTROL_METHOD forces the full update even when all three choices equal the
    // snapshot.
    const bool unchanged = m_choices == m_remembered && CONTROL_METHOD == 0;
    // The indexes and DRIVE_SIZE are written even on an unchanged accept. DRIVE_SIZE keeps its old
    // value when the family has no model at this position.
    MODEL_INDEX = m_choices.model;
    FIRMWARE_INDEX = m_choices.firmware;
    DRIVE_FAMILY = m_choices.family;
    if (const MODEL_REC* model = familyModel(DRIVE_FAMILY, MODEL_INDEX))
        DRIVE_SIZE = model->SizeCode;
    if (unchanged)
        return;
    // The current file is cleared only when the family differs from the snapshot.
    if (familyChanged)
        CURRENT_FILE.clear();
    if (const FIRMWARE_REC* firmware = FAMILY_FIRMWARE(DRIVE_FAMILY, FIRMWARE_INDEX))
        FIRMWARE_VERSION = quint16(firmware->Code);
    PARAMS_MODIFIED = false;
    // If flash activation fails and the chosen firmware is a flash file, both the choice and
    // FIRMWARE_INDEX fall back to position 1. The tables are then rebuilt, and changed() makes the
    // open window show the fallback.
    if (!ACTIVATE_FLASH_FIRMWARE() && IS_FLASH_FIRMWARE(DRIVE_FAMILY, FIRMWARE_INDEX)) {
        platform::warn(QStringLiteral("NOT POSSIBLE TO ACTIVATE SELECTED FLASH FILE!"));
        m_choices.firmware = FIRMWARE_INDEX = 1;
        if (const FIRMWARE_REC* fallback = FAMILY_FIRMWARE(DRIVE_FAMILY, 1))
            FIRMWARE_VERSION = quint16(fallback->Code);
        REBUILD_TABLES();
        emit changed();
    }
}

bool DriveSetupSelection::CTRLOKClick()
{
    DRIVE_SETUP_CANCELLED = false;
    // An unchanged choice is accepted without logging or prompting.
    if (m_choices == m_remembered) {
        Update_Control_Table_and_Default_settings();
        return true;
    }
    // The lists are rebuilt here for the log text; value() gives an empty string for a position
    // outside them.
    const QStringList models = modelNames(m_choices.family);
    const QStringList firmware = firmwareNames(m_choices.family);
    LOG_EVENT(QStringLiteral("Drive setup changed to: ") + models.value(m_choices.model) +
              QStringLiteral(", Software: ") + firmware.value(m_choices.firmware));
    const Button answer = platform::ask(
        platform::PromptKind::Warning,
        QStringLiteral("Drive type has been changed. The drive default values will now be "
                       "transfered to the program settings, proceed?"),
        Button::Yes | Button::No);
    // Answering No keeps the window open; the globals are left untouched because the update has
    // not run.
    if (answer != Button::Yes)
        return false;
    // Any confirmed change clears the current file, whether or not the family changed.
    CURRENT_FILE.clear();
    Update_Control_Table_and_Default_settings();
    return true;
}

void DriveSetupSelection::CANCELClick()
{
    DRIVE_SETUP_CANCELLED = true;
    m_choices = m_remembered;
    // Clearing CONTROL_METHOD means an unchanged accept that follows will again skip the full
    // update.
    CONTROL_METHOD = 0;
    FIRMWARE_INDEX = m_remembered.firmware;
    MODEL_INDEX = m_remembered.model;
    DRIVE_FAMILY = m_remembered.family;
    emit changed();
}

void DriveSetupSelection::SCANDRIVEClick()
{
    // When offline, answering Yes opens the serial setup and then goes on to the scan; any other
    // answer returns without scanning.
    if (!PORT_ONLINE) {
        const Button answer = platform::ask(
            platform::PromptKind::Confirmation,
            QStringLiteral("You are currently OFFLINE!, would you like to go ONLINE?"),
            Button::Yes | Button::No);
        if (answer != Button::Yes)
            return;
        SHOW_SERIAL_SETUP();
    }
    // m_busy disables the firmware choice for the duration of the scan. changed() is emitted
    // before and after so the window reflects both states.
    m_busy = true;
    emit changed();
    scandriveprocedure(SCAN_FILL_WINDOW);
    m_busy = false;
    emit changed();
}

bool DriveSetupSelection::scandriveprocedure(int mode)
{
    const bool fillWindow = mode == SCAN_FILL_WINDOW;
    resetScanResult();
    // Only the family is re-remembered here; the model and firmware snapshot stay as they were.
    m_remembered.family = DRIVE_FAMILY;
    RECOGNIZE_DRIVE(SCANNED_FAMILY, SCANNED_FIRMWARE, SCANNED_SIZE);
    // resetScanResult left the family at -1, so a value that is still negative means the drive was
    // not recognised.
    if (SCANNED_FAMILY < 0)
        return false;
    if (fillWindow) {
        // Scanning a different family resets the model and firmware to 0. With the same family,
        // the current positions stay until the scan results overwrite them below.
        if (SCANNED_FAMILY != m_choices.family)
            m_choices = {SCANNED_FAMILY, 0, 0};
        m_choices.family = SCANNED_FAMILY;
    }

    // The drive's reported number is kept here before SCANNED_FIRMWARE may be replaced by a list
    // position.
    SCANNED_DRIVE_FIRMWARE = SCANNED_FIRMWARE;
    int firmwarePosition = 0;
    if (OPTION_STANDARD_SOFTWARE) {
        // The standard software takes any drive as its own firmware, the transparent one
        // as firmware 1; the drive's own number stays in SCANNED_DRIVE_FIRMWARE.
        SCANNED_FIRMWARE = firmwarePosition = OPTION_TRANSPARENT_SOFTWARE ? 1 : 0;
    } else {
        // The lookup returns a negative position when the family has no firmware entry with this
        // code.
        firmwarePosition = FAMILY_FIRMWARE_POSITION(SCANNED_FAMILY, quint32(SCANNED_FIRMWARE));
        if (firmwarePosition < 0) {
            if (SCANNED_FAMILY != FAMILY_JOV6600) {
                // Flash files describe JOV6600 firmware only.
                platform::beepAndWarn(QStringLiteral("Firmware Version NOT SUPPORTED by PROGRAM!"));
                resetScanResult();
                return false;
            }
            const Button answer = platform::ask(
                platform::PromptKind::Warning,
                QStringLiteral("Firmware Version not supported by program!, Create flash file?"),
                Button::Yes | Button::No);
            if (answer != Button::Yes) {
                resetScanResult();
                return false;
            }
            // The flash file is created first, and the firmware entry is added as number
            // FIRMWARE_COUNT + 1. Either failure clears the scan result and reports it.
            if (!CREATE_FLASH_FILE(SCANNED_FIRMWARE) ||
                !ADD_FIRMWARE(FIRMWARE_COUNT + 1, quint32(SCANNED_FIRMWARE),
                              CREATED_FIRMWARE_NAME(SCANNED_FIRMWARE), FAMILY_JOV6600)) {
                platform::warn(QStringLiteral("Unable to make flash file!"));
                resetScanResult();
                return false;
            }
            platform::warn(QStringLiteral("Flash file created!") + '\r' +
                           QStringLiteral("NOTICE : Program only supports standard parameter "
                                          "settings of the special software file!") +
                           '\r' + QStringLiteral("Contact us for a customized Flash File."));
            // The position is looked up again so that the newly added entry is found.
            firmwarePosition =
                FAMILY_FIRMWARE_POSITION(FAMILY_JOV6600, quint32(SCANNED_FIRMWARE));
        }
    }
    // The firmware position is recorded in both modes; only fill mode also puts it into the
    // choices.
    SCANNED_FIRMWARE_INDEX = quint16(firmwarePosition);
    if (fillWindow)
        m_choices.firmware = firmwarePosition;

    const int modelPosition = FAMILY_MODEL_POSITION(SCANNED_FAMILY, SCANNED_SIZE);
    // The firmware position is already in the choices, so changed() shows it before the warning.
    // SCANNED_MODEL_INDEX keeps whatever value it had before.
    if (modelPosition < 0) {
        if (fillWindow)
            emit changed();
        platform::warn(QStringLiteral("DRIVE MODEL NOT SUPPORTED by PROGRAM!"));
        return false;
    }
    SCANNED_MODEL_INDEX = quint16(modelPosition);
    if (fillWindow) {
        m_choices.model = modelPosition;
        emit changed();
    }
    return true;
}

void DriveSetupSelection::Transfer_ScanData_to_Table()
{
    // The snapshot is taken from the current globals, so Update_Control_Table_and_Default_settings
    // compares the scanned drive against the program's present selection.
    m_remembered = {DRIVE_FAMILY, MODEL_INDEX, FIRMWARE_INDEX};
    m_choices = {SCANNED_FAMILY >= 0 ? SCANNED_FAMILY : DRIVE_FAMILY, SCANNED_MODEL_INDEX,
                 SCANNED_FIRMWARE_INDEX};
    Update_Control_Table_and_Default_settings();
}
