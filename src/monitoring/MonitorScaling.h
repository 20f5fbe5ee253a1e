#pragma once
// A raw monitor register turned into the value a meter shows: its number of decimals and
// the meter's range, by the signal kind (edit type) of the monitor value.

#include <QMetaType>
#include <QString>
#include <QtGlobal>

struct PARAM_REC;

// The drive's maximum output frequency and nominal voltage as the monitor's Start read
// them: the upper meter limit of frequency and voltage signals.
extern float FULL_SCALE_FREQUENCY;
extern float FULL_SCALE_VOLTAGE;
inline constexpr float DEFAULT_FULL_SCALE_FREQUENCY = 60.0f;
inline constexpr float DEFAULT_FULL_SCALE_VOLTAGE = 460.0f;

// The result of the last conversion of a panel (SCALED_VALUE).
struct ScaledValue {
    QString text;  // empty: no value was produced
    double value = 0;
    int decimals = 0;
    double minimum = 0;
    double maximum = 0;
    // The value cannot be shown: its range or divisor is the drive's maximum frequency
    // (or rated current) and that read 0.
    bool unavailable = false;
};
Q_DECLARE_METATYPE(ScaledValue)

// What a conversion needs of the panel: the divisor of frequency signals (10 on the
// JOV6600 panel, 100 on the WEZ6600 panel) and the drive's full-scale values.
struct MonitorScales {
    int frequencyDivisor = 10;
    double fullScaleFrequency = DEFAULT_FULL_SCALE_FREQUENCY;
    double fullScaleVoltage = DEFAULT_FULL_SCALE_VOLTAGE;
    double driveCurrent = 0;  // IDRIVE, for kind 7
};
MonitorScales currentMonitorScales(int frequencyDivisor);

// The monitor value's fields a conversion reads.
struct MonitorEntry {
    int editType = 0;
    double scale = 1;
    double minimum = 0;
    double maximum = 0;
};
MonitorEntry monitorEntryOf(const PARAM_REC& rec);

enum class ScaleOutcome {
    Produced,     // `result` holds the new value
    NotProduced,  // the kind gives no value: the text is emptied, the rest kept
    Unavailable,  // a full-scale divisor read 0: text emptied, `unavailable` set
    TableFault,   // a kind that divides by the scale has a scale of 0
};

// Decimals for a resolution: 4 up to 10000, 3 up to 1000, 2 up to 100, 1 up to 10, else 0;
// above 10000 the given decimals stay.
int decimalsForResolution(double resolution, int decimals);

// The conversion itself, without side effects. `result` starts as the previous one: kinds
// that give no value keep its number fields.
ScaleOutcome scaleMonitorValue(const MonitorEntry& entry, quint16 raw, const MonitorScales& scales,
                               ScaledValue& result);

// SCALE_MONITOR_VALUE of the panels: OSCILLOSCOPE_LIST entry `position` (1-based); the value is
// stored into the entry's column of CONTROL_METHOD and read back from it (float precision).
// A zero scale ends the program with "Parameter table entry error !, NO. " and the position.
ScaleOutcome SCALE_MONITOR_VALUE(int position, quint16 raw, const MonitorScales& scales,
                                 ScaledValue& result);
