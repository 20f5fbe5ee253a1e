#include "platform/instruments/SlidingScale.h"

#include "platform/instruments/InstrumentPainting.h"
#include "platform/instruments/NumberText.h"
#include "platform/instruments/ScaleTicks.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr double kMargin = 4.0;
constexpr int kDragThreshold = 3;
}  // namespace

SlidingScale::SlidingScale(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), m_orientation(orientation)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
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

void SlidingScale::scaleChanged()
{
    m_stripValid = false;
    update();
}

void SlidingScale::setSpan(double span)
{
    const double before = m_window.span();
    m_window.setSpan(span);
    if (m_window.span() != before)
        scaleChanged();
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
    setReadingState(ReadingState::Live);
    changeValue(value);
}

void SlidingScale::changeValue(double value)
{
    const double before = m_window.value();
    m_window.setValue(value);
    if (m_window.value() == before)
        return;
    emit valueChanged(m_window.value());
    // The scale moves by whole pixels on screen; a smaller change shows nothing new.
    if (std::abs(m_window.value() - m_shownValue) / m_window.span() * axisLength() >= 0.5) {
        m_shownValue = m_window.value();
        update();
    }
}

void SlidingScale::setReadingState(ReadingState state)
{
    if (state == m_state)
        return;
    m_state = state;
    scaleChanged();
}

void SlidingScale::setLabelDecimals(int decimals)
{
    decimals = qBound(0, decimals, 6);
    if (decimals == m_decimals)
        return;
    m_decimals = decimals;
    scaleChanged();
}

void SlidingScale::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange ||
        event->type() == QEvent::PaletteChange) {
        m_box.invalidate();
        m_stripValid = false;
    }
    QWidget::changeEvent(event);
}

ScaleAxis SlidingScale::axis() const
{
    // The scale runs along the top (or the left) edge with its ticks growing inwards;
    // the pointer points at it from the opposite edge.
    if (m_orientation == Qt::Horizontal)
        return ScaleAxis{QLineF(kMargin, kMargin, width() - kMargin, kMargin)};
    return ScaleAxis{QLineF(kMargin, height() - kMargin, kMargin, kMargin)};
}

double SlidingScale::axisLength() const
{
    return (m_orientation == Qt::Horizontal ? width() : height()) - 2 * kMargin;
}

double SlidingScale::depth() const
{
    return m_orientation == Qt::Horizontal ? height() : width();
}

QFont SlidingScale::labelFont() const
{
    // Labels grow with the box, so a tall scale reads from a distance, but leave room
    // along the scale for several of them.
    QFont f = font();
    f.setPixelSize(qBound(9, int(qMin(depth() * 0.14, axisLength() / 22.0)), 24));
    return f;
}

double SlidingScale::alongScale(const QPointF& moved) const
{
    // Higher values lie to the right, and upwards on a vertical scale.
    return m_orientation == Qt::Horizontal ? moved.x() : -moved.y();
}

TickStep SlidingScale::tickStep() const
{
    // A label needs its own extent along the scale and some space; the widest label on
    // show is at an end of the window.
    const QFontMetricsF fm(labelFont());
    const double widest = std::abs(m_window.value()) + m_window.span() / 2.0;
    const double extent =
        m_orientation == Qt::Horizontal
            ? fm.horizontalAdvance(fixedText(m_window.from() < 0 ? -widest : widest, m_decimals))
            : fm.height();
    const int maxLabels = qMax(2, int(axisLength() / (extent * 1.2 + 4)) + 1);
    return chooseTickStep(m_window.span(), m_decimals, maxLabels);
}

QList<SlidingScale::Label> SlidingScale::labelsInReach() const
{
    if (m_state == ReadingState::Unavailable || axisLength() < 10)
        return {};
    // A label reaches into the box from a tick beyond either end of the window by no more
    // than its own extent, far less than half the window.
    const double span = m_window.span();
    const double low = m_window.from() - span / 2.0, high = m_window.to() + span / 2.0;
    const QFontMetricsF fm(labelFont());
    const QRectF box(rect());
    QList<Label> labels;
    for (const Tick& t : scaleTicks(low, high, shownStep())) {
        if (t.label.isEmpty())
            continue;
        const double fraction = m_window.fractionOf(low + t.fraction * (high - low));
        const QRectF at = tickLabelRect(axis(), fraction, majorTickLength(), fm.size(Qt::TextSingleLine, t.label));
        if (at.intersects(box))
            labels.append(Label{t.label, at});
    }
    return labels;
}

bool SlidingScale::isWhole(const QRectF& label) const
{
    // Inside the frame, with a pixel to spare for the sub-pixel slide of the picture.
    return QRectF(rect()).adjusted(2, 2, -2, -2).contains(label);
}

QList<SlidingScale::Label> SlidingScale::shownLabels() const
{
    QList<Label> whole;
    for (const Label& l : labelsInReach())
        if (isWhole(l.rect))
            whole.append(l);
    return whole;
}

QList<Tick> SlidingScale::shownTicks() const
{
    if (m_state == ReadingState::Unavailable)
        return {};
    QList<Tick> ticks = scaleTicks(m_window.from(), m_window.to(), shownStep());
    const QList<Label> labels = shownLabels();
    for (Tick& t : ticks) {
        const bool shown = std::any_of(labels.begin(), labels.end(), [&t](const Label& l) { return l.text == t.label; });
        if (!shown)
            t.label.clear();
    }
    return ticks;
}

void SlidingScale::drawStrip()
{
    const double length = axisLength();
    const QFont font = labelFont();
    const QFontMetricsF fm(font);
    const bool horizontal = m_orientation == Qt::Horizontal;
    m_stripStep = tickStep();
    const TickStep& step = m_stripStep;
    const double labelExtent = horizontal ? fm.horizontalAdvance(fixedText(-std::abs(m_window.value()) - m_window.span(),
                                                                           step.labelDecimals))
                                          : fm.height();
    // Room beyond both ends for half a label of the outermost ticks.
    const double pad = std::ceil(labelExtent);
    const double ratio = devicePixelRatioF();
    const QSizeF size = horizontal ? QSizeF(2 * length + 2 * pad, height()) : QSizeF(width(), 2 * length + 2 * pad);
    m_strip = QPixmap((size * ratio).toSize());
    m_strip.setDevicePixelRatio(ratio);
    m_strip.fill(Qt::transparent);
    m_stripCentre = m_window.value();
    m_stripAxis.line = horizontal ? QLineF(pad, kMargin, pad + 2 * length, kMargin)
                                  : QLineF(kMargin, pad + 2 * length, kMargin, pad);
    const double from = m_stripCentre - m_window.span(), to = m_stripCentre + m_window.span();
    QPainter p(&m_strip);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font);
    if (!isEnabled())
        p.setOpacity(0.5);
    drawTicks(p, m_stripAxis, scaleTicks(from, to, step), majorTickLength(),
              readingColour(QColor(40, 40, 50), m_state));
    m_stripValid = true;
    m_stripFor = QWidget::size();
    ++m_stripDraws;
}

void SlidingScale::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    m_box.paint(p, *this, [&box](QPainter& layer) {
        layer.setPen(QPen(QColor(90, 90, 100), 1.0));
        layer.setBrush(QColor(250, 250, 245));
        layer.drawRect(box);
    });
    if (axisLength() < 10)
        return;
    m_shownValue = m_window.value();
    if (m_state != ReadingState::Unavailable) {
        if (!m_stripValid || m_stripFor != size() || m_strip.devicePixelRatio() != devicePixelRatioF() ||
            std::abs(m_window.value() - m_stripCentre) > m_window.span() / 2.0)
            drawStrip();
        // Slide the picture so that the window's start lies on the scale's start.
        const double from = m_window.from();
        const QPointF shift =
            axis().at(0.0) - m_stripAxis.at((from - (m_stripCentre - m_window.span())) / (2 * m_window.span()));
        // The picture holds every label of its stretch; one that the box's edge would cut
        // is left out whole rather than shown in part.
        QRegion shown(rect().adjusted(1, 1, -1, -1));
        for (const Label& l : labelsInReach())
            if (!isWhole(l.rect))
                shown -= l.rect.toAlignedRect().adjusted(-1, -1, 1, 1);
        p.setClipRegion(shown);
        p.drawPixmap(shift, m_strip);
        p.setClipping(false);
    }
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.5);
    paintPointer(p);
}

double SlidingScale::majorTickLength() const
{
    return qMax(10.0, depth() * 0.35);
}

void SlidingScale::paintPointer(QPainter& p) const
{
    // A red line across the scale at its middle, ending in an arrow at the far edge.
    const bool horizontal = m_orientation == Qt::Horizontal;
    const double d = depth();
    const double back = qBound(9.0, d * 0.12, 22.0);
    const double halfWidth = back * 0.55;
    const double mid = (horizontal ? width() : height()) / 2.0;
    const double tipAt = d - kMargin - back;
    const QPointF tip = horizontal ? QPointF(mid, tipAt) : QPointF(tipAt, mid);
    const QPointF side = horizontal ? QPointF(halfWidth, 0.0) : QPointF(0.0, halfWidth);
    const QPointF toBack = horizontal ? QPointF(0.0, back) : QPointF(back, 0.0);
    QPainterPath pointer;
    pointer.moveTo(tip);
    pointer.lineTo(tip + toBack + side);
    pointer.lineTo(tip + toBack - side);
    pointer.closeSubpath();
    const QColor red(200, 0, 0);
    p.fillPath(pointer, red);
    p.setPen(QPen(red, 1.0));
    p.drawLine(horizontal ? QLineF(mid, 1.0, mid, tip.y()) : QLineF(1.0, mid, tip.x(), mid));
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
    setReadingState(ReadingState::Live);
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
