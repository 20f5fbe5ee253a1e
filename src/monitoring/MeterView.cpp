/*
 * Turns a converted signal value into what a meter draws. meterViewOf picks the range (either the
 * signal's own range or the user's custom maximum), derives the sliding-scale span and the LED bar
 * fill from it, and asks bandsOf for the angular gauge's green, yellow and red bands.
 */
#include "monitoring/MeterView.h"

namespace {

constexpr quint32 kGreen = 0x008000;
constexpr quint32 kYellow = 0xFFFF00;
constexpr quint32 kRed = 0xFF0000;

QList<ColourBand> bandsOf(double min, double max)
{
    QList<ColourBand> bands;
    // Empty or reversed bands are skipped; for example, this happens when max does not exceed
    // greenEnd.
    const auto add = [&bands](double from, double to, quint32 rgb) {
        if (to > from)
            bands.append({from, to, rgb});
    };
    if (min >= 0) {
        // Measured from 0, as the drive's own displays colour their scales.
        const double span = max - min;
        // For example, with min 0 and max 100 the bands are green 0–25, yellow 25–75 and red
        // 75–100.
        const double greenEnd = qMax(min, span * 0.25);
        const double yellowEnd = qMax(greenEnd, span * 0.75);
        add(min, greenEnd, kGreen);
        add(greenEnd, yellowEnd, kYellow);
        add(yellowEnd, max, kRed);
    } else {
        // This produces five symmetric bands. For example, with min -100 and max 100 they are red
        // -100 to -75, yellow -75 to -25, green -25 to 25, yellow 25 to 75 and red 75 to 100.
        add(min, min * 0.75, kRed);
        add(min * 0.75, min * 0.25, kYellow);
        add(min * 0.25, max * 0.25, kGreen);
        add(max * 0.25, max * 0.75, kYellow);
        add(max * 0.75, max, kRed);
    }
    return bands;
}

}  // namespace

MeterView meterViewOf(const ScaledValue& v, bool scaleActive, double scaleMaximum)
{
    MeterView view;
    view.value = v.value;
    view.decimals = v.decimals;
    if (scaleActive) {
        view.maximum = scaleMaximum;
        // A signal that goes below 0 gets a range mirrored about 0; for example, a custom maximum
        // of 50 gives -50 to 50.
        view.minimum = v.minimum < 0 ? -scaleMaximum : v.minimum;
    } else {
        view.minimum = v.minimum;
        view.maximum = v.maximum;
    }
    view.slidingSpan = 2 * (scaleActive ? scaleMaximum : v.maximum);
    // For example, a value of 30 with a maximum of 60 gives 50%. A maximum of 0 or below gives 0,
    // which avoids a division by zero.
    view.ledBarPercent = view.maximum > 0 ? v.value / view.maximum * 100.0 : 0.0;
    view.bands = bandsOf(view.minimum, view.maximum);
    return view;
}
