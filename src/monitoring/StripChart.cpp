#include "monitoring/StripChart.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <limits>

StripChart::StripChart(int channels, QWidget* parent) : QWidget(parent), m_channels(size_t(channels))
{
    setMinimumSize(120, 80);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    resetAxis(QDateTime::currentDateTime(), 1, {});
}

void StripChart::setChannelColour(int channel, const QColor& colour)
{
    m_channels[size_t(channel)].colour = colour;
    update();
}

void StripChart::setRange(double minimum, double maximum)
{
    if (maximum <= minimum)
        maximum = minimum + 1;
    if (minimum == m_min && maximum == m_max)
        return;
    m_min = minimum;
    m_max = maximum;
    update();
}

void StripChart::resetAxis(const QDateTime& start, double seconds, const QString& title)
{
    m_axisStart = start.toMSecsSinceEpoch();
    m_spanMs = qMax<qint64>(1, qint64(seconds * 1000));
    m_title = title;
    update();
}

void StripChart::addPoint(int channel, const QDateTime& at, double value)
{
    Channel& c = m_channels[size_t(channel)];
    if (c.ring.empty())
        c.ring.resize(CAPACITY);
    const Point p{at.toMSecsSinceEpoch(), value};
    if (c.size < c.ring.size()) {
        c.ring[(c.first + c.size) % c.ring.size()] = p;
        ++c.size;
    } else {
        c.ring[c.first] = p;
        c.first = (c.first + 1) % c.ring.size();
    }
    m_latest = qMax(m_latest, p.ms);
    update();
}

void StripChart::clear()
{
    for (Channel& c : m_channels)
        c.first = c.size = 0;
    m_latest = 0;
    update();
}

void StripChart::setCursorMode(bool on)
{
    m_cursorMode = on;
    m_cursorX = -1;
    update();
}

QRect StripChart::plotArea() const
{
    const int textHeight = fontMetrics().height();
    return rect().adjusted(fontMetrics().horizontalAdvance(QStringLiteral("-00000")) + 4, textHeight + 2,
                           -6, -textHeight - 4);
}

qint64 StripChart::viewStart() const
{
    return qMax(m_axisStart, m_latest - m_spanMs);
}

void StripChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = plotArea();
    painter.setPen(Qt::gray);
    painter.drawRect(area);
    const QLocale c = QLocale::c();
    painter.setPen(Qt::black);
    painter.drawText(rect().adjusted(0, 0, 0, 0), Qt::AlignHCenter | Qt::AlignTop, m_title);
    painter.drawText(QRect(0, area.top() - 6, area.left() - 2, 12), Qt::AlignRight | Qt::AlignVCenter,
                     c.toString(m_max, 'g', 5));
    painter.drawText(QRect(0, area.bottom() - 6, area.left() - 2, 12), Qt::AlignRight | Qt::AlignVCenter,
                     c.toString(m_min, 'g', 5));
    const qint64 start = viewStart();
    const QString from = QDateTime::fromMSecsSinceEpoch(start).toString(QStringLiteral("HH:mm:ss"));
    const QString to = QDateTime::fromMSecsSinceEpoch(start + m_spanMs).toString(QStringLiteral("HH:mm:ss"));
    painter.drawText(QRect(area.left(), area.bottom() + 2, area.width(), 14), Qt::AlignLeft, from);
    painter.drawText(QRect(area.left(), area.bottom() + 2, area.width(), 14), Qt::AlignRight, to);

    const int columns = qMax(1, area.width());
    const auto yOf = [&](double v) {
        const double f = (std::clamp(v, m_min, m_max) - m_min) / (m_max - m_min);
        return area.bottom() - int(f * area.height());
    };
    painter.setClipRect(area);
    for (const Channel& ch : m_channels) {
        if (ch.size == 0)
            continue;
        painter.setPen(QPen(ch.colour, 1));
        // One column per pixel: its lowest and highest value, joined to the next column.
        size_t i = 0;
        // Skip the points before the view quickly: they are in time order.
        size_t lo = 0, hi = ch.size;
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            if (ch.at(mid).ms < start)
                lo = mid + 1;
            else
                hi = mid;
        }
        i = lo > 0 ? lo - 1 : 0;
        QPoint previous(-1, 0);
        while (i < ch.size) {
            const int column = int((ch.at(i).ms - start) * columns / m_spanMs);
            if (column > columns)
                break;
            double low = std::numeric_limits<double>::max(), high = std::numeric_limits<double>::lowest();
            double last = 0;
            for (; i < ch.size && int((ch.at(i).ms - start) * columns / m_spanMs) == column; ++i) {
                low = std::min(low, ch.at(i).value);
                high = std::max(high, ch.at(i).value);
                last = ch.at(i).value;
            }
            const int x = area.left() + column;
            if (previous.x() >= 0)
                painter.drawLine(previous, QPoint(x, yOf(low)));
            painter.drawLine(x, yOf(low), x, yOf(high));
            previous = QPoint(x, yOf(last));
        }
    }
    if (m_cursorMode && m_cursorX >= 0) {
        painter.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
        painter.drawLine(m_cursorX, area.top(), m_cursorX, area.bottom());
    }
}

double StripChart::valueAt(const Channel& c, qint64 ms) const
{
    double value = 0;
    for (size_t i = 0; i < c.size && c.at(i).ms <= ms; ++i)
        value = c.at(i).value;
    return value;
}

void StripChart::moveCursor(int x)
{
    const QRect area = plotArea();
    m_cursorX = std::clamp(x, area.left(), area.right());
    const qint64 ms = viewStart() + qint64(m_cursorX - area.left()) * m_spanMs / qMax(1, area.width());
    QList<double> values;
    for (const Channel& c : m_channels)
        values.append(valueAt(c, ms));
    emit cursorMoved(values);
    update();
}

void StripChart::mousePressEvent(QMouseEvent* event)
{
    emit clicked();
    if (m_cursorMode)
        moveCursor(event->position().toPoint().x());
}

void StripChart::mouseMoveEvent(QMouseEvent* event)
{
    if (m_cursorMode && (event->buttons() & Qt::LeftButton))
        moveCursor(event->position().toPoint().x());
}
