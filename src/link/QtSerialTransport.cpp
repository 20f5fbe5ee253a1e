#include "link/QtSerialTransport.h"

#include <QSerialPort>

#include <linux/serial.h>
#include <sys/ioctl.h>
#include <termios.h>

QtSerialTransport::QtSerialTransport() : m_port(new QSerialPort(this))
{
    connect(m_port, &QSerialPort::readyRead, this, &SerialTransport::readyRead);
    connect(m_port, &QSerialPort::bytesWritten, this, &SerialTransport::bytesWritten);
    connect(m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        // Refused line controls report UnsupportedOperationError and are harmless; these
        // mean the device itself is gone.
        const bool gone = e == QSerialPort::ResourceError || e == QSerialPort::ReadError ||
                          e == QSerialPort::WriteError || e == QSerialPort::DeviceNotFoundError;
        if (gone && m_port->isOpen())
            emit lost();
    });
}

bool QtSerialTransport::open(const PortLine& line)
{
    close();
    m_port->setPortName(line.device);
    if (!m_port->open(QIODevice::ReadWrite))
        return false;
    static constexpr QSerialPort::Parity kParity[] = {QSerialPort::NoParity, QSerialPort::OddParity,
                                                      QSerialPort::EvenParity};
    const bool configured =
        m_port->setBaudRate(line.baud) &&
        m_port->setParity(kParity[qBound(0, line.parityIndex, 2)]) &&
        m_port->setStopBits(line.stopBits == 1 ? QSerialPort::OneStop : QSerialPort::TwoStop) &&
        m_port->setDataBits(line.dataBits == 7 ? QSerialPort::Data7 : QSerialPort::Data8) &&
        m_port->setFlowControl(QSerialPort::NoFlowControl);
    if (!configured) {
        m_port->close();
        return false;
    }
    m_rts = m_rs485 = -1;
    m_readThreshold = 1;
    m_port->clearError();
    return true;
}

void QtSerialTransport::close()
{
    if (m_port->isOpen())
        m_port->close();
    m_port->clearError();
}

bool QtSerialTransport::isOpen() const
{
    return m_port->isOpen();
}

void QtSerialTransport::write(const QByteArray& bytes)
{
    m_port->write(bytes);
    m_port->flush();  // hand the frame to the driver now rather than on the next event
}

QByteArray QtSerialTransport::readAll()
{
    return m_port->readAll();
}

void QtSerialTransport::discardInput()
{
    if (!m_port->isOpen())
        return;
    m_port->readAll();
    m_port->clear(QSerialPort::Input);
}

void QtSerialTransport::discardOutput()
{
    if (m_port->isOpen())
        m_port->clear(QSerialPort::Output);
}

qint64 QtSerialTransport::unsentBytes() const
{
    if (!m_port->isOpen())
        return 0;
    int inDriver = 0;
    if (::ioctl(int(m_port->handle()), TIOCOUTQ, &inDriver) != 0)
        inDriver = 0;
    return m_port->bytesToWrite() + inDriver;
}

bool QtSerialTransport::setDtr(bool on)
{
    const bool done = m_port->isOpen() && m_port->setDataTerminalReady(on);
    m_port->clearError();
    return done;
}

bool QtSerialTransport::setRts(bool on)
{
    if (m_rts == int(on))
        return m_rtsTaken;
    m_rts = int(on);
    m_rtsTaken = m_port->isOpen() && m_port->setRequestToSend(on);
    m_port->clearError();
    return m_rtsTaken;
}

bool QtSerialTransport::cts() const
{
    if (!m_port->isOpen())
        return false;
    // A line without modem lines (a pseudo-terminal) has no CTS to hold a frame back.
    int lines = 0;
    if (::ioctl(int(m_port->handle()), TIOCMGET, &lines) != 0)
        return true;
    return (lines & TIOCM_CTS) != 0;
}

bool QtSerialTransport::setRs485(bool on)
{
    if (!m_port->isOpen())
        return false;
    if (m_rs485 == int(on))
        return m_rs485Taken;
    m_rs485 = int(on);
    // The driver then raises RTS around each transmission itself, where the port can.
    serial_rs485 config{};
    if (on)
        config.flags = SER_RS485_ENABLED | SER_RS485_RTS_ON_SEND;
    m_rs485Taken = ::ioctl(int(m_port->handle()), TIOCSRS485, &config) == 0;
    return m_rs485Taken;
}

// The terminal driver reports a non-canonical line readable only once VMIN bytes wait
// (with VTIME 0); reads of the non-blocking port still take whatever is there.
void QtSerialTransport::setReadThreshold(int bytes)
{
    bytes = qBound(1, bytes, 255);
    if (bytes == m_readThreshold || !m_port->isOpen())
        return;
    // Read each time: the port rewrites the settings when its speed or format changes.
    termios settings{};
    const int fd = int(m_port->handle());
    if (::tcgetattr(fd, &settings) != 0)
        return;
    settings.c_cc[VMIN] = cc_t(bytes == 1 ? 0 : bytes);
    settings.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &settings) == 0)
        m_readThreshold = bytes;
}

void QtSerialTransport::readWaiting()
{
    setReadThreshold(1);
    if (m_port->isOpen())
        m_port->waitForReadyRead(0);
}
