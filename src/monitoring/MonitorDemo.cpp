/*
 * Generates made-up meter readings and PID trend points on a QTimer, for display without a drive.
 * Each tick serves one meter, rotating 1 to METER_COUNT, and emits a value for its linear and then
 * its angular gauge, followed by one PID point. The gauge maxima come from the callback passed in.
 */
#include "monitoring/MonitorDemo.h"

#include <cmath>

namespace {

// The share of its maximum that each meter swings about.
double divisorOf(int meter)
{
    switch (meter) {
    case 2: return 3;
    case 3: return 1.5;
    // Meter 2 centres near a third of its maximum, meter 3 near two thirds, and all other meters
    // near half.
    default: return 2;
    }
}

}  // namespace

MonitorDemo::MonitorDemo(std::function<double(int, MeterKind)> gaugeMaximum, QObject* parent)
    : QObject(parent), m_gaugeMaximum(std::move(gaugeMaximum)), m_random(1)
{
    m_timer.setInterval(DEMO_INTERVAL_MS);
    connect(&m_timer, &QTimer::timeout, this, &MonitorDemo::tick);
}

bool MonitorDemo::toggle()
{
    // Both switching on and switching off restart at meter 1 and reset the shared full-scale
    // frequency.
    FULL_SCALE_FREQUENCY = DEFAULT_FULL_SCALE_FREQUENCY;
    m_meter = 1;
    if (m_timer.isActive())
        m_timer.stop();
    else
        m_timer.start();
    return m_timer.isActive();
}

void MonitorDemo::tick()
{
    ScaledValue value;
    value.minimum = 0;
    value.text = QStringLiteral("0");
    for (MeterKind kind : {LINEAR_GAUGE, ANGULAR_GAUGE}) {
        const double maximum = m_gaugeMaximum ? m_gaugeMaximum(m_meter, kind) : 100.0;
        const double rounded = std::round(maximum);
        // The swing is 10% of the maximum and at least 1, so bounded() always has a non-empty
        // range.
        const auto swing = quint32(qMax(1.0, std::round(maximum * 0.1)));
        value.maximum = maximum;
        // For example, a maximum of 100 on meter 1 gives 100 / 2 = 50, plus 0 to 9, so the reading
        // lies between 50 and 59.
        value.value = rounded / divisorOf(m_meter) + m_random.bounded(swing);
        emit meterUpdated(m_meter, value);
    }
    m_meter = m_meter >= METER_COUNT ? 1 : m_meter + 1;

    PidPoint point;
    point.percentAvailable = true;
    const std::array<double, 3> spread = {8, 10, 10};
    for (size_t c = 0; c < 3; ++c) {
        // Channel 0 swings between 70 and 78 percent, and the other channels between 70 and 80.
        point.percent[c] = 70 + m_random.generateDouble() * spread[c];
        point.value[c] = point.percent[c] * DEFAULT_FULL_SCALE_FREQUENCY / 100.0;
    }
    emit pidPointAdded(point);
}
