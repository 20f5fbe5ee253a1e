#pragma once
// The two requests the program ever sends (read one register, function 3; write one
// register, function 6) and the inspection of the drive's replies, as pure functions of
// the bytes received since the request went out.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

inline constexpr quint8 FUNCTION_READ = 3;
inline constexpr quint8 FUNCTION_WRITE = 6;
inline constexpr quint8 FUNCTION_REFUSED = 0x80;  // set in the function of a refusal
inline constexpr int REQUEST_LENGTH = 8;
inline constexpr int READ_REPLY_LENGTH = 7;
inline constexpr int WRITE_REPLY_LENGTH = 8;
inline constexpr int REFUSAL_LENGTH = 5;

QByteArray BUILD_READ_FRAME(quint8 station, quint16 reg);
QByteArray BUILD_WRITE_FRAME(quint8 station, quint16 reg, quint16 value);

// With echo suppression the received stream begins with the 8 bytes of the request.
int EXPECTED_REPLY_LENGTH(bool write, bool echo);

enum class ReplyFault { None, NoReply, Short, Station, Function, ByteCount, Register, Crc, Refused };

struct ReplyInspection {
    ReplyFault fault = ReplyFault::None;
    quint16 value = 0;         // the register value of a good read reply
    quint8 exceptionCode = 0;  // the code of a refusal
};

// Exactly a well-formed exception frame of `station` for `function` (bit 7 set, a code,
// a valid CRC): a complete answer, though shorter than the reply asked for.
bool IS_REFUSAL(QByteArrayView received, bool echo, quint8 station, quint8 function);

// The checks in their order; bytes beyond the expected length are ignored.
ReplyInspection INSPECT_READ_REPLY(QByteArrayView received, bool echo, quint8 station);
// A refusal is a complete exception frame: the station, the write function with bit 7
// set, a code and a valid CRC, exactly; any other short stream is a short reply.
ReplyInspection INSPECT_WRITE_REPLY(QByteArrayView received, bool echo, quint8 station,
                                    quint16 reg);

// Cause categories of the error dialog.
inline constexpr int CAUSE_NO_REPLY = 1;
inline constexpr int CAUSE_BAD_REPLY = 2;
inline constexpr int CAUSE_DRIVE_REFUSED = 3;

// The message of a counted reply fault (read and write texts differ in " !").
QString REPLY_FAULT_TEXT(ReplyFault fault, bool write, int family);
int REPLY_FAULT_CATEGORY(ReplyFault fault);

struct RefusalReport {
    QString message;  // followed by the family name and "!"
    int category;
};
RefusalReport REFUSAL_REPORT(quint8 exceptionCode);

// "50.04 Name\r" of the last parameter with this register, or "??".
QString PARAMETER_LABEL_FOR_REGISTER(quint16 reg);
// The same label, or nothing when no parameter has the register (a status or identity
// register).
QString PARAMETER_LABEL_IF_ANY(quint16 reg);
