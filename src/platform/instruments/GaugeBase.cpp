#include "platform/instruments/GaugeBase.h"

#include "platform/instruments/NumberText.h"
#include "platform/instruments/ScaleTicks.h"

#include <QMouseEvent>

namespace platform {

GaugeBase::GaugeBase(QWidget* parent) : QWidget(parent) {}

void GaugeBase::setRange(double minimum, double maximum)
{
    m_range.setRange(minimum, maximum);
    update();
}

void GaugeBase::setValue(double value)
{
    m_reading.take(value);
    m_maxPointer.observe(value);
    update();
}

void GaugeBase::setReadingState(ReadingState state)
{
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
    m_sections = sections;
    update();
}

void GaugeBase::setLabelDecimals(int decimals)
{
    m_decimals = qBound(0, decimals, 6);
    update();
}

void GaugeBase::setTickCounts(int major, int minorBetween)
{
    m_majorTicks = qMax(2, major);
    m_minorTicks = qMax(0, minorBetween);
    update();
}

void GaugeBase::setCaption(const QString& caption)
{
    m_caption = caption;
    update();
}

QList<Tick> GaugeBase::ticks() const
{
    QList<Tick> ticks;
    const QList<double> majors = evenTicks(m_range, m_majorTicks);
    for (int i = 0; i < majors.size(); ++i) {
        const double fraction = double(i) / (majors.size() - 1);
        ticks.append(Tick{fraction, fixedText(majors[i], m_decimals)});
        if (i + 1 == majors.size())
            break;
        for (int k = 1; k <= m_minorTicks; ++k)
            ticks.append(Tick{fraction + double(k) / (m_minorTicks + 1) / (majors.size() - 1), {}});
    }
    return ticks;
}

void GaugeBase::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

}  // namespace platform
