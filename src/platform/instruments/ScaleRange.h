#pragma once
// The value range of a scale and the mapping of a value onto it. Positions are
// fractions from 0 (minimum) to 1 (maximum); a value outside the range sits at the
// nearer end, and a range without width puts every value at 0.

namespace platform {

class ScaleRange {
public:
    ScaleRange() = default;
    ScaleRange(double minimum, double maximum) { setRange(minimum, maximum); }

    // The two ends in either order; non-finite ends leave the range as it was.
    void setRange(double minimum, double maximum);
    double minimum() const { return m_min; }
    double maximum() const { return m_max; }
    double span() const { return m_max - m_min; }

    // A non-finite value clamps to the minimum.
    double clamp(double value) const;
    double fractionOf(double value) const;
    double valueAt(double fraction) const;

private:
    double m_min = 0.0;
    double m_max = 100.0;
};

// An arc of a round scale in Qt's painter angles: degrees counter-clockwise from three
// o'clock. A negative sweep runs clockwise, as a gauge's values rise.
struct ScaleArc {
    double startDegrees;
    double sweepDegrees;
    double angleAt(double fraction) const { return startDegrees + sweepDegrees * fraction; }
};

// Gauge dial: 270 degrees from lower left over the top to lower right.
inline constexpr ScaleArc kGaugeArc{225.0, -270.0};
// QDial without wrapping: 300 degrees, the arc QDial itself maps mouse positions on.
inline constexpr ScaleArc kDialArc{240.0, -300.0};

// How many of `count` LED bar segments light for a bar filled to `fraction` (0..1):
// the nearest whole number, so a bar shows empty and full exactly at its ends.
int litSegmentCount(double fraction, int count);

}  // namespace platform
