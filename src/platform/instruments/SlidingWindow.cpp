/*
 * Holds the window's span and its centre value, ignores non-finite input and pulls every value
 * inside the optional limits.
 */
#include "platform/instruments/SlidingWindow.h"

#include <algorithm>
#include <cmath>

namespace platform {

void SlidingWindow::setSpan(double span)
{
    if (std::isfinite(span) && span > 0.0)
        m_span = span;
}

double SlidingWindow::limited(double value) const
{
    return m_limits ? m_limits->clamp(value) : value;
}

void SlidingWindow::setValue(double value)
{
    if (std::isfinite(value))
        m_value = limited(value);
}

double SlidingWindow::valueAfterDrag(double startValue, double pixels, double lengthPixels) const
{
    if (!(lengthPixels > 0.0) || !std::isfinite(pixels))
        return limited(startValue);
    // One window length of drag moves the value one span the other way: a span of 100 over 200
    // pixels, dragged 50 pixels, gives the start value minus 25.
    return limited(startValue - pixels * m_span / lengthPixels);
}

}  // namespace platform
