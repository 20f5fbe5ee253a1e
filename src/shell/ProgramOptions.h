#pragma once
// The program options: some thirty switches and two numbers that every part of the
// program reads from the OPTION_* variables, kept in section PRG of the setup key.

#include <QString>
#include <vector>

namespace platform {
class SettingsStore;
}

enum class OptionPage { DriveFirmware, ProgramStartup, ParameterEdit, KeypadControl, Layout };

struct ProgramOption {
    const char* name;     // value name in section PRG: "L1"
    bool* variable;
    bool fallback;        // when the store holds no usable value
    OptionPage page;
    const char* caption;  // text of its check box in the program setup
    bool shown;           // the program setup shows its check box
};

// Every switch, in the order of the program setup's pages. L24 is the radio button
// "220V/440V (50Hz Motor)"; its partner "230V/460V (60Hz Motor)" has no value of its own.
const std::vector<ProgramOption>& PROGRAM_OPTIONS();
QString optionPageTitle(OptionPage page);

inline constexpr int MIN_SCAN_NODES = 1;
inline constexpr int MAX_SCAN_NODES = 254;
inline constexpr int DEFAULT_SCAN_NODES = 16;

// NSC clamped to 1..254 (0 or below gives 1).
int clampScanNodes(int nodes);
// ID1 outside 0..1 gives 0 (JOV6600).
int validStartupFamily(int family);

// Reads every option, NSC and ID1 into memory (missing or unreadable values take their
// defaults; NSC is clamped, ID1 outside 0..1 becomes 0; L24 is always false in memory).
void READ_PROGRAM_OPTIONS(const platform::SettingsStore& setup);
void READ_PROGRAM_OPTIONS();  // from the setup key
