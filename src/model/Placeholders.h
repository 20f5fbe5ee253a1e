#pragma once
// Placeholder codes: a flash definition may give a default, limit or scale as a code that
// stands for a value derived from the ratings of the selected drive. The same number means
// different things in different fields (1000000 is 0.8 x VMAX as a value, VMAX as a maximum).

#include "model/ParamRec.h"

#include <optional>

enum class PlaceholderField { Column, Min, Max, Scale };

// The code that a placeholder word of a flash line stands for in `field` (words compared
// without regard to case); nothing when the word is no placeholder in that field.
std::optional<double> PLACEHOLDER_CODE(PlaceholderField field, const QString& word);

// Replaces every code in the four value columns, Min, Max and Scale of `r` by its value for
// the current drive ratings; other values stay. A value counts as a code when its nearest
// whole number is one. Returns false when a scale code meets a drive without a current
// step (the scale then keeps its code).
bool RESOLVE_PLACEHOLDERS(PARAM_REC& r);
