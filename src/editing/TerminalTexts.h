#pragma once
// How program memory sets the parameter behind a control terminal, as the terminal
// diagram shows it: the hint under the mouse and the "Programmed for" line of the
// terminal dialog. Both read PARAM_LIST as it is now; nothing is kept between calls.

#include <QChar>
#include <QString>

// A value as fixed-point text with the decimals of its scale (10000: 4, 1000: 3, 100: 2,
// 10: 1, any other scale 0), cut to 10 characters.
QString FORMAT_BY_SCALE(float scale, double value);

// "Digital Input Terminal DI3: 05: Preset Speed 1": the name and the value of the
// parameter g1 g2 . number in the value column of CONTROL_METHOD. Empty when the
// parameter does not exist or is not available, when its value has no available option,
// and for an edit type other than number and option list.
QString TERMINAL_HINT_TEXT(QChar g1, QChar g2, int number);

// "30.12= 05: Preset Speed 1\r": the designation, "= " and the value, ended by a carriage
// return; "30.12 N/A " when the parameter does not exist, is not available or its value
// has no available option.
QString TERMINAL_SETTING_TEXT(QChar g1, QChar g2, int number);
