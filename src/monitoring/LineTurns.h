#pragma once
// The one serial line shared by the running panel loop (monitor or status panel) and the
// keypad. The turn says who may talk: 1 the panel loop (one slot's exchanges), 2 the keypad
// (one pass of its timer). Everything that talks to the drive while a panel or keypad is
// open asks here first, and marks the time it holds the line, so no participant ever
// starts an exchange inside another one's.
//
// Nobody waits by looping: a participant that may not talk now tries again when
// turnChanged or lineFreed tells it something changed.

#include <QObject>
#include <functional>

class LineTurns : public QObject {
    Q_OBJECT
public:
    // The program-wide state, read-only outside this class.
    int PANEL_BUS_TURN() const { return m_turn; }
    bool KEYPAD_OPEN() const { return m_keypadOpen; }
    bool MONITOR_POLLING() const { return m_monitorPolling; }
    bool STATUS_POLLING() const { return m_statusPolling; }
    bool loopRunning() const { return m_monitorPolling || m_statusPolling; }

    // No participant holds the line and no request waits for its reply.
    bool lineFree() const;

    // Held by a participant for one pass, a keypad cycle or a panel's start-up reads.
    class Use {
    public:
        explicit Use(LineTurns& turns) : m_turns(turns) { ++m_turns.m_users; }
        ~Use() { m_turns.release(); }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        LineTurns& m_turns;
    };

    // ---- panel loops -----------------------------------------------------------------
    // A loop starts. The turn stays with the loop until its first hand-off, so its start-up
    // reads never meet a keypad cycle; the keypad gets the line right after them.
    void monitorStarted();
    void monitorStopped();
    void statusStarted();
    void statusStopped();
    // The running loop may make its slot's exchanges now.
    bool panelMayExchange() const { return m_turn == 1 && lineFree(); }
    // The hand-off at the end of every pass of a panel loop:
    // - keypad open: the keypad gets the turn;
    // - keypad closed and the panel's `keypadRequest` set: the request is cleared, the keypad
    //   gets the turn and the caller must show it (true is returned). With `confirmKeypad`
    //   (the status panel's warning), a declined confirmation drops the request and leaves
    //   the turn as it is;
    // - otherwise the turn stays with the loop.
    bool handOff(bool& keypadRequest, const std::function<bool()>& confirmKeypad = {});

    // ---- keypad ----------------------------------------------------------------------
    void keypadOpened();
    // Closing the keypad hands the line back to a running loop.
    void keypadClosed();
    // Before its first exchanges an opened keypad waits for its turn while a loop runs.
    bool keypadMayStart() const { return (!loopRunning() || m_turn == 2) && lineFree(); }
    // A tick of the keypad's timer may run its cycle: always while no loop runs, only at
    // turn 2 while one does.
    bool keypadMayCycle() const { return keypadMayStart(); }
    // After the cycle: a running loop gets the turn back.
    void keypadCycleDone();

    // ---- the panels' Keypad button ------------------------------------------------------
    enum class KeypadButton {
        ConfirmThenBringToFront,  // the keypad is open already
        RequestAtHandOff,         // the panel's loop runs: it opens the keypad at its hand-off
        ConfirmThenOpen,          // nothing runs: after confirmation, giveTurnToKeypad and show
    };
    KeypadButton keypadButton(bool ownLoopRunning, bool& keypadRequest) const;
    void giveTurnToKeypad() { setTurn(2); }

    // Start values, for a new run and for tests.
    void reset();

signals:
    void turnChanged(int turn);
    void lineFreed();

private:
    void setTurn(int turn);
    void release();

    int m_turn = 1;
    bool m_keypadOpen = false;
    bool m_monitorPolling = false;
    bool m_statusPolling = false;
    int m_users = 0;
};

LineTurns& lineTurns();
