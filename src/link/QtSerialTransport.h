#pragma once
// The serial line on a QSerialPort, opened by device path.

#include "link/SerialTransport.h"

class QSerialPort;

class QtSerialTransport final : public SerialTransport {
public:
    QtSerialTransport();
    bool open(const PortLine& line) override;
    void close() override;
    bool isOpen() const override;
    void write(const QByteArray& bytes) override;
    QByteArray readAll() override;
    void discardInput() override;
    void discardOutput() override;
    qint64 unsentBytes() const override;
    void setReadThreshold(int bytes) override;
    void readWaiting() override;
    bool setDtr(bool on) override;
    bool setRts(bool on) override;
    bool cts() const override;
    bool setRs485(bool on) override;

private:
    QSerialPort* m_port;
    // Last states asked for (-1: none yet); a line that refuses them is not asked again.
    int m_rts = -1;
    int m_rs485 = -1;
    bool m_rtsTaken = false;
    bool m_rs485Taken = false;
    int m_readThreshold = 1;
};
