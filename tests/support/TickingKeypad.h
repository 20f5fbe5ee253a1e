#pragma once
// A stand-in for an open keypad: every few milliseconds, when the line turns allow it, one
// status read as its cycle. Tests of the monitor's alternation with the keypad count its
// cycles and look for its register (the JOV6600's 0x0709 unless told another) between the
// panel's exchanges.

#include "link/Requests.h"
#include "monitoring/LineTurns.h"

#include <QObject>
#include <QTimer>

namespace testing {

class TickingKeypad : public QObject {
public:
    explicit TickingKeypad(int intervalMs, quint16 statusRegister = 0x0709, QObject* parent = nullptr)
        : QObject(parent), m_statusRegister(statusRegister)
    {
        lineTurns().keypadOpened();
        m_timer.setInterval(intervalMs);
        connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
        m_timer.start();
    }
    ~TickingKeypad() override
    {
        m_timer.stop();
        lineTurns().keypadClosed();
    }
    int cycles = 0;

private:
    void tick()
    {
        if (!lineTurns().keypadMayCycle())
            return;
        {
            LineTurns::Use use(lineTurns());
            quint16 status = 0;
            READ_REGISTER_QUIET(1, m_statusRegister, status);
        }
        ++cycles;
        lineTurns().keypadCycleDone();
    }
    quint16 m_statusRegister;
    QTimer m_timer;
};

}  // namespace testing
