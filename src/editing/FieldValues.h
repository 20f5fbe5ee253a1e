#pragma once
// What a group window's fields show of a parameter and how their texts read back. The
// decimals of filling and checking are the model's (model/ParameterValues.h).

#include "model/ParamRec.h"

#include <QString>

// Available under CONTROL_METHOD and in the selected firmware.
bool FIELD_AVAILABLE(const PARAM_REC& p);
// Program memory's value of the parameter under CONTROL_METHOD.
float SHOWN_VALUE(const PARAM_REC& p);
void SET_PROGRAM_VALUE(PARAM_REC& p, float value);

// A field's text as a value: the longest leading decimal number, so "", "-" and "." read 0.
float TEXT_VALUE(const QString& text);
