#pragma once
// Parameter values between program memory and the drive's registers: the conversion each
// way and the text the progress window shows.

#include "model/ParamRec.h"
#include "model/ReceivedValues.h"

#include <QString>
#include <QtGlobal>

// "50.04", "30.12", "01.00": group, a point, the number with two digits.
QString DOTTED_DESIGNATION(const PARAM_REC& p);
// "50-04": group, a hyphen, the number with two digits (messages about values).
QString HYPHEN_DESIGNATION(const PARAM_REC& p);

// The register value of the entry's value in `method`'s column: the value times the
// scale, rounded to the nearest integer, halves to even; a negative value of a numeric
// entry as a 16-bit two's complement (-1.5 at scale 10 gives 0xFFF1).
// A value that no register can hold (beyond 0..65535, below -32768 for a numeric entry,
// negative for the others, not a number) is refused: false and `raw` 0.
bool VALUE_TO_RAW(const PARAM_REC& p, int method, quint16& raw);
// The same refusal, told to the user: "Parameter value cannot be sent to the drive: ...".
void REPORT_VALUE_NOT_SENDABLE(const PARAM_REC& p, int method);

enum class ReceivedValue {
    Stored,      // the drive's value is the entry's Active value now
    Kept,        // not acceptable (unknown or disabled option, out of range with L27):
                 // Active holds the program's value of `method`'s column; reported
    TableFault,  // scale 0: TRANSFER_ABORT is set; reported
};
// Converts a register value read from the drive into the entry's Active value: a numeric
// entry with a negative minimum reads 0x8000 and above as negative, an option must be one
// of the entry's options that is available under `method`, and with option L27 a number
// outside the entry's limits is refused. Every refusal is shown in a warning box.
ReceivedValue STORE_RECEIVED_VALUE(int listNo, quint16 raw, int method);

// The progress window's value text: 4 decimals for scale 10000, 3 for 1000, 2 for 100,
// 1 for 10, else none; at most 10 characters.
QString FORMAT_TRANSFER_VALUE(float scale, float value);
