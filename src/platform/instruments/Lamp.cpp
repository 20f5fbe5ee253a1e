/*
 * Paints a round lamp with an optional caption, and ties it to the shared BlinkClock while it
 * blinks and can be seen. setBlinking, showEvent and hideEvent all pass through followBeat.
 * followBeat either connects the clock's phaseChanged to a repaint and joins the clock, or
 * disconnects and leaves it. While blinking, isLit reads the clock's phase, and the stored on
 * state waits unchanged underneath.
 */
#include "platform/instruments/Lamp.h"

#include "platform/instruments/BlinkClock.h"

#include <QPainter>

namespace platform {

Lamp::Lamp(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

Lamp::Lamp(const QColor& onColour, QWidget* parent) : Lamp(parent)
{
    m_onColour = onColour;
}

Lamp::~Lamp()
{
    // The lamp leaves only while it still follows the beat; QPointer turns null if the clock went
    // away first.
    if (m_clock)
        m_clock->leave(this);
}

void Lamp::setOn(bool on)
{
    m_on = on;
    update();
}

void Lamp::setBlinking(bool blinking)
{
    m_blinking = blinking;
    followBeat();
    update();
}

bool Lamp::isLit() const
{
    if (m_blinking)
        return BlinkClock::shared().lit();
    return m_on;
}

// Joins the beat while the lamp blinks and can be seen, leaves it otherwise.
void Lamp::followBeat()
{
    const bool wanted = m_blinking && isVisible();
    // Returning when already in the wanted state keeps each join paired with exactly one leave.
    if (wanted == bool(m_clock))
        return;
    if (wanted) {
        m_clock = &BlinkClock::shared();
        connect(m_clock, &BlinkClock::phaseChanged, this, qOverload<>(&QWidget::update));
        m_clock->join(this);
    } else {
        disconnect(m_clock, &BlinkClock::phaseChanged, this, nullptr);
        m_clock->leave(this);
        m_clock = nullptr;
    }
}

void Lamp::setOnColour(const QColor& colour)
{
    m_onColour = colour;
    update();
}

void Lamp::setOffColour(const QColor& colour)
{
    m_offColour = colour;
    update();
}

QColor Lamp::offColour() const
{
    // With no off colour set, darker(400) gives a shade of the on colour at a quarter of its
    // brightness.
    return m_offColour.isValid() ? m_offColour : m_onColour.darker(400);
}

void Lamp::setCaption(const QString& caption)
{
    m_caption = caption;
    // The caption changes sizeHint, so the layout must be told to ask again.
    updateGeometry();
    update();
}

QSize Lamp::sizeHint() const
{
    const int lamp = qMax(16, fontMetrics().height());
    if (m_caption.isEmpty())
        return {lamp + 2, lamp + 2};
    // Example: a 16 px lamp and a 40 px caption ask for 16 + 8 + 40 = 64 by 18 px.
    return {lamp + 8 + fontMetrics().horizontalAdvance(m_caption), lamp + 2};
}

QSize Lamp::minimumSizeHint() const
{
    return sizeHint();
}

void Lamp::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.5);
    // With a caption, the lamp is a circle as tall as the widget; without one, it fits the smaller
    // side. Either way it keeps a 1 px margin.
    const double d = qMin(double(height()), m_caption.isEmpty() ? double(width()) : height()) - 2.0;
    const QRectF lamp(1.0, (height() - d) / 2.0, d, d);
    const QColor colour = isLit() ? m_onColour : offColour();
    QRadialGradient glow(lamp.center() - QPointF(d / 6.0, d / 6.0), d / 1.6);
    glow.setColorAt(0.0, colour.lighter(isLit() ? 170 : 130));
    glow.setColorAt(1.0, colour);
    p.setPen(QPen(QColor(60, 60, 60), 1.0));
    p.setBrush(glow);
    p.drawEllipse(lamp);
    if (!m_caption.isEmpty()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QRectF(lamp.right() + 6.0, 0, width() - lamp.right() - 6.0, height()),
                   Qt::AlignVCenter | Qt::AlignLeft, m_caption);
    }
}

void Lamp::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Showing or hiding changes whether a blinking lamp should follow the beat.
    followBeat();
}

void Lamp::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    followBeat();
}

}  // namespace platform
