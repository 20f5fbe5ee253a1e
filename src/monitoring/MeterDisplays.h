#pragma once
// The five displays of one meter, one per meter kind: angular gauge, linear gauge, sliding
// scale, LED panel (seven-segment readout over an LED bar) and trend chart. The panel and
// the meter setup's samples drive them only through this class.
//
// A panel shows one kind at a time: only that display follows the readings, and another
// takes the last reading when it is shown. Drawing all five for every reading cost the
// polling panel more than its line did.

#include "monitoring/MeterSettings.h"
#include "monitoring/MeterView.h"
#include "platform/instruments/ReadingState.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <array>

class QWidget;
class StripChart;
namespace platform {
class AngularGauge;
class LinearGauge;
class SlidingScale;
class SevenSegmentReadout;
class LedBar;
}  // namespace platform

class MeterDisplays : public QObject {
    Q_OBJECT
public:
    explicit MeterDisplays(QWidget* parent);

    QWidget* display(MeterKind kind) const { return m_display[size_t(kind)]; }
    StripChart* chart() const { return m_chart; }
    platform::AngularGauge* angular() const { return m_angular; }
    platform::LinearGauge* linear() const { return m_linear; }
    platform::SevenSegmentReadout* digits() const { return m_digits; }

    // The display of `kind` is the one seen; by default all five are.
    void setShownKind(MeterKind kind);
    // The display seen takes the view (the chart a point at `at`); the others when shown.
    void show(const MeterView& view, const QDateTime& at);
    // Stale: the last value greyed; unavailable: no value.
    void setReadingState(platform::ReadingState state);
    // The angular gauge's needle back to 0 (the panel after polling ends). The linear
    // gauge's bar stays with the last reading, as its maximum pointer and the readout do.
    void zero();
    void resetMaxPointers();
    // The maximum the linear or angular gauge shows now (the demonstration's swing).
    double gaugeMaximum(MeterKind kind) const;
    void setLedColour(const QColor& colour);
    void setTraceColour(const QColor& colour);

signals:
    // A click on the display of `kind`.
    void clicked(int kind);

private:
    void apply(MeterKind kind);

    std::array<QWidget*, METER_KIND_COUNT> m_display{};
    bool m_allShown = true;
    MeterKind m_shown = ANGULAR_GAUGE;
    MeterView m_view;
    QDateTime m_viewAt;
    // The displays that have not taken the last view yet.
    std::array<bool, METER_KIND_COUNT> m_behind{};
    platform::AngularGauge* m_angular;
    platform::LinearGauge* m_linear;
    platform::SlidingScale* m_sliding;
    platform::SevenSegmentReadout* m_digits;
    platform::LedBar* m_bar;
    StripChart* m_chart;
};
