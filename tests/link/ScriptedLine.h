#pragma once
// A serial line for tests: every frame the link sends is recorded and answered by a
// script, a little later, as a port would deliver it.

#include "link/Crc16.h"
#include "link/PortControl.h"
#include "link/SerialTransport.h"
#include "platform/Waits.h"

#include <QTimer>
#include <functional>
#include <map>

namespace testing {

inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

inline QByteArray withCrc(QByteArray body)
{
    const quint16 crc = CALC_CRC16(body);
    body.append(char(crc & 0xFF));
    body.append(char(crc >> 8));
    return body;
}

inline quint16 registerOf(const QByteArray& frame)
{
    return quint16(quint8(frame[2]) << 8 | quint8(frame[3]));
}

class ScriptedLine final : public SerialTransport {
public:
    // The answer to each frame; empty: silence. The default is a drive at station 1
    // holding `registers`.
    std::function<QByteArray(const QByteArray& frame)> answer = [this](const QByteArray& f) {
        return driveReply(f);
    };
    std::map<quint16, quint16> registers;
    quint8 station = 1;
    bool echo = false;
    int replyDelayMs = 0;
    bool openSucceeds = true;

    QList<QByteArray> frames;
    QList<platform::MonotonicClock::time_point> sentAt;  // when each frame was written
    QList<PortLine> opened;
    // A frame was written while the answer to an earlier one was still on its way: on a
    // real line the two would collide.
    bool overlapSeen = false;

    // A correct reply of the drive: read value or write echo.
    QByteArray driveReply(const QByteArray& frame)
    {
        if (quint8(frame[0]) != station)
            return {};
        const quint16 reg = registerOf(frame);
        if (frame[1] == 6) {
            registers[reg] = quint16(quint8(frame[4]) << 8 | quint8(frame[5]));
            return frame;
        }
        const quint16 value = registers.count(reg) ? registers[reg] : 0;
        return withCrc(bytes({station, 3, 2, value >> 8, value & 0xFF}));
    }

    // Bytes that turn up on the line by themselves.
    void deliverLater(const QByteArray& bytes, int ms)
    {
        QTimer::singleShot(ms, this, [this, bytes] {
            if (!m_open)
                return;
            m_pending += bytes;
            emit readyRead();
        });
    }
    // Bytes the driver holds that the port has not announced yet.
    void arriveUnannounced(const QByteArray& bytes) { m_pending += bytes; }
    void loseLine() { emit lost(); }

    bool open(const PortLine& line) override
    {
        opened.append(line);
        m_open = openSucceeds;
        return m_open;
    }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    void write(const QByteArray& bytes) override
    {
        overlapSeen = overlapSeen || m_answersOnTheWay > 0;
        frames.append(bytes);
        sentAt.append(platform::MonotonicClock::now());
        const QByteArray reply = (echo ? bytes : QByteArray()) + (answer ? answer(bytes) : QByteArray());
        if (reply.isEmpty())
            return;
        ++m_answersOnTheWay;
        QTimer::singleShot(replyDelayMs, this, [this, reply] {
            --m_answersOnTheWay;
            if (!m_open)
                return;
            m_pending += reply;
            emit readyRead();
        });
    }
    QByteArray readAll() override { return std::exchange(m_pending, {}); }
    void discardInput() override { m_pending.clear(); }
    void discardOutput() override {}
    qint64 unsentBytes() const override { return 0; }
    bool setDtr(bool) override { return false; }
    bool setRts(bool) override { return false; }
    bool cts() const override { return false; }
    bool setRs485(bool) override { return false; }

private:
    bool m_open = false;
    QByteArray m_pending;
    int m_answersOnTheWay = 0;
};

}  // namespace testing
