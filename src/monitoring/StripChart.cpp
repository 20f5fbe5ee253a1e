/*
 * Draws a live time chart of several channels, each keeping its newest points in a fixed-capacity
 * ring. addPoint only stores a point and asks for a repaint. paintEvent then brings a cached
 * pixmap up to date in updatePicture: it scrolls the pixmap left by whole device pixels as the
 * view follows the newest time and draws only the points added since the last draw. A colour,
 * range, axis, font or size change, or too many new points, makes it fall back to drawWhole. The
 * frame and cursor are painted over the pixmap on each paint, snapshot paints a fresh image of any
 * size, and cursor mode reports each channel's value at the chosen time.
 */
#include "monitoring/StripChart.h"

#include <QEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

StripChart::StripChart(int channels, QWidget* parent) : QWidget(parent), m_channels(size_t(channels))
{
    setMinimumSize(120, 80);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    // Starts with a one-second span from now and no title, so the chart can draw before the first
    // resetAxis.
    resetAxis(QDateTime::currentDateTime(), 1, {});
}

void StripChart::invalidatePicture()
{
    m_pictureValid = false;
    update();
}

void StripChart::changeEvent(QEvent* event)
{
    // The margins of plotArea depend on the font metrics, so the cached picture no longer fits.
    if (event->type() == QEvent::FontChange)
        invalidatePicture();
    QWidget::changeEvent(event);
}

void StripChart::setChannelColour(int channel, const QColor& colour)
{
    // Only a real change costs a whole redraw, since every drawn point must take the new colour.
    if (m_channels[size_t(channel)].colour == colour)
        return;
    m_channels[size_t(channel)].colour = colour;
    invalidatePicture();
}

void StripChart::setRange(double minimum, double maximum)
{
    // Keeps m_max - m_min positive, because every y mapping divides by it; setRange(5, 5) gives 5
    // to 6.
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
    // A span of at least 1 ms keeps the divisions by m_spanMs defined; 0.0004 s would truncate to
    // 0 and becomes 1 ms.
    m_spanMs = qMax<qint64>(1, qint64(seconds * 1000));
    m_title = title;
    invalidatePicture();
}

void StripChart::addPoint(int channel, const QDateTime& at, double value)
{
    Channel& c = m_channels[size_t(channel)];
    // The ring is allocated on a channel's first point, and clear keeps it.
    if (c.ring.empty())
        c.ring.resize(CAPACITY);
    const Point p{at.toMSecsSinceEpoch(), value};
    // Until the ring is full, points go in after the newest. After that the oldest is overwritten
    // and first moves on, so first marks the oldest kept point.
    if (c.size < c.ring.size()) {
        c.ring[(c.first + c.size) % c.ring.size()] = p;
        ++c.size;
    } else {
        c.ring[c.first] = p;
        c.first = (c.first + 1) % c.ring.size();
    }
    // added counts every point ever stored, not capped by the ring. Its difference from drawn
    // tells updatePicture how many points it still has to draw.
    ++c.added;
    m_latest = qMax(m_latest, p.ms);
    // No invalidation here: the picture catches up incrementally on the next paint.
    update();
}

void StripChart::clear()
{
    // Emptying the rings leaves added and drawn as they are; the whole redraw this triggers sets
    // drawn back to added.
    for (Channel& c : m_channels)
        c.first = c.size = 0;
    m_latest = 0;
    invalidatePicture();
}

void StripChart::setCursorMode(bool on)
{
    m_cursorMode = on;
    // -1 means no cursor line until the next press or drag.
    m_cursorX = -1;
    update();
}

QRect StripChart::plotArea(const QRect& bounds, const QFontMetrics& metrics)
{
    const int textHeight = metrics.height();
    // The left margin fits a value label as wide as "-00000", the top margin one text line for the
    // title, and the bottom margin one line for the time labels.
    return bounds.adjusted(metrics.horizontalAdvance(QStringLiteral("-00000")) + 4, textHeight + 2, -6,
                           -textHeight - 4);
}

qint64 StripChart::viewStart() const
{
    // The view is the last span ending at the newest point, but it never starts before the axis
    // start. With start 0 and a 10000 ms span, latest 25000 gives 15000 and latest 4000 gives 0.
    return qMax(m_axisStart, m_latest - m_spanMs);
}

void StripChart::drawWhole()
{
    const qreal ratio = devicePixelRatioF();
    // The pixmap is sized in device pixels, so the later scrolling works on real pixels even at
    // fractional scales.
    m_picture = QPixmap(size() * ratio);
    m_picture.setDevicePixelRatio(ratio);
    m_picture.fill(Qt::white);
    QPainter painter(&m_picture);
    painter.setFont(font());
    // Drawn without the frame, which paintEvent adds on each paint.
    paintChart(painter, rect(), false);
    // The picture's start time, from which later shifts are measured.
    m_pictureStart = double(viewStart());
    const QRect area = plotArea();
    const double columns = qMax(1, area.width());
    for (Channel& c : m_channels) {
        // Every stored point is now on the picture. lastDrawn holds where the newest point was
        // drawn, so the next new point joins the trace there; -1 marks a channel with nothing to
        // join.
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

// Example: an area from left 10 to right 109 at ratio 1.5 covers device pixels 15 to 164.
QRect StripChart::plotPixels(const QRect& area, qreal ratio)
{
    // Every pixel the traces, clipped to the plot area, can touch: at a fractional scale
    // the area's edges fall inside pixels, which then belong to the plot.
    return QRect(QPoint(int(std::floor(area.left() * ratio)), int(std::floor(area.top() * ratio))),
                 QPoint(int(std::ceil((area.right() + 1) * ratio)) - 1,
                        int(std::ceil((area.bottom() + 1) * ratio)) - 1));
}

void StripChart::updatePicture()
{
    const qreal ratio = devicePixelRatioF();
    // An invalidation, a changed widget size or a changed pixel ratio makes the old pixmap
    // unusable.
    if (!m_pictureValid || m_picture.size() != size() * ratio || m_picture.devicePixelRatio() != ratio)
        return drawWhole();
    const QRect area = plotArea();
    const QRect pixels = plotPixels(area, ratio);
    const int columns = qMax(1, area.width());
    const double msPerColumn = double(m_spanMs) / columns;
    // The picture moves by whole pixels of its own, however many a logical column holds.
    const double msPerPixel = msPerColumn / ratio;
    // Example: a 10000 ms span over 100 columns is 100 ms per column, which at ratio 2 is 50 ms
    // per pixel, so a view moved by 120 ms shifts 2 pixels. The leftover fraction stays in the gap
    // between viewStart and m_pictureStart for the next paint.
    const int shift = int((viewStart() - m_pictureStart) / msPerPixel);
    // A shift as wide as the plot leaves no old pixel worth keeping.
    if (shift >= pixels.width())
        return drawWhole();
    for (const Channel& c : m_channels) {
        // More new points than the ring holds (the oldest drawn ones are gone), or more
        // than the columns show (a chart that was hidden a while): cheaper drawn whole.
        if (c.added - c.drawn > qMin<quint64>(c.size, quint64(2 * columns)))
            return drawWhole();
    }
    if (shift > 0) {
        // Move the traces over and clear exactly the pixels that come in on the right. The
        // frame is not on the picture, so nothing else moves into the plot.
        m_picture.scroll(-shift, 0, pixels);
        // Ratio 1 for this painter puts the fill rectangle in the same device pixels as the
        // scroll.
        m_picture.setDevicePixelRatio(1);
        QPainter(&m_picture).fillRect(QRect(pixels.right() + 1 - shift, pixels.top(), shift, pixels.height()),
                                      Qt::white);
        m_picture.setDevicePixelRatio(ratio);
        // The start advances by exactly the pixels moved, 2 × 50 = 100 ms of the 120 in the
        // example, not by the time the view moved.
        m_pictureStart += shift * msPerPixel;
        // lastDrawn is in logical coordinates, so the pixel shift is divided by the ratio.
        for (Channel& c : m_channels)
            c.lastDrawn.rx() -= shift / ratio;
    }
    QPainter painter(&m_picture);
    painter.setFont(font());
    if (shift > 0) {
        // The time labels below the plot now show the picture's new start, so they are repainted
        // over a white band.
        const QRect labels = timeLabelRect(area, painter.fontMetrics());
        painter.fillRect(labels, Qt::white);
        paintTimeLabels(painter, labels, qint64(m_pictureStart), m_spanMs);
    }
    // Clipping to the plot area keeps new segments from drawing over the labels or margins.
    painter.setClipRect(area);
    const auto yOf = [&](double v) {
        const double f = (std::clamp(v, m_min, m_max) - m_min) / (m_max - m_min);
        return area.bottom() - int(f * area.height());
    };
    for (Channel& c : m_channels) {
        if (c.drawn == c.added)
            continue;
        painter.setPen(QPen(c.colour, 1));
        // The check above guarantees that added - drawn is at most size, so the loop starts at the
        // oldest undrawn point still in the ring.
        for (size_t i = c.size - size_t(c.added - c.drawn); i < c.size; ++i) {
            const Point& p = c.at(i);
            // On a whole pixel of the picture, so that a point lands where a later scroll
            // expects it.
            const double pixel = std::floor(area.left() * ratio + (p.ms - m_pictureStart) / msPerPixel);
            const QPointF at(pixel / ratio, yOf(p.value));
            // The first point of a channel with nothing to join is drawn as a dot.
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
    // The pixmap carries its own pixel ratio, so it is drawn at logical size.
    painter.drawPixmap(0, 0, m_picture);
    const QRect area = plotArea();
    painter.setPen(Qt::gray);
    painter.drawRect(area);
    if (m_cursorMode && m_cursorX >= 0) {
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
    // Painted afresh from the stored points, with the frame and at the requested size, independent
    // of the cached picture; the view still ends at the newest point.
    paintChart(painter, QRect(QPoint(0, 0), size), true);
    return image;
}

void StripChart::paintChart(QPainter& painter, const QRect& bounds, bool withFrame) const
{
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect area = plotArea(bounds, metrics);
    if (withFrame) {
        painter.setPen(Qt::gray);
        painter.drawRect(area);
    }
    const QLocale c = QLocale::c();
    painter.setPen(Qt::black);
    painter.drawText(bounds, Qt::AlignHCenter | Qt::AlignTop, m_title);
    // Each label a whole line high, centred on its edge of the plot; left of the plot,
    // so that the time labels below it never touch the lower one.
    const int textHeight = metrics.height();
    const auto valueLabel = [&](int y, double value) {
        painter.drawText(QRect(0, y - textHeight / 2, area.left() - 2, textHeight), Qt::AlignRight | Qt::AlignVCenter,
                         c.toString(value, 'g', 5));
    };
    // The top label shows m_max and the bottom one m_min, with up to five significant digits in
    // the C locale.
    valueLabel(area.top(), m_max);
    valueLabel(area.bottom(), m_min);
    const qint64 start = viewStart();
    paintTimeLabels(painter, timeLabelRect(area, metrics), start, m_spanMs);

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
        // Binary search for the first point at or after the view start.
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            if (ch.at(mid).ms < start)
                lo = mid + 1;
            else
                hi = mid;
        }
        // One point before the view is kept, so the trace starts at or beyond the plot's left
        // edge, where the clip trims it.
        i = lo > 0 ? lo - 1 : 0;
        QPoint previous(-1, 0);
        while (i < ch.size) {
            // Example: with start 0, a 10000 ms span and 100 columns, points at 150 and 180 ms
            // both fall in column 1.
            const int column = int((ch.at(i).ms - start) * columns / m_spanMs);
            // A point past the right edge ends this channel's drawing.
            if (column > columns)
                break;
            double low = std::numeric_limits<double>::max(), high = std::numeric_limits<double>::lowest();
            const double first = ch.at(i).value;
            double last = 0;
            // Collects the consecutive points of this column, keeping the lowest, the highest and
            // the last value.
            for (; i < ch.size && int((ch.at(i).ms - start) * columns / m_spanMs) == column; ++i) {
                low = std::min(low, ch.at(i).value);
                high = std::max(high, ch.at(i).value);
                last = ch.at(i).value;
            }
            const int x = area.left() + column;
            // Joins the previous column's last value to this column's first; the first column
            // drawn has nothing to join.
            if (previous.x() >= 0)
                painter.drawLine(previous, QPoint(x, yOf(first)));
            painter.drawLine(x, yOf(low), x, yOf(high));
            previous = QPoint(x, yOf(last));
        }
    }
    painter.setClipping(false);
}

QRect StripChart::timeLabelRect(const QRect& area, const QFontMetrics& metrics)
{
    return QRect(area.left(), area.bottom() + 2, area.width(), metrics.height());
}

QStringList StripChart::timeLabelTexts(qint64 start, qint64 spanMs)
{
    // Times are shown in local time as HH:mm:ss, for the view's left and right edges.
    const auto text = [](qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("HH:mm:ss")); };
    return {text(start), text(start + spanMs)};
}

QStringList StripChart::timeLabels() const
{
    return timeLabelTexts(viewStart(), m_spanMs);
}

void StripChart::paintTimeLabels(QPainter& painter, const QRect& labels, qint64 start, qint64 spanMs)
{
    const QStringList texts = timeLabelTexts(start, spanMs);
    painter.setPen(Qt::black);
    painter.drawText(labels, Qt::AlignLeft | Qt::AlignVCenter, texts[0]);
    painter.drawText(labels, Qt::AlignRight | Qt::AlignVCenter, texts[1]);
}

double StripChart::valueAt(const Channel& c, qint64 ms) const
{
    double value = 0;
    // Finds the last value at or before the time by scanning from the oldest point; the result is
    // 0 when there is none.
    for (size_t i = 0; i < c.size && c.at(i).ms <= ms; ++i)
        value = c.at(i).value;
    return value;
}

void StripChart::moveCursor(int x)
{
    const QRect area = plotArea();
    m_cursorX = std::clamp(x, area.left(), area.right());
    // Example: with area left 40, width 200 and a 10000 ms span, a cursor at x 140 gives 100 ×
    // 10000 / 200 = 5000 ms after the view start.
    const qint64 ms = viewStart() + qint64(m_cursorX - area.left()) * m_spanMs / qMax(1, area.width());
    QList<double> values;
    for (const Channel& c : m_channels)
        values.append(valueAt(c, ms));
    // One value per channel, in channel order.
    emit cursorMoved(values);
    update();
}

void StripChart::mousePressEvent(QMouseEvent* event)
{
    // Emitted on every press, whether or not cursor mode is on.
    emit clicked();
    if (m_cursorMode)
        moveCursor(event->position().toPoint().x());
}

void StripChart::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging moves the cursor only while the left button is held.
    if (m_cursorMode && (event->buttons() & Qt::LeftButton))
        moveCursor(event->position().toPoint().x());
}
