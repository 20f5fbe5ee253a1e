#pragma once
// "Monitor Readout Report": meters 1 to 3 of a monitor panel in three framed boxes (the
// layout has no box for meter 4), the optional report information below them, and a
// footer with the date, time and the family's program name.

#include "reports/ReportDocument.h"

#include <QDateTime>
#include <QStringList>
#include <array>

inline constexpr int READOUT_BOXES = 3;

struct MonitorReadout {
    std::array<QString, READOUT_BOXES + 1> signal;  // meters 1..3: the selector's text
    std::array<QString, READOUT_BOXES + 1> value;   // the readout with its decimals and unit
    // The last reading failed: the panel shows the value before it greyed, the report
    // marks it under the value.
    std::array<bool, READOUT_BOXES + 1> stale{};
    QStringList userInformation;                    // empty: none added
    QString footer;                                 // the family's program name and notice
    QDateTime when;
};

// The line under a value whose last reading failed.
extern const QString READOUT_STALE_MARK;

// "45.2" + " Hz": the value with its decimals cut to 10 characters, then the unit.
QString READOUT_VALUE_TEXT(double value, int decimals, const QString& unit);
reports::ReportDocument MONITOR_READOUT_DOCUMENT(const MonitorReadout& readout);
