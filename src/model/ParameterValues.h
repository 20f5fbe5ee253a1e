#pragma once
// What a parameter's value means, in one place for every reader and writer: its
// designation texts, the lookup by group and number, whether it is available, selectable
// and open for editing, the register value of a value and back, and the number text of a
// value with the decimals each use shows it with.

#include "model/ParamRec.h"
#include "model/ParamTables.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

// ---- designations ----------------------------------------------------------------------

// "50.04", "30.12", "01.00": group, a point, the number with two digits (log lines).
QString DOTTED_DESIGNATION(QStringView group, int number);
QString DOTTED_DESIGNATION(const PARAM_REC& p);
// "50-04": group, a hyphen, the number with two digits (messages and file lines).
QString HYPHEN_DESIGNATION(QStringView group, int number);
QString HYPHEN_DESIGNATION(const PARAM_REC& p);
// The code in front of a group window's parameter title: "20.01 ", "50.54 ", "01.00 ";
// a number of 100 or more alone ("100 "); at most 6 characters. Empty for an entry that
// exists under no control method, and for a list number outside PARAM_LIST.
QString PARAMETER_CODE(const PARAM_REC& p);
QString PARAMETER_CODE(int listNo);

// ---- lookup ----------------------------------------------------------------------------

// The list number of the first entry of `table` from list number `from` on whose group
// and number are these; 0 when there is none. Files and flash definitions name
// parameters this way; a table may hold one designation twice, so a caller that means
// all of them continues from the found list number + 1.
int FIND_PARAMETER(QStringView group, int number, const ParamTable& table = PARAM_LIST,
                   int from = 1);

// ---- availability ----------------------------------------------------------------------

// The parameter exists under control method `method` and in the selected firmware
// (FIRMWARE_INDEX).
bool IS_AVAILABLE(const PARAM_REC& p, int method);
// Available, and an advanced parameter only with option L15 (OPTION_ADVANCED_PARAMETERS),
// and not excluded unless `checkExcluded` is false. Transfers select by it; project
// files save what is selectable without looking at the exclusion.
bool IS_SELECTABLE(const PARAM_REC& p, int method, bool checkExcluded = true);

// An editor's field of the parameter may be changed: not an advanced parameter, or
// option L15 is on. (Editors show an unavailable parameter disabled whatever this says.)
bool IS_OPEN_FOR_EDITING(const PARAM_REC& p);

// ---- register values -------------------------------------------------------------------

// `value` times `scale`, rounded to the nearest integer, halves to even: the drive's
// units of a value. Values live in single precision, so 0.35 is stored a little below
// 0.35; a product within the float's own error of a half counts as the half the user
// typed. Nothing for a product that is not a number or beyond any register.
std::optional<qint64> SCALED_VALUE(double value, double scale);

// The register value of the entry's value in `method`'s column: the scaled value; a
// negative value of a numeric entry as a 16-bit two's complement (-1.5 at scale 10 gives
// 0xFFF1). A value that no register can hold (beyond 0..65535, below -32768 for a
// numeric entry, negative for the others, not a number) is refused: false and `raw` 0.
bool VALUE_TO_RAW(const PARAM_REC& p, int method, quint16& raw);
// The value a register value stands for: an option's value as it is, an unsigned number
// divided by the scale, a numeric entry with a negative minimum read as signed (0x8000
// and above negative) and divided by the scale. Nothing for a number of scale 0.
std::optional<float> RAW_TO_VALUE(const PARAM_REC& p, quint16 raw);
// The register value as the signed or unsigned number RAW_TO_VALUE divides.
int RAW_TO_SCALED(const PARAM_REC& p, quint16 raw);

// ---- number text -----------------------------------------------------------------------

// A value as text with exactly `decimals` decimals, a leading "-" when negative, in the C
// locale, cut to 10 characters: 60 with 1 decimal is "60.0", 10 with 2 is "10.00".
QString VALUE_TEXT(double value, int decimals);

// The setting of an option-list value that no option has: the value rounded to the nearest
// integer, at least two digits, then ": (not in list)" ("04: (not in list)"); "??" for a
// value that is not a number.
QString NOT_IN_LIST_TEXT(float value);
// The text of the option of an option-list entry whose value is `value` rounded to the
// nearest integer (the last one that has it), else NOT_IN_LIST_TEXT.
QString OPTION_TEXT(const PARAM_REC& p, float value);

// ---- decimals by scale -----------------------------------------------------------------
// Four rules, kept apart on purpose: they agree on the scales of the built-in
// definitions (1, 10, 100, 1000, 10000 give 0 to 4 decimals) and differ on the scales a
// flash file may bring.

// Project and backup files: 2 for any other scale.
int FILE_DECIMALS(float scale);
// The transfer progress window: 0 for any other scale.
int TRANSFER_DECIMALS(float scale);
// A group window's field when it is filled: up to 1: 0; up to 10: 1; below 1000: 2;
// 1000: 3; above 1000: 4.
int FILL_DECIMALS(float scale);
// A group window's field when it is left (range check): 10: 1; 100 up to below 1000: 2;
// 1000: 3; 10000: 4; any other scale 0.
int CHECK_DECIMALS(float scale);
