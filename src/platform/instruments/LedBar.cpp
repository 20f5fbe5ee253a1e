/*
 * Paints a bar of LED segments whose lit count follows the value across the scale range, and emits
 * clicked on a left-button release inside it. setValue feeds a Reading, and litSegments turns that
 * reading's fraction into a whole count. segmentColour picks each segment's colour from the
 * section its middle falls in. While painting, lit colours are greyed when the reading is stale,
 * and unlit segments are drawn much darker.
 */
#include "platform/instruments/LedBar.h"

#include "platform/instruments/InstrumentPainting.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

LedBar::LedBar(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), m_orientation(orientation)
{
    setSizePolicy(orientation == Qt::Horizontal
                      ? QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed)
                      : QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding));
}

QSize LedBar::sizeHint() const
{
    return m_orientation == Qt::Horizontal ? QSize(200, 18) : QSize(18, 200);
}

QSize LedBar::minimumSizeHint() const
{
    return m_orientation == Qt::Horizontal ? QSize(40, 8) : QSize(8, 40);
}

void LedBar::setRange(double minimum, double maximum)
{
    m_range.setRange(minimum, maximum);
    update();
}

void LedBar::setValue(double value)
{
    const Reading before = m_reading;
    // The lit count before the change is kept so that only a visible change repaints.
    const int litBefore = litSegments();
    m_reading.take(value);
    // A reading that lights the same segments shows nothing new.
    if (litSegments() != litBefore || m_reading.state != before.state)
        update();
}

void LedBar::setReadingState(ReadingState state)
{
    if (state == m_reading.state)
        return;
    m_reading.state = state;
    update();
}

void LedBar::setSegmentCount(int count)
{
    m_segments = qMax(1, count);
    update();
}

int LedBar::litSegments() const
{
    // An unavailable reading keeps its last value but lights no segment.
    if (m_reading.state == ReadingState::Unavailable)
        return 0;
    return litSegmentCount(m_range.fractionOf(m_reading.value), m_segments);
}

void LedBar::setColour(const QColor& colour)
{
    m_colour = colour;
    update();
}

void LedBar::setSections(const ColourSections& sections)
{
    m_sections = sections;
    update();
}

QColor LedBar::segmentColour(int index) const
{
    // Example: with 20 segments over 0..100, segment 3's middle lies at fraction 3.5 / 20, which
    // is value 17.5.
    const double middle = m_range.valueAt((index + 0.5) / m_segments);
    const ColourSection* section = sectionAt(m_sections, middle);
    return section ? section->colour : m_colour;
}

void LedBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (!isEnabled())
        p.setOpacity(0.5);
    const bool horizontal = m_orientation == Qt::Horizontal;
    const double length = (horizontal ? width() : height()) - 2.0;
    const double thickness = (horizontal ? height() : width()) - 4.0;
    const double pitch = length / m_segments;
    // Example: a 202 px wide bar of 20 segments has a pitch of 10 px and a gap of min(2, 2.5) = 2,
    // so each cell is 8 px. Tiny pitches keep three quarters of their cell.
    const double gap = qMin(2.0, pitch * 0.25);
    const int lit = litSegments();
    for (int i = 0; i < m_segments; ++i) {
        const QColor on = readingColour(segmentColour(i), m_reading.state);
        const QColor colour = i < lit ? on : segmentColour(i).darker(450);
        const double start = 1.0 + i * pitch + gap / 2.0;
        // Vertical bars count from the bottom, so start is measured up from height().
        const QRectF cell = horizontal ? QRectF(start, 2.0, pitch - gap, thickness)
                                       : QRectF(2.0, height() - start - (pitch - gap), thickness,
                                                pitch - gap);
        p.fillRect(cell, colour);
    }
}

void LedBar::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the bar means the press was dragged away, so no click is emitted.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

}  // namespace platform
