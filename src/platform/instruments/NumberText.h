#pragma once
// Number text of the instruments: fixed decimals, always in the C locale (a point,
// no group separators) and never "-0.0" for a value that rounds to zero.

#include <QString>

namespace platform {

QString fixedText(double value, int decimals);

// `value` with `decimals` for a display of `digitCount` digit cells (a minus sign takes
// a cell, the point does not). Decimals are dropped one by one until the number fits;
// a number whose whole part does not fit gives "OL" (overload), never cut digits.
QString readoutText(double value, int decimals, int digitCount);

}  // namespace platform
