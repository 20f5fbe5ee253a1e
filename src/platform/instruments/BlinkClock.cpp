/*
 * One shared QTimer flips `m_lit` every kIntervalMs and announces each flip through phaseChanged.
 * join and leave keep a set of members, and the timer runs only while that set is non-empty.
 */
#include "platform/instruments/BlinkClock.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace platform {

BlinkClock& BlinkClock::shared()
{
    // QPointer becomes null if the clock is deleted, and the next call then creates a new one.
    static QPointer<BlinkClock> clock;
    if (!clock)
        clock = new BlinkClock(QCoreApplication::instance());
    return *clock;
}

BlinkClock::BlinkClock(QObject* parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setInterval(kIntervalMs);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_lit = !m_lit;
        emit phaseChanged(m_lit);
    });
}

void BlinkClock::join(const QObject* member)
{
    // A set, so joining twice counts once and one leave removes it.
    m_members.insert(member);
    if (!m_timer->isActive()) {
        // The beat restarts lit, so a new blink shows lit first.
        m_lit = true;
        m_timer->start();
    }
}

void BlinkClock::leave(const QObject* member)
{
    m_members.remove(member);
    if (m_members.isEmpty())
        m_timer->stop();
}

bool BlinkClock::isRunning() const
{
    return m_timer->isActive();
}

}  // namespace platform
