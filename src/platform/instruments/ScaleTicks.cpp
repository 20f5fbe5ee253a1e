#include "platform/instruments/ScaleTicks.h"

#include "platform/instruments/NumberText.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Decimals that state every multiple of a round step exactly.
int decimalsOfStep(double step)
{
    return std::max(0, int(-std::floor(std::log10(step) + 1e-9)));
}

// Unlabelled ticks split a step of 2 in quarters, others in fifths: each falls on a
// round value again.
double minorOf(double major)
{
    const double leading = major / std::pow(10.0, std::floor(std::log10(major) + 1e-9));
    return major / (std::abs(leading - 2.0) < 1e-6 ? 4.0 : 5.0);
}

}  // namespace

TickStep chooseTickStep(double span, int decimals, int maxLabels)
{
    TickStep step;
    if (!std::isfinite(span) || span <= 0.0)
        return step;
    decimals = std::clamp(decimals, 0, 6);
    const double finest = roundStep(span / std::max(1, maxLabels - 1));
    const double shown = roundStep(std::max(finest, std::pow(10.0, -decimals)));
    if (span / shown >= 2.0 - 1e-9) {
        step.major = shown;
        step.labelDecimals = decimals;
    } else {
        step.major = finest;
        step.labelDecimals = std::max(decimals, decimalsOfStep(finest));
    }
    step.minor = minorOf(step.major);
    return step;
}

QList<Tick> scaleTicks(double from, double to, const TickStep& step)
{
    QList<Tick> ticks;
    if (!(to > from) || !(step.major > 0.0) || !(step.minor > 0.0))
        return ticks;
    for (double v : steppedTicks(from, to, step.minor)) {
        const bool major = std::abs(std::remainder(v, step.major)) < step.minor * 1e-6;
        ticks.append(Tick{(v - from) / (to - from), major ? fixedText(v, step.labelDecimals) : QString()});
    }
    return ticks;
}

double roundStep(double roughStep)
{
    if (!std::isfinite(roughStep) || roughStep <= 0.0)
        return 0.0;
    const double decade = std::pow(10.0, std::floor(std::log10(roughStep)));
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        // A small tolerance keeps 0.2 from becoming 0.5 through rounding of the division.
        if (roughStep <= factor * decade * (1.0 + 1e-9))
            return factor * decade;
    }
    return 10.0 * decade;
}

QList<double> steppedTicks(double from, double to, double step, int limit)
{
    QList<double> ticks;
    if (!(step > 0.0) || !std::isfinite(from) || !std::isfinite(to) || from > to)
        return ticks;
    const double first = std::ceil(from / step - 1e-9);
    const double last = std::floor(to / step + 1e-9);
    // Beyond 2^52 steps from zero a double no longer tells one multiple from the next.
    constexpr double kDistinct = 4.5e15;
    if (last - first + 1 > limit || std::abs(first) > kDistinct || std::abs(last) > kDistinct)
        return ticks;
    for (int i = 0; i <= int(last - first); ++i)
        ticks.append((first + i) * step);
    return ticks;
}

}  // namespace platform
