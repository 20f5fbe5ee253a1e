#pragma once
// The offline demonstration: made-up readings on the meters, one meter at a time, and on
// the PID trend, every 100 ms, without touching the line.

#include "monitoring/MeterSettings.h"
#include "monitoring/MonitorLoop.h"

#include <QObject>
#include <QRandomGenerator>
#include <QTimer>
#include <functional>

inline constexpr int DEMO_INTERVAL_MS = 100;

class MonitorDemo : public QObject {
    Q_OBJECT
public:
    // `gaugeMaximum(meter, kind)`: the maximum the meter's linear or angular gauge shows now.
    explicit MonitorDemo(std::function<double(int meter, MeterKind kind)> gaugeMaximum,
                         QObject* parent = nullptr);

    // Switches the demonstration on or off; returns whether it runs now.
    bool toggle();
    bool running() const { return m_timer.isActive(); }
    void stop() { m_timer.stop(); }
    void seed(quint32 value) { m_random.seed(value); }
    int demoMeter() const { return m_meter; }

    // One tick, also for tests.
    void tick();

signals:
    void meterUpdated(int meter, const ScaledValue& value);
    void pidPointAdded(const PidPoint& point);

private:
    std::function<double(int, MeterKind)> m_gaugeMaximum;
    QTimer m_timer;
    QRandomGenerator m_random;
    int m_meter = 1;
};
