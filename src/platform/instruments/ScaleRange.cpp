/*
 * Maps values onto a scale's range as clamped fractions, and counts lit LED segments.
 */
#include "platform/instruments/ScaleRange.h"

#include <algorithm>
#include <cmath>

namespace platform {

void ScaleRange::setRange(double minimum, double maximum)
{
    if (!std::isfinite(minimum) || !std::isfinite(maximum))
        return;
    m_min = std::min(minimum, maximum);
    m_max = std::max(minimum, maximum);
}

double ScaleRange::clamp(double value) const
{
    if (!std::isfinite(value))
        return m_min;
    return std::clamp(value, m_min, m_max);
}

double ScaleRange::fractionOf(double value) const
{
    // A range without width puts every value at 0 and avoids dividing by zero.
    if (span() <= 0.0)
        return 0.0;
    return (clamp(value) - m_min) / span();
}

double ScaleRange::valueAt(double fraction) const
{
    return m_min + span() * std::clamp(fraction, 0.0, 1.0);
}

int litSegmentCount(double fraction, int count)
{
    if (count <= 0 || !std::isfinite(fraction))
        return 0;
    // Example: fraction 0.47 of 20 segments gives 9.4, which rounds to 9 lit.
    return int(std::lround(std::clamp(fraction, 0.0, 1.0) * count));
}

}  // namespace platform
