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
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation m_orientation;
};

}  // namespace platform
