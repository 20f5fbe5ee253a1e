/*
 * Holds the state shared by both gauges. Setters that change the face drop the kept picture
 * through faceChanged; value changes only request a paint. paintEvent draws the face through
 * StaticLayer, then the pointers, and records where it drew them. pointersMoved compares new
 * positions with those records, scaled by scaleLengthPixels, against a half-pixel threshold.
 */
#include "platform/instruments/GaugeBase.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace platform {

GaugeBase::GaugeBase(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GaugeBase::faceChanged()
{
    m_face.invalidate();
    update();
}

void GaugeBase::setRange(double minimum, double maximum)
{
    const ScaleRange before = m_range;
    m_range.setRange(minimum, maximum);
    // Compared after setRange, which may order the ends itself. Only a real change drops the
    // picture.
    if (m_range.minimum() != before.minimum() || m_range.maximum() != before.maximum())
        faceChanged();
}

bool GaugeBase::pointersMoved()
{
    const double needle = m_range.fractionOf(m_reading.value);
    const double max = m_range.fractionOf(maxPointerValue());
    const double pixels = scaleLengthPixels();
    // Example: on a 369 px scale, moving from fraction 0.500 to 0.501 is 0.37 px, so no paint. The
    // maximum pointer counts only while visible.
    if (std::abs(needle - m_shownNeedle) * pixels < 0.5 &&
        (!m_maxVisible || std::abs(max - m_shownMax) * pixels < 0.5))
        return false;
    m_shownNeedle = needle;
    m_shownMax = max;
    return true;
}

void GaugeBase::setValue(double value)
{
    const ReadingState before = m_reading.state;
    m_reading.take(value);
    m_maxPointer.observe(value);
    // A change of reading state repaints even when no pointer moved.
    if (pointersMoved() || m_reading.state != before)
        update();
}

void GaugeBase::setReadingState(ReadingState state)
{
    if (state == m_reading.state)
        return;
    m_reading.state = state;
    update();
}

void GaugeBase::setMaxPointerVisible(bool visible)
{
    m_maxVisible = visible;
    update();
}

void GaugeBase::resetMaxPointer()
{
    m_maxPointer.reset();
    update();
}

void GaugeBase::setSections(const ColourSections& sections)
{
    if (sections == m_sections)
        return;
    m_sections = sections;
    faceChanged();
}

void GaugeBase::setLabelDecimals(int decimals)
{
    // Clamped to 0 to 6 before comparing, so an out-of-range request that clamps to the current
    // value changes nothing.
    decimals = qBound(0, decimals, 6);
    if (decimals == m_decimals)
        return;
    m_decimals = decimals;
    faceChanged();
}

void GaugeBase::setCaption(const QString& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    faceChanged();
}

QList<Tick> GaugeBase::shownTicks() const
{
    return scaleTicks(m_range.minimum(), m_range.maximum(),
                      chooseTickStep(m_range.span(), m_decimals, maxLabels()));
}

void GaugeBase::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    m_face.paint(p, *this, [this](QPainter& face) { paintFace(face); });
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.5);
    // Records the positions just painted; pointersMoved measures later values from these.
    m_shownNeedle = m_range.fractionOf(m_reading.value);
    m_shownMax = m_range.fractionOf(maxPointerValue());
    paintPointers(p);
}

void GaugeBase::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange ||
        event->type() == QEvent::PaletteChange)
        m_face.invalidate();
    QWidget::changeEvent(event);
}

void GaugeBase::mouseReleaseEvent(QMouseEvent* event)
{
    // Counts only a left release inside the widget, so a press dragged off and released outside
    // emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

}  // namespace platform
