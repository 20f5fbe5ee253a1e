#pragma once
// The firmware choices of both families; flash firmware is appended at run time.

#include <QString>
#include <QtGlobal>

// 0-based position of the last built-in entry of FIRMWARE_LIST.
extern quint16 LAST_STANDARD_FIRMWARE_INDEX;

// Appends an entry. Returns false, adding nothing, before the first build or when the
// list is full (positions are one byte and firmware sets hold 256 positions).
bool ADD_FIRMWARE(int position, quint32 code, const QString& name, int family);
void DEFINE_FIRMWARE_LIST();

// Text of a firmware number: hundredths with two decimals for JOV6600, tenths with one
// decimal for WEZ6600.
QString FIRMWARE_TEXT(int family, quint32 code);
