#include "platform/Waits.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>

namespace platform {
namespace {

TimerTickSource* realSource()
{
    static TimerTickSource* source = new TimerTickSource;  // lives for the whole run
    return source;
}

TickSource* installed = nullptr;
int waitersOf[3] = {};

class Wakeup : public QObject {
    Q_OBJECT
signals:
    void wake();
};

Wakeup& wakeup()
{
    static Wakeup* w = new Wakeup;
    return *w;
}

}  // namespace

TimerTickSource::TimerTickSource()
    : m_watchdog(new QTimer(this)), m_delay(new QTimer(this)), m_delay2(new QTimer(this))
{
    m_watchdog->setInterval(10);
    m_delay->setInterval(DELAY_INTERVAL_MS);
    m_delay2->setInterval(DELAY2_INTERVAL_MS);
    for (QTimer* t : {m_watchdog, m_delay, m_delay2})
        t->setTimerType(Qt::PreciseTimer);
    connect(m_watchdog, &QTimer::timeout, this, [this] { emit ticked(Tick::Watchdog); });
    connect(m_delay, &QTimer::timeout, this, [this] { emit ticked(Tick::Delay); });
    connect(m_delay2, &QTimer::timeout, this, [this] { emit ticked(Tick::Delay2); });
    m_linger = new QTimer(this);
    m_linger->setSingleShot(true);
    m_linger->setInterval(TIMER_LINGER_MS);
    connect(m_linger, &QTimer::timeout, m_delay, &QTimer::stop);
}

QTimer* TimerTickSource::timerOf(Tick timer) const
{
    switch (timer) {
    case Tick::Watchdog: return m_watchdog;
    case Tick::Delay: return m_delay;
    case Tick::Delay2: return m_delay2;
    }
    return m_delay;
}

void TimerTickSource::setRunning(Tick timer, bool running)
{
    QTimer* t = timerOf(timer);
    if (timer == Tick::Delay)
        m_delayWaited = running;
    if (running) {
        if (timer == Tick::Delay)
            m_linger->stop();
        if (!t->isActive())
            t->start();
    } else if (timer == Tick::Delay) {
        // The 25 ms timer keeps its beat for a while after the last wait, so that the paced
        // waits of a transfer end on the next tick instead of a whole interval after a
        // restart. The others stop at once: the 1 ms timer would wake the program a
        // thousand times a second for nothing.
        m_linger->start();
    } else {
        t->stop();
    }
}

void TimerTickSource::setWatchdogInterval(int ms)
{
    m_watchdog->setInterval(ms);
}

void TimerTickSource::restartDelayBeat()
{
    m_delay->start();
    if (!m_delayWaited)
        m_linger->start();
}

int TimerTickSource::watchdogInterval() const
{
    return m_watchdog->interval();
}

bool TimerTickSource::isRunning(Tick timer) const
{
    return timerOf(timer)->isActive();
}

void ManualTickSource::setRunning(Tick timer, bool running)
{
    m_running[int(timer)] = running;
}

TickSource& tickSource()
{
    return installed ? *installed : *realSource();
}

TickSource* installTickSource(TickSource* source)
{
    TickSource* previous = installed;
    installed = source;
    return previous;
}

bool waitUntil(Tick timer, int ticks, const std::function<bool()>& ready)
{
    if (ready())
        return true;
    TickSource& source = tickSource();
    QEventLoop loop;
    int counted = 0;
    bool done = false;
    auto check = [&] {
        if (!done && ready()) {
            done = true;
            loop.quit();
        }
    };
    const auto onTick = QObject::connect(&source, &TickSource::ticked, &loop, [&](Tick t) {
        if (t != timer || done)
            return;
        ++counted;
        check();
        if (!done && counted >= ticks) {
            done = true;
            loop.quit();
        }
    });
    const auto onWake = QObject::connect(&wakeup(), &Wakeup::wake, &loop, check);
    if (waitersOf[int(timer)]++ == 0)
        source.setRunning(timer, true);
    loop.exec();
    if (--waitersOf[int(timer)] == 0)
        source.setRunning(timer, false);
    QObject::disconnect(onTick);
    QObject::disconnect(onWake);
    return ready();
}

void sleepFor(std::chrono::nanoseconds duration)
{
    if (duration <= std::chrono::nanoseconds::zero())
        return;
    // Qt's timers count whole milliseconds, too coarse for the pauses between frames at
    // high line speeds: a timer file of the kernel wakes the event loop to the microsecond.
    const int fd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    QEventLoop loop;
    if (fd >= 0) {
        const auto s = std::chrono::duration_cast<std::chrono::seconds>(duration);
        itimerspec when{};
        when.it_value.tv_sec = time_t(s.count());
        when.it_value.tv_nsec = long((duration - s).count());
        ::timerfd_settime(fd, 0, &when, nullptr);
        QSocketNotifier notifier(fd, QSocketNotifier::Read);
        QObject::connect(&notifier, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
        loop.exec();
        ::close(fd);
        return;
    }
    QTimer timer;  // no timer file: whole milliseconds, rounded up
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(std::chrono::ceil<std::chrono::milliseconds>(duration));
    loop.exec();
}

void wakeWaiters()
{
    emit wakeup().wake();
}

void WAIT_DELAY_TICKS(quint16 n)
{
    waitUntil(Tick::Delay, std::max<int>(n, 1), [] { return false; });
}

void WAIT_DELAY2_TICKS(quint16 n)
{
    waitUntil(Tick::Delay2, std::max<int>(n, 1), [] { return false; });
}

}  // namespace platform

#include "Waits.moc"
