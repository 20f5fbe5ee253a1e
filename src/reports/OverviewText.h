#pragma once
// How the parameter overview writes one parameter's setting, and how it matches search
// text against a line. The overview window, the comparison and the printed overview
// all write their settings through these.

#include "model/ParamRec.h"

#include <QString>

namespace reports {

// A numeric setting: fixed point with the decimals of the scale (10000: 4, 1000: 3,
// 100: 2, 10: 1, 1: 0, any other scale 2), zero always as positive zero, at most 10
// characters.
QString FORMAT_SETTING(float scale, float value);

// The designation of the parameter a reference-type setting points to ("50.04"): the
// last entry of `table` whose register address plus 1 is the rounded value, available
// for `method` in the selected firmware; "None" when there is none.
QString PARAMETER_REFERENCE_TEXT(const ParamTable& table, int method, float value);

// The designation that starts a parameter line: "20.01 ", "00.05 ", with its blank.
QString OVERVIEW_DESIGNATION(const PARAM_REC& p);

// The text of an option-list setting.
struct OptionSetting {
    QString text;
    bool inList = false;    // an option has the value
    bool disabled = false;  // the matching option is not available for the method
};
// The option whose value is `value` rounded to the nearest integer (a later match wins),
// cut to `length` characters. `checkAvailability`: an option not available for `method`
// counts as disabled. A value that no option has reads "04: (not in list)".
OptionSetting OPTION_SETTING(const PARAM_REC& p, float value, int method, bool checkAvailability,
                             int length = 55);

// "PARAMETER SETTING DISABLED : 25 NO. 5" and its sibling for 20.05.
QString SETTING_DISABLED_MESSAGE(const PARAM_REC& p);
QString SETTING_NOT_IN_LIST_MESSAGE(const PARAM_REC& p);

// A value the drive did not give (an ignored read).
extern const QString NOT_READ_TEXT;

// Whether `term` occurs in `line`, comparing ASCII letters without case.
bool CONTAINS_TEXT(const QString& term, const QString& line);
// The search text split at "+" into at most ten terms (blanks belong to the terms; an
// empty term matches everything; a final "+" adds no term): true when every term occurs
// in the line. An empty search text matches every line.
bool MATCH_SEARCH_TERMS(const QString& searchText, const QString& line);

}  // namespace reports
