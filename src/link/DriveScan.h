#pragma once
// The drive scan: recognises the connected drive and matches its firmware and size to the
// program's firmware list and model catalogue. The result stays until the next scan.

#include <QString>
#include <QtGlobal>

extern int SCANNED_FAMILY;    // -1: none
extern int SCANNED_FIRMWARE;  // -1: none; with the standard software 0 (1: transparent)
extern int SCANNED_DRIVE_FIRMWARE;  // the number the drive itself reported, -1: none
extern int SCANNED_SIZE;      // -1: none
extern int SCANNED_CONTROL_METHOD;
extern quint16 SCANNED_MODEL_INDEX;     // position among the family's models
extern quint16 SCANNED_FIRMWARE_INDEX;  // position among the family's firmware entries

inline constexpr int SCAN_FILL_WINDOW = 0;  // the drive setup selection's Scan Drive
inline constexpr int SCAN_RESULT_ONLY = 1;  // the checks before a transfer

// Writes the skeleton flash file of a firmware number into the program folder. Never
// replaces an existing file; false (after saying why) when it cannot be written.
bool CREATE_FLASH_FILE(int firmware);

// The text of a firmware created by a scan: "02.05 Firmware" for 205.
QString CREATED_FIRMWARE_NAME(int firmware);
