#include "monitoring/StripChart.h"

#include <QEvent>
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

void StripChart::invalidatePicture()
{
    m_pictureValid = false;
    update();
}

void StripChart::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        invalidatePicture();
    QWidget::changeEvent(event);
}

void StripChart::setChannelColour(int channel, const QColor& colour)
{
    if (m_channels[size_t(channel)].colour == colour)
        return;
    m_channels[size_t(channel)].colour = colour;
    invalidatePicture();
}

void StripChart::setRange(double minimum, double maximum)
{
    if (maximum <= minimum)
        maximum = minimum + 1;
    if (minimum == m_min && maximum == m_max)
        return;
    m_min = minimum;
    m_max = maximum;
    invalidatePicture();
}

void StripChart::resetAxis(const QDateTime& start, double seconds, const QString& title)
{
    m_axisStart = start.toMSecsSinceEpoch();
    m_spanMs = qMax<qint64>(1, qint64(seconds * 1000));
    m_title = title;
    invalidatePicture();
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
    ++c.added;
    m_latest = qMax(m_latest, p.ms);
    update();
}

void StripChart::clear()
{
    for (Channel& c : m_channels)
        c.first = c.size = 0;
    m_latest = 0;
    invalidatePicture();
}

void StripChart::setCursorMode(bool on)
{
    m_cursorMode = on;
    m_cursorX = -1;
    update();
}

QRect StripChart::plotArea(const QRect& bounds, const QFontMetrics& metrics)
{
    const int textHeight = metrics.height();
    return bounds.adjusted(metrics.horizontalAdvance(QStringLiteral("-00000")) + 4, textHeight + 2, -6,
                           -textHeight - 4);
}

qint64 StripChart::viewStart() const
{
    return qMax(m_axisStart, m_latest - m_spanMs);
}

void StripChart::drawWhole()
{
    const qreal ratio = devicePixelRatioF();
    m_picture = QPixmap(size() * ratio);
    m_picture.setDevicePixelRatio(ratio);
    m_picture.fill(Qt::white);
    QPainter painter(&m_picture);
    painter.setFont(font());
    paintChart(painter, rect());
    m_pictureStart = double(viewStart());
    const QRect area = plotArea();
    const double columns = qMax(1, area.width());
    for (Channel& c : m_channels) {
        c.drawn = c.added;
        c.lastDrawn = QPointF(-1, 0);
        if (c.size > 0) {
            const Point& last = c.at(c.size - 1);
            const double f = (std::clamp(last.value, m_min, m_max) - m_min) / (m_max - m_min);
            c.lastDrawn = QPointF(area.left() + int((last.ms - m_pictureStart) * columns / m_spanMs),
                                  area.bottom() - int(f * area.height()));
        }
    }
    m_pictureValid = true;
    ++m_wholeDraws;
}

void StripChart::updatePicture()
{
    const qreal ratio = devicePixelRatioF();
    if (!m_pictureValid || m_picture.size() != size() * ratio || m_picture.devicePixelRatio() != ratio)
        return drawWhole();
    const QRect area = plotArea();
    const int columns = qMax(1, area.width());
    const double msPerColumn = double(m_spanMs) / columns;
    const int shift = int((viewStart() - m_pictureStart) / msPerColumn);
    if (shift >= columns)
        return drawWhole();
    for (const Channel& c : m_channels) {
        // More new points than the ring holds (the oldest drawn ones are gone), or more
        // than the columns show (a chart that was hidden a while): cheaper drawn whole.
        if (c.added - c.drawn > qMin<quint64>(c.size, quint64(2 * columns)))
            return drawWhole();
    }
    QPainter painter(&m_picture);
    painter.setFont(font());
    if (shift > 0) {
        // Move the traces over and clear the columns that come in on the right: `shift` of
        // them, and the frame's right edge that moved in with the traces. The column
        // before them still holds the end of the line, which the next stretch joins.
        m_picture.scroll(-qRound(shift * ratio), 0,
                         QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size() + QSize(1, 1)) * ratio).toRect());
        m_pictureStart += shift * msPerColumn;
        painter.fillRect(QRect(area.right() + 1 - shift, area.top(), shift + 1, area.height() + 1), Qt::white);
        painter.setPen(Qt::gray);
        painter.drawRect(area);
        const QRect labels(area.left(), area.bottom() + 2, area.width(), 14);
        painter.fillRect(labels.adjusted(-area.left(), 0, 0, 0), Qt::white);
        paintTimeLabels(painter, area, qint64(m_pictureStart), m_spanMs);
        for (Channel& c : m_channels)
            c.lastDrawn.rx() -= shift;
    }
    painter.setClipRect(area);
    const auto yOf = [&](double v) {
        const double f = (std::clamp(v, m_min, m_max) - m_min) / (m_max - m_min);
        return area.bottom() - int(f * area.height());
    };
    for (Channel& c : m_channels) {
        if (c.drawn == c.added)
            continue;
        painter.setPen(QPen(c.colour, 1));
        for (size_t i = c.size - size_t(c.added - c.drawn); i < c.size; ++i) {
            const Point& p = c.at(i);
            const QPointF at(area.left() + int((p.ms - m_pictureStart) / msPerColumn), yOf(p.value));
            if (c.lastDrawn.x() >= 0)
                painter.drawLine(c.lastDrawn, at);
            else
                painter.drawPoint(at);
            c.lastDrawn = at;
        }
        c.drawn = c.added;
    }
}

void StripChart::paintEvent(QPaintEvent*)
{
    updatePicture();
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
    if (m_cursorMode && m_cursorX >= 0) {
        const QRect area = plotArea();
        painter.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
        painter.drawLine(m_cursorX, area.top(), m_cursorX, area.bottom());
    }
}

QImage StripChart::snapshot(const QSize& size, qreal scale) const
{
    QImage image(size * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font());
    paintChart(painter, QRect(QPoint(0, 0), size));
    return image;
}

void StripChart::paintChart(QPainter& painter, const QRect& bounds) const
{
    const QRect area = plotArea(bounds, painter.fontMetrics());
    painter.setPen(Qt::gray);
    painter.drawRect(area);
    const QLocale c = QLocale::c();
    painter.setPen(Qt::black);
    painter.drawText(bounds, Qt::AlignHCenter | Qt::AlignTop, m_title);
    painter.drawText(QRect(0, area.top() - 6, area.left() - 2, 12), Qt::AlignRight | Qt::AlignVCenter,
                     c.toString(m_max, 'g', 5));
    painter.drawText(QRect(0, area.bottom() - 6, area.left() - 2, 12), Qt::AlignRight | Qt::AlignVCenter,
                     c.toString(m_min, 'g', 5));
    const qint64 start = viewStart();
    paintTimeLabels(painter, area, start, m_spanMs);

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
        // One column per pixel: its lowest and highest value; the line comes in at the
        // column's first value and leaves from its last, as the points were drawn.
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
            const double first = ch.at(i).value;
            double last = 0;
            for (; i < ch.size && int((ch.at(i).ms - start) * columns / m_spanMs) == column; ++i) {
                low = std::min(low, ch.at(i).value);
                high = std::max(high, ch.at(i).value);
                last = ch.at(i).value;
            }
            const int x = area.left() + column;
            if (previous.x() >= 0)
                painter.drawLine(previous, QPoint(x, yOf(first)));
            painter.drawLine(x, yOf(low), x, yOf(high));
            previous = QPoint(x, yOf(last));
        }
    }
    painter.setClipping(false);
}

void StripChart::paintTimeLabels(QPainter& painter, const QRect& area, qint64 start, qint64 spanMs)
{
    const QString from = QDateTime::fromMSecsSinceEpoch(start).toString(QStringLiteral("HH:mm:ss"));
    const QString to = QDateTime::fromMSecsSinceEpoch(start + spanMs).toString(QStringLiteral("HH:mm:ss"));
    painter.setPen(Qt::black);
    painter.drawText(QRect(area.left(), area.bottom() + 2, area.width(), 14), Qt::AlignLeft, from);
    painter.drawText(QRect(area.left(), area.bottom() + 2, area.width(), 14), Qt::AlignRight, to);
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
