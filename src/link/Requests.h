#pragma once
// Every drive access of the program: one register read or written per request, the reply
// checked, failures retried silently, then reported in the "Error Detected" dialog or
// given up quietly. Requests never raise errors: every failure ends as false.
//
// Exactly one request is on the wire at a time. A request started while another one
// waits (from a timer or a window event handled during that wait) is refused: it returns
// false at once and sends nothing.

#include "link/SerialTransport.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <array>
#include <chrono>

// Station address, register number (BASE_ADDRESS is added) and value; reads give the raw
// word, 0 on failure.
bool READ_REGISTER(quint8 address, quint16 reg, quint16& value);
// Ignore in the dialog (or option L22) skips the register: true, `ignored` set, value 0.
bool READ_REGISTER_IGNORABLE(quint8 address, quint16 reg, quint16& value, bool& ignored);
bool READ_REGISTER_QUIET(quint8 address, quint16 reg, quint16& value);
// The monitor panels' polling read; as quiet as READ_REGISTER_QUIET.
bool READ_MONITOR_REGISTER(quint8 address, quint16 reg, quint16& value);
// A drive refusal, or a reply that stays short, offers Ignore: the write then counts as done.
bool WRITE_REGISTER(quint8 address, quint16 reg, quint16 value);
bool WRITE_REGISTER_QUIET(quint8 address, quint16 reg, quint16 value);

// A port just opened owes no pause to what an earlier line did.
void FORGET_LINE_HISTORY();

// A request is running (sending, waiting or showing its dialog).
bool REQUEST_PENDING();
// The last request failed on the drive's refusal (an exception reply): the drive answers,
// and sending the same frame again gets the same answer.
bool LAST_REQUEST_REFUSED();

// How long one character takes on the line, start, parity and stop bits included.
std::chrono::nanoseconds CHARACTER_TIME(const PortLine& line);
// The silence kept on the line after the last byte received before a frame is sent:
// 3.5 characters, or 1.75 ms above 19200 baud.
std::chrono::nanoseconds INTER_FRAME_SILENCE(const PortLine& line);

// Attempts before a request reports or gives up.
inline constexpr int REQUEST_ATTEMPTS = 5;
// Wait stages, at most, that a request waits for a line still talking after an attempt
// that got no complete answer.
inline constexpr int SILENCE_STAGES_MAX = 4;

// The received stream begins with an echo of each request (RS-422 converters); set from
// ECHO_BACK by the communications setup.
extern bool ECHO_SUPPRESSION;
// Stops a running list transfer; set by its progress window or by the transfer itself
// after a failed request.
extern bool TRANSFER_ABORT;

// What the port delivered since the last send. The 1001st byte overwrites position 0.
inline constexpr int RECEIVE_BUFFER_SIZE = 1000;
extern std::array<quint8, RECEIVE_BUFFER_SIZE> RECEIVE_BUFFER;
extern int RECEIVE_COUNT;
extern bool REPLY_RECEIVED;
// Failed reply checks of the running request; not reset by a Retry, so after one every
// further failure of the same request reports at once.
extern quint16 RETRY_COUNT;
extern bool ERROR_RETRY_CHOSEN;
extern bool ERROR_IGNORE_CHOSEN;
extern int ERROR_CAUSE_CATEGORY;

// The inner steps, for the setup dialog and tests.
void CLEAR_RECEIVE_BUFFER();
// Sends one frame; false (after telling the user) when the port is not open.
bool SEND_FRAME(const QByteArray& frame);
// The port's data event.
void RECEIVE_AVAILABLE_BYTES(SerialTransport& transport);

// How Ignore is offered by REPORT_COMM_ERROR, and what it answers.
enum class IgnoreMode { NotOffered = 0, CountsAsDone = 1, Skips = 5 };
enum class CommErrorAnswer { Done = 0, Retry = 1, Abort = 3, Skipped = 5 };
// Logs "Communication Error: " + text and asks the user (or, with option L22 where
// Ignore is offered, answers Ignore without asking). Closing the dialog is Abort.
CommErrorAnswer REPORT_COMM_ERROR(const QString& text, IgnoreMode mode, int category);
