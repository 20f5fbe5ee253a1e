#include "monitoring/AutoTuneRun.h"

#include "link/CommBusy.h"
#include "link/PortControl.h"
#include "link/Requests.h"
#include "model/EventLog.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "monitoring/LineTurns.h"
#include "monitoring/MonitorScaling.h"
#include "platform/Prompter.h"

#include <utility>

const QString AUTOTUNE_ONLY_ONLINE = QStringLiteral("Auto Tuning Start Command is only available ONLINE!");
const QString AUTOTUNE_DRIVE_MUST_STOP =
    QStringLiteral("The drive has to be stopped before auto tuning can start!");
const QString AUTOTUNE_CONFIRM_STANDSTILL = QStringLiteral(
    "Make sure it is safe to perform a non-rotating auto tune, would you like to continue?");
const QString AUTOTUNE_CONFIRM_ROTATION = QStringLiteral(
    "Make sure it is safe to perform a rotating auto tune and the load is uncoupled from the "
    "motor shaft, would you like to continue?");
const QString AUTOTUNE_CLOSE_QUESTION =
    QStringLiteral("Auto tune is still active, would you like to abort tuning?");
const QString AUTOTUNE_FAILED = QStringLiteral("Motor Auto Tuning: ");
const QString AUTOTUNE_CHECK_DRIVE =
    QStringLiteral("Check 20.04 Source of Operation Command and 60.03 Motor Auto Tuning in the drive!");
const QString AUTOTUNE_CHECK_THAT_DRIVE =
    QStringLiteral("Check 20.04 Source of Operation Command and 60.03 Motor Auto Tuning in that drive!");
const QString AUTOTUNE_STOP_OWED = QStringLiteral("Stopping: waiting for the drive to answer");
const QString AUTOTUNE_STOP_OWED_UNTIL_ONLINE =
    QStringLiteral("The motor auto tuning may still be running: the stop command is still owed and is sent to "
                   "this drive as soon as the program is ONLINE again and finds it on the line, to no other.");
const QString AUTOTUNE_GIVE_UP_STOP_QUESTION =
    QStringLiteral("The drive has not taken the stop command: the motor auto tuning may still be running.\r\r"
                   "Close the window and give up the stop command?");

namespace {

constexpr quint16 kRunBits = 0x0003;
constexpr quint16 kRun = 2;
constexpr quint16 kStop = 1;
constexpr int kRunning = 3;
constexpr int kStopped = 0;
// The tuning's monitor values divide frequencies by 10, as the JOV6600 registers hold them.
constexpr int kFrequencyDivisor = 10;

quint8 station()
{
    return quint8(SLAVE_ADDRESS);
}

bool writeQuiet(quint16 reg, quint16 value)
{
    return WRITE_REGISTER_QUIET(station(), reg, value);
}

bool readQuiet(quint16 reg, quint16& value)
{
    return READ_REGISTER_QUIET(station(), reg, value);
}

// The command word is read, changed in its run bits and written back.
bool sendCommand(quint16 runBits)
{
    quint16 word = 0;
    return readQuiet(AutoTuneRegister::Command, word) &&
           writeQuiet(AutoTuneRegister::Command, quint16((word & ~kRunBits) | runBits));
}

QString sourceText(quint16 value)
{
    return QStringLiteral("20.04 Source of Operation Command could not be set back to ") + QString::number(value);
}

}  // namespace

AutoTuneRun::AutoTuneRun(QObject* parent)
    : QObject(parent), m_owedStop({AUTOTUNE_FAILED, QStringLiteral("the stop command"), AUTOTUNE_CHECK_THAT_DRIVE,
                                   QStringLiteral("the way back of 20.04 and 60.03")})
{
    m_tick.setSingleShot(true);
    connect(&m_tick, &QTimer::timeout, this, &AutoTuneRun::tick);
    connect(&m_endCheck, &QTimer::timeout, this, [this] { m_endCheckDue = true; });
    connect(&linkStatus(), &LinkStatus::onlineChanged, this, [this](bool online) {
        if (online) {
            if (PORT_UNDER_TEST())
                return;  // trying a line in the communications setup is not coming back
            // A port lost again before the stop went is told again.
            m_lossTold = false;
            // A shown window's ticks ask which drive is there for a stop owed since the port
            // went; out of sight the stop waits until its drive is recognised.
            if (m_shown && m_owedStop.bound())
                m_tick.start(0);
            return;
        }
        // The next tick reports what the lost line leaves behind, the window shown or not:
        // a motor that may still run must be told.
        if ((ticksWanted() || m_phase != Phase::Idle) && !m_inTick)
            m_tick.start(0);
    });
    connect(&m_owedStop, &OwedStop::driveFound, this, [this] {
        if (!m_inTick)
            m_tick.start(0);  // the stop and the way back go as soon as the line is free
    });
    connect(&m_owedStop, &OwedStop::givenUp, this, &AutoTuneRun::stopGivenUp);
}

void AutoTuneRun::shown()
{
    m_shown = true;
    m_request.reset();
    m_abortWanted = m_closeWanted = m_closeNow = false;
    // Until this showing's first tick tells; a stop that waits for its drive has no drive
    // to show.
    setAnswering(!m_owedStop.waitsForItsDrive());
    if (!PANEL_OFFLINE)
        scheduleTick();
}

void AutoTuneRun::closed()
{
    m_shown = false;
    m_tick.stop();
    m_endCheck.stop();
    m_request.reset();
    m_deferredStart.reset();
}

void AutoTuneRun::startButton(TuningMethod method)
{
    using platform::Button;
    // A box now would sit on top of the tick's pending request: answer once the tick is done.
    if (m_inTick) {
        m_deferredStart = method;
        return;
    }
    if (!PORT_ONLINE) {
        platform::ask(platform::PromptKind::Information, AUTOTUNE_ONLY_ONLINE);
        return;
    }
    if (m_lamp) {
        platform::ask(platform::PromptKind::Information, AUTOTUNE_DRIVE_MUST_STOP);
        return;
    }
    const QString& question =
        method == TuningMethod::Standstill ? AUTOTUNE_CONFIRM_STANDSTILL : AUTOTUNE_CONFIRM_ROTATION;
    if (platform::ask(platform::PromptKind::Confirmation, question, Button::Yes | Button::No) != Button::Yes)
        return;
    m_request = method;
    if (m_shown && !m_tick.isActive() && !m_inTick)
        scheduleTick();
}

void AutoTuneRun::abortButton()
{
    // While a stop is owed the button stays offered; the ticks already send the stop.
    if (m_phase == Phase::Tuning && PORT_ONLINE)
        m_abortWanted = true;
}

bool AutoTuneRun::closeQuery()
{
    using platform::Button;
    // Without a port, or on the way back to a drive that no longer answers, what is owed
    // stays owed for its drive's return.
    if (m_phase == Phase::Idle ||
        (m_owedStop.waitsForItsDrive() && (!PORT_OPEN || m_phase == Phase::Stopping))) {
        m_request.reset();
        return true;
    }
    if (m_closeWanted && m_phase != Phase::StopOwed)
        return false;  // the drive is being restored; the window closes after it
    if (m_inTick) {
        m_closeNow = true;  // asked once the tick's exchanges are done
        return false;
    }
    if (m_phase == Phase::StopOwed)
        return giveUpOwedStop();
    if (platform::ask(platform::PromptKind::Confirmation, AUTOTUNE_CLOSE_QUESTION, Button::Yes | Button::No) !=
        Button::Yes)
        return false;
    // The ticks go on under the question: the run may have ended meanwhile.
    if (m_phase == Phase::Idle)
        return true;
    m_closeWanted = true;
    m_request.reset();
    if (m_phase == Phase::Tuning)
        m_abortWanted = true;
    return false;
}

// Closing while the drive has not taken the stop: only the user may give it up, and what
// is left in the drive is told.
bool AutoTuneRun::giveUpOwedStop()
{
    using platform::Button;
    const Button answer = platform::ask(platform::PromptKind::Confirmation, AUTOTUNE_GIVE_UP_STOP_QUESTION,
                                        Button::Yes | Button::No);
    if (answer != Button::Yes)
        return false;
    m_request.reset();
    if (m_phase != Phase::StopOwed) {
        // The drive took the stop under the question: close once it is restored.
        m_closeWanted = m_phase != Phase::Idle;
        return m_phase == Phase::Idle;
    }
    fail(QStringLiteral("the stop command was given up"));
    m_closeWanted = false;  // this close goes on now, not again after the box below
    endRun(false);
    reportFailures();
    return true;
}

void AutoTuneRun::setDisplaySignal(int display, int position)
{
    if (display == 1 || display == 2)
        m_display[size_t(display)] = position;
}

// ---- the tick ---------------------------------------------------------------------------

// The window is shown, or a run is brought back without it: a stop owed since the port
// went only once its drive is on the line again.
bool AutoTuneRun::ticksWanted() const
{
    return m_shown || (m_phase != Phase::Idle && !m_owedStop.waitsForItsDrive());
}

void AutoTuneRun::scheduleTick()
{
    if (ticksWanted())
        m_tick.start(m_timings.tickMs);
}

void AutoTuneRun::tick()
{
    if (m_inTick)
        return;
    const bool lossToTell = !PORT_ONLINE && m_phase != Phase::Idle && !m_lossTold;
    if (!ticksWanted() && !lossToTell)
        return;
    if (!PORT_ONLINE) {
        setAnswering(false);
        if (m_phase != Phase::Idle && !m_lossTold)
            linkLost();
        reportFailures();
        if (std::exchange(m_closeNow, false))
            emit closeAllowed();
        return;  // offline nothing is sent; a start request or the next showing ticks again
    }
    // Another exchange holds the line (a drive command, a keypad): try again next tick.
    if (NETWORK_NOT_SCANNED() || IS_COMM_BUSY() || !lineTurns().lineFree()) {
        scheduleTick();
        return;
    }
    m_inTick = true;
    {
        LineTurns::Use use(lineTurns());
        exchange();
    }
    m_inTick = false;
    // Boxes run an event loop of their own: only once the line is free again.
    reportFailures();
    if (std::exchange(m_closeNow, false))
        emit closeAllowed();
    if (const std::optional<TuningMethod> method = std::exchange(m_deferredStart, std::nullopt); method && m_shown)
        startButton(*method);
    scheduleTick();
}

void AutoTuneRun::exchange()
{
    if (m_phase == Phase::Idle && m_request) {
        const TuningMethod method = *m_request;
        m_request.reset();
        startSequence(method);
    } else if (m_phase == Phase::Tuning && m_abortWanted) {
        beginStop();  // a stop goes out before anything the tick reads
    } else if (m_phase == Phase::StopOwed) {
        sendOwedStop();
        if (m_phase == Phase::Idle)
            return;  // given up: nothing more goes to the drive on the line this tick
    } else if (m_phase == Phase::Stopping && !itsDriveOnLine()) {
        publishAbortEnabled();
        return;  // the way back goes only to the drive that took the stop
    }
    if (m_phase == Phase::StopOwed) {
        publishAbortEnabled();
        return;  // the drive did not take it: the next tick sends it again
    }
    bool statusRead = false;
    int bits = 0;
    readStatus(statusRead, bits);
    if (m_phase == Phase::Stopping)
        continueStop(statusRead, bits);
    if (m_phase == Phase::Tuning && m_endCheckDue) {
        m_endCheckDue = false;
        endCheck();
    }
    publishAbortEnabled();
    if (statusRead && m_shown)
        serveDisplay();  // a drive that just did not answer is not asked again this tick
}

void AutoTuneRun::startSequence(TuningMethod method)
{
    m_sourceAltered = m_tuningAltered = m_runSent = m_seenRunning = false;
    m_leftAltered = false;
    m_endChecksWithoutRun = 0;
    m_abortWanted = false;
    if (!tunedDriveRead())
        return;
    if (!writeQuiet(AutoTuneRegister::Tuning, TUNING_DISABLED)) {
        fail(QStringLiteral("60.03 Motor Auto Tuning could not be set to 0"));
        return;
    }
    // From the first write on the user may abort (the requests pump the window's events);
    // an abort is served before the next step, and the way back undoes what went out.
    setPhase(Phase::Tuning);
    const auto abortedHere = [this] {
        if (!std::exchange(m_abortWanted, false))
            return false;
        beginStop();
        return true;
    };
    if (!readQuiet(AutoTuneRegister::OperationSource, m_savedSource)) {
        fail(QStringLiteral("20.04 Source of Operation Command could not be read"));
        beginStop();
        return;
    }
    if (abortedHere())
        return;
    // From here on a write that failed may still have reached the drive: the way back
    // undoes it as well.
    m_tuningAltered = true;
    if (!writeQuiet(AutoTuneRegister::Tuning, quint16(method))) {
        fail(QStringLiteral("60.03 Motor Auto Tuning could not be set to ") + QString::number(int(method)));
        beginStop();
        return;
    }
    if (abortedHere())
        return;
    m_sourceAltered = true;
    if (!writeQuiet(AutoTuneRegister::OperationSource, SERIAL_OPERATION_SOURCE)) {
        fail(QStringLiteral("20.04 Source of Operation Command could not be set to 3"));
        beginStop();
        return;
    }
    if (abortedHere())
        return;
    quint16 word = 0;
    if (!readQuiet(AutoTuneRegister::Command, word)) {
        fail(QStringLiteral("the run command could not be sent"));
        beginStop();
        return;
    }
    if (abortedHere())
        return;
    m_runSent = true;
    if (!writeQuiet(AutoTuneRegister::Command, quint16((word & ~kRunBits) | kRun))) {
        fail(QStringLiteral("the run command could not be sent"));
        beginStop();
        return;
    }
    m_endCheckDue = false;
    m_endCheck.start(m_timings.endCheckMs);
}

// A stop or a way back owed goes only to the drive read here from the line, never to the
// drive the program's selection names.
bool AutoTuneRun::tunedDriveRead()
{
    const DriveReading reading = READ_DRIVE_ON_LINE_QUIET();
    if (reading.answer != DriveReading::Answer::Recognised) {
        fail(QStringLiteral("the drive could not be identified: ") + DRIVE_READING_TEXT(reading) +
             QStringLiteral(", the tuning was not started"));
        return false;
    }
    if (reading.drive.family != FAMILY_JOV6600) {
        fail(QStringLiteral("the drive ") + DRIVE_PLACE_TEXT(reading.drive) + QStringLiteral(" is a ") +
             FAMILY_NAME(reading.drive.family) + QStringLiteral(", the tuning was not started"));
        return false;
    }
    return true;
}

// A drive that stopped answering may have been replaced: before the next try the drive
// on the line is read again, in sight at every tick, out of sight at its next
// recognition.
bool AutoTuneRun::itsDriveOnLine()
{
    if (!m_owedStop.waitsForItsDrive())
        return true;
    if (m_shown)
        owedStops().identifyDriveOnLine();
    return m_owedStop.mayGo();
}

void AutoTuneRun::readStatus(bool& read, int& bits)
{
    quint16 word = 0;
    read = readQuiet(AutoTuneRegister::Status, word);
    setAnswering(read);
    if (!read)
        return;
    bits = word & kRunBits;
    m_lastStatusBits = bits;
    if (bits == kRunning)
        setLamp(true);
    else if (bits == kStopped)
        setLamp(false);
    if (m_phase == Phase::Tuning && m_runSent && bits != kStopped)
        m_seenRunning = true;
}

// The normal end comes once the drive has reported the tuning under way and then stands
// still; a drive that never reports it is given up after the start time-out.
void AutoTuneRun::endCheck()
{
    if (m_seenRunning && m_lastStatusBits == kStopped) {
        beginStop();
        return;
    }
    if (m_seenRunning)
        return;
    const int checks = qMax(1, (m_timings.startTimeoutMs + m_timings.endCheckMs - 1) / m_timings.endCheckMs);
    if (++m_endChecksWithoutRun >= checks) {
        fail(QStringLiteral("the drive did not start the auto tuning"));
        beginStop();
    }
}

void AutoTuneRun::beginStop()
{
    m_endCheck.stop();
    m_endCheckDue = m_abortWanted = false;
    if (!m_runSent) {
        restoreSettings();
        return;
    }
    m_owedStop.owe();
    setPhase(Phase::StopOwed);
    sendOwedStop();
}

void AutoTuneRun::sendOwedStop()
{
    if (!itsDriveOnLine())
        return;
    if (!sendCommand(kStop)) {
        if (LAST_REQUEST_REFUSED()) {
            // Asked again, the drive would only refuse again.
            fail(QStringLiteral("the drive refused the stop command"));
            m_owedStop.settle();
            endRun(false);
            return;
        }
        setAnswering(false);
        if (PORT_OPEN)
            m_owedStop.missed();
        // Logged once; the window shows the wait, a box would hold up the next try.
        if (!std::exchange(m_stopMissed, true))
            LOG_EVENT(AUTOTUNE_FAILED + QStringLiteral("the stop command could not be sent, it is sent again until "
                                                       "the drive takes it"));
        return;
    }
    setAnswering(true);
    m_owedStop.stopTaken();
    m_lossTold = false;
    if (std::exchange(m_stopMissed, false))
        LOG_EVENT(AUTOTUNE_FAILED + QStringLiteral("the stop command reached the drive"));
    m_stopReadFailures = 0;
    setPhase(Phase::Stopping);
}

void AutoTuneRun::continueStop(bool statusRead, int bits)
{
    if (!statusRead) {
        if (PORT_OPEN)
            m_owedStop.missed();
        if (++m_stopReadFailures >= m_timings.stopReadFailures) {
            fail(QStringLiteral("the drive did not report that it stopped"));
            endRun(false);
        }
        return;
    }
    m_stopReadFailures = 0;
    if (bits == kStopped)
        restoreSettings();
}

void AutoTuneRun::restoreSettings()
{
    bool restored = true;
    if (m_sourceAltered && !writeQuiet(AutoTuneRegister::OperationSource, m_savedSource)) {
        fail(sourceText(m_savedSource));
        restored = false;
    }
    if (m_tuningAltered && !writeQuiet(AutoTuneRegister::Tuning, TUNING_DISABLED)) {
        fail(QStringLiteral("60.03 Motor Auto Tuning could not be set back to 0"));
        restored = false;
    }
    endRun(restored);
}

void AutoTuneRun::endRun(bool restored)
{
    m_endCheck.stop();
    m_endCheckDue = m_abortWanted = false;
    m_leftAltered = !restored;
    m_sourceAltered = m_tuningAltered = m_runSent = m_seenRunning = m_stopMissed = m_lossTold = false;
    m_owedStop.settle();
    setPhase(Phase::Idle);
    if (m_closeWanted)
        m_closeNow = true;
    emit runEnded(restored);
}

// A stop the technician asked for, or one of the way back, that the drive has not taken
// stays owed for the port's return; anything else ends the run as it stands.
void AutoTuneRun::linkLost()
{
    const bool stopOwed = m_phase == Phase::StopOwed || (m_phase == Phase::Tuning && m_abortWanted && m_runSent);
    if (stopOwed)
        fail(QStringLiteral("the stop command could not be sent"));
    fail(QStringLiteral("the connection to the drive was lost"));
    if (!stopOwed) {
        endRun(false);
        return;
    }
    m_endCheck.stop();
    m_endCheckDue = m_abortWanted = false;
    m_owedStop.owe();
    m_lossTold = true;
    m_stopMissed = true;  // its arrival is logged
    setPhase(Phase::StopOwed);
    if (std::exchange(m_closeWanted, false))
        m_closeNow = true;  // the close asked for goes on now
}

// Another drive is on the line, or the program ends: what is left in the drive it was
// owed to has been told and logged.
void AutoTuneRun::stopGivenUp()
{
    if (m_phase != Phase::Idle)
        endRun(false);
}

void AutoTuneRun::serveDisplay()
{
    m_displaySlot = m_displaySlot == 1 ? 2 : 1;
    const int display = m_displaySlot;
    const int position = m_display[size_t(display)];
    if (position < 1 || position > OSCILLOSCOPE_LIST.size())
        return;  // no signal list: the displays are left alone
    if (OSCILLOSCOPE_LIST[position].Scale <= 0) {
        emit displayValue(display, 0, 0);
        return;
    }
    quint16 raw = 0;
    if (!readQuiet(OSCILLOSCOPE_LIST[position].Address, raw)) {
        emit displayStale(display);
        return;
    }
    MonitorScales scales = currentMonitorScales(kFrequencyDivisor);
    ScaledValue value;
    if (SCALE_MONITOR_VALUE(position, raw, scales, value) == ScaleOutcome::Produced)
        emit displayValue(display, value.value, value.decimals);
}

// ---- telling the user -------------------------------------------------------------------

void AutoTuneRun::fail(const QString& what)
{
    m_failures.append(what);
}

void AutoTuneRun::reportFailures()
{
    // While the drive is brought back, what failed is told together with how that ends;
    // a stop left for the port's return is told at once.
    const bool bringingBack = (m_phase == Phase::StopOwed && !m_lossTold) || m_phase == Phase::Stopping;
    if (m_failures.isEmpty() || bringingBack)
        return;
    const QStringList failures = std::exchange(m_failures, {});
    for (const QString& f : failures)
        LOG_EVENT(AUTOTUNE_FAILED + f);
    QString text = AUTOTUNE_FAILED + failures.join(QStringLiteral("!\r")) + u'!';
    if ((m_phase == Phase::Idle && m_leftAltered) || m_lossTold)
        text += u'\r' + AUTOTUNE_CHECK_DRIVE;
    if (m_lossTold) {
        LOG_EVENT(AUTOTUNE_FAILED + QStringLiteral("the stop command is still owed, it is sent once the program is "
                                                   "ONLINE again and finds this drive on the line"));
        text += u'\r' + AUTOTUNE_STOP_OWED_UNTIL_ONLINE;
    }
    platform::ask(platform::PromptKind::Warning, text);
}

void AutoTuneRun::setPhase(Phase phase)
{
    if (m_phase == phase)
        return;
    m_phase = phase;
    emit phaseChanged(phase);
    publishAbortEnabled();
}

void AutoTuneRun::setLamp(bool lit)
{
    if (m_lamp == lit)
        return;
    m_lamp = lit;
    emit lampChanged(lit);
}

void AutoTuneRun::setAnswering(bool answering)
{
    if (m_answering == answering)
        return;
    m_answering = answering;
    emit answeringChanged(answering);
}

void AutoTuneRun::publishAbortEnabled()
{
    const bool enabled = abortEnabled();
    if (enabled == m_abortEnabled)
        return;
    m_abortEnabled = enabled;
    emit abortEnabledChanged(enabled);
}
