#pragma once
// A straight gauge: a bar filled from zero (or the nearer end of the scale) to the
// value, beside a band of coloured sections and a ticked scale, with a maximum pointer
// on the other side of the bar.

#include "platform/instruments/GaugeBase.h"

namespace platform {

class LinearGauge : public GaugeBase {
    Q_OBJECT
public:
    explicit LinearGauge(Qt::Orientation orientation = Qt::Vertical, QWidget* parent = nullptr);

    void setOrientation(Qt::Orientation orientation);
    Qt::Orientation orientation() const { return m_orientation; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // What the maximum pointer, the bar's track, the sections, the ticks and their labels
    // take of the box: across the scale they share it whole, as a round gauge fills its
    // box; empty when the box is too small for a scale.
    QRectF faceRect() const;

protected:
    void paintFace(QPainter& painter) override;
    void paintPointers(QPainter& painter) override;
    double scaleLengthPixels() const override;
    int maxLabels() const override;

private:
    // Across the scale, from the maximum pointer's side: pointer, track, band of
    // sections, major tick, a gap, label.
    struct Layout {
        QRectF area;       // inside the margin
        double captionHeight;
        ScaleAxis axis;    // the edge of the track that the sections and ticks stand on
        double pointerRoom;
        double track;      // width of the track across the axis
        double band;
        double majorTick;
        double labelExtent;  // of the widest label, across the axis
        bool fits;         // room for a scale at all
        QRectF stretch(double f0, double f1, double o0, double o1) const;
    };
    Layout layout() const;
    // Labels and caption grow with the box, so that a large gauge reads from a distance.
    QFont labelFont() const;
    QRectF scaleArea() const;  // inside the margin, below the caption
    double endRoom() const;    // beyond each end of the scale, for half a label

    Qt::Orientation m_orientation;
};

}  // namespace platform
