#pragma once
// Parameter values between program memory and the drive's registers as the transfers
// meet them: the refusals told to the user and the text the progress window shows. What
// a value means (designations, register values, decimals) is model/ParameterValues.

#include "model/ParamRec.h"
#include "model/ParameterValues.h"
#include "model/ReceivedValues.h"

#include <QString>
#include <QtGlobal>

// VALUE_TO_RAW's refusal, told to the user: "Parameter value cannot be sent to the drive: ...".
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

// The progress window's value text: VALUE_TEXT with TRANSFER_DECIMALS.
QString FORMAT_TRANSFER_VALUE(float scale, float value);
