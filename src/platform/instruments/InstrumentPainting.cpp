/*
 * Drawing helpers for straight scales. ScaleAxis::at maps a fraction along the axis line, shifted
 * sideways by an offset. drawTicks uses it for tick marks and places labels beyond the major ticks
 * with tickLabelRect. readingColour greys anything that is not live.
 */
#include "platform/instruments/InstrumentPainting.h"

#include <QFontMetricsF>
#include <QPainter>

namespace platform {

QPointF ScaleAxis::at(double fraction, double offset) const
{
    const QPointF along = line.pointAt(fraction);
    const QLineF unit = line.unitVector();
    const QPointF direction(unit.dx(), unit.dy());
    // Screen y points down, so (-dy, dx) is the right-hand side of the travel.
    const QPointF across(-direction.y(), direction.x());
    return along + across * offset;
}

QRectF tickLabelRect(const ScaleAxis& axis, double fraction, double majorLength, const QSizeF& size)
{
    const QLineF unit = axis.line.unitVector();
    // Half the label's extent across the axis: a horizontal axis gives height/2, a vertical one
    // width/2.
    const double reach = (qAbs(unit.dy()) * size.width() + qAbs(unit.dx()) * size.height()) / 2.0;
    // The label is centred past the tick's end plus a 2 px gap, so its near edge clears the tick.
    const QPointF centre = axis.at(fraction, majorLength + 2.0 + reach);
    return QRectF(centre.x() - size.width() / 2.0, centre.y() - size.height() / 2.0, size.width(), size.height());
}

void drawTicks(QPainter& painter, const ScaleAxis& axis, const QList<Tick>& ticks,
               double majorLength, const QColor& colour)
{
    painter.save();
    painter.setPen(QPen(colour, 1.0));
    const QFontMetricsF metrics(painter.font());
    for (const Tick& tick : ticks) {
        // A 1e-9 tolerance keeps end ticks whose fraction rounds just past 0 or 1.
        if (tick.fraction < -1e-9 || tick.fraction > 1.0 + 1e-9)
            continue;
        const bool major = !tick.label.isEmpty();
        const double length = major ? majorLength : majorLength / 2.0;
        painter.drawLine(axis.at(tick.fraction), axis.at(tick.fraction, length));
        if (!major)
            continue;
        painter.drawText(tickLabelRect(axis, tick.fraction, length,
                                       metrics.size(Qt::TextSingleLine, tick.label)),
                         Qt::AlignCenter, tick.label);
    }
    painter.restore();
}

QColor readingColour(const QColor& live, ReadingState state)
{
    if (state == ReadingState::Live)
        return live;
    // Any state other than Live draws in one fixed grey.
    return QColor(150, 150, 150);
}

}  // namespace platform
