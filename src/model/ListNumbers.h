/*
 * Fixed 1-based indexes into PARAM_LIST, each paired in its trailing comment with the group.number
 * it reaches. The JOV6600 quick-start entries 1 to 9 each name the master they copy, so 20.05 at
 * list number 5 and 60.01 at 103 are two entries for the same setting. The JOV and WEZ sets reuse
 * numbers for different parameters: 42 is 40.06 in one and 04.06 in the other. Each set is
 * therefore only meaningful for its own family's table.
 */
#pragma once
// The list numbers of PARAM_LIST that the program addresses by name. They hold for the
// built-in definitions; a flash file changes definitions but never the list order.

// ---- JOV6600 ---------------------------------------------------------------------------

// Group 20, the quick-start copies of master parameters in groups 50 and 60.
inline constexpr int JOV_QUICK_NAMEPLATE_FREQUENCY = 1;  // 20.01 (master 50.05)
inline constexpr int JOV_QUICK_NAMEPLATE_VOLTAGE = 2;    // 20.02 (master 50.06)
inline constexpr int JOV_QUICK_FREQUENCY_SOURCE = 3;     // 20.03 (master 50.01)
inline constexpr int JOV_QUICK_OPERATION_SOURCE = 4;     // 20.04 (master 50.02)
inline constexpr int JOV_QUICK_MOTOR_CURRENT = 5;        // 20.05 (master 60.01)
inline constexpr int JOV_QUICK_MIN_FREQUENCY = 6;        // 20.06 (master 50.09)
inline constexpr int JOV_QUICK_MAX_FREQUENCY = 7;        // 20.07 (master 50.04)
inline constexpr int JOV_QUICK_ACCELERATION = 8;         // 20.08 (master 50.12)
inline constexpr int JOV_QUICK_DECELERATION = 9;         // 20.09 (master 50.13)

// Group 30 runs with an offset of 9: 30.12 is list number 21 and 30.26 is 35.
inline constexpr int JOV_INPUT_DI3 = 21;                 // 30.12
inline constexpr int JOV_INPUT_DI4 = 22;                 // 30.13
inline constexpr int JOV_INPUT_DI5 = 23;                 // 30.14
inline constexpr int JOV_INPUT_DI6 = 24;                 // 30.15
inline constexpr int JOV_EXTENSION_INPUT_1 = 35;         // 30.26
inline constexpr int JOV_EXTENSION_INPUT_2 = 36;         // 30.27
inline constexpr int JOV_EXTENSION_OUTPUT_1 = 42;        // 40.06
inline constexpr int JOV_EXTENSION_OUTPUT_2 = 43;        // 40.07

// Within group 50 the list number is 43 plus the parameter number: 50.01 is 44 and 50.54 is 97.
// This holds as long as the built-in order does.
inline constexpr int JOV_FREQUENCY_SOURCE = 44;          // 50.01
inline constexpr int JOV_OPERATION_SOURCE = 45;          // 50.02
inline constexpr int JOV_MAX_FREQUENCY = 47;             // 50.04
inline constexpr int JOV_NAMEPLATE_FREQUENCY = 48;       // 50.05
inline constexpr int JOV_NAMEPLATE_VOLTAGE = 49;         // 50.06
inline constexpr int JOV_MIN_FREQUENCY = 52;             // 50.09
inline constexpr int JOV_ACCELERATION_1 = 55;            // 50.12
inline constexpr int JOV_DECELERATION_1 = 56;            // 50.13
inline constexpr int JOV_SLEEP_FREQUENCY = 97;           // 50.54
inline constexpr int JOV_WAKE_FREQUENCY = 98;            // 50.55
inline constexpr int JOV_MOTOR_CURRENT = 103;            // 60.01
inline constexpr int JOV_NO_LOAD_CURRENT = 104;          // 60.02

// ---- WEZ6600 ---------------------------------------------------------------------------

inline constexpr int WEZ_FREQUENCY_SOURCE = 25;          // 02.00
inline constexpr int WEZ_OPERATION_SOURCE = 26;          // 02.01
inline constexpr int WEZ_INPUT_D3 = 41;                  // 04.05
inline constexpr int WEZ_INPUT_D4 = 42;                  // 04.06
// The skip entries step by 2. The entries between them, 08.10 at 73 and 08.12 at 75, have no name
// here.
inline constexpr int WEZ_SKIP_FREQUENCY_1_LOW = 72;      // 08.09
inline constexpr int WEZ_SKIP_FREQUENCY_2_LOW = 74;      // 08.11
inline constexpr int WEZ_SKIP_FREQUENCY_3_LOW = 76;      // 08.13
