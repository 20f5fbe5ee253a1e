#include "link/Requests.h"

#include "link/ErrorDialog.h"
#include "link/Frames.h"
#include "link/PortControl.h"
#include "model/vardrive.h"
#include "platform/Prompter.h"
#include "platform/Waits.h"
#include "model/EventLog.h"

#include <QtDebug>

#include <algorithm>
#include <chrono>

bool ECHO_SUPPRESSION = false;
bool TRANSFER_ABORT = false;
std::array<quint8, RECEIVE_BUFFER_SIZE> RECEIVE_BUFFER{};
int RECEIVE_COUNT = 0;
bool REPLY_RECEIVED = false;
quint16 RETRY_COUNT = 0;
bool ERROR_RETRY_CHOSEN = false;
bool ERROR_IGNORE_CHOSEN = false;
int ERROR_CAUSE_CATEGORY = 0;

namespace {

enum class Reporting { Dialog, DialogIgnorable, Quiet };

struct Routine {
    bool write;
    Reporting reporting;
};

constexpr Routine kRead{false, Reporting::Dialog};
constexpr Routine kReadIgnorable{false, Reporting::DialogIgnorable};
constexpr Routine kReadQuiet{false, Reporting::Quiet};
constexpr Routine kWrite{true, Reporting::Dialog};
constexpr Routine kWriteQuiet{true, Reporting::Quiet};

enum class Outcome { Done, Failed, Skipped };

using Clock = std::chrono::steady_clock;

// After an attempt that got no complete answer, a late or broken reply may still be on
// its way; a read reply names no register, so it would pass as the answer to the next
// request. Before that next request the line must be quiet for a whole wait stage; a line
// that never stops talking is waited for SILENCE_STAGES_MAX stages in all. A retry needs
// no such wait: it sends the same frame, so a late reply is the right answer, and older
// bytes are dropped before the send.
// When such a retry succeeded, its answer may have been the reply to the attempt before,
// and the retry's own reply may come up to a stage later: two stages of quiet then.
int quietStagesOwed = 0;

// Between frames the line stays quiet a little while after the last byte received, as
// the drive needs it to see where a frame ends; a line that keeps talking is waited for
// this many times at most.
constexpr int FRAME_GAP_WAITS_MAX = 8;
Clock::time_point lastByteAt;

// A drive may still be storing the previous value: two write frames never go out closer
// than one interval of the 25 ms timer, even when that timer, stalled, catches up. The
// timer's beat starts with each write frame, so the tick a good write waits for comes a
// full interval after the frame, not at a point of a grid the exchange may just miss.
Clock::time_point lastWriteAt;

bool requestPending = false;
bool lastRequestRefused = false;
qint64 bytesReceivedTotal = 0;

QByteArrayView receivedBytes()
{
    return {reinterpret_cast<const char*>(RECEIVE_BUFFER.data()), RECEIVE_COUNT};
}

// When the frame last sent has left the port, by the line's speed.
Clock::time_point frameEndAt;

// A refusal is shorter than the reply asked for, but it is a whole answer.
bool answerComplete(int expectedLength, quint8 station, quint8 function)
{
    return RECEIVE_COUNT >= expectedLength ||
           IS_REFUSAL(receivedBytes(), ECHO_SUPPRESSION, station, function);
}

// The first stage runs from the moment the frame has left the port, the second from the
// first byte of the reply; each lasts its whole time on the monotonic clock.
//
// Once the reply has begun, the port holds its bytes back until as many wait as could
// make a whole answer: a refusal first, then the reply.
void awaitReply(int expectedLength, quint8 station, quint8 function)
{
    platform::waitUntil(frameEndAt + platform::replyStage(),
                        [] { return REPLY_RECEIVED || PORT_LOSS_PENDING(); });
    if (!REPLY_RECEIVED || PORT_LOSS_PENDING())
        return;
    SerialTransport& port = serialTransport();
    const int refusalLength = REFUSAL_LENGTH + (ECHO_SUPPRESSION ? REQUEST_LENGTH : 0);
    platform::waitUntil(Clock::now() + platform::replyStage(), [=, &port] {
        if (answerComplete(expectedLength, station, function) || PORT_LOSS_PENDING())
            return true;
        const int whole = RECEIVE_COUNT < refusalLength ? std::min(refusalLength, expectedLength) : expectedLength;
        port.setReadThreshold(whole - RECEIVE_COUNT);
        return false;
    });
    if (answerComplete(expectedLength, station, function))
        port.setReadThreshold(1);
    else
        port.readWaiting();
}

// Each byte starts the quiet stages anew; the bound holds however often the line talks.
void awaitLineSilence(int stages)
{
    const Clock::time_point bound = Clock::now() + SILENCE_STAGES_MAX * platform::replyStage();
    for (;;) {
        const qint64 seen = bytesReceivedTotal;
        const Clock::time_point quietUntil = std::min(Clock::now() + stages * platform::replyStage(), bound);
        const bool talking = platform::waitUntil(
            quietUntil, [seen] { return bytesReceivedTotal != seen || PORT_LOSS_PENDING(); });
        if (!talking || PORT_LOSS_PENDING() || Clock::now() >= bound)
            return;
    }
}

void keepFrameGap()
{
    const auto gap = INTER_FRAME_SILENCE(portLine());
    for (int i = 0; i < FRAME_GAP_WAITS_MAX && !PORT_LOSS_PENDING(); ++i) {
        const auto quiet = Clock::now() - lastByteAt;
        if (quiet >= gap)
            return;
        platform::sleepFor(gap - quiet);
    }
}

void keepWriteSpacing()
{
    platform::sleepFor(lastWriteAt + platform::pacing().delay - Clock::now());
}

// What to do after an inspected reply.
enum class Next { Done, Retry, Fail, Skip };

Next nextOf(CommErrorAnswer answer)
{
    switch (answer) {
    case CommErrorAnswer::Done: return Next::Done;
    case CommErrorAnswer::Retry: return Next::Retry;
    case CommErrorAnswer::Skipped: return Next::Skip;
    case CommErrorAnswer::Abort: break;
    }
    return Next::Fail;
}

Next judge(const Routine& routine, const ReplyInspection& reply, quint16 reg)
{
    if (reply.fault == ReplyFault::None)
        return Next::Done;
    if (reply.fault == ReplyFault::Refused && routine.reporting != Reporting::Quiet) {
        // Reported at once: sending the same value again gets the same refusal.
        const RefusalReport refusal = REFUSAL_REPORT(reply.exceptionCode);
        const QString text = PARAMETER_LABEL_FOR_REGISTER(reg) + refusal.message +
                             FAMILY_NAME(DRIVE_FAMILY) + '!';
        return nextOf(REPORT_COMM_ERROR(text, IgnoreMode::CountsAsDone, refusal.category));
    }
    ++RETRY_COUNT;
    if (routine.reporting == Reporting::Quiet)
        return RETRY_COUNT < REQUEST_ATTEMPTS ? Next::Retry : Next::Fail;
    if (RETRY_COUNT < REQUEST_ATTEMPTS)
        return Next::Retry;
    IgnoreMode mode = IgnoreMode::NotOffered;
    if (routine.reporting == Reporting::DialogIgnorable)
        mode = IgnoreMode::Skips;
    else if (routine.write && reply.fault == ReplyFault::Short)
        mode = IgnoreMode::CountsAsDone;
    // A failed read of the whole list names its parameter as a refused write does: the
    // transfer window shows only the last parameter that got through. Other reads may
    // come before the drive's family is known, when the program's tables may not be the
    // drive's.
    QString text = REPLY_FAULT_TEXT(reply.fault, routine.write, DRIVE_FAMILY);
    if (routine.reporting == Reporting::DialogIgnorable)
        text.prepend(PARAMETER_LABEL_IF_ANY(reg));
    return nextOf(REPORT_COMM_ERROR(text, mode, REPLY_FAULT_CATEGORY(reply.fault)));
}

Outcome exchange(const Routine& routine, quint8 station, quint16 reg, quint16 value,
                 quint16& readValue)
{
    RETRY_COUNT = 0;
    if (quietStagesOwed > 0 && PORT_OPEN) {
        awaitLineSilence(quietStagesOwed);
        quietStagesOwed = 0;
        if (PORT_LOSS_PENDING())
            return Outcome::Failed;
    }
    const quint16 wireRegister = quint16(reg + BASE_ADDRESS);
    const quint8 function = routine.write ? FUNCTION_WRITE : FUNCTION_READ;
    const int expectedLength = EXPECTED_REPLY_LENGTH(routine.write, ECHO_SUPPRESSION);
    const QByteArray frame = routine.write ? BUILD_WRITE_FRAME(station, wireRegister, value)
                                           : BUILD_READ_FRAME(station, wireRegister);
    for (;;) {
        if (routine.write)
            keepWriteSpacing();
        if (!SEND_FRAME(frame))  // clears the receive buffer just before the frame goes
            return Outcome::Failed;
        if (routine.write) {
            lastWriteAt = Clock::now();
            platform::restartDelayBeat();
        }
        awaitReply(expectedLength, station, function);
        if (PORT_LOSS_PENDING())
            return Outcome::Failed;
        const ReplyInspection reply =
            routine.write
                ? INSPECT_WRITE_REPLY(receivedBytes(), ECHO_SUPPRESSION, station, wireRegister)
                : INSPECT_READ_REPLY(receivedBytes(), ECHO_SUPPRESSION, station);
        lastRequestRefused = reply.fault == ReplyFault::Refused;
        // A missing, short or spoiled reply may have more bytes behind it.
        if (reply.fault != ReplyFault::None &&
            !IS_REFUSAL(receivedBytes(), ECHO_SUPPRESSION, station, function))
            quietStagesOwed = 1;
        switch (judge(routine, reply, wireRegister)) {
        case Next::Done:
            if (quietStagesOwed > 0 && reply.fault == ReplyFault::None)
                quietStagesOwed = 2;
            if (routine.write)
                platform::WAIT_DELAY_TICKS(0);  // the drive stores the value meanwhile
            else
                readValue = reply.value;
            return Outcome::Done;
        case Next::Retry:
            continue;
        case Next::Skip:
            return Outcome::Skipped;
        case Next::Fail:
            return Outcome::Failed;
        }
    }
}

Outcome runRequest(const Routine& routine, quint8 station, quint16 reg, quint16 value,
                   quint16& readValue)
{
    readValue = 0;
    if (requestPending) {
        qWarning("drive link: a request was started while another one is pending; refused");
        return Outcome::Failed;
    }
    requestPending = true;
    lastRequestRefused = false;
    const Outcome outcome = exchange(routine, station, reg, value, readValue);
    requestPending = false;
    // The port went away during the wait or while the dialog was open.
    if (PORT_LOSS_PENDING()) {
        readValue = 0;
        HANDLE_PORT_LOSS();
        return Outcome::Failed;
    }
    return outcome;
}

bool read(const Routine& routine, quint8 address, quint16 reg, quint16& value)
{
    return runRequest(routine, address, reg, 0, value) == Outcome::Done;
}

bool write(const Routine& routine, quint8 address, quint16 reg, quint16 value)
{
    quint16 unused = 0;
    return runRequest(routine, address, reg, value, unused) == Outcome::Done;
}

}  // namespace

bool READ_REGISTER(quint8 address, quint16 reg, quint16& value)
{
    return read(kRead, address, reg, value);
}

bool READ_REGISTER_IGNORABLE(quint8 address, quint16 reg, quint16& value, bool& ignored)
{
    const Outcome outcome = runRequest(kReadIgnorable, address, reg, 0, value);
    ignored = outcome == Outcome::Skipped;
    return outcome != Outcome::Failed;
}

bool READ_REGISTER_QUIET(quint8 address, quint16 reg, quint16& value)
{
    return read(kReadQuiet, address, reg, value);
}

bool READ_MONITOR_REGISTER(quint8 address, quint16 reg, quint16& value)
{
    return read(kReadQuiet, address, reg, value);
}

bool WRITE_REGISTER(quint8 address, quint16 reg, quint16 value)
{
    return write(kWrite, address, reg, value);
}

bool WRITE_REGISTER_QUIET(quint8 address, quint16 reg, quint16 value)
{
    return write(kWriteQuiet, address, reg, value);
}

std::chrono::nanoseconds CHARACTER_TIME(const PortLine& line)
{
    const int bits = 1 + line.dataBits + (line.parityIndex != 0 ? 1 : 0) + line.stopBits;
    return std::chrono::nanoseconds(qint64(bits * 1e9 / qMax(line.baud, 1)));
}

std::chrono::nanoseconds INTER_FRAME_SILENCE(const PortLine& line)
{
    using namespace std::chrono_literals;
    if (line.baud > 19200)
        return 1750us;
    return CHARACTER_TIME(line) * 7 / 2;
}

void FORGET_LINE_HISTORY()
{
    quietStagesOwed = 0;
    lastByteAt = {};
    lastWriteAt = {};
}

bool REQUEST_PENDING()
{
    return requestPending;
}

bool LAST_REQUEST_REFUSED()
{
    return lastRequestRefused;
}

void CLEAR_RECEIVE_BUFFER()
{
    // Whatever arrived before the send is not this request's answer.
    if (PORT_OPEN)
        serialTransport().discardInput();
    REPLY_RECEIVED = false;
    RECEIVE_COUNT = 0;
    RECEIVE_BUFFER.fill(0);
}

bool SEND_FRAME(const QByteArray& frame)
{
    if (!PORT_OPEN) {
        platform::ask(platform::PromptKind::Error,
                      QStringLiteral("Communication status: OFFLINE, please select communication setup!"));
        SHOW_SERIAL_SETUP();
        return false;
    }
    if (TRANSMISSION_DELAY > 0)
        platform::WAIT_DELAY2_TICKS(quint16(TRANSMISSION_DELAY));
    SerialTransport& port = serialTransport();
    if (USB_CONVERTER) {
        // The converter sends only while RTS is raised and answers with CTS.
        port.setRs485(false);
        port.setRts(true);
        // CTS comes with no event: it is looked at every millisecond.
        platform::waitUntil(Clock::now() + platform::replyStage(),
                            [&port] { return port.cts() || PORT_LOSS_PENDING(); },
                            platform::pacing().delay2);
        keepFrameGap();
        CLEAR_RECEIVE_BUFFER();
        port.write(frame);
        platform::waitUntil(Clock::now() + platform::replyStage(),
                            [&port] { return port.unsentBytes() == 0 || PORT_LOSS_PENDING(); },
                            platform::pacing().delay2);
        frameEndAt = Clock::now();
        port.setRts(false);
    } else {
        port.setRts(false);
        port.setRs485(true);
        keepFrameGap();
        CLEAR_RECEIVE_BUFFER();
        port.write(frame);
        // The port hands the frame to the driver at once; it then takes its characters'
        // time on the line.
        frameEndAt = Clock::now() + CHARACTER_TIME(portLine()) * frame.size();
    }
    emit linkStatus().transmitted();
    return true;
}

void RECEIVE_AVAILABLE_BYTES(SerialTransport& transport)
{
    const QByteArray bytes = transport.readAll();
    if (bytes.isEmpty())
        return;
    for (char byte : bytes) {
        RECEIVE_COUNT = RECEIVE_COUNT >= RECEIVE_BUFFER_SIZE ? 1 : RECEIVE_COUNT + 1;
        RECEIVE_BUFFER[size_t(RECEIVE_COUNT - 1)] = quint8(byte);
    }
    bytesReceivedTotal += bytes.size();
    lastByteAt = Clock::now();
    REPLY_RECEIVED = true;
    emit linkStatus().received();
}

CommErrorAnswer REPORT_COMM_ERROR(const QString& text, IgnoreMode mode, int category)
{
    ERROR_IGNORE_CHOSEN = false;
    ERROR_RETRY_CHOSEN = false;
    const bool ignoreOffered = mode != IgnoreMode::NotOffered;
    LOG_EVENT(QStringLiteral("Communication Error: ") + ONE_LOG_LINE(text));
    if (ignoreOffered && OPTION_IGNORE_COMM_ERRORS)
        return mode == IgnoreMode::Skips ? CommErrorAnswer::Skipped : CommErrorAnswer::Done;

    ERROR_CAUSE_CATEGORY = category;
    const platform::Button answer = SHOW_ERROR_DETECTED(text, category, ignoreOffered);
    ERROR_IGNORE_CHOSEN = answer == platform::Button::Ignore;
    ERROR_RETRY_CHOSEN = answer == platform::Button::Retry;
    if (ERROR_IGNORE_CHOSEN)
        return mode == IgnoreMode::Skips ? CommErrorAnswer::Skipped : CommErrorAnswer::Done;
    return ERROR_RETRY_CHOSEN ? CommErrorAnswer::Retry : CommErrorAnswer::Abort;
}
