/*
 * Lists the commands that the visual window can ask the main window to run, and gives each one a
 * menu action object name and a caption in a constexpr table. Tables and arrays elsewhere are
 * indexed by the enum's numeric value, so the rows of VISUAL_COMMANDS must follow the enum order
 * exactly. The static_assert in VisualWindowBars.cpp checks that at compile time.
 * visualCommandInfo looks up a row by that value.
 */
#pragma once
// The commands the visual programming window repeats from the main window, in its menus
// and tool bars. The window only asks for them (TVisu::commandRequested); the main window
// runs them.

#include <array>
#include <cstddef>

// The enumerator order fixes each command's index into VISUAL_COMMANDS and into the window's
// per-command arrays, so a new command needs its table row at the same position. UserManual must
// stay last because the count is derived from it.
enum class VisualCommand {
    GoOnlineOffline, New, Open, Save, SaveAs, ProjectInformation, ProgramSetup,
    DriveSelection, SerialSetup, ReadAll, WriteAll,
    JovGroup20, JovGroup30, JovGroup40, JovGroup50, JovGroup60, JovGroup70, JovGroup80,
    WezGroup00, WezGroup01, WezGroup02, WezGroup03, WezGroup04,
    WezGroup05, WezGroup06, WezGroup07, WezGroup08, WezGroup09,
    ModifiedList, Search, RestoreDefault, OverviewMemory, OverviewDrive,
    CompareMemory, CompareFile, QuickSetup,
    Keypad, MonitorPanel, Diagnostics, AutoTuning, UserManual,
};
// UserManual is the 41st enumerator, with value 40, so the count is 41. It sizes the table and the
// window's per-command arrays.
inline constexpr int VISUAL_COMMAND_COUNT = int(VisualCommand::UserManual) + 1;

struct VisualCommandInfo {
    VisualCommand command;
    const char* name;  // object name of its menu action
    // Menu text. An ampersand marks the mnemonic letter, as in "&Project information".
    const char* caption;
};

// Object names and captions number the JOV6600 groups differently: JovGroup20 is named Group00P
// but captioned "Group 20". Code that finds an action by name must use the name column, not the
// caption.
inline constexpr std::array<VisualCommandInfo, VISUAL_COMMAND_COUNT> VISUAL_COMMANDS = {{
    {VisualCommand::GoOnlineOffline, "OnlineOffline", "Go Online/Offline"},
    {VisualCommand::New, "New", "New"},
    {VisualCommand::Open, "Open", "Open... "},
    {VisualCommand::Save, "Save", "Save"},
    {VisualCommand::SaveAs, "SaveAs", "Save as..."},
    {VisualCommand::ProjectInformation, "ProjectInformation", "&Project information"},
    {VisualCommand::ProgramSetup, "ProgramSetup", "Program setup"},
    {VisualCommand::DriveSelection, "DriveSelection", "Drive selection (mode and class)"},
    {VisualCommand::SerialSetup, "SerialSetup", "Serial setup"},
    {VisualCommand::ReadAll, "ReadAll", "Read all parameters (Drive -> Program Memory)"},
    {VisualCommand::WriteAll, "WriteAll", "Write all parameters (Program Memory -> Drive)"},
    {VisualCommand::JovGroup20, "Group00P", "Group 20: Quick Start"},
    {VisualCommand::JovGroup30, "Group01P", "Group 30: Inputs (Analog/Digital)"},
    {VisualCommand::JovGroup40, "Group02P", "Group 40: Outputs (Analog/Digital)"},
    {VisualCommand::JovGroup50, "Group03P", "Group 50: Drive Control"},
    {VisualCommand::JovGroup60, "Group04P", "Group 60: Motor Control"},
    {VisualCommand::JovGroup70, "Group05P", "Group 70: Protective functions"},
    {VisualCommand::JovGroup80, "Group06P", "Group 80: Keypad/Display"},
    {VisualCommand::WezGroup00, "Group00WEZ", "Group 00: User"},
    {VisualCommand::WezGroup01, "Group01WEZ", "Group 01: Basic"},
    {VisualCommand::WezGroup02, "Group02WEZ", "Group 02: Operation"},
    {VisualCommand::WezGroup03, "Group03WEZ", "Group 03: Output Functions"},
    {VisualCommand::WezGroup04, "Group04WEZ", "Group 04: Input Functions"},
    {VisualCommand::WezGroup05, "Group05WEZ", "Group 05: Multi-Step Speed / PLC"},
    {VisualCommand::WezGroup06, "Group06WEZ", "Group 06: Protection"},
    {VisualCommand::WezGroup07, "Group07WEZ", "Group 07: Motor"},
    {VisualCommand::WezGroup08, "Group08WEZ", "Group 08: Special"},
    {VisualCommand::WezGroup09, "Group09WEZ", "Group 09: Communication"},
    {VisualCommand::ModifiedList, "ModifiedParameters", "Modified parameter list"},
    {VisualCommand::Search, "Search", "Search for parameters"},
    {VisualCommand::RestoreDefault, "RestoreDefault", "Restore program parameters to factory default"},
    {VisualCommand::OverviewMemory, "OverviewMemory", "Overview parameter settings program memory"},
    {VisualCommand::OverviewDrive, "OverviewDrive", "Overview parameters in the drive"},
    {VisualCommand::CompareMemory, "CompareMemory", "Compare drive settings to memory"},
    {VisualCommand::CompareFile, "CompareFile", "Compare drive settings to file"},
    {VisualCommand::QuickSetup, "QuickSetup", "Quick setup"},
    {VisualCommand::Keypad, "Keypad", "Keypad"},
    {VisualCommand::MonitorPanel, "MonitorPanel", "Monitor Panel"},
    {VisualCommand::Diagnostics, "Diagnostics", "Diagnostics"},
    {VisualCommand::AutoTuning, "AutoTuning", "Motor Auto Tuning"},
    {VisualCommand::UserManual, "UserManual", "User manual (PDF)"},
}};

inline const VisualCommandInfo& visualCommandInfo(VisualCommand c)
{
    // There is no range check. Any declared enumerator lies in 0 to 40, so it indexes a real row;
    // a value cast from an arbitrary integer would not.
    return VISUAL_COMMANDS[std::size_t(c)];
}
