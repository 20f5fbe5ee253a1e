#pragma once
// The option lists of list-type parameters, chosen by family and register.

#include "model/ParamRec.h"

inline constexpr int BUILT_IN_OPTION_CAPACITY = 60;

// Fills `strings` with the list of (DRIVE_FAMILY, address); a list-type parameter
// without one is a fault in the built-in tables and ends the program.
void DEFINE_STRING_LIST(PARAM_STRING_LIST& strings, quint16 address, EditType editType);

// The decimal value in an option text's first two characters (-1 when there is none).
int OPTION_TEXT_VALUE(const QString& text);
