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
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace platform
