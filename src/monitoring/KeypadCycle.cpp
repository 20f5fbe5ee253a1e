#include "monitoring/KeypadCycle.h"

#include "link/DriveIdentity.h"
#include "link/PortControl.h"
#include "link/Requests.h"
#include "model/EventLog.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "monitoring/LineTurns.h"
#include "monitoring/MonitorScaling.h"
#include "monitoring/SignalFilter.h"
#include "platform/Prompter.h"

#include <cmath>
#include <utility>

const QString KEYPAD_STOP_NOT_SENT = QStringLiteral("The STOP command did not reach the drive!");
const QString KEYPAD_STOP_RETRY_QUESTION =
    KEYPAD_STOP_NOT_SENT + QStringLiteral("\r\rRetry: the keypad sends it again.\rAbort: give up the STOP command.");
const QString KEYPAD_DRIVE_DID_NOT_STOP = QStringLiteral(
    "The drive did not stop! Communication operation and reference control stay ON.\r\r"
    "Stop the drive, then turn them OFF with the keypad's switches.");

namespace {

quint8 station()
{
    return quint8(SLAVE_ADDRESS);
}

QString address()
{
    return QStringLiteral(", address: ") + QString::number(SLAVE_ADDRESS);
}

// The event-log name of each command, as its success line has it.
QString commandName(KeypadRequest r)
{
    switch (r) {
    case KeypadRequest::Stop: return QStringLiteral("STOP/RESET");
    case KeypadRequest::Run: return QStringLiteral("START");
    case KeypadRequest::Reset: return QStringLiteral("Reset");
    case KeypadRequest::Jog: return QStringLiteral("JOG");
    case KeypadRequest::Direction: return QStringLiteral("CHANGE DIRECTION");
    case KeypadRequest::Reference: return QStringLiteral("Set reference");
    case KeypadRequest::OperationOn: return QStringLiteral("Serial Operation ON");
    case KeypadRequest::ReferenceOn: return QStringLiteral("Serial Reference ON");
    case KeypadRequest::OperationOff: return QStringLiteral("Serial Operation OFF");
    case KeypadRequest::ReferenceOff: return QStringLiteral("Serial Reference OFF");
    }
    return {};
}

bool isSourceSwitch(KeypadRequest r)
{
    return r == KeypadRequest::OperationOn || r == KeypadRequest::ReferenceOn ||
           r == KeypadRequest::OperationOff || r == KeypadRequest::ReferenceOff;
}

}  // namespace

KeypadCycle::KeypadCycle(const KeypadFamily& family, QObject* parent)
    : QObject(parent), m_family(family),
      m_owedStop({QStringLiteral("Keypad: "), QStringLiteral("the STOP command"), QString(), QString()})
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(KEYPAD_TICK_MS);
    connect(&m_timer, &QTimer::timeout, this, &KeypadCycle::onTick);
    // A STOP owed at closing takes the line as soon as it is free, ahead of a panel loop
    // that connects later (the keypads live for the whole run); the timer covers a request
    // made outside the turns.
    connect(&lineTurns(), &LineTurns::lineFreed, this, &KeypadCycle::sendOwedStop);
    m_stopRetry.setSingleShot(true);
    m_stopRetry.setInterval(KEYPAD_TICK_MS);
    connect(&m_stopRetry, &QTimer::timeout, this, &KeypadCycle::sendOwedStop);
    // Without a port every further pass would only report the closed port again, and an
    // owed STOP cannot go. A pass under way ends at its next request and settles the rest
    // itself; it may be held meanwhile by the port's own message, which the keypad must
    // not contradict. When the port is back, an owed STOP goes out once its drive is
    // recognised on the line.
    connect(&linkStatus(), &LinkStatus::onlineChanged, this, [this](bool online) {
        if (online)
            return;
        if (m_inPass) {
            if (m_talking)
                tellOffline();
        } else if (m_talking || (m_owedStop.owed() && !m_stopWaitsForLine))
            portGone();
    });
    connect(&m_owedStop, &OwedStop::driveFound, this, [this] { m_stopRetry.start(); });
    connect(&m_owedStop, &OwedStop::givenUp, this, &KeypadCycle::stopGivenUp);
}

void KeypadCycle::open()
{
    m_stopRetry.stop();
    requests.clearAll();
    if (m_owedStop.owed())
        requests.set(KeypadRequest::Stop);
    KEYPAD_CLOSING = false;
    m_slot = 0;
    m_returning = false;
    m_failures.clear();
    // What an earlier showing read says nothing about the drive now.
    m_faultCode = 0;
    m_statusKnown = false;
    m_commLost = false;
    if (PANEL_OFFLINE || !PORT_OPEN) {
        KEYPAD_MAX_FREQUENCY = OFFLINE_MAX_FREQUENCY;
        return;  // an owed STOP waits for a showing with a line
    }
    if (m_owedStop.mayGo()) {
        // A STOP still owed from the last closing is served by this showing's passes.
        m_owedStop.settle();
        m_stopWaitsForLine = false;
    } else {
        requests.clear(KeypadRequest::Stop);  // it goes once its drive is recognised
    }
    m_talking = true;
    m_toldOffline = false;
    COMMAND_REGISTER = m_family.commandRegister;
    REFERENCE_REGISTER = m_family.referenceRegister;
    lineTurns().keypadOpened();
    m_timer.start();
}

void KeypadCycle::close()
{
    KEYPAD_CLOSING = true;
    m_timer.stop();
    m_talking = false;
    m_returning = false;
    if (lineTurns().KEYPAD_OPEN())
        lineTurns().keypadClosed();
    if (requests.isSet(KeypadRequest::Stop)) {
        m_owedStop.owe();
        sendOwedStop();
    }
}

void KeypadCycle::sendOwedStop()
{
    if (!m_owedStop.owed() || m_inPass)
        return;  // a pass under way sends it when it ends
    // Only the user's Retry reads the drive on the line again after a try went unanswered;
    // otherwise a STOP whose drive is not known to be there waits for its recognition.
    const bool readFirst = m_readDriveFirst && m_owedStop.waitsForItsDrive() && PORT_OPEN;
    if (!readFirst && !m_owedStop.mayGo())
        return;
    // Another participant's exchange is still waiting for its reply.
    if (!lineTurns().lineFree()) {
        m_stopRetry.start();
        return;
    }
    if (readFirst) {
        m_readDriveFirst = false;
        LineTurns::Use use(lineTurns());
        owedStops().identifyDriveOnLine();
    }
    if (!m_owedStop.mayGo())
        return;  // another drive: given up and told; none: told, and still owed
    m_stopWaitsForLine = false;
    requests.clear(KeypadRequest::Stop);
    m_failures.removeAll(KeypadRequest::Stop);  // told below, not by the pass's Retry box
    bool reached = false;
    {
        LineTurns::Use use(lineTurns());
        emit sending(KeypadRequest::Stop, true);
        quint16 word = 0;
        reached = READ_REGISTER_QUIET(station(), m_family.commandRegister, word) &&
                  WRITE_REGISTER_QUIET(station(), m_family.commandRegister,
                                       COMMAND_WITH_OPERATION(word, Operation::Stop));
        emit sending(KeypadRequest::Stop, false);
    }
    if (reached) {
        m_owedStop.settle();
        LOG_EVENT(QStringLiteral("Keypad STOP/RESET command") + address());
        return;
    }
    LOG_EVENT(QStringLiteral("Keypad STOP/RESET command failed") + address());
    if (!PORT_OPEN) {
        // The port went away meanwhile: not the drive's answer, so the STOP stays owed.
        m_stopWaitsForLine = true;
        requests.set(KeypadRequest::Stop);
        platform::ask(platform::PromptKind::Warning, KEYPAD_STOP_NOT_SENT);
        return;
    }
    if (LAST_REQUEST_REFUSED()) {
        m_owedStop.settle();  // asked again, the drive would only refuse again
        platform::ask(platform::PromptKind::Warning, KEYPAD_STOP_NOT_SENT);
        return;
    }
    m_owedStop.missed();
    if (retryStopChosen())
        retryOwedStop();
}

void KeypadCycle::retryOwedStop()
{
    m_owedStop.owe();
    m_readDriveFirst = true;
    sendOwedStop();
}

bool KeypadCycle::retryStopChosen()
{
    if (platform::ask(platform::PromptKind::Warning, KEYPAD_STOP_RETRY_QUESTION,
                      platform::Button::Retry | platform::Button::Abort) == platform::Button::Retry)
        return true;
    requests.clear(KeypadRequest::Stop);
    m_owedStop.settle();
    LOG_EVENT(QStringLiteral("Keypad STOP/RESET command given up") + address());
    if (m_returning) {
        // Without the stop the sources cannot go back; say so rather than wait.
        requests.clear(KeypadRequest::OperationOff);
        requests.clear(KeypadRequest::ReferenceOff);
        m_returning = false;
        platform::ask(platform::PromptKind::Warning, KEYPAD_DRIVE_DID_NOT_STOP);
    }
    return false;
}

// Another drive is on the line, or the program ends: told and logged already.
void KeypadCycle::stopGivenUp()
{
    m_stopRetry.stop();
    m_stopWaitsForLine = false;
    requests.clear(KeypadRequest::Stop);
    m_failures.removeAll(KeypadRequest::Stop);
}

void KeypadCycle::portGone()
{
    m_timer.stop();
    m_stopRetry.stop();
    m_returning = false;
    // A STOP asked for and not served yet, or one the pass could not send: told once here
    // rather than offered again, and owed until a line takes it.
    const bool stopFailed = m_failures.removeAll(KeypadRequest::Stop) > 0;
    const bool stopLost = stopFailed || requests.isSet(KeypadRequest::Stop);
    requests.clearAll();
    if (stopLost) {
        requests.set(KeypadRequest::Stop);
        m_owedStop.owe();
    }
    if (stopLost && !m_stopWaitsForLine) {
        if (!stopFailed)
            LOG_EVENT(QStringLiteral("Keypad STOP/RESET command failed") + address());
        m_stopWaitsForLine = true;
        m_tellStopLost = true;
    }
    if (m_talking) {
        m_talking = false;
        if (lineTurns().KEYPAD_OPEN())
            lineTurns().keypadClosed();
        tellOffline();
    }
    // After the port's own message, not inside it.
    if (m_tellStopLost || !m_failures.isEmpty())
        QTimer::singleShot(0, this, &KeypadCycle::reportFailures);
}

void KeypadCycle::tellOffline()
{
    if (!std::exchange(m_toldOffline, true))
        emit wentOffline();
}

bool KeypadCycle::refillSignalMapIfStale(bool& refilled)
{
    refilled = false;
    if (FIRMWARE_VERSION == m_listFirmware && DRIVE_FAMILY == m_listFamily)
        return !m_signalMap.isEmpty();
    SignalFilter filter;
    filter.controlMethod = CONTROL_METHOD;
    filter.firmwareIndex = FIRMWARE_INDEX;
    filter.window = SignalWindow::Keypad;
    m_signalMap = ::signalMap(OSCILLOSCOPE_LIST, OSCILLOSCOPE_COUNT, filter);
    if (m_signalMap.isEmpty())
        return false;
    refilled = true;
    m_listFirmware = FIRMWARE_VERSION;
    m_listFamily = DRIVE_FAMILY;
    for (int d = 1; d <= KEYPAD_DISPLAYS; ++d)
        m_selection[size_t(d)] = d < m_signalMap.size() ? d : int(m_signalMap.size()) - 1;
    return true;
}

QStringList KeypadCycle::signalNames() const
{
    return ::signalNames(OSCILLOSCOPE_LIST, m_signalMap);
}

void KeypadCycle::setReferenceText(const QString& text)
{
    if (m_referenceText == text)
        return;
    m_referenceText = text;
    emit referenceTextChanged(text);
}

void KeypadCycle::returnToRemote()
{
    requests.set(KeypadRequest::Stop);
    requests.set(KeypadRequest::OperationOff);
    requests.set(KeypadRequest::ReferenceOff);
    m_returning = true;
    m_stopSent = false;
    m_notStoppingPasses = 0;
    lineTurns().giveTurnToKeypad();
}

// ---- the timer and the pass ---------------------------------------------------------------

void KeypadCycle::onTick()
{
    if (!NETWORK_NOT_SCANNED() && lineTurns().keypadMayCycle()) {
        runPass();
        if (lineTurns().loopRunning())
            lineTurns().keypadCycleDone();
        reportFailures();
    }
    if (m_talking && lineTurns().KEYPAD_OPEN() && !KEYPAD_CLOSING)
        m_timer.start();
}

void KeypadCycle::runPass()
{
    m_timer.stop();
    if (!PORT_OPEN) {
        portGone();
        return;
    }
    m_inPass = true;
    ++m_passes;
    {
        LineTurns::Use use(lineTurns());
        COMMAND_REGISTER = m_family.commandRegister;
        REFERENCE_REGISTER = m_family.referenceRegister;
        bool ok = true;
        if (m_family.readsPidLocation) {
            quint16 location = 0;
            m_pidMode = READ_PID_SETPOINT_LOCATION(location) && location != 0;
        }
        // Each request below that meets a lost port ends the pass: the next one would only
        // report the closed port.
        quint16 fault = 0;
        const bool faultRead = PORT_OPEN && READ_FAULT_CODE(m_family.family, fault);
        if (!PORT_OPEN) {
            ok = false;
        } else if (!faultRead) {
            if (!m_commLost) {
                m_commLost = true;
                emit commLostChanged(true);
            }
            m_faultCode = 0;
            emit faultChanged(0, FAULT_TEXT(m_family.family, 0));
            // The command register may still answer when the fault register does not.
            if (requests.isSet(KeypadRequest::Stop))
                serveRequest();
            ok = false;
        } else if (m_commLost) {
            m_commLost = false;
            emit commLostChanged(false);
        }
        if (ok)
            ok = serveRequest() && !KEYPAD_CLOSING && PORT_OPEN;
        if (ok)
            readMaxFrequency(ok);
        if (ok) {
            readStatus();
            if (PORT_OPEN) {
                showFault(fault);
                serveDisplay();
            }
        }
    }
    m_inPass = false;
    emit passFinished();
    if (!PORT_OPEN)
        portGone();
    else if (m_owedStop.owed())
        sendOwedStop();
}

// ---- requests -----------------------------------------------------------------------------

bool KeypadCycle::serveRequest()
{
    const std::optional<KeypadRequest> next = requests.next();
    if (!next)
        return true;
    const KeypadRequest r = *next;
    if (m_returning && isSourceSwitch(r) && !remoteSwitchMayGo())
        return true;  // the pass goes on: its status read tells when the drive stands
    requests.clear(r);
    switch (r) {
    case KeypadRequest::Stop: sendOperation(r, Operation::Stop); return true;
    case KeypadRequest::Run: sendOperation(r, Operation::Run); return true;
    case KeypadRequest::Jog: sendOperation(r, Operation::Jog); return true;
    case KeypadRequest::Reset:
        if (WRITE_REGISTER_QUIET(station(), m_family.resetRegister, FAULT_RESET_VALUE))
            LOG_EVENT(QStringLiteral("Keypad Reset command") + address());
        else
            failed(r);
        return true;
    case KeypadRequest::Direction: sendDirection(); return true;
    case KeypadRequest::Reference: sendReference(); return true;
    default: return switchSource(r);
    }
}

bool KeypadCycle::sendOperation(KeypadRequest request, Operation operation)
{
    emit sending(request, true);
    quint16 word = 0;
    const bool ok = READ_REGISTER_QUIET(station(), m_family.commandRegister, word) &&
                    WRITE_REGISTER_QUIET(station(), m_family.commandRegister, COMMAND_WITH_OPERATION(word, operation));
    emit sending(request, false);
    if (!ok) {
        failed(request);
        return false;
    }
    LOG_EVENT(QStringLiteral("Keypad %1 command").arg(commandName(request)) + address());
    if (request == KeypadRequest::Stop)
        m_owedStop.settle();  // a pass served the STOP owed by a closing keypad
    if (request == KeypadRequest::Stop && m_returning)
        m_stopSent = true;
    return true;
}

bool KeypadCycle::sendDirection()
{
    emit sending(KeypadRequest::Direction, true);
    quint16 word = 0;
    bool ok = READ_REGISTER_QUIET(station(), m_family.commandRegister, word);
    if (ok) {
        word = COMMAND_WITH_DIRECTION(word, m_forward, m_statusKnown && STATUS_SHOWS_RUNNING(m_statusWord));
        const QString direction = COMMAND_IS_FORWARD(word) ? QStringLiteral("FORWARD") : QStringLiteral("REVERSE");
        ok = WRITE_REGISTER_QUIET(station(), m_family.commandRegister, word);
        if (ok) {
            LOG_EVENT(QStringLiteral("Keypad %1 command").arg(direction) + address());
            // The drive takes the new direction from the second write.
            ok = WRITE_REGISTER_QUIET(station(), m_family.commandRegister, word);
            if (ok)
                LOG_EVENT(QStringLiteral("Keypad CHANGE DIRECTION command") + address());
        }
    }
    emit sending(KeypadRequest::Direction, false);
    if (!ok)
        failed(KeypadRequest::Direction);
    return ok;
}

bool KeypadCycle::sendReference()
{
    const std::optional<double> number = PARSE_REFERENCE_TEXT(m_referenceText);
    if (!number)
        return true;  // the window never lets such a text stand
    const ReferenceValue v = REFERENCE_REGISTER_VALUE(*number, KEYPAD_MAX_FREQUENCY, KEYPAD_REFERENCE_RULES(m_family));
    setReferenceText(v.text);
    if (!WRITE_REGISTER_QUIET(station(), m_family.referenceRegister, v.raw)) {
        failed(KeypadRequest::Reference);
        return false;
    }
    LOG_EVENT(QStringLiteral("Keypad: Set reference to ") + v.text + QStringLiteral(" Hz") + address());
    return true;
}

bool KeypadCycle::remoteSwitchMayGo()
{
    if (m_statusKnown && STATUS_SHOWS_STOPPED(m_statusWord))
        return true;
    // Decelerating: wait as long as it takes. Still driving after the STOP went out: give
    // the drive a moment, then give up the switch rather than lose it to "STOP DRIVE FIRST!".
    if (m_stopSent && !(m_statusKnown && STATUS_SHOWS_DECELERATING(m_statusWord)) &&
        ++m_notStoppingPasses >= KEYPAD_STOP_PATIENCE_PASSES) {
        requests.clear(KeypadRequest::OperationOff);
        requests.clear(KeypadRequest::ReferenceOff);
        m_returning = false;
        LOG_EVENT(QStringLiteral("Keypad: drive did not stop, serial control stays ON") + address());
        m_reportNoStop = true;
    }
    return false;
}

bool KeypadCycle::switchSource(KeypadRequest r)
{
    if (!CHECK_DRIVE_STOPPED(m_family.family))
        return false;
    const bool operation = r == KeypadRequest::OperationOn || r == KeypadRequest::OperationOff;
    const bool on = r == KeypadRequest::OperationOn || r == KeypadRequest::ReferenceOn;
    const quint16 reg = operation ? m_family.operationSourceRegister : m_family.referenceSourceRegister;
    const quint16 value = operation ? (on ? OPERATION_SOURCE_SERIAL : OPERATION_SOURCE_OFF)
                                    : (on ? REFERENCE_SOURCE_SERIAL : REFERENCE_SOURCE_OFF);
    if (!WRITE_REGISTER_QUIET(station(), reg, value)) {
        failed(r);
        return false;
    }
    LOG_EVENT(QStringLiteral("Keypad: Serial %1 Turned %2")
                  .arg(operation ? QStringLiteral("Operation") : QStringLiteral("Reference"),
                       on ? QStringLiteral("ON") : QStringLiteral("OFF")) +
              address());
    if (m_returning && !requests.isSet(KeypadRequest::OperationOff) && !requests.isSet(KeypadRequest::ReferenceOff))
        m_returning = false;
    return true;
}

void KeypadCycle::failed(KeypadRequest request)
{
    LOG_EVENT(QStringLiteral("Keypad %1 command failed").arg(commandName(request)) + address());
    // A STOP is never dropped silently: it stays pending until the user gives it up, and
    // a closing keypad owes it.
    if (request == KeypadRequest::Stop) {
        requests.set(KeypadRequest::Stop);
        if (KEYPAD_CLOSING) {
            m_owedStop.owe();
            if (PORT_OPEN && !LAST_REQUEST_REFUSED())
                m_owedStop.missed();
        }
    }
    m_failures.append(request);
}

void KeypadCycle::reportFailures()
{
    const QList<KeypadRequest> failures = std::exchange(m_failures, {});
    if (std::exchange(m_tellStopLost, false))
        platform::ask(platform::PromptKind::Warning, KEYPAD_STOP_NOT_SENT);
    if (std::exchange(m_reportNoStop, false))
        platform::ask(platform::PromptKind::Warning, KEYPAD_DRIVE_DID_NOT_STOP);
    for (KeypadRequest r : failures) {
        if (r == KeypadRequest::Stop) {
            if (retryStopChosen() && KEYPAD_CLOSING)
                retryOwedStop();  // closed meanwhile: no pass will send it
            continue;
        }
        platform::ask(platform::PromptKind::Warning,
                      QStringLiteral("The %1 command did not reach the drive!").arg(commandName(r)));
    }
}

// ---- reads --------------------------------------------------------------------------------

void KeypadCycle::readMaxFrequency(bool& ok)
{
    quint16 raw = 0;
    ok = READ_REGISTER_QUIET(station(), m_family.maxFrequencyRegister, raw);
    if (!ok)
        return;
    KEYPAD_MAX_FREQUENCY = double(raw) / m_family.frequencyScale;
    emit maxFrequencyRead(KEYPAD_MAX_FREQUENCY);
    const std::optional<double> typed = PARSE_REFERENCE_TEXT(m_referenceText);
    if (typed && *typed > KEYPAD_MAX_FREQUENCY)
        setReferenceText(REFERENCE_TEXT(KEYPAD_MAX_FREQUENCY));
}

void KeypadCycle::readStatus()
{
    quint16 word = 0;
    if (!READ_STATUS_WORD(m_family.family, word))
        return;
    m_statusWord = word;
    m_statusKnown = true;
    m_status = DECODE_KEYPAD_STATUS(word);
    m_forward = m_status.forward;
    if (m_status.running)
        m_running = *m_status.running;
    emit statusRead(m_status, m_pidMode);
}

void KeypadCycle::showFault(quint16 code)
{
    if (code == m_faultCode)
        return;
    m_faultCode = code;
    emit faultChanged(code, KEYPAD_FAULT_TEXT(m_family.family, code));
}

void KeypadCycle::serveDisplay()
{
    if (m_signalMap.isEmpty())
        return;
    m_slot = m_slot >= KEYPAD_DISPLAYS ? 1 : m_slot + 1;
    const int index = qMax(0, m_selection[size_t(m_slot)]);
    KeypadReading reading;
    reading.display = m_slot;
    if (index == 0 || index >= m_signalMap.size()) {
        emit readingTaken(reading);  // "NOT USED": 0
        return;
    }
    const int position = m_signalMap[index];
    if (position < 1 || position > OSCILLOSCOPE_LIST.size() || !(OSCILLOSCOPE_LIST[position].Scale > 0))
        return;
    quint16 raw = 0;
    if (!READ_REGISTER_QUIET(station(), OSCILLOSCOPE_LIST[position].Address, raw))
        return;
    if (!KEYPAD_MONITOR_VALUE(position, raw, m_family.frequencyScale, KEYPAD_MAX_FREQUENCY, reading.value,
                              reading.decimals))
        return;
    reading.unit = QLatin1Char(' ') + OSCILLOSCOPE_LIST[position].UnitText;
    emit readingTaken(reading);
}

bool KEYPAD_MONITOR_VALUE(int position, quint16 raw, int frequencyScale, double maxFrequency, double& value,
                          int& decimals)
{
    PARAM_REC& entry = OSCILLOSCOPE_LIST[position];
    const MonitorEntry e = monitorEntryOf(entry);
    switch (e.editType) {
    case 2:
        return false;
    case 12:
        value = entry.Column[size_t(CONTROL_METHOD)];
        decimals = 0;
        return true;
    case 4: {
        const bool negative = raw >= 0x8000 && e.minimum < 0;
        value = std::abs((negative ? int(raw) - 65536 : int(raw)) / double(frequencyScale));
        decimals = 1;
        break;
    }
    default: {
        MonitorScales scales = currentMonitorScales(frequencyScale);
        scales.fullScaleFrequency = maxFrequency;  // kind 9 divides by it: 0 gives no value
        ScaledValue scaled;
        if (scaleMonitorValue(e, raw, scales, scaled) != ScaleOutcome::Produced)
            return false;
        value = scaled.value;
        decimals = scaled.decimals;
        break;
    }
    }
    entry.Column[size_t(CONTROL_METHOD)] = float(value);
    value = entry.Column[size_t(CONTROL_METHOD)];
    return true;
}
