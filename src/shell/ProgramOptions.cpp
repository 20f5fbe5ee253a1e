/*
 * Holds the table of on/off program options and loads them, with the scan node count and the
 * startup family, from section PRG of the setup store into the OPTION_* variables. PROGRAM_OPTIONS
 * gives each switch its value name, the variable it fills, its fallback, its page and its caption.
 * READ_PROGRAM_OPTIONS walks that table and writes each variable through its pointer.
 * clampScanNodes and validStartupFamily keep the two numbers inside the ranges that the setup
 * dialog can show, and the dialog calls the same helpers when it refills its fields.
 */
#include "shell/ProgramOptions.h"

#include "model/vardrive.h"
#include "platform/Settings.h"

#include <algorithm>

namespace {

// Section name shared by every value read here; the setup dialog writes to the same section.
const QString kPrg = QStringLiteral("PRG");

}  // namespace

const std::vector<ProgramOption>& PROGRAM_OPTIONS()
{
    using P = OptionPage;
    // Built once, on the first call, and kept for the run, so every caller gets the same vector
    // and the pointers into the OPTION_* variables stay fixed. The entry order is the order in
    // which the setup dialog places the check boxes on each page.
    static const std::vector<ProgramOption> options = {
        {"L1", &OPTION_STANDARD_SOFTWARE, true, P::DriveFirmware, "Standard software", true},
        {"L9", &OPTION_TRANSPARENT_SOFTWARE, false, P::DriveFirmware, "Transparent Software ++", false},
        {"L3", &OPTION_AUTO_SCAN_ONLINE, false, P::DriveFirmware,
         "Automatically scan for drive type after going online", true},
        {"L27", &OPTION_CHECK_LIMITS_ON_READ, false, P::DriveFirmware,
         "Check parameter limits during read operation", true},
        {"L14", &OPTION_SERIAL_HEARTBEAT, true, P::DriveFirmware, "Serial heartbeat", false},
        {"L15", &OPTION_ADVANCED_PARAMETERS, false, P::DriveFirmware,
         "Edit/View advanced parameters", false},
        {"L24", &OPTION_50HZ_MOTOR, false, P::DriveFirmware, "220V/440V (50Hz Motor)", false},
        {"L4", &OPTION_WELCOME_SCREEN, true, P::ProgramStartup,
         "Show welcome screen at program startup", true},
        {"L5", &OPTION_STARTUP_QUESTIONS, false, P::ProgramStartup,
         "Startup questions (e.g drive connected ? etc..)", true},
        {"L6", &OPTION_VISUAL_SETUP_FIRST, false, P::ProgramStartup,
         "Open Visual setup screen first after startup", true},
        {"L26", &OPTION_BACKUP_AFTER_ONLINE, true, P::ProgramStartup,
         "Program shows backup option after going online", true},
        {"L60", &OPTION_CHECK_UPDATES, true, P::ProgramStartup, "Check for updates", true},
        {"L2", &OPTION_CONFIRM_DRIVE_CHANGE, false, P::ParameterEdit,
         "Parameter change confirmation (DRIVE)", true},
        {"L20", &OPTION_CONFIRM_PROGRAM_CHANGE, false, P::ParameterEdit,
         "Parameter change confirmation (PROGRAM)", true},
        {"L7", &OPTION_OVERVIEW_AFTER_READ, true, P::ParameterEdit,
         "Open parameter overview window after reading parameters from the drive", true},
        {"L8", &OPTION_INFO_AFTER_LOAD, true, P::ParameterEdit,
         "Open user information screen after a file has been loaded", true},
        {"L13", &OPTION_OVERVIEW_AFTER_LOAD, true, P::ParameterEdit,
         "Open parameter overview after a file has been loaded", true},
        {"L12", &OPTION_SCAN_INFO_DIALOG, true, P::ParameterEdit,
         "Show information dialog window after automatic drive scan", true},
        {"L22", &OPTION_IGNORE_COMM_ERRORS, false, P::ParameterEdit,
         "Ignore parameter communication errors", true},
        {"L16", &OPTION_CONFIRM_RUN, false, P::KeypadControl, "RUN command confirmation", true},
        {"L17", &OPTION_CONFIRM_STOP_RESET, false, P::KeypadControl,
         "STOP/RESET command confirmation", true},
        {"L18", &OPTION_CONFIRM_JOG, false, P::KeypadControl, "JOG command confirmation", true},
        {"L19", &OPTION_CONFIRM_REFERENCE, false, P::KeypadControl,
         "Reference change confirmation", true},
        {"L23", &OPTION_CONFIRM_DIRECTION, false, P::KeypadControl,
         "Direction (FWD/REV) command confirmation", true},
        {"L21", &OPTION_CONFIRM_OPERATOR_CLOSE, true, P::KeypadControl,
         "Show confirmation for closing the digital operator when serial control is active", true},
        {"L28", &OPTION_OPERATOR_WARNING, true, P::KeypadControl,
         "Show warning when activating the digital operator", true},
        {"L10", &OPTION_SHOW_LIST_MENU, false, P::Layout, "Show List menu", false},
        {"L11", &OPTION_SHOW_EVENT_LOG, false, P::Layout, "Show Event Log", true},
    };
    return options;
}

QString optionPageTitle(OptionPage page)
{
    switch (page) {
    case OptionPage::DriveFirmware: return QStringLiteral("Drive Firmware / Scan");
    case OptionPage::ProgramStartup: return QStringLiteral("Program Startup");
    case OptionPage::ParameterEdit: return QStringLiteral("Parameter Edit/Overview");
    case OptionPage::KeypadControl: return QStringLiteral("Keypad Control");
    case OptionPage::Layout: return QStringLiteral("Program Layout");
    }
    // Reached only for a value outside the five enumerators, such as one cast from an integer; it
    // gives an empty title.
    return {};
}

int clampScanNodes(int nodes)
{
    // For example 0 gives 1, 300 gives 254 and 16 stays 16.
    return std::clamp(nodes, MIN_SCAN_NODES, MAX_SCAN_NODES);
}

int validStartupFamily(int family)
{
    // Any value but FAMILY_WEZ6600 falls back to FAMILY_JOV6600, so only these two families ever
    // reach memory.
    return family == FAMILY_WEZ6600 ? FAMILY_WEZ6600 : FAMILY_JOV6600;
}

void READ_PROGRAM_OPTIONS(const platform::SettingsStore& setup)
{
    // A missing or unreadable value takes the entry's fallback: L4 reads true and L5 reads false
    // when the store holds neither. The loop also reads L24 into OPTION_50HZ_MOTOR, and the
    // assignment after it overwrites that value, so the order of these two steps matters.
    for (const ProgramOption& o : PROGRAM_OPTIONS())
        *o.variable = setup.readBool(kPrg, QLatin1String(o.name), o.fallback);
    // The 50 Hz ratings are not offered: every reader sees 60 Hz motors.
    OPTION_50HZ_MOTOR = false;
    OPTION_MAX_SCAN_NODES =
        clampScanNodes(setup.readInteger(kPrg, QStringLiteral("NSC"), DEFAULT_SCAN_NODES));
    OPTION_STARTUP_FAMILY =
        validStartupFamily(setup.readInteger(kPrg, QStringLiteral("ID1"), FAMILY_JOV6600));
}

void READ_PROGRAM_OPTIONS()
{
    // Opens the store under platform::kSetupKey and reads from it. The dialog's Accept uses the
    // other overload with the store it already has open.
    READ_PROGRAM_OPTIONS(platform::SettingsStore(platform::kSetupKey));
}
