#pragma once
// Drawing pieces the instruments share: a straight scale axis with its ticks and
// labels, and the colours that tell a live reading from a stale or missing one.

#include "platform/instruments/ReadingState.h"
#include "platform/instruments/ScaleTicks.h"

#include <QColor>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

namespace platform {

// A straight scale from `start` (fraction 0) to `end` (fraction 1). Offsets run across
// it: positive to the right of the direction of travel on screen (below a horizontal
// scale read left to right, left of a vertical one read bottom to top).
struct ScaleAxis {
    QLineF line;
    QPointF at(double fraction, double offset = 0.0) const;
};

// Where the label of size `size` stands for the tick at `fraction`, `majorLength` long:
// centred half its own extent (across the axis) beyond the tick's end.
QRectF tickLabelRect(const ScaleAxis& axis, double fraction, double majorLength, const QSizeF& size);

// Ticks from the axis towards +offset: majors `majorLength` long with their label
// beyond, minors half as long. Ticks outside 0..1 are left out.
void drawTicks(QPainter& painter, const ScaleAxis& axis, const QList<Tick>& ticks,
               double majorLength, const QColor& colour);

// The colour of a pointer or readout: as given while live, greyed while stale.
QColor readingColour(const QColor& live, ReadingState state);

}  // namespace platform
