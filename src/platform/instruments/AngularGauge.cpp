/*
 * Draws GaugeBase's parts as a round dial. paintFace draws the static layer: the face disc, the
 * section band, ticks, labels and caption. paintPointers draws the maximum wedge, needle and hub
 * at each paint. A value becomes an angle through range().fractionOf and then kGaugeArc.angleAt.
 * All sizes are fractions of the radius, so the dial scales with the widget. Both painters draw
 * nothing below a 10 px radius.
 */
#include "platform/instruments/AngularGauge.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace platform {

namespace {

constexpr double kMinimumRadius = 10.0;
// The needle's tip sits at 0.8 r, and scaleLengthPixels measures along that same circle.
constexpr double kNeedleLength = 0.8;  // of the radius

QPointF polar(const QPointF& centre, double radius, double degrees)
{
    const double a = qDegreesToRadians(degrees);
    // Angle 0 points right and 90 points up; y is negated because screen y grows downward.
    // Example: 90 degrees at radius 10 gives centre + (0, -10).
    return centre + QPointF(radius * std::cos(a), -radius * std::sin(a));
}

QRectF circle(const QPointF& centre, double radius)
{
    return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

}  // namespace

AngularGauge::AngularGauge(QWidget* parent) : GaugeBase(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

double AngularGauge::angleOf(double value) const
{
    return kGaugeArc.angleAt(range().fractionOf(value));
}

double AngularGauge::scaleLengthPixels() const
{
    // The path of the needle's tip.
    return radius() * kNeedleLength * qDegreesToRadians(std::abs(kGaugeArc.sweepDegrees));
}

void AngularGauge::paintFace(QPainter& p)
{
    const QPointF c = centre();
    const double r = radius();
    if (r < kMinimumRadius)
        return;

    QRadialGradient face(c, r);
    face.setColorAt(0.0, QColor(250, 250, 250));
    face.setColorAt(1.0, QColor(215, 215, 220));
    p.setPen(QPen(QColor(90, 90, 100), 2.0));
    p.setBrush(face);
    p.drawEllipse(circle(c, r));
    // Set after the disc, so only the sections, ticks and caption are faded.
    if (!isEnabled())
        p.setOpacity(0.5);

    // Coloured sections as a band just inside the rim.
    const double bandRadius = r * 0.86;
    const double bandWidth = r * 0.07;
    for (const ColourSection& s : sections()) {
        // Each section is clamped to the range. One wholly outside the range, or with reversed
        // ends, ends with to ≤ from and is skipped.
        const double from = range().clamp(s.from), to = range().clamp(s.to);
        if (!(to > from))
            continue;
        const double a0 = angleOf(from), a1 = angleOf(to);
        p.setPen(QPen(s.colour, bandWidth, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        // drawArc takes sixteenths of a degree. The span a1 - a0 keeps its sign, so the arc runs
        // the scale's way.
        p.drawArc(circle(c, bandRadius), qRound(a0 * 16), qRound((a1 - a0) * 16));
    }

    QFont font = p.font();
    // The label size is 11% of the radius, never under 7 px.
    font.setPixelSize(qMax(7, int(r * 0.11)));
    p.setFont(font);
    const QColor ink(40, 40, 50);
    p.setPen(QPen(ink, 1.2));
    const double tickOuter = r * 0.9;
    for (const Tick& t : shownTicks()) {
        const double a = kGaugeArc.angleAt(t.fraction);
        const bool major = !t.label.isEmpty();
        // Ticks run inward from 0.9 r: labelled ones 0.14 r long, the rest 0.07 r.
        p.drawLine(polar(c, tickOuter, a), polar(c, tickOuter - r * (major ? 0.14 : 0.07), a));
        if (major) {
            // Each label is centred at 0.62 r in a 0.6 r by 0.16 r box.
            const QPointF at = polar(c, r * 0.62, a);
            p.drawText(QRectF(at.x() - r * 0.3, at.y() - r * 0.08, r * 0.6, r * 0.16),
                       Qt::AlignCenter, t.label);
        }
    }

    if (!caption().isEmpty()) {
        p.drawText(QRectF(c.x() - r * 0.6, c.y() + r * 0.3, r * 1.2, r * 0.2), Qt::AlignCenter,
                   caption());
    }
}

void AngularGauge::paintPointers(QPainter& p)
{
    const QPointF c = centre();
    const double r = radius();
    if (r < kMinimumRadius)
        return;

    // Maximum pointer: a red wedge at the rim pointing at the highest reading.
    if (isMaxPointerVisible()) {
        // The wedge's tip is at 0.8 r and its base at 0.97 r, 8 degrees wide.
        const double a = angleOf(maxPointerValue());
        QPainterPath wedge;
        wedge.moveTo(polar(c, r * 0.8, a));
        wedge.lineTo(polar(c, r * 0.97, a + 4.0));
        wedge.lineTo(polar(c, r * 0.97, a - 4.0));
        wedge.closeSubpath();
        p.fillPath(wedge, QColor(200, 0, 0));
    }

    // Needle and hub.
    const QColor needle = readingColour(QColor(30, 30, 30), readingState());
    // An unavailable reading hides the needle, but the hub below is still drawn.
    if (showsPointer()) {
        const double a = angleOf(value());
        QPainterPath path;
        // The needle runs from its tip at 0.8 r through sides 0.04 r out at ±90 degrees to a tail
        // 0.12 r behind the centre.
        path.moveTo(polar(c, r * kNeedleLength, a));
        path.lineTo(polar(c, r * 0.04, a + 90.0));
        path.lineTo(polar(c, r * 0.12, a + 180.0));
        path.lineTo(polar(c, r * 0.04, a - 90.0));
        path.closeSubpath();
        p.fillPath(path, needle);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(needle);
    p.drawEllipse(circle(c, r * 0.07));
}

}  // namespace platform
