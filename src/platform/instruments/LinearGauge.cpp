#include "platform/instruments/LinearGauge.h"

#include <QPainter>
#include <QPainterPath>

namespace platform {

LinearGauge::LinearGauge(Qt::Orientation orientation, QWidget* parent)
    : GaugeBase(parent), m_orientation(orientation)
{
    setOrientation(orientation);
}

void LinearGauge::setOrientation(Qt::Orientation orientation)
{
    m_orientation = orientation;
    setSizePolicy(orientation == Qt::Vertical
                      ? QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding)
                      : QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred));
    updateGeometry();
    update();
}

QSize LinearGauge::sizeHint() const
{
    return m_orientation == Qt::Vertical ? QSize(110, 220) : QSize(260, 90);
}

QSize LinearGauge::minimumSizeHint() const
{
    return m_orientation == Qt::Vertical ? QSize(70, 80) : QSize(100, 60);
}

void LinearGauge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF fm(p.font());
    const QRectF area = QRectF(rect()).adjusted(4, 4, -4, -4);
    if (!isEnabled())
        p.setOpacity(0.5);

    QRectF scaleArea = area;
    if (!caption().isEmpty()) {
        p.setPen(QColor(40, 40, 50));
        p.drawText(QRectF(area.left(), area.top(), area.width(), fm.height()), Qt::AlignCenter,
                   caption());
        scaleArea.setTop(area.top() + fm.height() + 2);
    }

    const bool vertical = m_orientation == Qt::Vertical;
    const double pointerRoom = 9.0;
    const double track = vertical ? qBound(8.0, scaleArea.width() * 0.18, 20.0)
                                  : qBound(8.0, scaleArea.height() * 0.2, 20.0);
    const double band = 5.0;
    // Room at both ends for half a label.
    const double endRoom = vertical ? fm.height() / 2.0 + 1 : fm.horizontalAdvance(QStringLiteral("-0000")) / 2.0;
    ScaleAxis axis;
    if (vertical) {
        const double x = scaleArea.left() + pointerRoom + track;
        axis.line = QLineF(x, scaleArea.bottom() - endRoom, x, scaleArea.top() + endRoom);
    } else {
        const double y = scaleArea.top() + pointerRoom + track;
        axis.line = QLineF(scaleArea.left() + endRoom, y, scaleArea.right() - endRoom, y);
    }
    if (axis.line.length() < 10)
        return;

    auto stretch = [&](double f0, double f1, double o0, double o1) {
        return QRectF(axis.at(f0, o0), axis.at(f1, o1)).normalized();
    };

    // Track, then the bar.
    p.setPen(QPen(QColor(90, 90, 100), 1.0));
    p.setBrush(QColor(235, 235, 238));
    p.drawRect(stretch(0.0, 1.0, -track, 0.0));
    if (showsPointer()) {
        const double origin = range().fractionOf(range().clamp(0.0));
        const double f = range().fractionOf(value());
        p.setPen(Qt::NoPen);
        p.setBrush(readingColour(QColor(30, 90, 200), readingState()));
        p.drawRect(stretch(origin, f, -track + 1.5, -1.5));
    }

    for (const ColourSection& s : sections()) {
        const double f0 = range().fractionOf(s.from), f1 = range().fractionOf(s.to);
        if (f1 > f0)
            p.fillRect(stretch(f0, f1, 0.0, band), s.colour);
    }

    drawTicks(p, ScaleAxis{QLineF(axis.at(0.0, band), axis.at(1.0, band))}, ticks(), 8.0,
              QColor(40, 40, 50));

    if (isMaxPointerVisible()) {
        const double f = range().fractionOf(maxPointerValue());
        const QPointF halfWidth = (axis.line.p2() - axis.line.p1()) / axis.line.length() * 4.0;
        QPainterPath wedge;
        wedge.moveTo(axis.at(f, -track));
        wedge.lineTo(axis.at(f, -track - pointerRoom) + halfWidth);
        wedge.lineTo(axis.at(f, -track - pointerRoom) - halfWidth);
        wedge.closeSubpath();
        p.fillPath(wedge, QColor(200, 0, 0));
    }
}

}  // namespace platform
