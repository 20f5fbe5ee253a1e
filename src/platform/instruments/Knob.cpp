/*
 * Draws a QDial as a shaded knob with a red pointer mark over a ring of ticks, with an optional
 * caption below. Values map onto the same non-wrapping 300 degree arc that QDial uses for the
 * mouse. The knob's radius comes from the widget size less the caption's room. Painting and
 * markPosition both work from that radius, the widget's middle and angleOf, so a drawn mark and
 * the value it stands for always agree.
 */
#include "platform/instruments/Knob.h"

#include "platform/instruments/ScaleRange.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace platform {

namespace {

// Screen y grows downward, so the sine is negated: 90 degrees gives the point straight above the
// centre, as Qt's counter-clockwise painter angles expect.
QPointF polar(const QPointF& centre, double radius, double degrees)
{
    const double a = qDegreesToRadians(degrees);
    return centre + QPointF(radius * std::cos(a), -radius * std::sin(a));
}

}  // namespace

Knob::Knob(QWidget* parent) : QDial(parent)
{
    // Without wrapping, QDial maps the mouse onto the 300 degree arc that kDialArc draws.
    setWrapping(false);
    setNotchesVisible(false);
}

void Knob::setCaption(const QString& caption)
{
    m_caption = caption;
    update();
}

void Knob::setTickCount(int count)
{
    // At least 2 ticks, because paintEvent divides by m_ticks - 1.
    m_ticks = qMax(2, count);
    update();
}

// QDial reads the mouse around the middle of the widget, so the knob is centred there;
// the caption takes the room below it.
double Knob::radius() const
{
    const double captionRoom = m_caption.isEmpty() ? 0.0 : fontMetrics().height() + 2.0;
    // Example: a 90 by 100 widget with an 16 px font line leaves min(45, 50 - 18) - 2 = 30 px of
    // radius.
    return qMax(0.0, qMin(width() / 2.0, height() / 2.0 - captionRoom) - 2.0);
}

QSize Knob::minimumSizeHint() const
{
    constexpr int smallestRadius = 20;
    const int captionRoom = m_caption.isEmpty() ? 0 : fontMetrics().height() + 2;
    // The caption under the knob is seen whole, however narrow the knob.
    const int captionWidth = m_caption.isEmpty() ? 0 : fontMetrics().horizontalAdvance(m_caption) + 2;
    return {std::max(2 * (smallestRadius + 2), captionWidth), 2 * (smallestRadius + 2 + captionRoom)};
}

double Knob::angleOf(int value) const
{
    const ScaleRange range(minimum(), maximum());
    // fractionOf clamps the value, so values past either end point at the arc's ends; if minimum
    // equals maximum, every value points at the start, 240 degrees.
    return kDialArc.angleAt(range.fractionOf(value));
}

QPointF Knob::markPosition(int value) const
{
    return polar(QPointF(width() / 2.0, height() / 2.0), radius() * 0.6, angleOf(value));
}

void Knob::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(width() / 2.0, height() / 2.0);
    const double r = radius();
    // Below a radius of 8 px the knob cannot be read, so nothing is drawn, not even the caption.
    if (r < 8.0)
        return;
    if (!isEnabled())
        p.setOpacity(0.5);

    const QColor ink = palette().color(QPalette::WindowText);
    p.setPen(QPen(ink, 1.0));
    for (int i = 0; i < m_ticks; ++i) {
        // Dividing by m_ticks - 1 puts the first and last ticks exactly on the two ends of the
        // arc.
        const double a = kDialArc.angleAt(double(i) / (m_ticks - 1));
        p.drawLine(polar(c, r, a), polar(c, r * 0.86, a));
    }

    const double body = r * 0.8;
    // The gradient's light centre sits up and to the left of the middle, so the body looks lit
    // from above.
    QRadialGradient shade(c - QPointF(body / 3.0, body / 3.0), body * 1.4);
    shade.setColorAt(0.0, QColor(230, 230, 235));
    shade.setColorAt(1.0, QColor(120, 120, 130));
    p.setPen(QPen(hasFocus() ? palette().color(QPalette::Highlight) : QColor(70, 70, 80), 1.5));
    p.setBrush(shade);
    p.drawEllipse(c, body, body);

    const double a = angleOf(value());
    p.setPen(QPen(QColor(200, 0, 0), qMax(2.0, r * 0.08), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(polar(c, body * 0.25, a), polar(c, body * 0.9, a));

    if (!m_caption.isEmpty()) {
        p.setPen(ink);
        p.drawText(QRectF(0, c.y() + r + 2.0, width(), fontMetrics().height()), Qt::AlignCenter,
                   m_caption);
    }
}

}  // namespace platform
