#include "platform/instruments/LinearGauge.h"

#include "platform/instruments/NumberText.h"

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

namespace {
constexpr double kPointerRoom = 9.0;
constexpr double kBand = 5.0;
constexpr double kMajorTick = 8.0;
}  // namespace

QRectF LinearGauge::Layout::stretch(double f0, double f1, double o0, double o1) const
{
    return QRectF(axis.at(f0, o0), axis.at(f1, o1)).normalized();
}

LinearGauge::Layout LinearGauge::layout() const
{
    const QFontMetricsF fm(font());
    Layout l;
    l.area = QRectF(rect()).adjusted(4, 4, -4, -4);
    l.captionHeight = caption().isEmpty() ? 0.0 : fm.height() + 2;
    const QRectF scaleArea = l.area.adjusted(0, l.captionHeight, 0, 0);
    const bool vertical = m_orientation == Qt::Vertical;
    l.track = vertical ? qBound(8.0, scaleArea.width() * 0.18, 20.0)
                       : qBound(8.0, scaleArea.height() * 0.2, 20.0);
    // Room at both ends for half a label.
    const double endRoom = vertical ? fm.height() / 2.0 + 1 : fm.horizontalAdvance(QStringLiteral("-0000")) / 2.0;
    if (vertical) {
        const double x = scaleArea.left() + kPointerRoom + l.track;
        l.axis.line = QLineF(x, scaleArea.bottom() - endRoom, x, scaleArea.top() + endRoom);
    } else {
        const double y = scaleArea.top() + kPointerRoom + l.track;
        l.axis.line = QLineF(scaleArea.left() + endRoom, y, scaleArea.right() - endRoom, y);
    }
    l.fits = l.axis.line.length() >= 10;
    return l;
}

int LinearGauge::maxLabels() const
{
    // A label needs its own extent along the scale, and as much again for space.
    const QFontMetricsF fm(font());
    const double labelExtent = m_orientation == Qt::Vertical
                                   ? fm.height()
                                   : fm.horizontalAdvance(fixedText(range().maximum(), labelDecimals())) + 4;
    return qMax(2, int(layout().axis.line.length() / (2 * labelExtent)) + 1);
}

void LinearGauge::paintFace(QPainter& p)
{
    const Layout l = layout();
    if (!isEnabled())
        p.setOpacity(0.5);
    if (!caption().isEmpty()) {
        p.setPen(QColor(40, 40, 50));
        p.drawText(QRectF(l.area.left(), l.area.top(), l.area.width(), l.captionHeight - 2),
                   Qt::AlignCenter, caption());
    }
    if (!l.fits)
        return;

    p.setPen(QPen(QColor(90, 90, 100), 1.0));
    p.setBrush(QColor(235, 235, 238));
    p.drawRect(l.stretch(0.0, 1.0, -l.track, 0.0));

    for (const ColourSection& s : sections()) {
        const double f0 = range().fractionOf(s.from), f1 = range().fractionOf(s.to);
        if (f1 > f0)
            p.fillRect(l.stretch(f0, f1, 0.0, kBand), s.colour);
    }

    drawTicks(p, ScaleAxis{QLineF(l.axis.at(0.0, kBand), l.axis.at(1.0, kBand))}, shownTicks(), kMajorTick,
              QColor(40, 40, 50));
}

void LinearGauge::paintPointers(QPainter& p)
{
    const Layout l = layout();
    if (!l.fits)
        return;
    if (showsPointer()) {
        const double origin = range().fractionOf(range().clamp(0.0));
        const double f = range().fractionOf(value());
        p.setPen(Qt::NoPen);
        p.setBrush(readingColour(QColor(30, 90, 200), readingState()));
        p.drawRect(l.stretch(origin, f, -l.track + 1.5, -1.5));
    }
    if (isMaxPointerVisible()) {
        const double f = range().fractionOf(maxPointerValue());
        const QPointF halfWidth = (l.axis.line.p2() - l.axis.line.p1()) / l.axis.line.length() * 4.0;
        QPainterPath wedge;
        wedge.moveTo(l.axis.at(f, -l.track));
        wedge.lineTo(l.axis.at(f, -l.track - kPointerRoom) + halfWidth);
        wedge.lineTo(l.axis.at(f, -l.track - kPointerRoom) - halfWidth);
        wedge.closeSubpath();
        p.fillPath(wedge, QColor(200, 0, 0));
    }
}

}  // namespace platform
