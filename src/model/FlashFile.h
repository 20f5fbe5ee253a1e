#pragma once
// Flash files: special JOV6600 firmware described by a "*.JOF" file in the program folder,
// named after its four-digit firmware number. A file names the firmware, gives the
// keypad's serial reference settings and may replace parameter definitions (with their
// option lists), value-column defaults and monitor values of the built-in tables.

#include "model/ParamRec.h"

inline constexpr int FLASH_CHECK = 0;  // READ_FLASH_FILE mode: check the file only
inline constexpr int FLASH_APPLY = 1;  // check the whole file, then apply it

// A flash file's option lists may be longer than the built-in ones.
inline constexpr int FLASH_OPTION_CAPACITY = 70;
inline constexpr int FLASH_NAME_LENGTH = 35;
// Larger files are refused unread: even every parameter with a full option list stays
// far below this.
inline constexpr qint64 FLASH_FILE_MAX_BYTES = 4 * 1024 * 1024;

// What a valid flash file says about itself.
struct FlashFileIdentity {
    quint16 firmware = 0;  // the [FLASH NO.] number
    QString name;          // the [FLASH NAME]
};

// The file name of a firmware's flash file: "0201.JOF" for firmware 201.
QString FLASH_FILE_NAME(quint32 firmware);
// The path of that file in the program folder, found whatever the case of its real name.
QString FLASH_FILE_PATH(const QString& fileName);

// Reads the flash file `fileName` of the program folder (EXE_DIR; the name is compared
// without regard to case). The whole file is checked against `table` (PARAM_LIST) and
// OSCILLOSCOPE_LIST first; the first fault is shown in an error box, prefixed by
// `fileName`, and the read returns false having changed nothing. A valid file gives its
// identity; in mode FLASH_APPLY it then replaces the tables' definitions as it says, with
// placeholder codes resolved for the current drive ratings, and sets the serial reference
// settings. Mode FLASH_CHECK changes no program state.
bool READ_FLASH_FILE(const QString& fileName, ParamTable& table, int mode,
                     FlashFileIdentity* identity = nullptr);

// The last step of the first build: checks every "*.JOF" file of the program folder, in
// name order, and appends to FIRMWARE_LIST as JOV6600 firmware each valid one named after
// its firmware number above 200 ("2.01 " + its flash name). Returns how many it appended.
int SCAN_FLASH_FILES();

// Switches program memory to the selected DRIVE_FAMILY, DRIVE_SIZE and FIRMWARE_INDEX:
// rebuilds the tables and, for flash firmware, applies its flash file read afresh from
// disk. False when the size is refused or the flash file cannot be applied (its fault has
// been shown; the tables then hold the standard definitions); the caller shows
// "NOT POSSIBLE TO ACTIVATE SELECTED FLASH FILE!".
bool ACTIVATE_FLASH_FIRMWARE();

// The last step of every REBUILD_TABLES: while flash firmware is selected, applies its
// flash definitions again to the rebuilt tables (those last applied, else its file), so
// that New, Restore Default and a change of size keep them, with placeholder codes
// resolved for the new ratings. False when they cannot be applied.
bool APPLY_SELECTED_FLASH_FIRMWARE();
