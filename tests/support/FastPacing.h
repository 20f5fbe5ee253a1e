#pragma once
// The pacing timers at 1 ms while it lives, for tests against the simulated drive: the
// pauses of a transfer keep their order and their part in the exchanges without costing
// test time.

#include "platform/Waits.h"

namespace testing {

class FastPacing {
public:
    FastPacing()
        : m_previous(platform::installPacing({std::chrono::milliseconds(1), std::chrono::milliseconds(1)}))
    {
    }
    ~FastPacing() { platform::installPacing(m_previous); }
    FastPacing(const FastPacing&) = delete;
    FastPacing& operator=(const FastPacing&) = delete;

private:
    platform::Pacing m_previous;
};

}  // namespace testing
