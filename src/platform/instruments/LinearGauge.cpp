/*
 * Lays out and paints a straight gauge on top of GaugeBase. layout() works out everything again on
 * each call, from the widget box, the label font and the shown ticks: the axis along the track's
 * edge and the widths across it. faceRect, paintFace and paintPointers all draw from that Layout.
 * Across the axis, negative offsets hold the maximum pointer and then the track with the value
 * bar; positive offsets hold the section band, then the ticks and labels. The label font grows
 * with the box, so sizes and end room change on resize.
 */
#include "platform/instruments/LinearGauge.h"

#include "platform/instruments/NumberText.h"

#include <QFontInfo>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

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
constexpr double kGap = 2.0;  // between a major tick and its label
}  // namespace

QRectF LinearGauge::Layout::stretch(double f0, double f1, double o0, double o1) const
{
    // Spans fractions f0..f1 along the axis and offsets o0..o1 across it; normalized keeps the
    // size positive whichever way the axis or offsets run.
    return QRectF(axis.at(f0, o0), axis.at(f1, o1)).normalized();
}

QFont LinearGauge::labelFont() const
{
    const QRectF area = QRectF(rect()).adjusted(4, 4, -4, -4);
    const bool vertical = m_orientation == Qt::Vertical;
    const double across = vertical ? area.width() : area.height();
    const double along = vertical ? area.height() : area.width();
    QFont f = font();
    const int base = QFontInfo(f).pixelSize();
    // Example: a 110 by 220 vertical gauge has an area of 102 by 212, so min(8.16, 15.1) gives 8
    // and a 12 px base font stays 12. A 500 by 2000 box would give 40, which is capped at 24, or
    // at the base size if that is larger.
    f.setPixelSize(qBound(base, int(qMin(across * 0.08, along / 14.0)), qMax(base, 24)));
    return f;
}

QRectF LinearGauge::scaleArea() const
{
    const QRectF area = QRectF(rect()).adjusted(4, 4, -4, -4);
    if (caption().isEmpty())
        return area;
    return area.adjusted(0, QFontMetricsF(labelFont()).height() + 2, 0, 0);
}

double LinearGauge::endRoom() const
{
    const QFontMetricsF fm(labelFont());
    if (m_orientation == Qt::Vertical)
        return fm.height() / 2.0 + 1;
    double widest = 0;
    for (const Tick& t : shownTicks())
        widest = std::max(widest, fm.horizontalAdvance(t.label));
    return widest / 2.0 + 1;
}

double LinearGauge::scaleLengthPixels() const
{
    const QRectF area = scaleArea();
    return (m_orientation == Qt::Vertical ? area.height() : area.width()) - 2 * endRoom();
}

LinearGauge::Layout LinearGauge::layout() const
{
    const QFontMetricsF fm(labelFont());
    Layout l;
    l.area = QRectF(rect()).adjusted(4, 4, -4, -4);
    l.captionHeight = caption().isEmpty() ? 0.0 : fm.height() + 2;
    const QRectF area = scaleArea();
    const bool vertical = m_orientation == Qt::Vertical;
    l.labelExtent = vertical ? 0.0 : fm.height();
    if (vertical)
        for (const Tick& t : shownTicks())
            l.labelExtent = qMax(l.labelExtent, fm.horizontalAdvance(t.label));
    // The parts share what the labels leave across the box, each in its proportion.
    const double rest = (vertical ? area.width() : area.height()) - l.labelExtent - kGap;
    // The four shares add up to the whole of rest.
    l.pointerRoom = rest * 0.16;
    l.track = rest * 0.44;
    l.band = rest * 0.12;
    l.majorTick = rest * 0.28;
    const double toAxis = l.pointerRoom + l.track;
    const double endRoom = this->endRoom();
    if (vertical)
        l.axis.line = QLineF(area.left() + toAxis, area.bottom() - endRoom, area.left() + toAxis, area.top() + endRoom);
    else
        l.axis.line = QLineF(area.left() + endRoom, area.top() + toAxis, area.right() - endRoom, area.top() + toAxis);
    // If the scale does not fit, faceRect is empty and paintFace draws only the caption.
    l.fits = l.axis.line.length() >= 10 && rest >= 16;
    return l;
}

QRectF LinearGauge::faceRect() const
{
    const Layout l = layout();
    if (!l.fits)
        return {};
    // The face starts with pointer, track and band from end to end. Each label's rectangle is then
    // added, so the face reaches past the scale's ends where labels overhang.
    QRectF face = l.stretch(0.0, 1.0, -l.track - l.pointerRoom, l.band);
    const QFontMetricsF fm(labelFont());
    // Ticks stand on the band's outer edge, not on the axis, so they do not cover the sections.
    const ScaleAxis ticks{QLineF(l.axis.at(0.0, l.band), l.axis.at(1.0, l.band))};
    for (const Tick& t : shownTicks())
        if (!t.label.isEmpty())
            face |= tickLabelRect(ticks, t.fraction, l.majorTick, fm.size(Qt::TextSingleLine, t.label));
    return face;
}

int LinearGauge::maxLabels() const
{
    // A label needs its own extent along the scale, and as much again for space. The
    // scale's ends leave room for the labels there; an estimate of it does here.
    const QFontMetricsF fm(labelFont());
    const QRectF area = scaleArea();
    const bool vertical = m_orientation == Qt::Vertical;
    const double labelExtent =
        vertical ? fm.height() : fm.horizontalAdvance(fixedText(range().maximum(), labelDecimals())) + 4;
    const double length = (vertical ? area.height() : area.width()) - labelExtent;
    // Example: an area 270 px wide with a 26 px label (30 px with its margin) leaves 240 px; 240 /
    // 60 = 4, plus 1 gives 5 labels, and never fewer than 2.
    return qMax(2, int(length / (2 * labelExtent)) + 1);
}

void LinearGauge::paintFace(QPainter& p)
{
    const Layout l = layout();
    if (!isEnabled())
        p.setOpacity(0.5);
    p.setFont(labelFont());
    if (!caption().isEmpty()) {
        p.setPen(QColor(40, 40, 50));
        p.drawText(QRectF(l.area.left(), l.area.top(), l.area.width(), l.captionHeight - 2),
                   Qt::AlignCenter, caption());
    }
    if (!l.fits)
        return;

    p.setPen(QPen(QColor(90, 90, 100), 1.0));
    p.setBrush(QColor(235, 235, 238));
    // The track runs from the pointer side up to the axis, end to end.
    p.drawRect(l.stretch(0.0, 1.0, -l.track, 0.0));

    for (const ColourSection& s : sections()) {
        const double f0 = range().fractionOf(s.from), f1 = range().fractionOf(s.to);
        // fractionOf clamps both ends, so a reversed section, or one lying outside the range, ends
        // with f1 <= f0 and is skipped.
        if (f1 > f0)
            p.fillRect(l.stretch(f0, f1, 0.0, l.band), s.colour);
    }

    drawTicks(p, ScaleAxis{QLineF(l.axis.at(0.0, l.band), l.axis.at(1.0, l.band))}, shownTicks(), l.majorTick,
              QColor(40, 40, 50));
}

void LinearGauge::paintPointers(QPainter& p)
{
    const Layout l = layout();
    if (!l.fits)
        return;
    if (showsPointer()) {
        // The bar starts at zero when zero lies in the range, else at the nearer end: on 20..80 it
        // starts at 20. On -50..50 a value of -20 fills from 0.3 to 0.5, and stretch's normalize
        // copes with the reversed order.
        const double origin = range().fractionOf(range().clamp(0.0));
        const double f = range().fractionOf(value());
        p.setPen(Qt::NoPen);
        p.setBrush(readingColour(QColor(30, 90, 200), readingState()));
        // The bar is inset 1.5 px from both edges of the track.
        p.drawRect(l.stretch(origin, f, -l.track + 1.5, -1.5));
    }
    if (isMaxPointerVisible()) {
        const double f = range().fractionOf(maxPointerValue());
        // halfWidth is a vector along the axis: the unit direction times at least 4 px. It widens
        // the wedge's base along the scale, while its tip touches the track's edge.
        const QPointF halfWidth =
            (l.axis.line.p2() - l.axis.line.p1()) / l.axis.line.length() * qMax(4.0, l.pointerRoom * 0.45);
        QPainterPath wedge;
        wedge.moveTo(l.axis.at(f, -l.track));
        wedge.lineTo(l.axis.at(f, -l.track - l.pointerRoom) + halfWidth);
        wedge.lineTo(l.axis.at(f, -l.track - l.pointerRoom) - halfWidth);
        wedge.closeSubpath();
        p.fillPath(wedge, QColor(200, 0, 0));
    }
}

}  // namespace platform
