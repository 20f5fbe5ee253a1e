#pragma once
// Where a scale puts its tick marks and what its labels say. Every scaled instrument
// (angular and linear gauge, sliding scale) asks here, so a label always states its
// tick's value: labelled ticks sit on round steps (1, 2 or 5 times a power of ten) and
// carry the decimals that step needs. A fixed scale lays the steps over its range; a
// moving scale (sliding scale) over the stretch on show, so they travel with the values
// they mark.

#include <QList>
#include <QString>

namespace platform {

struct Tick {
    double fraction;  // 0 at the start of the scale, 1 at its end
    QString label;    // empty for a minor tick
};

struct TickStep {
    double major = 0.0;  // labelled ticks at its multiples; 0: no ticks
    double minor = 0.0;  // unlabelled ticks between
    int labelDecimals = 0;
};

// The step for a scale `span` wide with room for at most `maxLabels` labels, whose values
// show `decimals` decimals. A step those decimals state exactly comes first; when it
// would leave fewer than two steps on the scale, a finer step with labels of the
// decimals it needs.
TickStep chooseTickStep(double span, int decimals, int maxLabels);

// The ticks of `step` inside [from, to], at fractions across it; none for an empty scale.
QList<Tick> scaleTicks(double from, double to, const TickStep& step);

// The round step (1, 2 or 5 times a power of ten) nearest above `roughStep`;
// 0 for a step that is not a positive finite number.
double roundStep(double roughStep);

// The multiples of `step` inside [from, to] in rising order; none for a step <= 0 or
// more than `limit` of them.
QList<double> steppedTicks(double from, double to, double step, int limit = 1000);

}  // namespace platform
