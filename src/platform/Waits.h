#pragma once
// The link's waits: for a reply, for a quiet line, for the pacing of the main window's
// 25 ms and 1 ms timers. Each wait has a deadline on the monotonic clock and sleeps in the
// event loop until its condition holds or the deadline has passed; timer, port and user
// events are handled meanwhile. A deadline does not count ticks of a shared timer, so a
// stalled event loop, a burst of late events or a wait nested inside another never cuts a
// wait short. Nothing runs while nothing waits.

#include <QtGlobal>
#include <chrono>
#include <type_traits>
#include <utility>

namespace platform {

using MonotonicClock = std::chrono::steady_clock;
using Deadline = MonotonicClock::time_point;

inline constexpr int DELAY_INTERVAL_MS = 25;
inline constexpr int DELAY2_INTERVAL_MS = 1;
// A reply stage lasts this many intervals of the watchdog (the response delay).
inline constexpr int REPLY_STAGE_TICKS = 10;

// The watchdog's interval, in ms: the response delay the communications setup chose.
void setWatchdogInterval(int ms);
int watchdogInterval();
// One stage of a reply wait: REPLY_STAGE_TICKS intervals of the watchdog.
std::chrono::milliseconds replyStage();

// The beats of the main window's pacing timers. Tests shorten them, so that the pauses of
// a long transfer keep their order without costing test time.
struct Pacing {
    std::chrono::nanoseconds delay{std::chrono::milliseconds(DELAY_INTERVAL_MS)};
    std::chrono::nanoseconds delay2{std::chrono::milliseconds(DELAY2_INTERVAL_MS)};
};
const Pacing& pacing();
// Puts in `beats` and returns those it replaces.
Pacing installPacing(const Pacing& beats);

// The core of waitUntil: `ready(context)` is the condition; without one, a plain sleep.
bool waitUntilDeadline(Deadline deadline, bool (*ready)(void*), void* context,
                       std::chrono::nanoseconds pollEvery);

// Sleeps until `ready()` holds or `deadline` has passed, and returns ready(). The
// condition is checked at the start and after every event handled. Events already due
// when the deadline passes (a reply that came while the event loop was held up) are
// handled before the wait gives up. A condition that no event changes (a modem line) is
// checked every `pollEvery` as well.
template <typename Ready>
bool waitUntil(Deadline deadline, Ready&& ready,
               std::chrono::nanoseconds pollEvery = std::chrono::nanoseconds::zero())
{
    using R = std::remove_reference_t<Ready>;
    return waitUntilDeadline(
        deadline, [](void* c) -> bool { return (*static_cast<R*>(c))(); },
        const_cast<void*>(static_cast<const void*>(&ready)), pollEvery);
}

// Sleeps for at least `duration` of real time, to the microsecond. Events are handled
// meanwhile.
void sleepFor(std::chrono::nanoseconds duration);

// The 25 ms timer's beat starts anew now: its next beat comes a full interval later.
void restartDelayBeat();
// The n-th beat of the 25 ms timer from now (n = 0 and n = 1: the next one).
Deadline delayBeat(quint16 n);

// n beats of the 25 ms timer; n = 0 and n = 1 both end on the next beat.
void WAIT_DELAY_TICKS(quint16 n);
// n beats of the 1 ms timer; n = 0 and n = 1 both end on the next beat.
void WAIT_DELAY2_TICKS(quint16 n);

}  // namespace platform
