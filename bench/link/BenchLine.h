#pragma once
// What the link benchmarks share: their command line (a device path to run against a
// real drive or another peer instead of tools/drivesim, one speed, USB-converter mode),
// the wire time of an exchange and the program's CPU time.

#include "DriveSimProcess.h"
#include "link/QtSerialTransport.h"
#include "model/vardrive.h"

#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <ctime>

namespace bench {

inline constexpr double kTurnaroundMs = 1.0;  // the simulated drive's
inline constexpr int kBitsPerCharacter = 11;

struct BenchOptions {
    QString device;          // empty: start tools/drivesim
    QList<int> bauds{9600, 19200, 38400};
    bool usb = false;
    QStringList positional;
};

inline void printUsage(const char* program, const char* positional)
{
    QTextStream(stderr) << "usage: " << program << " [--device PATH --baud RATE] [--usb] "
                        << positional << '\n';
}

// --device PATH: a drive or peer already on that line (give its speed with --baud);
// --baud RATE: only this speed; --usb: the additional-converter mode.
inline BenchOptions parseOptions(const QStringList& args, bool& ok)
{
    BenchOptions o;
    ok = true;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--device") && i + 1 < args.size()) {
            o.device = args[++i];
        } else if (a == QLatin1String("--baud") && i + 1 < args.size()) {
            o.bauds = {args[++i].toInt()};
        } else if (a == QLatin1String("--usb")) {
            o.usb = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            ok = false;
        } else {
            o.positional.append(a);
        }
    }
    if (!o.device.isEmpty() && o.bauds.size() != 1)
        o.bauds = {9600};
    ok = ok && std::all_of(o.bauds.begin(), o.bauds.end(), [](int b) { return b > 0; });
    return o;
}

// The program's serial port, counting the read and write frames sent through it (a peer on
// --device keeps no frame log).
class CountingTransport final : public SerialTransport {
public:
    CountingTransport()
    {
        connect(&m_port, &SerialTransport::readyRead, this, &SerialTransport::readyRead);
        connect(&m_port, &SerialTransport::bytesWritten, this, &SerialTransport::bytesWritten);
        connect(&m_port, &SerialTransport::lost, this, &SerialTransport::lost);
    }
    int reads = 0;
    int writes = 0;

    bool open(const PortLine& line) override { return m_port.open(line); }
    void close() override { m_port.close(); }
    bool isOpen() const override { return m_port.isOpen(); }
    void write(const QByteArray& bytes) override
    {
        (bytes.size() > 1 && bytes[1] == 6 ? writes : reads)++;
        m_port.write(bytes);
    }
    QByteArray readAll() override { return m_port.readAll(); }
    void discardInput() override { m_port.discardInput(); }
    void discardOutput() override { m_port.discardOutput(); }
    qint64 unsentBytes() const override { return m_port.unsentBytes(); }
    void setReadThreshold(int bytes) override { m_port.setReadThreshold(bytes); }
    void readWaiting() override { m_port.readWaiting(); }
    bool setDtr(bool on) override { return m_port.setDtr(on); }
    bool setRts(bool on) override { return m_port.setRts(on); }
    bool cts() const override { return m_port.cts(); }
    bool setRs485(bool on) override { return m_port.setRs485(on); }

private:
    QtSerialTransport m_port;
};

// Opens the program's port on the peer: the given device, or a simulator started with
// `simOptions` pacing the line at `baud`. Empty on success, else what went wrong.
inline QString connectPeer(testing::DriveSimProcess& peer, const BenchOptions& o, int baud,
                           const QStringList& simOptions)
{
    USB_CONVERTER = o.usb;
    if (!o.device.isEmpty())
        return peer.openDevice(o.device, baud);
    return peer.startOnPort(simOptions + QStringList{"--baud", QString::number(baud), "--turnaround",
                                                     QString::number(kTurnaroundMs)},
                            baud);
}

// The silence that ends a frame: 3.5 characters, 1.75 ms above 19200 baud.
inline double gapSeconds(int baud)
{
    return baud > 19200 ? 0.00175 : 3.5 * kBitsPerCharacter / baud;
}

// One exchange on the wire: the request, the gap that ends it, the drive's turnaround,
// the reply and the gap that ends it.
inline double exchangeSeconds(int baud, int requestChars, int replyChars)
{
    return (requestChars + replyChars) * double(kBitsPerCharacter) / baud + 2 * gapSeconds(baud) +
           kTurnaroundMs / 1000.0;
}

inline double processCpuSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// A figure from the simulator's frame log; "-" for a peer that keeps none.
inline QString fromLog(double value, int width, const char* unit = "")
{
    return value > 0 ? QString::asprintf("%*.3f%s", width, value, unit)
                     : QString(width - 1, ' ') + '-' + QString(int(qstrlen(unit)), ' ');
}

inline double median(QList<double> v)
{
    if (v.isEmpty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace bench
