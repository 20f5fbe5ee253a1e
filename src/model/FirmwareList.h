#pragma once
// The firmware choices of both families; flash firmware is appended at run time.

#include "model/ParamRec.h"

#include <QString>
#include <QtGlobal>

// 0-based position of the last built-in entry of FIRMWARE_LIST. It counts both families
// together, so it does not tell flash firmware from standard: use IS_FLASH_FIRMWARE.
extern quint16 LAST_STANDARD_FIRMWARE_INDEX;

// Appends an entry. Returns false, adding nothing, before the first build or when the
// list is full (positions are one byte and firmware sets hold 256 positions).
bool ADD_FIRMWARE(int position, quint32 code, const QString& name, int family);
void DEFINE_FIRMWARE_LIST();

// Firmware numbers above this one are flash firmware, described by a flash file.
inline constexpr quint32 LAST_STANDARD_FIRMWARE_CODE = 200;

// The family's firmware entry at a 0-based position among that family's entries (the
// meaning of FIRMWARE_INDEX), or nullptr when the family has no entry there.
const FIRMWARE_REC* FAMILY_FIRMWARE(int family, int position);
// Whether the family's entry at that position is flash firmware. Every question "is this
// flash firmware?" is answered here, e.g. IS_FLASH_FIRMWARE(DRIVE_FAMILY, FIRMWARE_INDEX).
bool IS_FLASH_FIRMWARE(int family, int position);

// Position among the family's entries of the firmware with that number, or -1. The list
// grows by flash firmware at its end, so either the first or the last match may be asked.
enum class Match { First, Last };
int FAMILY_FIRMWARE_POSITION(int family, quint32 code, Match match = Match::First);

// Text of a firmware number: hundredths with two decimals for JOV6600, tenths with one
// decimal for WEZ6600.
QString FIRMWARE_TEXT(int family, quint32 code);
// As the status bar names a firmware: "STD" for the standard firmware (number 0).
QString FIRMWARE_SHORT_TEXT(int family, quint32 code);
