#pragma once
// The event log stamps its lines at one fixed moment while this object lives, so a test
// can compare whole lines: "03/07/2024 09:05:02 JOV6600 > ...".

#include "model/EventLog.h"

#include <QDateTime>

namespace testing {

class FixedEventClock {
public:
    FixedEventClock()
        : m_previous(eventLog().installClock([] { return QDateTime(QDate(2024, 3, 7), QTime(9, 5, 2)); }))
    {
    }
    ~FixedEventClock() { eventLog().installClock(std::move(m_previous)); }
    FixedEventClock(const FixedEventClock&) = delete;
    FixedEventClock& operator=(const FixedEventClock&) = delete;

private:
    std::function<QDateTime()> m_previous;
};

}  // namespace testing
