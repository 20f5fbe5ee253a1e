#include "platform/Waits.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>

namespace platform {
namespace {

using std::chrono::nanoseconds;

int watchdogMs = 10;
Pacing currentPacing;
Deadline beatOrigin;

// Wakes the event loop at the wake time of the innermost wait. A timer file of the kernel
// is made once for the whole run: it keeps the monotonic clock to the microsecond, where
// Qt's timers count whole milliseconds, and costs one system call to set.
class Alarm {
public:
    Alarm() : m_fd(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC))
    {
        if (m_fd >= 0) {
            m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read);
            QObject::connect(m_notifier, &QSocketNotifier::activated, m_notifier, [this] {
                quint64 expirations = 0;
                [[maybe_unused]] const auto n = ::read(m_fd, &expirations, sizeof expirations);
                m_setFor = {};  // gone off: the same time again must be set anew
            });
        } else {
            m_timer = new QTimer;  // no timer file: whole milliseconds, rounded up
            m_timer->setSingleShot(true);
            m_timer->setTimerType(Qt::PreciseTimer);
        }
    }

    void set(Deadline at)
    {
        if (at == m_setFor)
            return;  // a wait woken by an event comes back with the same wake time
        m_setFor = at;
        if (m_timer) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(at - MonotonicClock::now());
            m_timer->start(std::max(left, std::chrono::milliseconds(0)));
            return;
        }
        // An absolute time of zero would disarm the timer: the epoch plus a nanosecond is
        // long past, so it fires at once.
        const nanoseconds since = std::max(at.time_since_epoch(), nanoseconds(1));
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
        itimerspec when{};
        when.it_value.tv_sec = time_t(seconds.count());
        when.it_value.tv_nsec = long((since - seconds).count());
        ::timerfd_settime(m_fd, TFD_TIMER_ABSTIME, &when, nullptr);
    }

    void clear()
    {
        m_setFor = {};
        if (m_timer) {
            m_timer->stop();
            return;
        }
        const itimerspec off{};
        ::timerfd_settime(m_fd, 0, &off, nullptr);
    }

private:
    int m_fd;
    Deadline m_setFor;  // the epoch: not set
    QSocketNotifier* m_notifier = nullptr;
    QTimer* m_timer = nullptr;
};

Alarm& alarm()
{
    static Alarm* a = new Alarm;  // lives for the whole run
    return *a;
}

// The waits in progress, innermost first: when an inner one ends, the alarm goes back to
// the wake time of the one around it.
struct WaitFrame {
    Deadline wakeAt;
    WaitFrame* outer;
};
WaitFrame* innermost = nullptr;

}  // namespace

void setWatchdogInterval(int ms)
{
    watchdogMs = std::max(ms, 1);
}

int watchdogInterval()
{
    return watchdogMs;
}

std::chrono::milliseconds replyStage()
{
    return std::chrono::milliseconds(REPLY_STAGE_TICKS * watchdogMs);
}

const Pacing& pacing()
{
    return currentPacing;
}

Pacing installPacing(const Pacing& beats)
{
    return std::exchange(currentPacing, beats);
}

bool waitUntilDeadline(Deadline deadline, bool (*ready)(void*), void* context, nanoseconds pollEvery)
{
    const auto holds = [&] { return ready && ready(context); };
    if (holds())
        return true;
    Alarm& wake = alarm();
    WaitFrame frame{deadline, innermost};
    innermost = &frame;
    bool done = false;
    for (;;) {
        const Deadline now = MonotonicClock::now();
        if (now >= deadline) {
            // The event loop may have been held up while the awaited bytes arrived: what
            // is already due is handled before the wait gives up. A plain sleep awaits
            // nothing.
            if (ready) {
                QCoreApplication::processEvents(QEventLoop::AllEvents);
                done = holds();
            }
            break;
        }
        frame.wakeAt = pollEvery > nanoseconds::zero() ? std::min(deadline, now + pollEvery) : deadline;
        wake.set(frame.wakeAt);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (holds()) {
            done = true;
            break;
        }
    }
    innermost = frame.outer;
    if (innermost)
        wake.set(innermost->wakeAt);
    else
        wake.clear();
    return done;
}

void sleepFor(nanoseconds duration)
{
    if (duration > nanoseconds::zero())
        waitUntilDeadline(MonotonicClock::now() + duration, nullptr, nullptr, nanoseconds::zero());
}

void restartDelayBeat()
{
    beatOrigin = MonotonicClock::now();
}

Deadline delayBeat(quint16 n)
{
    const nanoseconds interval = std::max(currentPacing.delay, nanoseconds(1));
    const Deadline now = MonotonicClock::now();
    const auto beatsSoFar = (now - beatOrigin) / interval;
    return beatOrigin + (beatsSoFar + std::max<int>(n, 1)) * interval;
}

void WAIT_DELAY_TICKS(quint16 n)
{
    waitUntilDeadline(delayBeat(n), nullptr, nullptr, nanoseconds::zero());
}

void WAIT_DELAY2_TICKS(quint16 n)
{
    sleepFor(std::max<int>(n, 1) * currentPacing.delay2);
}

}  // namespace platform
