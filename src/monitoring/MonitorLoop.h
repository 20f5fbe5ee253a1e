#pragma once
// The monitor panel's polling, without widgets. Start makes the start-up reads (PID state
// and gains, the drive's full-scale values) and schedules the first pass; each pass serves
// one slot (meters 1 to 4, then the PID trend as slot 5) through the link's request
// routines and then hands the line over. The next pass is scheduled by an event: at once
// while the line stays with the monitor, when the turn comes back after the keypad had it,
// one timer tick later after a round without any work. Stop and window close only set a
// flag; a pass running at that moment ends first, then `finished` is emitted.

#include "monitoring/MonitorScaling.h"

#include <QList>
#include <QObject>
#include <QTimer>
#include <array>

// What differs between the two families' monitors.
struct MonitorFamily {
    int family;
    QString name;               // "JOV6600"
    int frequencyDivisor;       // MONITOR_FREQUENCY_SCALE
    bool pidOnline;             // the drive's PID is read and trended
    quint16 maxFrequencyRegister;
    double maxFrequencyDivisor;
    quint16 voltageRegister;
    bool readsThirdFullScale;   // register 0x0002, read at start and kept nowhere
};
const MonitorFamily& monitorFamily(int family);

namespace MonitorRegister {
inline constexpr quint16 PidGain = 0x0323;
inline constexpr quint16 PidIntegral = 0x0324;
inline constexpr quint16 PidDerivative = 0x0325;
inline constexpr quint16 PidFeedback = 0x0715;
inline constexpr quint16 PidSetpoint = 0x0716;
inline constexpr quint16 OutputFrequency = 0x070B;
inline constexpr quint16 ThirdFullScale = 0x0002;
}  // namespace MonitorRegister

// Monitor value positions of the PID trend's channels: feedback, set-point, output.
inline constexpr std::array<int, 3> PID_CHANNEL_POSITIONS = {11, 12, 3};

enum class PidTerm { P = 0, I = 1, D = 2 };

struct PidPoint {
    std::array<double, 3> value{};    // feedback, set-point, output frequency (Hz)
    std::array<double, 3> percent{};  // of the drive's maximum frequency
    bool percentAvailable = false;    // the maximum frequency read above 0
};
Q_DECLARE_METATYPE(PidPoint)

inline constexpr int MONITOR_SLOTS = 5;  // four meters and the PID trend
inline constexpr int IDLE_TICK_MS = 25;  // one tick of the pacing timer

extern const QString MONITOR_SCAN_NETWORK_FIRST;
extern const QString MONITOR_SELECT_SIGNAL;
extern const QString MONITOR_COMMUNICATION_FAILED;

class MonitorLoop : public QObject {
    Q_OBJECT
public:
    explicit MonitorLoop(const MonitorFamily& family, QObject* parent = nullptr);
    ~MonitorLoop() override;
    const MonitorFamily& family() const { return m_family; }

    // The monitor value shown on meter n (1..4): a 1-based position of OSCILLOSCOPE_LIST,
    // 0 for none. "NOT USED" (a scale of 0 or below) leaves the meter unpolled.
    void setMeterSignal(int meter, int position);
    int meterSignal(int meter) const { return m_signal[size_t(meter)]; }

    // Start: gives up with a message when a network was not scanned; otherwise polling
    // begins and the start-up reads run as soon as the line is free.
    void start();
    // Stop, Exit, window close: only flags; `finished` follows when no pass runs.
    void requestStop();
    bool polling() const { return m_polling; }
    bool inPass() const { return m_inPass; }

    // The panel's Keypad button while polling: the keypad opens at the next hand-off.
    bool KEYPAD_REQUEST = false;
    bool MONITOR_STOP_REQUEST = false;
    bool PID_ACTIVE = false;

    // The PID knobs, raw register values; a requested write goes out on a later PID pass,
    // one knob per pass.
    void setKnob(PidTerm term, int value) { m_knob[size_t(term)] = value; }
    int knob(PidTerm term) const { return m_knob[size_t(term)]; }
    void requestKnobWrite(PidTerm term) { m_knobChanged[size_t(term)] = true; }
    bool knobWritePending(PidTerm term) const { return m_knobChanged[size_t(term)]; }
    void clearKnobRequests() { m_knobChanged.fill(false); }

    int slot() const { return m_slot; }
    int passes() const { return m_passes; }

signals:
    void pollingChanged(bool polling);
    // The start-up reads ended: the PID state and the gains read from the drive.
    void pidStateRead(bool active, int p, int i, int d);
    void meterUpdated(int meter, const ScaledValue& value);
    // A read of meter n failed: it keeps its last value, marked as old.
    void meterStale(int meter);
    void pidPointAdded(const PidPoint& point);
    void pidStale();
    // The hand-off opens the keypad that the Keypad button requested.
    void keypadWanted();
    // Polling has ended; the panel may close now.
    void finished();

private:
    void schedule(int ms);
    void onTurnChanged(int turn);
    void onLineFreed();
    void runNext();
    void startupReads();
    bool readPidSettings();
    bool readFullScale();
    void failStart(const QString& message, bool warning);
    void runPass();
    bool slotHasWork(int slot) const;
    void serveMeter(int meter);
    void servePid();
    void finish();

    const MonitorFamily& m_family;
    std::array<int, 5> m_signal{};  // per meter, 1-based
    std::array<ScaledValue, 5> m_scaled{};
    std::array<int, 3> m_knob{10, 10, 0};
    std::array<bool, 3> m_knobChanged{};
    float m_slotFullScaleFrequency = DEFAULT_FULL_SCALE_FREQUENCY;
    float m_slotFullScaleVoltage = DEFAULT_FULL_SCALE_VOLTAGE;
    bool m_polling = false;
    bool m_startupDone = false;
    bool m_inPass = false;
    bool m_waitingForLine = false;
    bool m_roundHadWork = false;
    int m_slot = 0;
    int m_passes = 0;
    QTimer m_next;
};
