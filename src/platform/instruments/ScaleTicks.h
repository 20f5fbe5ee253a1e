#pragma once
// Where a scale puts its tick marks. A fixed scale (gauge) divides its range evenly, so
// both ends carry a label whatever the range; a moving scale (sliding scale) puts its
// ticks on round multiples, so they travel with the values they mark.

#include "platform/instruments/ScaleRange.h"

#include <QList>

namespace platform {

// `count` evenly spaced values from minimum to maximum, ends included (count >= 2;
// a smaller count gives the two ends).
QList<double> evenTicks(const ScaleRange& range, int count);

// The round step (1, 2 or 5 times a power of ten) nearest above `roughStep`;
// 0 for a step that is not a positive finite number.
double roundStep(double roughStep);

// The multiples of `step` inside [from, to] in rising order; none for a step <= 0 or
// more than `limit` of them.
QList<double> steppedTicks(double from, double to, double step, int limit = 1000);

}  // namespace platform
