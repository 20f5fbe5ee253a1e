/*
 * Implements the turn-keeping for the shared serial line. setTurn changes the turn between 1 and 2
 * and emits turnChanged only on a real change. Use guards count holders in m_users, and release
 * queues lineFreed when the last one goes. Panel loops call handOff at the end of each pass, and
 * the keypad calls keypadCycleDone after each cycle, so the turn moves back and forth.
 */
#include "monitoring/LineTurns.h"

#include "link/Requests.h"

bool LineTurns::lineFree() const
{
    // Both conditions must hold: a held Use or a request still waiting for its reply each keeps
    // the line busy.
    return m_users == 0 && !REQUEST_PENDING();
}

void LineTurns::release()
{
    // Told from the event loop, never from inside the releasing participant's call.
    if (--m_users == 0)
        QMetaObject::invokeMethod(this, &LineTurns::lineFreed, Qt::QueuedConnection);
}

void LineTurns::setTurn(int turn)
{
    // Setting the turn it already has emits nothing, so listeners try again only when the turn
    // really changes.
    if (m_turn == turn)
        return;
    m_turn = turn;
    emit turnChanged(turn);
}

void LineTurns::monitorStarted()
{
    m_monitorPolling = true;
    setTurn(1);
}

void LineTurns::monitorStopped()
{
    m_monitorPolling = false;
}

void LineTurns::statusStarted()
{
    m_statusPolling = true;
    setTurn(1);
}

void LineTurns::statusStopped()
{
    m_statusPolling = false;
}

bool LineTurns::handOff(bool& keypadRequest, const std::function<bool()>& confirmKeypad)
{
    if (m_keypadOpen) {
        if (m_turn <= 1)
            setTurn(2);
        return false;
    }
    if (keypadRequest) {
        if (confirmKeypad && !confirmKeypad()) {
            keypadRequest = false;
            return false;
        }
        keypadRequest = false;
        setTurn(2);
        return true;
    }
    // With no keypad open and no request, the loop keeps the line for its next pass.
    setTurn(1);
    return false;
}

void LineTurns::keypadOpened()
{
    m_keypadOpen = true;
}

void LineTurns::keypadClosed()
{
    m_keypadOpen = false;
    setTurn(1);
}

void LineTurns::keypadCycleDone()
{
    // With no loop running, the turn is left as it is, since keypadMayCycle does not look at it
    // then.
    if (loopRunning())
        setTurn(1);
}

LineTurns::KeypadButton LineTurns::keypadButton(bool ownLoopRunning, bool& keypadRequest) const
{
    if (m_keypadOpen)
        return KeypadButton::ConfirmThenBringToFront;
    if (ownLoopRunning) {
        keypadRequest = true;
        return KeypadButton::RequestAtHandOff;
    }
    return KeypadButton::ConfirmThenOpen;
}

void LineTurns::reset()
{
    m_keypadOpen = m_monitorPolling = m_statusPolling = false;
    setTurn(1);
}

LineTurns& lineTurns()
{
    // Allocated once and never deleted here, so the returned reference stays valid until the
    // program ends.
    static LineTurns* turns = new LineTurns;  // lives for the whole run
    return *turns;
}
