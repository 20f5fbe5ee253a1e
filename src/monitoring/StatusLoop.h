#pragma once
// The status panel's polling, without widgets: one register of the read list per pass,
// only on the panel's turn; after step 17 the round is shown. Each pass is started by an
// event (at once while the line stays with the panel, when the turn comes back from the
// keypad), never by a loop that pumps messages. A failed read (the error dialog answered
// Abort) ends polling with "Communication failed no Status Report Available"; the display
// keeps the last complete round.

#include "monitoring/StatusDiagnostics.h"

#include <QObject>
#include <QTimer>

extern const QString STATUS_COMMUNICATION_FAILED;

class StatusLoop : public QObject {
    Q_OBJECT
public:
    explicit StatusLoop(const StatusFamily& family, QObject* parent = nullptr);
    const StatusFamily& family() const { return m_family; }

    void start();
    // Stop, Exit, print, close: a flag; `finished` follows when no read runs.
    void requestStop();
    bool polling() const { return m_polling; }

    // Offline "Demo mode": every value a random number from 0 to 254, shown at once.
    void demoRound();

    bool STATUS_STOP_REQUEST = false;
    bool STATUS_KEYPAD_REQUEST = false;
    int STATUS_STEP = 0;
    StatusValues STATUS_VALUES{};
    int rounds() const { return m_rounds; }

signals:
    void pollingChanged(bool polling);
    void stepRead(int step);
    void roundCompleted(const StatusDisplay& display);
    // The hand-off opens the keypad the Keypad button asked for (after the warning).
    void keypadWanted();
    void finished();

private:
    void schedule();
    void runPass();
    void finish();

    const StatusFamily& m_family;
    QTimer m_next;
    bool m_polling = false;
    bool m_inPass = false;
    int m_rounds = 0;
};
