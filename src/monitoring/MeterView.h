#pragma once
// What a meter shows for a converted value: its range (the signal's, or the user's custom
// maximum), the colour bands of the angular gauge, the sliding scale's span and the LED
// bar's fill.

#include "monitoring/MonitorScaling.h"

#include <QList>

struct ColourBand {
    double from;
    double to;
    quint32 rgb;
};

struct MeterView {
    double value = 0;
    int decimals = 0;
    double minimum = 0;
    double maximum = 0;
    double slidingSpan = 0;      // the sliding scale shows twice the maximum
    double ledBarPercent = 0;    // value / maximum x 100, 0 without a positive maximum
    QList<ColourBand> bands;     // angular gauge, from minimum to maximum
};

// `scaleActive` / `scaleMaximum`: the meter's custom scaling. The minimum follows the
// custom maximum's negative when the signal's range goes below 0.
MeterView meterViewOf(const ScaledValue& value, bool scaleActive, double scaleMaximum);
