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

protected:
    void paintFace(QPainter& painter) override;
    void paintPointers(QPainter& painter) override;
    double scaleLengthPixels() const override { return layout().axis.line.length(); }
    int maxLabels() const override;

private:
    struct Layout {
        QRectF area;       // inside the margin
        double captionHeight;
        ScaleAxis axis;    // the edge of the track that the sections and ticks stand on
        double track;      // width of the track across the axis
        bool fits;         // room for a scale at all
        QRectF stretch(double f0, double f1, double o0, double o1) const;
    };
    Layout layout() const;

    Qt::Orientation m_orientation;
};

}  // namespace platform
