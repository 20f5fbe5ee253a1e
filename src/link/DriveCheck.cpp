/*
 * Scans the connected drive and decides whether the program's parameters may be written to it, and
 * which groups to leave out. CHECK_DRIVE_FOR_WRITE runs its checks in a fixed order: scan, family,
 * password lock, firmware, control method, size. It stops at the first check that refuses or that
 * the user declines. The mode picks the texts and rules where Transmit and Write all differ.
 * CHECK_DRIVE_MATCHES_PROGRAM copies the returned exclusions into the global flags the group
 * transmits read.
 */
#include "link/DriveCheck.h"

#include "link/DriveIdentity.h"
#include "link/DriveScan.h"
#include "link/DriveSetupSelection.h"
#include "link/Transfer.h"
#include "model/DriveRatings.h"
#include "model/FirmwareList.h"
#include "model/vardrive.h"
#include "platform/Prompter.h"

using platform::Button;
using platform::PromptKind;

namespace {

const QString kProceedAnyway = QStringLiteral(
    "Firmware Version does not match Firmware Version selected in Program! Proceed anyway?");

// The two questions when the drive's size differs from the program's.
struct SizeTexts {
    QString onlyIndependent;
    QString sizeDependence;
};

// Both modes ask the same two questions in different words, the independent-only one first; which
// set is used depends only on whether the mode is WriteAll.
SizeTexts sizeTexts(DriveCheckMode mode)
{
    if (mode == DriveCheckMode::WriteAll)
        return {QStringLiteral("Drive Model/Class Type does not match Drive Model/Class "
                               "Selected in this program!\rTransmit drive independent "
                               "parameters only? \r\r"),
                QStringLiteral("Please take into account that some parameters are drive size "
                               "dependent (e.g. motor settings).\rOnce the drive has been "
                               "programmed, download and save the settings to disk.\r\r"
                               "Continue?")};
    return {QStringLiteral("Drive Model/Class Type does not match Drive Model/Class Selected in "
                           "Program!\rTransmit drive independent parameters only? "),
            QStringLiteral("Please take into account that certain parameters are drive size "
                           "dependent (e.g. motor settings).\rOnce the drive has been "
                           "programmed, download and save the settings.")};
}

// Shows an information prompt and ignores which button closed it; every caller returns a refusal
// right after it.
void information(const QString& text)
{
    platform::ask(PromptKind::Information, text);
}

// Only a WEZ6600 can report a lock; for it a status word that cannot be read counts as unlocked,
// so the check goes on to the firmware.
bool passwordLocked()
{
    quint16 status = 0;
    return DRIVE_FAMILY == FAMILY_WEZ6600 && READ_STATUS_WORD(DRIVE_FAMILY, status) &&
           (status & STATUS_PASSWORD_LOCK_BIT);
}

// Without the standard-software option: equal numbers go on; a number below 0 or past the last
// standard code is refused; a drive below the selection gets the Drive Setup warning and
// FirmwareDiffers without a question. Only a drive above the selection is asked: e.g. selected
// 100, drive 105, and No gives FirmwareDiffers.
DriveCheckResult checkFirmware(DriveCheckMode mode)
{
    if (OPTION_STANDARD_SOFTWARE) {
        if (mode == DriveCheckMode::Transmit)
            return DriveCheckResult::GoOn;
        // The standard software writes to drives below 230, the transparent one to those
        // from 230 on, whatever number the program has selected.
        const bool transparentDrive = SCANNED_DRIVE_FIRMWARE >= TRANSPARENT_FIRMWARE_FROM;
        // E.g. a drive reporting 231 goes on with the transparent software chosen and is refused
        // with the standard one; a drive reporting 205 is the reverse.
        if (transparentDrive == OPTION_TRANSPARENT_SOFTWARE)
            return DriveCheckResult::GoOn;
        information(QStringLiteral("Firmware Version does not match Firmware Version selected "
                                   "in this Program! Not possible to write settings to the "
                                   "drive"));
        return DriveCheckResult::Refused;
    }
    if (SCANNED_FIRMWARE == int(FIRMWARE_VERSION))
        return DriveCheckResult::GoOn;
    if (SCANNED_FIRMWARE < 0 || SCANNED_FIRMWARE > int(LAST_STANDARD_FIRMWARE_CODE)) {
        platform::warn(USE_DRIVE_SETUP_MESSAGE);
        return DriveCheckResult::Refused;
    }
    if (SCANNED_FIRMWARE < int(FIRMWARE_VERSION)) {
        platform::warn(USE_DRIVE_SETUP_MESSAGE);
        return DriveCheckResult::FirmwareDiffers;
    }
    return platform::ask(PromptKind::Warning, kProceedAnyway, Button::Yes | Button::No) ==
                   Button::Yes
               ? DriveCheckResult::GoOn
               : DriveCheckResult::FirmwareDiffers;
}

}  // namespace

// The motor flag is tested first. Transmit to another size in the same voltage class sets both
// flags and gets the without-motor type. Write all never sets both.
int DriveCheck::transmitType() const
{
    if (excludeMotorDependent)
        return TRANSMIT_WITHOUT_MOTOR_DEPENDENT;
    if (excludeSizeDependent)
        return TRANSMIT_WITHOUT_SIZE_DEPENDENT;
    return TRANSMIT_EVERYTHING;
}

DriveCheck CHECK_DRIVE_FOR_WRITE(DriveCheckMode mode, bool compareMethod)
{
    // Starts as NoDrive, which is what a failed scan returns; from the family check on, each early
    // return reports Refused unless a later step set another result.
    DriveCheck check;
    if (!driveSetupSelection().scandriveprocedure(SCAN_RESULT_ONLY))
        return check;
    check.result = DriveCheckResult::Refused;
    if (SCANNED_FAMILY != DRIVE_FAMILY) {
        information(PRODUCT_TYPE_MESSAGE(WRITE_PRODUCT_TYPE_LEAD, DRIVE_FAMILY, SCANNED_FAMILY));
        return check;
    }
    if (mode == DriveCheckMode::WriteAll && passwordLocked()) {
        information(QStringLiteral("Parameters have been locked with a password. Unlock "
                                   "parameters first before transmitting parameters to the "
                                   "drive."));
        return check;
    }
    check.result = checkFirmware(mode);
    if (check.result != DriveCheckResult::GoOn)
        return check;
    // The control method is compared only when the caller asks for it; a difference answered with
    // anything but Yes refuses the write.
    if (compareMethod && SCANNED_CONTROL_METHOD != CONTROL_METHOD &&
        platform::ask(PromptKind::Warning,
                      QStringLiteral("Drive Control Mode does not match CONTROL MODE Selected in "
                                     "Program! Proceed anyway?"),
                      Button::Yes | Button::No) != Button::Yes) {
        check.result = DriveCheckResult::Refused;
        return check;
    }
    // Same size: the result is still the GoOn the firmware check gave, with no exclusions set.
    if (SCANNED_SIZE == DRIVE_SIZE)
        return check;

    const SizeTexts texts = sizeTexts(mode);
    // Declining here returns before any exclusion is set, so a SizeDeclined check carries none.
    if (platform::ask(PromptKind::Confirmation, texts.onlyIndependent,
                      Button::Yes | Button::Abort) != Button::Yes) {
        check.result = DriveCheckResult::SizeDeclined;
        return check;
    }
    // The exclusions below are set whatever this answer is, so a WarningDeclined check still
    // carries them.
    const bool goOn = platform::ask(PromptKind::Warning, texts.sizeDependence,
                                    Button::Yes | Button::Abort) == Button::Yes;
    const bool sameClass = SAME_VOLTAGE_CLASS(DRIVE_SIZE, SCANNED_SIZE);
    // Another size in the same voltage class: Write all leaves out only the motor-dependent
    // parameters, and Transmit leaves out the size- and motor-dependent ones. Another class: both
    // modes leave out only the size-dependent ones.
    if (mode == DriveCheckMode::WriteAll) {
        check.excludeMotorDependent = sameClass;
        check.excludeSizeDependent = !sameClass;
    } else {
        check.excludeMotorDependent = sameClass;
        check.excludeSizeDependent = true;
    }
    check.result = goOn ? DriveCheckResult::GoOn : DriveCheckResult::WarningDeclined;
    return check;
}

// Only compareMethod 1 turns on the control-method comparison; any other value, such as 0 or 2,
// skips it.
bool CHECK_DRIVE_MATCHES_PROGRAM(int compareMethod)
{
    // Cleared first; the copy below leaves them false whenever the check stopped before the size
    // questions, because DriveCheck's flags start false.
    EXCLUDE_SIZE_DEPENDENT = false;
    EXCLUDE_MOTOR_DEPENDENT = false;
    const DriveCheck check = CHECK_DRIVE_FOR_WRITE(DriveCheckMode::Transmit, compareMethod == 1);
    EXCLUDE_SIZE_DEPENDENT = check.excludeSizeDependent;
    EXCLUDE_MOTOR_DEPENDENT = check.excludeMotorDependent;
    return check.goOn();
}

const QString USE_DRIVE_SETUP_MESSAGE = QStringLiteral(
    "Firmware Version does not match Firmware Version selected in Program!, use Drive Setup "
    "to change Firmware Version.");

const QString WRITE_PRODUCT_TYPE_LEAD = QStringLiteral(
    "Parameters can only be transmitted to a drive from the same product type. The product "
    "type currently selected in this program is the ");

// The drive's family is named twice, as the one connected and as the one to switch to; the
// program's family is named once.
QString PRODUCT_TYPE_MESSAGE(const QString& lead, int programFamily, int otherFamily)
{
    const QString other = FAMILY_NAME(otherFamily);
    return lead + FAMILY_NAME(programFamily) +
           QStringLiteral(" and the drive that is currently connected is the ") + other +
           QStringLiteral(". Please use the drive selection function to change the product "
                          "type to the ") +
           other + QStringLiteral(" before using this function.");
}
