#pragma once
// The stretch of a sliding scale that shows: `span` wide, centred on the value under
// the fixed pointer. Dragging the scale moves the value the other way, by as many
// scale units as the dragged pixels cover.

#include "platform/instruments/ScaleRange.h"

#include <optional>

namespace platform {

class SlidingWindow {
public:
    // A span that is not a positive finite number leaves the span as it was.
    void setSpan(double span);
    double span() const { return m_span; }

    // Optional ends the value cannot leave; without them any finite value shows.
    void setLimits(double minimum, double maximum) { m_limits = ScaleRange(minimum, maximum); }
    void clearLimits() { m_limits.reset(); }
    const std::optional<ScaleRange>& limits() const { return m_limits; }

    // The value within the limits; a non-finite value leaves the value as it was.
    void setValue(double value);
    double value() const { return m_value; }

    double from() const { return m_value - m_span / 2.0; }
    double to() const { return m_value + m_span / 2.0; }
    // Position of `v` across the window, 0 at `from`, 1 at `to`; outside when not shown.
    double fractionOf(double v) const { return (v - from()) / m_span; }

    // The value after the scale was dragged `pixels` towards its higher values on a
    // window `lengthPixels` long, from a drag that began at `startValue`.
    double valueAfterDrag(double startValue, double pixels, double lengthPixels) const;

private:
    double limited(double value) const;
    double m_span = 100.0;
    double m_value = 0.0;
    std::optional<ScaleRange> m_limits;
};

}  // namespace platform
