#pragma once
// Tick source for tests against the simulated drive: the watchdog at the response delay,
// the pacing timers at 1 ms, so the waits of a transfer keep their order and their part
// in the exchanges without costing test time.

#include "platform/Waits.h"

#include <QObject>
#include <QTimer>

namespace testing {

class FastTicks final : public platform::TickSource {
public:
    explicit FastTicks(int responseDelay)
    {
        for (int i = 0; i < 3; ++i) {
            m_timers[i].setTimerType(Qt::PreciseTimer);
            m_timers[i].setInterval(i == 0 ? responseDelay : 1);
            QObject::connect(&m_timers[i], &QTimer::timeout, this,
                             [this, i] { emit ticked(platform::Tick(i)); });
        }
    }
    void setRunning(platform::Tick timer, bool running) override
    {
        QTimer& t = m_timers[int(timer)];
        if (running && !t.isActive())
            t.start();
        else if (!running)
            t.stop();
    }
    void setWatchdogInterval(int ms) override { m_timers[0].setInterval(ms); }

private:
    QTimer m_timers[3];
};

}  // namespace testing
