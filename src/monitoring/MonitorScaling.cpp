/*
 * Turns a raw 16-bit monitor register into a ScaledValue by the signal kind (edit type) of its
 * table entry. scaleMonitorValue does the pure conversion from a MonitorEntry and a MonitorScales
 * snapshot. SCALE_MONITOR_VALUE looks up the entry in OSCILLOSCOPE_LIST and ends the program on a
 * table fault. It also writes each produced value back into the entry's CONTROL_METHOD column. The
 * full-scale globals keep their defaults until assigned, and currentMonitorScales copies whatever
 * they hold when it is called.
 */
#include "monitoring/MonitorScaling.h"

#include "model/DriveRatings.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "platform/Fatal.h"

#include <QLocale>

float FULL_SCALE_FREQUENCY = DEFAULT_FULL_SCALE_FREQUENCY;
float FULL_SCALE_VOLTAGE = DEFAULT_FULL_SCALE_VOLTAGE;

namespace {

// produce cuts the formatted number to this many characters, so a very wide value loses trailing
// digits instead of growing the text.
constexpr int kTextLength = 10;

// The register holds a signed value: its magnitude, else -1.
int negativeMagnitude(const MonitorEntry& entry, quint16 raw)
{
    // Example: raw 0xFFF6 (65526) with a negative minimum gives 10, which the scaled kinds turn
    // into -10/scale. With a minimum of 0 the same raw stays a positive 65526 and this returns -1.
    return raw >= 0x8000 && entry.minimum < 0 ? 65536 - raw : -1;
}

bool dividesByScale(int editType)
{
    // These kinds are refused with a scale of 0 before any kind-specific branch runs; kind 1 and
    // kinds 11 and up pass even with a zero scale.
    return editType == 0 || (editType >= 2 && editType <= 10);
}

void produce(ScaledValue& result, double value, int decimals, double minimum, double maximum)
{
    // The value passes through the table's float column.
    result.value = double(float(value));
    result.decimals = decimals;
    result.minimum = minimum;
    result.maximum = maximum;
    result.unavailable = false;
    // QLocale::c() keeps a dot as the decimal point whatever the system locale is.
    result.text = QLocale::c().toString(result.value, 'f', decimals).left(kTextLength);
}

}  // namespace

MonitorScales currentMonitorScales(int frequencyDivisor)
{
    return {frequencyDivisor, FULL_SCALE_FREQUENCY, FULL_SCALE_VOLTAGE, double(IDRIVE)};
}

MonitorEntry monitorEntryOf(const PARAM_REC& rec)
{
    return {SIGNAL_KIND(rec), double(rec.Scale), double(rec.Min), double(rec.Max)};
}

// Example: 100 is not above 100, so it falls through to the x > 10 test and gives 2 decimals; 1 or
// less gives 0.
int decimalsForResolution(double x, int decimals)
{
    if (x > 10000)
        return decimals;
    if (x > 1000)
        return 4;
    if (x > 100)
        return 3;
    if (x > 10)
        return 2;
    if (x > 1)
        return 1;
    return 0;
}

ScaleOutcome scaleMonitorValue(const MonitorEntry& e, quint16 raw, const MonitorScales& scales,
                               ScaledValue& result)
{
    // Every outcome but Produced returns with an empty text while the number fields keep the
    // previous conversion's values.
    result.text.clear();
    const int t = e.editType;
    const double s = e.scale;
    const int d = scales.frequencyDivisor;
    if (dividesByScale(t) && s == 0)
        return ScaleOutcome::TableFault;
    const auto unavailable = [&result] {
        result.unavailable = true;
        return ScaleOutcome::Unavailable;
    };
    const int m = negativeMagnitude(e, raw);

    switch (t) {
    case 1:
        // Kind 1 shows the register unsigned and unscaled with no decimals, even when the entry's
        // minimum is negative.
        produce(result, raw, 0, e.minimum, e.maximum);
        return ScaleOutcome::Produced;
    case 0: case 2: case 3: case 5: case 6: case 7: case 8: {
        double value = 0;
        int decimals = 4;
        if (m >= 0) {
            value = -m / s;
        } else if (t == 7) {
            if (scales.driveCurrent <= 0)
                return unavailable();
            // Example with driveCurrent 20: raw 4096 gives 4096 / (8192 / 20) = 10.0. A negative
            // raw takes the branch above and divides by the scale instead.
            value = raw / (8192.0 / scales.driveCurrent);
            decimals = 2;
        } else {
            value = raw / s;
        }
        // Kind 2 always shows one decimal. The others take theirs from the scale: scale 10 gives 1
        // decimal, so raw 452 shows 45.2.
        decimals = t == 2 ? 1 : decimalsForResolution(s, decimals);
        const double maximum = t == 6 ? scales.fullScaleVoltage : e.maximum;
        produce(result, value, decimals, e.minimum, maximum);
        return ScaleOutcome::Produced;
    }
    case 4: {
        // The frequency meters run up to the drive's maximum frequency.
        if (scales.fullScaleFrequency <= 0)
            return unavailable();
        // A divisor other than 10 or 100 falls back to 10 with no decimals. Example: divisor 1000
        // and raw 600 show 60.
        const bool known = d == 10 || d == 100;
        const double divisor = known ? d : 10;
        const double value = m >= 0 ? m / divisor : raw / divisor;  // shown as its magnitude
        produce(result, value, known ? 1 : 0, e.minimum, scales.fullScaleFrequency);
        return ScaleOutcome::Produced;
    }
    case 9:
        if (scales.fullScaleFrequency <= 0)
            return unavailable();
        // The decimals follow the frequency divisor: 10 gives 1 decimal and 100 gives 2.
        produce(result, raw / scales.fullScaleFrequency, decimalsForResolution(d, 4), e.minimum,
                e.maximum);
        return ScaleOutcome::Produced;
    case 10:
        // Example: raw 4096 gives 50.0.
        produce(result, raw / 8192.0 * 100.0, decimalsForResolution(d, 4), e.minimum, e.maximum);
        return ScaleOutcome::Produced;
    case 12:
        // Its resolution is the frequency divisor's, like the other drive-scaled kinds.
        produce(result, qint32(raw) * 1000 / 1024.0, decimalsForResolution(d, 4), e.minimum,
                e.maximum);
        return ScaleOutcome::Produced;
    default:
        // Kind 11 and any kind not listed produce nothing.
        return ScaleOutcome::NotProduced;
    }
}

ScaleOutcome SCALE_MONITOR_VALUE(int position, quint16 raw, const MonitorScales& scales,
                                 ScaledValue& result)
{
    // The entry is held by reference because a produced value is written back into it.
    PARAM_REC& entry = OSCILLOSCOPE_LIST[position];
    const ScaleOutcome outcome = scaleMonitorValue(monitorEntryOf(entry), raw, scales, result);
    if (outcome == ScaleOutcome::TableFault)
        platform::fatalError(QStringLiteral("Parameter table entry error !, NO. ") +
                             QString::number(position));
    if (outcome == ScaleOutcome::Produced)
        entry.Column[size_t(CONTROL_METHOD)] = float(result.value);
    return outcome;
}
