#pragma once
// Waits paced by the main window's three timers: the reply watchdog (interval =
// the response delay), the 25 ms pacing timer and the 1 ms pacing timer.
// A wait sleeps in a local event loop; timer, port and user events are handled
// meanwhile. Each wait counts its own ticks, so a wait started inside another wait
// never ends the outer one early. The timers run only while something waits on them (the
// 25 ms timer for a moment after, to keep paced waits on its beat), so an idle program
// wakes for nothing.

#include <QObject>
#include <chrono>
#include <functional>

class QTimer;

namespace platform {

enum class Tick { Watchdog, Delay, Delay2 };

inline constexpr int DELAY_INTERVAL_MS = 25;
inline constexpr int DELAY2_INTERVAL_MS = 1;
inline constexpr int REPLY_STAGE_TICKS = 10;
// How long the 25 ms timer goes on ticking after the last wait on it ended.
inline constexpr int TIMER_LINGER_MS = 1000;

class TickSource : public QObject {
    Q_OBJECT
public:
    virtual void setRunning(Tick timer, bool running) = 0;
    virtual void setWatchdogInterval(int ms) = 0;
    // Starts the 25 ms timer's beat anew now: its next tick comes a full interval later.
    virtual void restartDelayBeat() {}
    // The real time between two ticks of the 25 ms timer, when it keeps its beat.
    virtual std::chrono::milliseconds delayInterval() const
    {
        return std::chrono::milliseconds(DELAY_INTERVAL_MS);
    }
signals:
    void ticked(platform::Tick timer);
};

// Real timers.
class TimerTickSource final : public TickSource {
public:
    TimerTickSource();
    void setRunning(Tick timer, bool running) override;
    void setWatchdogInterval(int ms) override;
    void restartDelayBeat() override;
    int watchdogInterval() const;
    bool isRunning(Tick timer) const;

private:
    QTimer* timerOf(Tick timer) const;
    QTimer* m_watchdog;
    QTimer* m_delay;
    QTimer* m_delay2;
    QTimer* m_linger;
    bool m_delayWaited = false;
};

// Ticks only when told to: for tests.
class ManualTickSource final : public TickSource {
public:
    void setRunning(Tick timer, bool running) override;
    void setWatchdogInterval(int ms) override { interval = ms; }
    void tick(Tick timer) { emit ticked(timer); }
    bool running(Tick timer) const { return m_running[int(timer)]; }
    int interval = 0;

private:
    bool m_running[3] = {};
};

TickSource& tickSource();
// Installs a tick source and returns the previous one (nullptr: the real timers).
TickSource* installTickSource(TickSource* source);

// Sleeps until `ready()` holds (checked at the start, on every tick and on every
// wakeWaiters()) or until `ticks` ticks of `timer` have passed. Returns ready().
bool waitUntil(Tick timer, int ticks, const std::function<bool()>& ready);

// Sleeps for at least `duration` of real time, to the microsecond (pauses between frames
// that no main-window timer measures finely enough). Events are handled meanwhile.
void sleepFor(std::chrono::nanoseconds duration);

// Makes every running wait check its condition again (port data arrived, port lost).
void wakeWaiters();

// n ticks of the 25 ms timer; n = 0 and n = 1 both end on the next tick.
void WAIT_DELAY_TICKS(quint16 n);
// n ticks of the 1 ms timer; n = 0 and n = 1 both end on the next tick.
void WAIT_DELAY2_TICKS(quint16 n);

}  // namespace platform
