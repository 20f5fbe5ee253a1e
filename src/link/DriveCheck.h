#pragma once
// The one check before parameters are written to a drive: the connected drive is scanned
// and compared with the program's selection (family, password lock, firmware, control
// method, size), asking the user where a difference may be accepted. The transmits of
// the group windows and the main window's Write all use it, each in its own mode: the
// rules and texts that differ between them are chosen by the mode, never copied.

#include <QString>

enum class DriveCheckMode {
    // Group and single-parameter transmits. Option L1 skips the firmware comparison; the
    // size questions end "... Selected in Program!"; another size excludes the
    // size-dependent parameters, and the motor-dependent ones too within one voltage class.
    Transmit,
    // Write all. A WEZ6600 with locked parameters is refused; with option L1 the drive's
    // firmware must belong to the chosen software (standard or transparent); the size
    // questions end "... Selected in this program!"; another size of the same voltage class
    // excludes only the motor-dependent parameters, of another class only the
    // size-dependent ones.
    WriteAll,
};

enum class DriveCheckResult {
    GoOn,             // write, leaving out what the exclusions say
    NoDrive,          // the scan failed; it told the user itself
    Refused,          // another family, locked parameters or an unusable firmware: told
    FirmwareDiffers,  // refused or declined; Write all then opens the drive setup
    SizeDeclined,     // "Transmit drive independent parameters only?" not answered Yes
    WarningDeclined,  // the size-dependence warning not answered Yes
};

struct DriveCheck {
    DriveCheckResult result = DriveCheckResult::NoDrive;
    bool excludeSizeDependent = false;
    bool excludeMotorDependent = false;

    bool goOn() const { return result == DriveCheckResult::GoOn; }
    // The TRANSMIT_ALL type of a Write all that goes on.
    int transmitType() const;
};

// Scans the drive (SCAN_RESULT) and checks it against the selection; with `compareMethod`
// also the control method. Nothing is written to the drive.
DriveCheck CHECK_DRIVE_FOR_WRITE(DriveCheckMode mode, bool compareMethod = false);

// The group windows' check (Transmit mode): true when the transmit may go on. Sets
// EXCLUDE_SIZE_DEPENDENT and EXCLUDE_MOTOR_DEPENDENT for TRANSMIT_LIST, also when the user
// stops at the size-dependence warning.
bool CHECK_DRIVE_MATCHES_PROGRAM(int compareMethod);

// The transparent software takes drives from this firmware number on; the standard
// software those below it.
inline constexpr int TRANSPARENT_FIRMWARE_FROM = 230;

// The refusal of a drive whose firmware differs: "... use Drive Setup to change Firmware
// Version." The backup of a drive refuses with it too.
extern const QString USE_DRIVE_SETUP_MESSAGE;

// Refusal of a drive of the other family: the lead text, then "JOV6600 and the drive that
// is currently connected is the WEZ6600. Please use the drive selection function ...".
QString PRODUCT_TYPE_MESSAGE(const QString& lead, int programFamily, int otherFamily);
extern const QString WRITE_PRODUCT_TYPE_LEAD;
