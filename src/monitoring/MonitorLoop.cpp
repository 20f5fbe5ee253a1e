/*
 * Polls the drive for up to four meter signals and the PID trend, one slot per pass, and shares
 * the line with the keypad through lineTurns(). start() arms the single-shot m_next. runNext
 * performs startupReads once per start and then calls runPass for each slot, cycling 1 to
 * MONITOR_SLOTS, with the last slot belonging to PID. Each pass re-arms the timer, unless the turn
 * went to the keypad, in which case onTurnChanged resumes. m_inPass keeps a stop request from
 * finishing during a pass; the pass itself finishes when it ends. The loop shares the globals
 * PID_ACTIVE, MONITOR_STOP_REQUEST, KEYPAD_REQUEST and FULL_SCALE_FREQUENCY/VOLTAGE.
 */
#include "monitoring/MonitorLoop.h"

#include "link/DriveIdentity.h"
#include "link/PortControl.h"
#include "link/Requests.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "monitoring/KeypadHost.h"
#include "monitoring/LineTurns.h"
#include "platform/Prompter.h"

const QString MONITOR_SCAN_NETWORK_FIRST = QStringLiteral("Please scan network first !");
const QString MONITOR_SELECT_SIGNAL = QStringLiteral(
    "Please select any of the monitor signals with the signal selection dropdown box located "
    "underneath each meter or enable the PID controller inside the drive.");
const QString MONITOR_COMMUNICATION_FAILED =
    QStringLiteral("Communication failed, monitor function stopped!, Press Start to Retry.");

namespace {

const MonitorFamily kJov{FAMILY_JOV6600, QStringLiteral("JOV6600"), 10, true, 0x0303, 10, 0x0305, true};
const MonitorFamily kWez{FAMILY_WEZ6600, QStringLiteral("WEZ6600"), 100, false, 0x0100, 100, 0x0102, false};

constexpr std::array<quint16, 3> kKnobRegisters = {MonitorRegister::PidGain, MonitorRegister::PidIntegral,
                                                   MonitorRegister::PidDerivative};
constexpr std::array<quint16, 3> kPidReads = {MonitorRegister::PidFeedback, MonitorRegister::PidSetpoint,
                                              MonitorRegister::OutputFrequency};
// PID location values that mean the drive's PID controller is on.
constexpr int kPidLocationFirst = 1, kPidLocationLast = 8;

quint8 station()
{
    return quint8(SLAVE_ADDRESS);
}

bool signalUsed(int position)
{
    // Position 0 means no signal is chosen, and so does a list entry with a scale of 0 or below.
    return position >= 1 && position <= OSCILLOSCOPE_LIST.size() && OSCILLOSCOPE_LIST[position].Scale > 0;
}

}  // namespace

const MonitorFamily& monitorFamily(int family)
{
    // Any family value other than FAMILY_WEZ6600 is treated as the JOV6600 family.
    return family == FAMILY_WEZ6600 ? kWez : kJov;
}

MonitorLoop::MonitorLoop(const MonitorFamily& family, QObject* parent)
    : QObject(parent), m_family(family)
{
    m_next.setSingleShot(true);
    connect(&m_next, &QTimer::timeout, this, &MonitorLoop::runNext);
    connect(&lineTurns(), &LineTurns::turnChanged, this, &MonitorLoop::onTurnChanged);
    connect(&lineTurns(), &LineTurns::lineFreed, this, &MonitorLoop::onLineFreed);
    // Without a port every further request would only report it again.
    connect(&linkStatus(), &LinkStatus::onlineChanged, this, [this](bool online) {
        if (!online && m_polling)
            requestStop();
    });
}

MonitorLoop::~MonitorLoop()
{
    // The line must not stay marked as polled by a loop that no longer exists.
    if (m_polling)
        lineTurns().monitorStopped();
}

void MonitorLoop::setMeterSignal(int meter, int position)
{
    // Meters outside 1 to 4 are ignored.
    if (meter >= 1 && meter <= 4)
        m_signal[size_t(meter)] = position;
}

void MonitorLoop::start()
{
    // A second start while already polling does nothing.
    if (m_polling)
        return;
    if (NETWORK_NOT_SCANNED()) {
        platform::ask(platform::PromptKind::Information, MONITOR_SCAN_NETWORK_FIRST);
        return;
    }
    MONITOR_STOP_REQUEST = false;
    m_polling = true;
    // Every start re-reads the PID state and full scale before the first pass.
    m_startupDone = false;
    m_slot = 0;
    lineTurns().monitorStarted();
    emit pollingChanged(true);
    schedule(0);
}

void MonitorLoop::requestStop()
{
    MONITOR_STOP_REQUEST = true;
    lineTurns().monitorStopped();
    // The keypad's exchanges also need the line, so it is closed when the monitor stops.
    if (lineTurns().KEYPAD_OPEN())
        if (KeypadHost* host = keypadHost())
            host->closeKeypad();
    // Inside a pass the stop only sets the flag; the pass checks it and finishes when it ends.
    if (m_polling && !m_inPass)
        finish();
}

void MonitorLoop::schedule(int ms)
{
    m_next.start(ms);
}

void MonitorLoop::onTurnChanged(int turn)
{
    // Turn 1 is the panel's turn. Nothing is scheduled if a pass is running or already queued,
    // which prevents two passes per turn.
    if (turn == 1 && m_polling && m_startupDone && !m_inPass && !m_next.isActive())
        schedule(0);
}

void MonitorLoop::onLineFreed()
{
    if (m_waitingForLine && m_polling && !m_inPass) {
        m_waitingForLine = false;
        schedule(0);
    }
}

void MonitorLoop::runNext()
{
    // Guards against a timer that fires during a pass or after finish.
    if (!m_polling || m_inPass)
        return;
    if (MONITOR_STOP_REQUEST) {
        finish();
        return;
    }
    // Someone else's exchange is under way: try again when it ends (or a tick later, for a
    // request made outside the turns).
    if (!lineTurns().lineFree()) {
        m_waitingForLine = true;
        schedule(IDLE_TICK_MS);
        return;
    }
    m_waitingForLine = false;
    if (!m_startupDone)
        startupReads();
    else if (lineTurns().PANEL_BUS_TURN() == 1)
        runPass();
    // Otherwise the keypad has the turn; its return schedules the next pass.
}

// ---- start-up ---------------------------------------------------------------------------

void MonitorLoop::startupReads()
{
    QString failure;
    bool nothingToMonitor = false;
    m_inPass = true;
    {
        // The line stays in use only within this block, so the message boxes below run with the
        // line free.
        LineTurns::Use use(lineTurns());
        if (m_family.pidOnline) {
            quint16 location = 0;
            // A failed read turns PID off but does not stop start-up. Location values above
            // kPidLocationLast leave PID_ACTIVE as it was.
            if (!READ_PID_SETPOINT_LOCATION(location)) {
                PID_ACTIVE = false;
            } else if (location == 0) {
                PID_ACTIVE = false;
                nothingToMonitor = true;
                // Start-up stops only when PID is off and no meter has a usable signal; for
                // example, location 0 with every m_signal at 0.
                for (int n = 1; n <= 4; ++n)
                    nothingToMonitor = nothingToMonitor && !signalUsed(m_signal[size_t(n)]);
            } else if (location >= kPidLocationFirst && location <= kPidLocationLast) {
                PID_ACTIVE = true;
            }
        } else {
            PID_ACTIVE = false;
        }
        if (!nothingToMonitor && (!readPidSettings() || !readFullScale()))
            failure = MONITOR_COMMUNICATION_FAILED;
    }
    m_inPass = false;
    if (nothingToMonitor || !failure.isEmpty()) {
        // Messages come after the line is free again: their boxes run an event loop.
        MONITOR_STOP_REQUEST = true;
        finish();
        if (nothingToMonitor)
            platform::ask(platform::PromptKind::Information, MONITOR_SELECT_SIGNAL);
        else
            platform::ask(platform::PromptKind::Warning, failure);
        return;
    }
    m_startupDone = true;
    m_slot = 0;
    // Knob values are sent even when PID is off; in that case they are whatever m_knob held
    // before.
    emit pidStateRead(PID_ACTIVE, m_knob[0], m_knob[1], m_knob[2]);
    if (MONITOR_STOP_REQUEST)
        finish();
    else
        schedule(0);
}

bool MonitorLoop::readPidSettings()
{
    // Without PID, no knob registers are read, and the read counts as successful.
    if (!PID_ACTIVE)
        return true;
    constexpr std::array<int, 3> kFallback = {10, 10, 0};
    for (size_t t = 0; t < 3; ++t) {
        quint16 value = 0;
        if (!READ_REGISTER_QUIET(station(), kKnobRegisters[t], value)) {
            // A failed read gives this knob its fallback (10, 10 or 0) and stops. Earlier knobs
            // keep the values that were read.
            m_knob[t] = kFallback[t];
            return false;
        }
        m_knob[t] = value;
    }
    return true;
}

bool MonitorLoop::readFullScale()
{
    quint16 raw = 0;
    if (!READ_REGISTER(station(), m_family.maxFrequencyRegister, raw)) {
        m_slotFullScaleFrequency = DEFAULT_FULL_SCALE_FREQUENCY;
        return false;
    }
    m_slotFullScaleFrequency = float(raw / m_family.maxFrequencyDivisor);
    if (!READ_REGISTER(station(), m_family.voltageRegister, raw)) {
        m_slotFullScaleVoltage = DEFAULT_FULL_SCALE_VOLTAGE;
        return false;
    }
    // The voltage register holds tenths; for example, 4600 gives 460.0.
    m_slotFullScaleVoltage = float(raw / 10.0);
    // For families that have it, the third register must also answer for start-up to succeed.
    return !m_family.readsThirdFullScale ||
           READ_REGISTER(station(), MonitorRegister::ThirdFullScale, raw);
}

// ---- passes -----------------------------------------------------------------------------

bool MonitorLoop::slotHasWork(int slot) const
{
    // The last slot belongs to the PID trend and has work only while PID is on.
    if (slot == MONITOR_SLOTS)
        return PID_ACTIVE;
    return signalUsed(m_signal[size_t(slot)]);
}

void MonitorLoop::runPass()
{
    m_inPass = true;
    ++m_passes;
    {
        LineTurns::Use use(lineTurns());
        // Slots advance 1 to MONITOR_SLOTS and wrap to 1. m_roundHadWork tracks whether any slot
        // in the round had work.
        m_slot = m_slot >= MONITOR_SLOTS ? 1 : m_slot + 1;
        if (m_slot == 1)
            m_roundHadWork = false;
        if (!MONITOR_STOP_REQUEST) {
            if (slotHasWork(m_slot)) {
                if (lineTurns().PANEL_BUS_TURN() == 1) {
                    m_roundHadWork = true;
                    if (m_slot == MONITOR_SLOTS)
                        servePid();
                    else
                        serveMeter(m_slot);
                } else {
                    // Stepping back means the next pass repeats this slot; from slot 1 the step
                    // goes to MONITOR_SLOTS, which then wraps to 1.
                    m_slot = m_slot == 1 ? MONITOR_SLOTS : m_slot - 1;  // the same slot again
                }
            }
            // After the slot's work, the PID trend's too, so a keypad never starves it.
            if (!MONITOR_STOP_REQUEST && lineTurns().handOff(KEYPAD_REQUEST))
                emit keypadWanted();
        }
    }
    m_inPass = false;
    if (MONITOR_STOP_REQUEST) {
        finish();
        return;
    }
    if (lineTurns().PANEL_BUS_TURN() != 1)
        return;  // the turn coming back schedules the next pass
    // A whole round with no work waits IDLE_TICK_MS before the next pass instead of spinning;
    // otherwise the next pass runs at once.
    const bool idleRound = m_slot == MONITOR_SLOTS && !m_roundHadWork;
    schedule(idleRound ? IDLE_TICK_MS : 0);
}

void MonitorLoop::serveMeter(int meter)
{
    const int position = m_signal[size_t(meter)];
    // The start-up full-scale values are copied into the shared globals before scaling, because
    // the demo also sets FULL_SCALE_FREQUENCY.
    FULL_SCALE_FREQUENCY = m_slotFullScaleFrequency;
    FULL_SCALE_VOLTAGE = m_slotFullScaleVoltage;
    quint16 raw = 0;
    if (!READ_MONITOR_REGISTER(station(), OSCILLOSCOPE_LIST[position].Address, raw)) {
        emit meterStale(meter);
        return;
    }
    // Each meter's scaled value is kept in m_scaled between passes.
    ScaledValue& value = m_scaled[size_t(meter)];
    SCALE_MONITOR_VALUE(position, raw, currentMonitorScales(m_family.frequencyDivisor), value);
    emit meterUpdated(meter, value);
}

void MonitorLoop::servePid()
{
    FULL_SCALE_FREQUENCY = m_slotFullScaleFrequency;
    for (size_t t = 0; t < 3; ++t) {
        // At most one changed knob is written per pass, and the first changed knob wins. Its flag
        // is cleared first, so a failed write is not retried.
        if (m_knobChanged[t]) {
            m_knobChanged[t] = false;  // one attempt, whatever its result
            WRITE_REGISTER_QUIET(station(), kKnobRegisters[t], quint16(m_knob[t]));
            if (MONITOR_STOP_REQUEST)
                return;
            break;
        }
    }
    std::array<quint16, 3> raw{};
    for (size_t c = 0; c < 3; ++c) {
        // A stop request or any failed read drops the whole point and marks the trend stale.
        if (MONITOR_STOP_REQUEST || !READ_MONITOR_REGISTER(station(), kPidReads[c], raw[c])) {
            emit pidStale();
            return;
        }
    }
    PidPoint point;
    const MonitorScales scales = currentMonitorScales(m_family.frequencyDivisor);
    // Percentages are given only with a positive full scale; for example, 30 Hz of 60 gives 50%.
    point.percentAvailable = FULL_SCALE_FREQUENCY > 0;
    for (size_t c = 0; c < 3; ++c) {
        ScaledValue value;
        if (SCALE_MONITOR_VALUE(PID_CHANNEL_POSITIONS[c], raw[c], scales, value) != ScaleOutcome::Produced) {
            emit pidStale();
            return;
        }
        point.value[c] = value.value;
        if (point.percentAvailable)
            point.percent[c] = value.value / FULL_SCALE_FREQUENCY * 100.0;
    }
    emit pidPointAdded(point);
}

void MonitorLoop::finish()
{
    m_next.stop();
    m_polling = false;
    m_startupDone = false;
    m_waitingForLine = false;
    // Clearing KEYPAD_REQUEST keeps a pending keypad request from being handed off after a later
    // start.
    KEYPAD_REQUEST = false;
    lineTurns().monitorStopped();
    emit pollingChanged(false);
    emit finished();
}
