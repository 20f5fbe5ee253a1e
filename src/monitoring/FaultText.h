#pragma once
// What a drive fault code means, per family: the code the drive's display shows and a
// description. The status panels and the keypads show these texts.

#include <QFontMetrics>
#include <QMetaType>
#include <QString>
#include <QtGlobal>

struct FaultText {
    QString display;      // "OCA"
    QString description;  // "Over-current During Acceleration"
    QString secondLine;   // the keypad's second description line; empty here
};

FaultText FAULT_TEXT(int family, int code);

// The JOV6600 keypad splits a few long descriptions over two lines; every other text is
// FAULT_TEXT's, with an empty second line.
FaultText KEYPAD_FAULT_TEXT(int family, int code);

// The widest display code and the widest description of the family's table in `metrics`:
// what a label keeps room for whatever fault it shows.
FaultText WIDEST_FAULT_TEXT(int family, const QFontMetrics& metrics);

// A status value as text of at most 10 characters: mode 0 the value, 1 value / 10 with
// 1 decimal, 2 value / 100 with 2, 3 value / 1000 with 3, 4 value / 100 with 1 decimal;
// any other mode as mode 0.
QString FORMAT_SCALED(int mode, double value);
Q_DECLARE_METATYPE(FaultText)
