#pragma once
// The program-wide variables every window reads and writes, grouped by the part of the
// program that owns them, with the small helpers many windows share.

#include <QString>
#include <QtGlobal>
#include <array>

// Drive selection and tables
extern int DRIVE_FAMILY;  // 0 = JOV6600, 1 = WEZ6600
extern int DRIVE_SIZE;
extern int CONTROL_METHOD;  // value column in force: 0 VF, 1 PG, 2 FL, 3 FLPG
extern int FIRMWARE_INDEX;  // position among the family's firmware entries
extern int MODEL_INDEX;     // position among the family's models
extern quint16 FIRMWARE_VERSION;  // 0 = standard firmware
extern int PARAM_COUNT, OSCILLOSCOPE_COUNT, FIRMWARE_COUNT, MODEL_COUNT;

// Serial settings
extern quint16 SLAVE_ADDRESS, PARITY_INDEX, BAUD_INDEX, PORT_INDEX, STOP_BITS, DATA_BITS;
extern int BASE_ADDRESS;
extern bool ECHO_BACK, USB_CONVERTER;
extern quint16 CONNECTION_TYPE, CONNECTION_MEDIUM;
extern int RESPONSE_DELAY, TRANSMISSION_DELAY;

// Drive operation registers
extern quint16 COMMAND_REGISTER, REFERENCE_REGISTER;

// Run state
extern bool STARTUP_DONE, COMM_BUSY, PANEL_OFFLINE, PORT_ONLINE, NETWORK_SCANNED;
extern bool PARAMS_MODIFIED, GROUP_CHANGED;
extern bool EXCLUDE_SIZE_DEPENDENT, EXCLUDE_MOTOR_DEPENDENT;
extern int OVERVIEW_MODE;
extern QString OVERVIEW_SEARCH_TEXT;
extern QString STARTUP_FILE;
extern bool STARTUP_FILE_EXISTS, STARTUP_CHOICE_DONE;
extern int SCREEN_BITS_PER_PIXEL;
extern QString CURRENT_FILE;
extern std::array<QString, 4> FILE_HISTORY;

// Program options (registry values L1..L28, L60, NSC, ID1, RS1)
extern bool OPTION_STANDARD_SOFTWARE;        // L1
extern bool OPTION_CONFIRM_DRIVE_CHANGE;     // L2
extern bool OPTION_AUTO_SCAN_ONLINE;         // L3
extern bool OPTION_WELCOME_SCREEN;           // L4
extern bool OPTION_STARTUP_QUESTIONS;        // L5
extern bool OPTION_VISUAL_SETUP_FIRST;       // L6
extern bool OPTION_OVERVIEW_AFTER_READ;      // L7
extern bool OPTION_INFO_AFTER_LOAD;          // L8
extern bool OPTION_TRANSPARENT_SOFTWARE;     // L9
extern bool OPTION_SHOW_LIST_MENU;           // L10
extern bool OPTION_SHOW_EVENT_LOG;           // L11
extern bool OPTION_SCAN_INFO_DIALOG;         // L12
extern bool OPTION_OVERVIEW_AFTER_LOAD;      // L13
extern bool OPTION_SERIAL_HEARTBEAT;         // L14
extern bool OPTION_ADVANCED_PARAMETERS;      // L15
extern bool OPTION_CONFIRM_RUN;              // L16
extern bool OPTION_CONFIRM_STOP_RESET;       // L17
extern bool OPTION_CONFIRM_JOG;              // L18
extern bool OPTION_CONFIRM_REFERENCE;        // L19
extern bool OPTION_CONFIRM_PROGRAM_CHANGE;   // L20
extern bool OPTION_CONFIRM_OPERATOR_CLOSE;   // L21
extern bool OPTION_IGNORE_COMM_ERRORS;       // L22
extern bool OPTION_CONFIRM_DIRECTION;        // L23
extern bool OPTION_50HZ_MOTOR;               // L24
extern bool OPTION_BACKUP_AFTER_ONLINE;      // L26
extern bool OPTION_CHECK_LIMITS_ON_READ;     // L27
extern bool OPTION_OPERATOR_WARNING;         // L28
extern bool OPTION_CHECK_UPDATES;            // L60
extern int OPTION_MAX_SCAN_NODES;            // NSC
extern int OPTION_STARTUP_FAMILY;            // ID1
extern bool OPTION_RS1;                      // RS1

// Serial reference settings of a flash file
extern quint16 SERIAL_REFERENCE_MAX, SERIAL_REFERENCE_MIN, SERIAL_REFERENCE_STEP;
extern bool SERIAL_LIMITS_GIVEN;
extern QString SERIAL_REFERENCE_UNIT;

// Project information
struct INFO_REC {
    QString Text;
};
inline constexpr int PROJECT_NOTE_LINES = 20;
inline constexpr int PROJECT_TEXT_LENGTH = 60;
inline constexpr int PROJECT_NOTE_LENGTH = 80;  // characters of a note line a file keeps
extern QString PROJECT_NAME;
extern QString PROJECT_USER_NAME;
extern std::array<INFO_REC, PROJECT_NOTE_LINES> PROJECT_NOTES;

// Folder of the program file, without a trailing separator: help, manuals, flash files.
extern QString EXE_DIR;

// Gives every variable above its start value. Runs once, before any window exists.
void INIT_GLOBALS();

inline constexpr int FAMILY_JOV6600 = 0;
inline constexpr int FAMILY_WEZ6600 = 1;

QString GROUP_CAPTION(int groupNumber);
QString FAMILY_NAME(int family);
QString BYTE_TO_HEX(quint8 b);
QString WORD_TO_HEX(quint16 w);
// Fixed-point value with `decimals` digits, ";" appended, padded with blanks to `width`.
QString FORMAT_REAL_FIELD(int decimals, int width, double value);
QString PAD_RIGHT(int width, const QString& text);
QString PAD_RIGHT(const QString& text, int width);
// Shows "FILE ERROR!" for any result but 0 (no error); returns whether it did, so the
// caller stops the file operation. After a failed save, `savedFile` names the file: it
// and the system's reason are shown below, and the failure is logged.
bool SHOW_FILE_ERROR(int ioResult, const QString& savedFile = {});
