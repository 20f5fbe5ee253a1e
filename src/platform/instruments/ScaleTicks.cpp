#include "platform/instruments/ScaleTicks.h"

#include <cmath>

namespace platform {

QList<double> evenTicks(const ScaleRange& range, int count)
{
    count = std::max(count, 2);
    QList<double> ticks;
    ticks.reserve(count);
    for (int i = 0; i < count; ++i)
        ticks.append(range.valueAt(double(i) / (count - 1)));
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
    if (last - first + 1 > limit)
        return ticks;
    for (double k = first; k <= last; k += 1.0)
        ticks.append(k * step);
    return ticks;
}

}  // namespace platform
