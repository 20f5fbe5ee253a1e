// Whole-list read and write against tools/drivesim pacing a real line speed (or a drive or
// peer on --device).
//
//   transfer_bench [--device PATH --baud RATE] [--usb] [JOV6600|WEZ6600]   (default JOV6600)
//
// Reads are compared with the wire limit: every read exchange back to back, each with
// its request, reply, the gaps that end both and the drive's turnaround. Writes are
// compared with their pacing: a write frame at most every tick of the 25 ms timer, or
// every write exchange with both gaps where that is longer; the reads of the write on the
// wire; the closing waits of 1 + 10 ticks.

#include "BenchLine.h"
#include "link/DriveIdentity.h"
#include "link/PortControl.h"
#include "link/Requests.h"
#include "link/Transfer.h"
#include "model/FirmwareList.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "platform/Waits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

constexpr double kTickSeconds = platform::DELAY_INTERVAL_MS / 1000.0;
constexpr int kClosingTicks = 1 + 10;

struct Run {
    bool ok = false;
    double seconds = 0;
    double cpu = 0;
    int reads = 0;
    int writes = 0;
    double medianStep = 0;  // seconds from one request of the run's kind to the next
    bool overlap = false;
};

// From the simulator's frame log ("seconds KIND bytes" lines): the median time between
// successive requests of one function, which leaves out moments the machine was busy
// with something else.
double medianStep(const QStringList& log, const QString& function)
{
    QList<double> steps;
    double last = -1;
    for (const QString& line : log) {
        if (line.section(' ', 1, 1) != QLatin1String("RX"))
            continue;
        const double t = line.section(' ', 0, 0).toDouble();
        if (line.section(' ', 3, 3) == function) {
            if (last >= 0)
                steps.append(t - last);
            last = t;
        } else {
            last = -1;
        }
    }
    return bench::median(steps);
}

template <typename Transfer>
Run measure(testing::DriveSimProcess& peer, bench::CountingTransport& port,
            const QString& function, Transfer transfer)
{
    const int linesBefore = int(peer.log().size());
    port.reads = port.writes = 0;
    QElapsedTimer wall;
    const double cpuBefore = bench::processCpuSeconds();
    wall.start();
    Run run;
    run.ok = transfer();
    run.seconds = double(wall.nsecsElapsed()) / 1e9;
    run.cpu = bench::processCpuSeconds() - cpuBefore;
    run.reads = port.reads;
    run.writes = port.writes;
    run.medianStep = medianStep(peer.log().mid(linesBefore), function);
    run.overlap = peer.overlapSeen();
    return run;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bool ok = true;
    const bench::BenchOptions options = bench::parseOptions(app.arguments(), ok);
    if (!ok) {
        bench::printUsage(argv[0], "[JOV6600|WEZ6600]");
        return 2;
    }
    const bool wez = !options.positional.isEmpty() &&
                     options.positional.first().toUpper().startsWith(QLatin1String("WEZ"));
    const int family = wez ? FAMILY_WEZ6600 : FAMILY_JOV6600;
    const int firmware = wez ? 15 : 103;
    const int size = wez ? 103 : 0;
    INITIALIZE_TABLES();
    DRIVE_FAMILY = family;
    DRIVE_SIZE = size;
    REBUILD_TABLES();
    FIRMWARE_INDEX = FAMILY_FIRMWARE_POSITION(family, quint32(firmware));
    FIRMWARE_VERSION = quint16(firmware);
    OPTION_CONFIRM_DRIVE_CHANGE = false;
    RESPONSE_DELAY = 10;
    platform::setWatchdogInterval(RESPONSE_DELAY);
    bench::CountingTransport port;
    installSerialTransport(&port);

    QTextStream out(stdout);
    out << FAMILY_NAME(family) << ", whole list, "
        << (options.device.isEmpty() ? QStringLiteral("tools/drivesim, turnaround 1 ms")
                                     : options.device)
        << (options.usb ? ", USB converter" : "") << '\n';
    out << "baud   transfer  frames  seconds  reference  ratio  median ratio  CPU/wall\n";
    int status = 0;
    for (int baud : options.bauds) {
        testing::DriveSimProcess peer;
        const QString error = bench::connectPeer(
            peer, options, baud,
            {"--family", FAMILY_NAME(family), "--firmware", QString::number(firmware), "--size",
             QString::number(size)});
        if (!error.isEmpty()) {
            QTextStream(stderr) << error << '\n';
            return 1;
        }
        bool running = false;
        IS_DRIVE_RUNNING(family, running);  // the line settles

        const double read = bench::exchangeSeconds(baud, 8, 7);
        const double write = bench::exchangeSeconds(baud, 8, 8);
        const auto report = [&](const char* what, const Run& run, double reference,
                                double stepReference) {
            out << QString::asprintf("%-6d %-9s %6d  %7.3f  %9.3f  %5.3f  ", baud, what,
                                     run.reads + run.writes, run.seconds, reference,
                                     run.seconds / reference)
                << bench::fromLog(run.medianStep / stepReference, 12)
                << QString::asprintf("  %7.2f%%\n", 100.0 * run.cpu / run.seconds);
            if (!run.ok || run.overlap) {
                out << "  " << (run.ok ? "" : "the transfer failed ")
                    << (run.overlap ? "requests overlapped replies" : "") << '\n';
                status = 1;
            }
        };

        const Run receive = measure(peer, port, QStringLiteral("03"), [] { return RECEIVE_ALL(0); });
        report("read", receive, receive.reads * read, read);

        const Run transmit = measure(peer, port, QStringLiteral("06"),
                                     [] { return TRANSMIT_ALL(0, TRANSMIT_EVERYTHING); });
        // A write frame at most every tick, or every exchange where that is longer.
        const double perWrite = std::max(kTickSeconds, write);
        report("write", transmit,
               transmit.writes * perWrite + transmit.reads * read + kClosingTicks * kTickSeconds,
               perWrite);
        CLOSE_PORT();
    }
    installSerialTransport(nullptr);
    return status;
}
