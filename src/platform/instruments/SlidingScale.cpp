#include "platform/instruments/SlidingScale.h"

#include "platform/instruments/InstrumentPainting.h"
#include "platform/instruments/NumberText.h"
#include "platform/instruments/ScaleTicks.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace platform {

namespace {
constexpr double kMargin = 4.0;
constexpr double kPixelsPerLabel = 70.0;
constexpr int kDragThreshold = 3;
}  // namespace

SlidingScale::SlidingScale(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), m_orientation(orientation)
{
    setSizePolicy(orientation == Qt::Horizontal
                      ? QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed)
                      : QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding));
}

QSize SlidingScale::sizeHint() const
{
    return m_orientation == Qt::Horizontal ? QSize(260, 60) : QSize(80, 220);
}

QSize SlidingScale::minimumSizeHint() const
{
    return m_orientation == Qt::Horizontal ? QSize(100, 50) : QSize(70, 100);
}

void SlidingScale::setSpan(double span)
{
    m_window.setSpan(span);
    update();
}

void SlidingScale::setLimits(double minimum, double maximum)
{
    m_window.setLimits(minimum, maximum);
    changeValue(m_window.value());
}

void SlidingScale::clearLimits()
{
    m_window.clearLimits();
}

void SlidingScale::setValue(double value)
{
    if (!std::isfinite(value)) {
        setReadingState(ReadingState::Unavailable);
        return;
    }
    m_state = ReadingState::Live;
    changeValue(value);
    update();
}

void SlidingScale::changeValue(double value)
{
    const double before = m_window.value();
    m_window.setValue(value);
    if (m_window.value() != before)
        emit valueChanged(m_window.value());
    update();
}

void SlidingScale::setReadingState(ReadingState state)
{
    m_state = state;
    update();
}

void SlidingScale::setLabelDecimals(int decimals)
{
    m_decimals = qBound(0, decimals, 6);
    update();
}

double SlidingScale::axisLength() const
{
    return (m_orientation == Qt::Horizontal ? width() : height()) - 2 * kMargin;
}

double SlidingScale::alongScale(const QPointF& moved) const
{
    // Higher values lie to the right, and upwards on a vertical scale.
    return m_orientation == Qt::Horizontal ? moved.x() : -moved.y();
}

void SlidingScale::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(QColor(90, 90, 100), 1.0));
    p.setBrush(QColor(250, 250, 245));
    p.drawRect(box);
    if (!isEnabled())
        p.setOpacity(0.5);

    // The scale runs along the top (or the left) edge with its ticks growing inwards;
    // the pointer points at it from the opposite edge.
    const bool horizontal = m_orientation == Qt::Horizontal;
    ScaleAxis axis;
    if (horizontal)
        axis.line = QLineF(kMargin, kMargin, width() - kMargin, kMargin);
    else
        axis.line = QLineF(kMargin, height() - kMargin, kMargin, kMargin);
    if (axis.line.length() < 10)
        return;

    if (m_state != ReadingState::Unavailable) {
        const double major = roundStep(m_window.span() * kPixelsPerLabel / axis.line.length());
        const double minor = major / 2.0;
        QList<Tick> ticks;
        for (double v : steppedTicks(m_window.from(), m_window.to(), minor)) {
            const bool isMajor = std::abs(std::remainder(v, major)) < minor * 1e-6;
            ticks.append(Tick{m_window.fractionOf(v), isMajor ? fixedText(v, m_decimals) : QString()});
        }
        p.setClipRect(box);
        drawTicks(p, axis, ticks, 10.0, readingColour(QColor(40, 40, 50), m_state));
        p.setClipping(false);
    }

    const QPointF tip = horizontal ? QPointF(width() / 2.0, height() - 12.0)
                                   : QPointF(width() - 12.0, height() / 2.0);
    const QPointF side = horizontal ? QPointF(5.0, 0.0) : QPointF(0.0, 5.0);
    const QPointF back = horizontal ? QPointF(0.0, 9.0) : QPointF(9.0, 0.0);
    QPainterPath pointer;
    pointer.moveTo(tip);
    pointer.lineTo(tip + back + side);
    pointer.lineTo(tip + back - side);
    pointer.closeSubpath();
    const QColor red(200, 0, 0);
    p.fillPath(pointer, red);
    p.setPen(QPen(red, 1.0));
    p.drawLine(horizontal ? QLineF(width() / 2.0, 1.0, width() / 2.0, tip.y())
                          : QLineF(1.0, height() / 2.0, tip.x(), height() / 2.0));
}

void SlidingScale::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    m_dragged = false;
    m_pressPos = event->position();
    m_pressValue = m_window.value();
}

void SlidingScale::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed || !m_userCanDrag)
        return QWidget::mouseMoveEvent(event);
    const QPointF moved = event->position() - m_pressPos;
    if (!m_dragged && moved.manhattanLength() < kDragThreshold)
        return;
    m_dragged = true;
    m_state = ReadingState::Live;
    changeValue(m_window.valueAfterDrag(m_pressValue, alongScale(moved), axisLength()));
}

void SlidingScale::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_pressed = false;
    if (m_dragged)
        emit dragFinished(m_window.value());
    else if (rect().contains(event->position().toPoint()))
        emit clicked();
}

}  // namespace platform
