/*
 * Builds the read and write request frames and checks replies byte by byte. A frame is station,
 * function, register high and low, data high and low, then the CRC with its low byte first. With
 * echo, reply offsets start after the 8 echoed request bytes. Each inspection returns the first
 * failed check in a fixed order. Two tables map faults and refusal codes to message texts and the
 * error dialog's cause categories.
 */
#include "link/Frames.h"

#include "link/Crc16.h"
#include "model/ParameterValues.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"

namespace {

QByteArray withCrc(QByteArray frame)
{
    // The low byte goes first: a CRC of 0x1234 appends 0x34 and then 0x12.
    const quint16 crc = CALC_CRC16(frame);
    frame.append(char(crc & 0xFF));
    frame.append(char(crc >> 8));
    return frame;
}

// Six bytes plus two CRC bytes give REQUEST_LENGTH, 8. For example, station 1 reading register
// 0x0102 gives 01 03 01 02 00 01 followed by the CRC.
QByteArray request(quint8 station, quint8 function, quint16 reg, quint16 data)
{
    QByteArray frame;
    frame.append(char(station));
    frame.append(char(function));
    frame.append(char(reg >> 8));
    frame.append(char(reg & 0xFF));
    frame.append(char(data >> 8));
    frame.append(char(data & 0xFF));
    return withCrc(frame);
}

// Converts the possibly signed char to 0-255 so it compares with quint8 values. There is no bounds
// check; every caller here checks the size first.
quint8 at(QByteArrayView bytes, int i)
{
    return quint8(bytes[i]);
}

// The CRC of `length` bytes from `start`, compared with the two bytes after them.
bool crcMatches(QByteArrayView bytes, int start, int length)
{
    const quint16 crc = CALC_CRC16(bytes.sliced(start, length));
    return at(bytes, start + length) == (crc & 0xFF) && at(bytes, start + length + 1) == (crc >> 8);
}

int replyStart(bool echo)
{
    return echo ? REQUEST_LENGTH : 0;
}

struct FaultText {
    ReplyFault fault;
    const char* text;  // "%1" stands for the family name
    int category;
};

constexpr FaultText kFaultTexts[] = {
    {ReplyFault::NoReply, "No message received", CAUSE_NO_REPLY},
    {ReplyFault::Short, "Not enough data received from the %1", CAUSE_BAD_REPLY},
    {ReplyFault::Station, "Slave Address returned does not match", CAUSE_BAD_REPLY},
    {ReplyFault::Function, "Function No. returned does not match", CAUSE_BAD_REPLY},
    {ReplyFault::ByteCount, "Number of Bytes Received does not match", CAUSE_BAD_REPLY},
    {ReplyFault::Register, "Parameter No. Received does not match", CAUSE_BAD_REPLY},
    {ReplyFault::Crc, "Received CRC does not match", CAUSE_BAD_REPLY},
};

struct Refusal {
    int code;  // -1: any other code
    const char* message;
    int category;
};

constexpr Refusal kRefusals[] = {
    {1, "Function Error reported by the ", CAUSE_DRIVE_REFUSED},
    {2, "Register No. Error Reported by the ", CAUSE_DRIVE_REFUSED},
    {3, "Write-in Error reported by the ", CAUSE_DRIVE_REFUSED},
    {7, "Write-in Error reported by the ", CAUSE_DRIVE_REFUSED},
    {0x71, "CRC Error reported by the ", CAUSE_BAD_REPLY},
    {0x72, "Parity Error reported by the ", CAUSE_BAD_REPLY},
    {0x73, "Framing/Overrun Error reported by the ", CAUSE_BAD_REPLY},
    {-1, "Not enough data received from the ", CAUSE_BAD_REPLY},
};

}  // namespace

QByteArray BUILD_READ_FRAME(quint8 station, quint16 reg)
{
    // For a read, the data field carries the register count, 1.
    return request(station, FUNCTION_READ, reg, 1);
}

QByteArray BUILD_WRITE_FRAME(quint8 station, quint16 reg, quint16 value)
{
    return request(station, FUNCTION_WRITE, reg, value);
}

int EXPECTED_REPLY_LENGTH(bool write, bool echo)
{
    // For example, a read with echo expects 7 + 8 = 15 bytes.
    return (write ? WRITE_REPLY_LENGTH : READ_REPLY_LENGTH) + replyStart(echo);
}

bool IS_REFUSAL(QByteArrayView received, bool echo, quint8 station, quint8 function)
{
    const int p = replyStart(echo);
    // The size must equal exactly 5 bytes after the echo: station, function with bit 7 set, code,
    // and two CRC bytes. The CRC covers the first 3.
    return received.size() == p + REFUSAL_LENGTH && at(received, p) == station &&
           at(received, p + 1) == (function | FUNCTION_REFUSED) && crcMatches(received, p, 3);
}

ReplyInspection INSPECT_READ_REPLY(QByteArrayView received, bool echo, quint8 station)
{
    const int p = replyStart(echo);
    if (received.isEmpty())
        return {ReplyFault::NoReply};
    // With echo, a stream holding only part of the echoed request also counts as short.
    if (received.size() < EXPECTED_REPLY_LENGTH(false, echo))
        return {ReplyFault::Short};
    if (at(received, p) != station)
        return {ReplyFault::Station};
    if (at(received, p + 1) != FUNCTION_READ)
        return {ReplyFault::Function};
    // One register gives a byte count of 2.
    if (at(received, p + 2) != 2)
        return {ReplyFault::ByteCount};
    if (!crcMatches(received, p, 5))
        return {ReplyFault::Crc};
    // The value is big-endian: the bytes 0x01 0xF4 give 500.
    return {ReplyFault::None, quint16(at(received, p + 3) << 8 | at(received, p + 4))};
}

ReplyInspection INSPECT_WRITE_REPLY(QByteArrayView received, bool echo, quint8 station,
                                    quint16 reg)
{
    const int p = replyStart(echo);
    const int expected = EXPECTED_REPLY_LENGTH(true, echo);
    if (received.isEmpty())
        return {ReplyFault::NoReply};
    if (received.size() < expected) {
        // A refusal is only looked for in a short stream; its exception code is at offset 2.
        if (IS_REFUSAL(received, echo, station, FUNCTION_WRITE))
            return {ReplyFault::Refused, 0, at(received, p + 2)};
        return {ReplyFault::Short};
    }
    if (at(received, p) != station)
        return {ReplyFault::Station};
    if (at(received, p + 1) != FUNCTION_WRITE)
        return {ReplyFault::Function};
    // Only the register bytes are compared; the echoed value bytes are covered only by the 6-byte
    // CRC.
    if (at(received, p + 2) != (reg >> 8) || at(received, p + 3) != (reg & 0xFF))
        return {ReplyFault::Register};
    if (!crcMatches(received, p, 6))
        return {ReplyFault::Crc};
    return {ReplyFault::None};
}

QString REPLY_FAULT_TEXT(ReplyFault fault, bool write, int family)
{
    // %1 becomes the family name, and writes add a space before "!". None and Refused have no
    // entry, so they give an empty string.
    for (const FaultText& f : kFaultTexts)
        if (f.fault == fault)
            return QString::fromLatin1(f.text).replace(QLatin1String("%1"), FAMILY_NAME(family)) +
                   (write ? QStringLiteral(" !") : QStringLiteral("!"));
    return {};
}

int REPLY_FAULT_CATEGORY(ReplyFault fault)
{
    for (const FaultText& f : kFaultTexts)
        if (f.fault == fault)
            return f.category;
    // A category of 0 makes ERROR_CAUSES show "-".
    return 0;
}

RefusalReport REFUSAL_REPORT(quint8 exceptionCode)
{
    // Order matters: the -1 entry is last and catches any code not listed before it. For example,
    // code 4 gives "Not enough data received from the " with CAUSE_BAD_REPLY.
    for (const Refusal& r : kRefusals)
        if (r.code == exceptionCode || r.code == -1)
            return {QLatin1String(r.message), r.category};
    return {};
}

QString PARAMETER_LABEL_FOR_REGISTER(quint16 reg)
{
    const QString label = PARAMETER_LABEL_IF_ANY(reg);
    return label.isEmpty() ? QStringLiteral("??") : label;
}

QString PARAMETER_LABEL_IF_ANY(quint16 reg)
{
    QString label;
    // The loop does not stop at the first match, so the last parameter with this register wins.
    for (const PARAM_REC& p : PARAM_LIST)
        if (p.Address == reg)
            label = DOTTED_DESIGNATION(p) + ' ' + p.Name + '\r';
    return label;
}
