#pragma once
// A round dial gauge: a needle over a 270 degree scale with coloured sections, tick
// labels, a caption and a maximum pointer at the rim.

#include "platform/instruments/GaugeBase.h"

namespace platform {

class AngularGauge : public GaugeBase {
    Q_OBJECT
public:
    explicit AngularGauge(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {200, 200}; }
    QSize minimumSizeHint() const override { return {80, 80}; }

protected:
    void paintFace(QPainter& painter) override;
    void paintPointers(QPainter& painter) override;
    double scaleLengthPixels() const override;
    // Labels every 27 degrees or more, at any size: they grow with the dial.
    int maxLabels() const override { return 11; }

private:
    QPointF centre() const { return {width() / 2.0, height() / 2.0}; }
    double radius() const { return qMin(width(), height()) / 2.0 - 2.0; }
    double angleOf(double value) const;
};

}  // namespace platform
