#pragma once
// Motor auto-tuning of a JOV6600 drive, without widgets. A 50 ms tick does all the talking:
// the start sequence after a confirmed start, the status word that lights the run lamp,
// one of the two chosen monitor values, and the way back. Buttons and the 2 s end check
// only set flags that the next tick acts on, so no request is ever started inside another.
//
// Every way out of a tuning (its normal end, Abort, closing the window, a failed step of
// the start, a drive that never starts the tuning) stops the drive, waits until it
// reports standing still (the drive refuses a change of the operation source while the
// motor turns), then writes back the operation source 20.04 that was read before the
// start and sets 60.03 back to Disable, so that the next run command does not start
// another tuning. Whatever fails on that way is told to the user and the event log.
//
// Before its first write a tuning reads which drive is on the line; one it cannot
// identify as a JOV6600 is not started. A stop the drive did not take is owed, not
// forgotten, to that drive, and so is the way back after it. A try that goes unanswered
// may mean another drive is on the line now: before the next try the drive is read again
// (at every tick while the window shows, otherwise at its next recognition), and only
// its own drive gets the stop and the way back. A stop is dropped only when the user,
// closing the window or ending the program, gives it up, or another drive is found in
// its place, which is told. A lost port keeps it owed (the window may then close
// without giving it up), and every loss is told: once the program is online again, the
// stop and the way back go to the drive they are owed to as soon as that drive is
// recognised on the line, the window shown or not, and to no other drive. A drive that
// refuses the stop is told once and not asked again.

#include "monitoring/OwedStops.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <array>
#include <optional>

namespace AutoTuneRegister {
inline constexpr quint16 Tuning = 0x0402;           // 60.03 Motor Auto Tuning
inline constexpr quint16 OperationSource = 0x0003;  // 20.04 Source of Operation Command
inline constexpr quint16 Command = 0x0706;          // the JOV6600 operation command word
inline constexpr quint16 Status = 0x0709;
}  // namespace AutoTuneRegister

inline constexpr quint16 TUNING_DISABLED = 0;
inline constexpr quint16 SERIAL_OPERATION_SOURCE = 3;

enum class TuningMethod { Standstill = 1, Rotation = 2 };  // the value 60.03 gets

struct AutoTuneTimings {
    int tickMs = 50;
    int endCheckMs = 2000;
    // A drive that has not reported running this long after the run command did not take
    // the tuning: it is stopped and restored as after a failed start.
    int startTimeoutMs = 10000;
    // Status reads that may fail in a row while waiting for the drive to stand still.
    int stopReadFailures = 3;
};

extern const QString AUTOTUNE_ONLY_ONLINE;
extern const QString AUTOTUNE_DRIVE_MUST_STOP;
extern const QString AUTOTUNE_CONFIRM_STANDSTILL;
extern const QString AUTOTUNE_CONFIRM_ROTATION;
extern const QString AUTOTUNE_CLOSE_QUESTION;
extern const QString AUTOTUNE_FAILED;
extern const QString AUTOTUNE_CHECK_DRIVE;
extern const QString AUTOTUNE_CHECK_THAT_DRIVE;
extern const QString AUTOTUNE_STOP_OWED;
extern const QString AUTOTUNE_STOP_OWED_UNTIL_ONLINE;
extern const QString AUTOTUNE_GIVE_UP_STOP_QUESTION;

class AutoTuneRun : public QObject {
    Q_OBJECT
public:
    enum class Phase {
        Idle,      // nothing of the drive is altered
        Tuning,    // the start sequence wrote to the drive; after the run command the
                   // end check watches for the end
        StopOwed,  // a stop the drive has not taken: sent again at every tick
        Stopping,  // stop taken: waiting for the drive to stand still, then restoring
    };

    explicit AutoTuneRun(QObject* parent = nullptr);
    void setTimings(const AutoTuneTimings& timings) { m_timings = timings; }

    // The window was shown: the ticks run unless PANEL_OFFLINE. `closed` ends them; the
    // window calls it only once closeQuery allowed the close.
    void shown();
    void closed();

    // The start buttons: refused offline or while the lamp is lit, otherwise confirmed
    // through the prompter; the next tick in which no tuning runs sends the start.
    void startButton(TuningMethod method);
    // Acts from the first write of the start sequence on: the next tick (or the start
    // sequence, before its next step) stops the drive and restores it.
    void abortButton();
    // The window's close: true when it may close now. While the drive is altered the user
    // is asked whether to abort; Yes stops and restores the drive, then `closeAllowed`.
    // While a stop is owed the user is asked whether to give it up; No keeps it owed.
    // Without a port the window closes at once and the stop stays owed.
    bool closeQuery();

    // The monitor value shown on display 1 or 2: a 1-based OSCILLOSCOPE_LIST position;
    // one whose scale is 0 or less ("NOT USED") shows 0, none (0) leaves the display alone.
    void setDisplaySignal(int display, int position);

    Phase phase() const { return m_phase; }
    bool TUNING_ACTIVE() const { return m_phase != Phase::Idle; }
    bool lampLit() const { return m_lamp; }
    bool abortEnabled() const { return m_phase == Phase::Tuning || m_phase == Phase::StopOwed; }
    // The drive answered the last status read or stop of a tick.
    bool answering() const { return m_answering; }
    bool ticking() const { return m_tick.isActive() || m_inTick; }
    const OwedStop& owedStop() const { return m_owedStop; }

signals:
    void lampChanged(bool lit);
    void abortEnabledChanged(bool enabled);
    void displayValue(int display, double value, int decimals);
    // The display's reading got no answer: it keeps its last value.
    void displayStale(int display);
    // The drive stopped or began again to answer: until it does, the lamp and both
    // displays show old states.
    void answeringChanged(bool answering);
    void phaseChanged(AutoTuneRun::Phase phase);
    // A run ended; `restored`: the drive has its operation source and 60.03 back.
    void runEnded(bool restored);
    // The close that was asked for may go on now (or be asked again, when it came while a
    // tick's request was pending).
    void closeAllowed();

private:
    bool ticksWanted() const;
    void scheduleTick();
    void tick();
    void exchange();
    void startSequence(TuningMethod method);
    bool tunedDriveRead();
    bool itsDriveOnLine();
    void readStatus(bool& read, int& bits);
    void beginStop();
    void sendOwedStop();
    bool giveUpOwedStop();
    void continueStop(bool statusRead, int bits);
    void restoreSettings();
    void endRun(bool restored);
    void endCheck();
    void serveDisplay();
    void linkLost();
    void stopGivenUp();
    void fail(const QString& what);
    void reportFailures();
    void setPhase(Phase phase);
    void setLamp(bool lit);
    void setAnswering(bool answering);
    void publishAbortEnabled();

    AutoTuneTimings m_timings;
    QTimer m_tick;
    QTimer m_endCheck;
    bool m_shown = false;
    bool m_inTick = false;
    Phase m_phase = Phase::Idle;
    std::optional<TuningMethod> m_request;
    std::optional<TuningMethod> m_deferredStart;  // pressed while a tick's request was pending
    bool m_abortWanted = false;
    bool m_closeWanted = false;
    bool m_closeNow = false;
    bool m_endCheckDue = false;
    bool m_lamp = false;
    bool m_answering = true;
    bool m_abortEnabled = false;
    int m_displaySlot = 0;
    std::array<int, 3> m_display{};  // 1-based displays

    // What the run has altered, so that the way back undoes exactly that.
    quint16 m_savedSource = 0;
    bool m_sourceAltered = false;
    bool m_tuningAltered = false;
    bool m_runSent = false;
    bool m_seenRunning = false;  // the drive reported the tuning under way
    int m_lastStatusBits = -1;
    int m_endChecksWithoutRun = 0;
    int m_stopReadFailures = 0;
    bool m_stopMissed = false;  // the owed stop was sent and not taken
    bool m_lossTold = false;    // the stop was owed when the port went, and that is told
    OwedStop m_owedStop;

    QStringList m_failures;
    bool m_leftAltered = false;
};
