#pragma once
// The keypad's drive traffic, without widgets (the window draws what it emits). A 100 ms
// timer runs one pass at a time: PID location (JOV6600), fault code, at most one request,
// maximum frequency, status word, one monitor display. While a panel loop runs, a pass
// happens only on the keypad's turn and hands the turn back. The key handlers (KeypadKeys)
// only set request flags here; nothing but the pass talks to the drive.
//
// A command the drive did not take is logged and reported; a STOP that failed stays
// pending until it goes through or the user gives it up, and is tried even in a pass
// whose fault-code read failed. Closing with a STOP pending sends it before anything
// else on the line; one that went unanswered is offered again (Retry), and goes only once
// the drive on the line, read again, is still its drive; a STOP that never reached the
// drive is logged and told. "Back to remote" (Exit, Yes) switches the sources back only once the
// drive reports that it stands.
//
// Without a port (never opened, or lost) the keypad sends nothing: a lost port ends the
// pass under way and the timer, and what the loss kept from the drive is told once; a
// STOP among it stays owed, and goes once the port is back only to the drive it is owed
// to (OwedStop).

#include "monitoring/FaultText.h"
#include "monitoring/KeypadRules.h"
#include "monitoring/OwedStops.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <array>

inline constexpr int KEYPAD_TICK_MS = 100;
inline constexpr int KEYPAD_DISPLAYS = 5;  // DISPLAY1 and V1..V4
// Passes a drive may go on running (not decelerating) after a STOP before the keypad
// gives up switching the sources back.
inline constexpr int KEYPAD_STOP_PATIENCE_PASSES = 20;

extern const QString KEYPAD_STOP_NOT_SENT;
extern const QString KEYPAD_STOP_RETRY_QUESTION;
extern const QString KEYPAD_DRIVE_DID_NOT_STOP;

// One display of the round robin: what it shows.
struct KeypadReading {
    int display = 1;  // 1 DISPLAY1, 2..5 V1..V4
    double value = 0;
    int decimals = 0;
    QString unit;     // " " + the monitor value's unit; empty for "NOT USED"
};

class KeypadCycle : public QObject {
    Q_OBJECT
public:
    explicit KeypadCycle(const KeypadFamily& family, QObject* parent = nullptr);
    const KeypadFamily& family() const { return m_family; }

    // ---- showing and closing -------------------------------------------------------
    // Showing: online, the keypad takes part in the line's turns and its timer runs;
    // offline (PANEL_OFFLINE, or no port), nothing is sent and the maximum frequency is 60.0.
    void open();
    // The timer runs the passes: the keypad was shown online and the port is still there.
    bool talksToDrive() const { return m_talking; }
    // Close query and close: no further pass; the line goes back to a running loop. A
    // STOP still pending goes out first: at once, or when the pass or the other
    // participant's exchange that holds the line is done.
    void close();
    bool stopOwed() const { return m_owedStop.owed(); }
    const OwedStop& owedStop() const { return m_owedStop; }
    bool isRunning() const { return m_timer.isActive() || m_inPass; }
    bool KEYPAD_CLOSING = false;

    // The window's own signal map (1-based OSCILLOSCOPE_LIST positions), refilled when the
    // family or firmware changed since it was last filled. False: no monitor value
    // qualifies (the map is then empty and the round robin never runs).
    bool refillSignalMapIfStale(bool& refilled);
    const QList<int>& signalMap() const { return m_signalMap; }
    QStringList signalNames() const;
    // Item index of each display's selector (1..5); -1 none.
    void setSelection(int display, int itemIndex) { m_selection[size_t(display)] = itemIndex; }
    int selection(int display) const { return m_selection[size_t(display)]; }

    // ---- what the passes learned --------------------------------------------------------
    KeypadRequests requests;
    double KEYPAD_MAX_FREQUENCY = OFFLINE_MAX_FREQUENCY;
    bool forwardFlag() const { return m_forward; }
    bool runningFlag() const { return m_running; }
    bool faultLampOn() const { return m_faultCode != 0 && !m_commLost; }
    bool operationSerial() const { return m_status.operationSerial; }
    bool referenceSerial() const { return m_status.referenceSerial; }
    bool pidMode() const { return m_pidMode; }
    bool commLost() const { return m_commLost; }

    // REF1: the reference as typed, kept to 1 decimal by the passes.
    QString referenceText() const { return m_referenceText; }
    void setReferenceText(const QString& text);

    // Exit with Yes: stop, then operation and reference sources off, each in a pass of
    // its own; the sources are switched only once the drive reports it stands.
    void returnToRemote();
    bool returningToRemote() const { return m_returning; }

    // One pass now (the timer's work); public for tests.
    void runPass();
    int passes() const { return m_passes; }

signals:
    void commLostChanged(bool lost);
    // Code 0: no fault (lamp off, display hidden and emptied).
    void faultChanged(int code, const FaultText& text);
    void statusRead(const KeypadStatus& status, bool pidMode);
    void maxFrequencyRead(double hz);
    void referenceTextChanged(const QString& text);
    void readingTaken(const KeypadReading& reading);
    // A command is on its way (the key's pressed look) and back.
    void sending(KeypadRequest request, bool busy);
    void passFinished();
    // The port went away while the keypad talked to the drive: it sends no more. Told at
    // once, even while a pass under way is still held by the port's own message.
    void wentOffline();

private:
    void onTick();
    bool serveRequest();
    bool sendOperation(KeypadRequest request, Operation operation);
    bool sendDirection();
    bool sendReference();
    bool switchSource(KeypadRequest request);
    bool remoteSwitchMayGo();
    void readMaxFrequency(bool& ok);
    void readStatus();
    void showFault(quint16 code);
    void serveDisplay();
    void reportFailures();
    void failed(KeypadRequest request);
    void sendOwedStop();
    void retryOwedStop();
    // Asks whether a STOP that did not reach the drive goes again; Abort gives it up.
    bool retryStopChosen();
    void stopGivenUp();
    void portGone();
    void tellOffline();

    const KeypadFamily& m_family;
    QTimer m_timer;
    QTimer m_stopRetry;  // a STOP owed at closing waits for the line
    OwedStop m_owedStop;
    bool m_inPass = false;
    bool m_talking = false;
    bool m_toldOffline = false;  // wentOffline, since the keypad began to talk
    bool m_tellStopLost = false;     // at the next report
    bool m_stopWaitsForLine = false;  // owed, and told that it is
    bool m_readDriveFirst = false;    // the user's Retry: read which drive is on the line first
    int m_passes = 0;
    bool m_commLost = false;
    bool m_pidMode = false;
    quint16 m_faultCode = 0;
    KeypadStatus m_status;
    quint16 m_statusWord = 0;
    bool m_statusKnown = false;
    bool m_forward = true;
    bool m_running = false;
    QString m_referenceText = QStringLiteral("0.0");
    int m_slot = 0;
    QList<int> m_signalMap;
    int m_listFamily = 1000;
    int m_listFirmware = 1000;
    std::array<int, KEYPAD_DISPLAYS + 1> m_selection{-1, 1, 2, 3, 4, 5};
    bool m_returning = false;
    bool m_stopSent = false;
    int m_notStoppingPasses = 0;
    bool m_reportNoStop = false;
    QList<KeypadRequest> m_failures;
};

// KEYPAD_MONITOR_VALUE: the keypad's copy of the monitor conversion, with its own
// frequency scale and maximum frequency. False: no value (the display keeps its state).
bool KEYPAD_MONITOR_VALUE(int position, quint16 raw, int frequencyScale, double maxFrequency,
                          double& value, int& decimals);
