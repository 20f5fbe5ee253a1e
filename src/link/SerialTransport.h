#pragma once
// The serial line as the link sees it. The program uses a QSerialPort underneath; tests
// put a scripted line in its place.

#include <QByteArray>
#include <QObject>
#include <QString>

struct PortLine {
    QString device;  // a path such as /dev/ttyS0, /dev/ttyUSB0 or /dev/pts/3
    qint32 baud = 9600;
    int parityIndex = 0;  // 0 none, 1 odd, 2 even
    int stopBits = 2;
    int dataBits = 8;
};

class SerialTransport : public QObject {
    Q_OBJECT
public:
    virtual bool open(const PortLine& line) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual void write(const QByteArray& bytes) = 0;
    virtual QByteArray readAll() = 0;
    // Drops what has arrived but was not read yet, in the driver as well.
    virtual void discardInput() = 0;
    virtual void discardOutput() = 0;
    // Bytes written but not yet sent out on the line.
    virtual qint64 unsentBytes() const = 0;
    // Data is announced only once this many bytes wait (1: each byte as it comes), so a
    // reply that arrives a character at a time wakes the program once, not per character.
    // A line that cannot hold bytes back announces each one.
    virtual void setReadThreshold(int bytes) { Q_UNUSED(bytes); }
    // Takes in what waits below the threshold, announced as usual.
    virtual void readWaiting() {}

    // Line controls; a line that has none (a pseudo-terminal) refuses them, which is no
    // fault: the results say only whether the line took them. Such a line reports CTS on.
    virtual bool setDtr(bool on) = 0;
    virtual bool setRts(bool on) = 0;
    virtual bool cts() const = 0;
    virtual bool setRs485(bool on) = 0;

signals:
    void readyRead();
    void bytesWritten();
    // The device went away while open (adapter unplugged, far end of a pseudo-terminal closed).
    void lost();
};
