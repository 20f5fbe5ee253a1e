/*
 * Declares the main window's command set as an enum plus a constexpr table indexed by it, and
 * commandInfo looks up a command's menu data by its position in that table. Entry n belongs to the
 * enumerator whose value is n, so the table must follow the enum's order. The array's size,
 * MAIN_COMMAND_COUNT, is taken from the last enumerator. GroupCommands.cpp, for example, reads the
 * caption for menu text and the name to build action object names.
 */
#pragma once
// The main window's commands: one entry per menu item, with its caption, shortcut and
// hint. A command's handler comes from the part of the program that owns it; until it
// is given, every item and button of the command stays disabled.

#include <QString>
#include <array>

// Enumerators run from 0 without gaps and double as indices into MAIN_COMMANDS.
enum class MainCommand {
    New, Open, OpenBackup, Save, SaveAs, ProjectInformation, ProgramSetup,
    History1, History2, History3, History4, Exit,
    GoOnlineOffline, DriveSelection, SerialSetup, ReadAll, WriteAll,
    // These two runs are the group commands that kGroupCommands in GroupCommands.cpp maps to their
    // families and group numbers.
    JovGroup20, JovGroup30, JovGroup40, JovGroup50, JovGroup60, JovGroup70, JovGroup80,
    WezGroup00, WezGroup01, WezGroup02, WezGroup03, WezGroup04,
    WezGroup05, WezGroup06, WezGroup07, WezGroup08, WezGroup09,
    ModifiedList, Search, RestoreDefault,
    OverviewMemory, OverviewDrive, CompareMemory, CompareFile, QuickSetup, VisualSetup,
    Keypad, MonitorPanel, Diagnostics, AutoTuning,
    HelpContents, UserManual, HomePage, CheckForUpdates, About,
    // FileToDrive must stay the last enumerator, because MAIN_COMMAND_COUNT is derived from it.
    WriteSettingsToDrive, FileToDrive,
};
// FileToDrive has the value 53, so the count is 54.
inline constexpr int MAIN_COMMAND_COUNT = int(MainCommand::FileToDrive) + 1;

// One row of the table. Each row repeats in its command field the enumerator it is stored under,
// but commandInfo indexes by position and does not compare the two.
struct MainCommandInfo {
    MainCommand command;
    const char* name;      // object name of its menu action
    // Menu text. An & marks the mnemonic letter, e.g. "&Project information" gets Alt+P within its
    // menu.
    const char* caption;
    const char* shortcut;  // QKeySequence text; "" none
    // Empty for most commands. Only New, Monitor Panel and Diagnostics carry a hint.
    const char* hint;
};

// Ctrl+V belongs to the program-memory overview (its drive sibling is Ctrl+Alt+V);
// "Visual setup" has Ctrl+Shift+V. Alt+D opens the "&Drive " menu; "Diagnostics" has
// Alt+G. A key given to two commands would fire neither.
inline constexpr std::array<MainCommandInfo, MAIN_COMMAND_COUNT> MAIN_COMMANDS = {{
    {MainCommand::New, "NewClick", "New", "Ctrl+N", "Start New Project"},
    {MainCommand::Open, "LoadDrivefile1Click", "Open... ", "F3", ""},
    {MainCommand::OpenBackup, "LoadBackupfile1Click", "Open backup", "", ""},
    {MainCommand::Save, "SaveFileClick", "Save", "F2", ""},
    {MainCommand::SaveAs, "SaveDriveFile1Click", "Save as...", "", ""},
    {MainCommand::ProjectInformation, "UserInformation1Click", "&Project information", "F4", ""},
    {MainCommand::ProgramSetup, "Programsetup1Click", "Program setup", "", ""},
    {MainCommand::History1, "HIS1", "Reopen file 1", "", ""},
    {MainCommand::History2, "HIS2", "Reopen file 2", "", ""},
    {MainCommand::History3, "HIS3", "Reopen file 3", "", ""},
    {MainCommand::History4, "HIS4", "Reopen file 4", "", ""},
    {MainCommand::Exit, "ExitProgramClick", "Exit", "Alt+X", ""},
    {MainCommand::GoOnlineOffline, "OLNClick", "Go Online/Offline", "Ctrl+O", ""},
    {MainCommand::DriveSelection, "FlashIDSelection1Click", "Drive selection (mode and class)", "Ctrl+D", ""},
    {MainCommand::SerialSetup, "SerialSetup1Click", "Serial setup", "Ctrl+S", ""},
    {MainCommand::ReadAll, "Readsettingsfromdrive1Click", "Read all parameters (Drive -> Program Memory)", "Ctrl+R", ""},
    {MainCommand::WriteAll, "Writesettingstodrive1Click", "Write all parameters (Program Memory -> Drive)", "Ctrl+W", ""},
    {MainCommand::JovGroup20, "Group00PClick", "Group 20: Quick Start", "", ""},
    {MainCommand::JovGroup30, "Group01PClick", "Group 30: Inputs (Analog/Digital)", "", ""},
    {MainCommand::JovGroup40, "Group02PClick", "Group 40: Outputs (Analog/Digital)", "", ""},
    {MainCommand::JovGroup50, "Group03PClick", "Group 50: Drive Control", "", ""},
    {MainCommand::JovGroup60, "Group04PClick", "Group 60: Motor Control", "", ""},
    {MainCommand::JovGroup70, "Group05PClick", "Group 70: Protective functions", "", ""},
    {MainCommand::JovGroup80, "Group06PClick", "Group 80: Keypad/Display", "", ""},
    {MainCommand::WezGroup00, "Group00WEZClick", "Group 00: User", "", ""},
    {MainCommand::WezGroup01, "Group01WEZClick", "Group 01: Basic", "", ""},
    {MainCommand::WezGroup02, "Group02WEZClick", "Group 02: Operation", "", ""},
    {MainCommand::WezGroup03, "Group03WEZClick", "Group 03: Output Functions", "", ""},
    {MainCommand::WezGroup04, "Group04WEZClick", "Group 04: Input Functions", "", ""},
    {MainCommand::WezGroup05, "Group05WEZClick", "Group 05: Multi-Step Speed / PLC", "", ""},
    {MainCommand::WezGroup06, "Group06WEZClick", "Group 06: Protection", "", ""},
    {MainCommand::WezGroup07, "Group07WEZClick", "Group 07: Motor", "", ""},
    {MainCommand::WezGroup08, "Group08WEZClick", "Group 08: Special", "", ""},
    {MainCommand::WezGroup09, "Group09WEZClick", "Group 09: Communication", "", ""},
    {MainCommand::ModifiedList, "ModifiedParametersClick", "Modified parameter list", "Ctrl+P", ""},
    {MainCommand::Search, "searchClick", "Search for parameters", "F5", ""},
    {MainCommand::RestoreDefault, "RestoreDefaultClick", "Restore program parameters to factory default", "", ""},
    {MainCommand::OverviewMemory, "Memory1Click", "Overview parameter settings program memory", "Ctrl+V", ""},
    {MainCommand::OverviewDrive, "DriveSettings1Click", "Overview parameters in the drive", "Ctrl+Alt+V", ""},
    {MainCommand::CompareMemory, "Programsettingstodrive1Click", "Compare drive settings to memory", "Ctrl+C", ""},
    {MainCommand::CompareFile, "CompareFiletodrive1Click", "Compare drive settings to file", "Ctrl+Alt+C", ""},
    {MainCommand::QuickSetup, "QuickClick", "Quick setup", "Ctrl+Q", ""},
    {MainCommand::VisualSetup, "Visualprogramming1Click", "Visual setup", "Ctrl+Shift+V", ""},
    {MainCommand::Keypad, "KeypadClick", "Keypad", "Alt+K", ""},
    {MainCommand::MonitorPanel, "MonitorPanelClick", "Monitor Panel", "Alt+M", "Monitor Panel, PID Tuner"},
    {MainCommand::Diagnostics, "DiagnosticsClick", "Diagnostics", "Alt+G", "Status, Diagnostics and Fault History"},
    {MainCommand::AutoTuning, "AutoTuningButton", "Motor Auto Tuning", "", ""},
    {MainCommand::HelpContents, "Contents1Click", "Help Contents", "F1", ""},
    {MainCommand::UserManual, "MANUAL1", "User manual (PDF)", "", ""},
    {MainCommand::HomePage, "btnHomePageClick", "Visit us on the web", "", ""},
    {MainCommand::CheckForUpdates, "CheckforUpdatesClick", "Check for updates...", "", ""},
    {MainCommand::About, "About1Click", "About", "", ""},
    {MainCommand::WriteSettingsToDrive, "Writesettingstodrive2", "Write settings to drive", "", ""},
    {MainCommand::FileToDrive, "Filetodrive2Click", "Open parameter file and write to drive", "Ctrl+Alt+W", ""},
}};

// Indexes by the enumerator's value; every enumerator is in range because the array has
// MAIN_COMMAND_COUNT entries. For example, MainCommand::Save has the value 3 and returns the
// "SaveFileClick" row.
inline const MainCommandInfo& commandInfo(MainCommand c)
{
    return MAIN_COMMANDS[size_t(c)];
}
