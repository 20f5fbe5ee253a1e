// Single-register reads and drive scans against tools/drivesim pacing a real line speed
// (or a drive or peer on --device): the time per exchange against the wire limit, the
// program's CPU time, and how long recognising a WEZ6600 takes against a JOV6600.
//
//   link_bench [--device PATH --baud RATE] [--usb] [reads per speed]     (default 300)

#include "BenchLine.h"
#include "link/DriveIdentity.h"
#include "link/PortControl.h"
#include "link/Requests.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "platform/Waits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

constexpr int kRequestChars = 8;
constexpr int kReplyChars = 7;

struct LogTimes {
    double silenceMs = 0;   // median: end of a reply on the line to the next request
    double exchangeMs = 0;  // median: one request to the next
};

// From the simulator's frame log ("seconds KIND ..." lines). Medians leave out the
// moments the machine was busy with something else.
LogTimes medianTimes(const QStringList& log)
{
    QList<double> silences, exchanges;
    double replyEnd = -1, lastRequest = -1;
    for (const QString& line : log) {
        const double t = line.section(' ', 0, 0).toDouble();
        const QString kind = line.section(' ', 1, 1);
        if (kind == QLatin1String("TX")) {
            replyEnd = t;
        } else if (kind == QLatin1String("RX")) {
            if (replyEnd >= 0)
                silences.append((t - replyEnd) * 1000.0);
            if (lastRequest >= 0)
                exchanges.append((t - lastRequest) * 1000.0);
            replyEnd = -1;
            lastRequest = t;
        }
    }
    return {bench::median(silences), bench::median(exchanges)};
}

// Recognition of the drive on the line, as the drive scan runs it, in seconds; -1 when
// no drive was recognised.
double scanSeconds()
{
    QElapsedTimer wall;
    wall.start();
    int family = -1, firmware = -1, size = -1;
    RECOGNIZE_DRIVE(family, firmware, size);
    return family < 0 ? -1 : wall.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bool ok = true;
    const bench::BenchOptions options = bench::parseOptions(app.arguments(), ok);
    if (!ok) {
        bench::printUsage(argv[0], "[reads per speed]");
        return 2;
    }
    const int reads = options.positional.isEmpty() ? 300 : options.positional.first().toInt();
    INITIALIZE_TABLES();
    OPTION_SCAN_INFO_DIALOG = false;
    RESPONSE_DELAY = 10;
    platform::setWatchdogInterval(RESPONSE_DELAY);
    QTextStream out(stdout);
    out << (options.device.isEmpty() ? QStringLiteral("tools/drivesim, turnaround 1 ms")
                                     : options.device)
        << (options.usb ? ", USB converter" : "") << "\n\n";
    out << "Reads. Wire limit: 8 + 7 characters at 11 bits, two gaps, turnaround 1 ms.\n";
    out << "baud   reads  ms/read  wire ms  ratio  median ratio  CPU/wall  median silence\n";
    int status = 0;
    for (int baud : options.bauds) {
        testing::DriveSimProcess sim;
        const QString error = bench::connectPeer(sim, options, baud, {});
        if (!error.isEmpty()) {
            QTextStream(stderr) << error << '\n';
            return 1;
        }
        quint16 value = 0;
        READ_REGISTER(1, 0x0600, value);  // the line settles

        QElapsedTimer wall;
        const double cpuBefore = bench::processCpuSeconds();
        wall.start();
        int good = 0;
        for (int i = 0; i < reads; ++i)
            good += READ_REGISTER_QUIET(1, 0x0600, value) ? 1 : 0;
        const double seconds = wall.nsecsElapsed() / 1e9;
        const double cpu = bench::processCpuSeconds() - cpuBefore;
        CLOSE_PORT();

        const double wireMs = 1000.0 * bench::exchangeSeconds(baud, kRequestChars, kReplyChars);
        const double perRead = 1000.0 * seconds / reads;
        const LogTimes times = medianTimes(sim.log());
        out << QString::asprintf("%-6d %5d  %7.2f  %7.2f  %5.3f  ", baud, reads, perRead, wireMs,
                                 perRead / wireMs)
            << bench::fromLog(times.exchangeMs / wireMs, 12)
            << QString::asprintf("  %7.2f%%  ", 100.0 * cpu / seconds)
            << bench::fromLog(times.silenceMs, 9, " ms") << '\n';
        if (good != reads || sim.overlapSeen()) {
            out << "  " << reads - good << " reads failed"
                << (sim.overlapSeen() ? ", requests overlapped replies" : "") << '\n';
            status = 1;
        }
    }

    // Recognition: a JOV6600 answers the probe; a WEZ6600 refuses it (five times) and is
    // then read at its identity register.
    out << "\nDrive recognition (three identity reads and their 25 ms pauses).\n";
    if (!options.device.isEmpty()) {
        for (int baud : options.bauds) {
            testing::DriveSimProcess peer;
            const QString error = bench::connectPeer(peer, options, baud, {});
            const double s = error.isEmpty() ? scanSeconds() : -1;
            CLOSE_PORT();
            out << QString::asprintf("%-6d the drive on the line  %7.3f s\n", baud, s);
        }
        return status;
    }
    out << "baud   JOV6600 s  WEZ6600 s  ratio\n";
    for (int baud : options.bauds) {
        double seconds[2] = {};
        for (int family : {FAMILY_JOV6600, FAMILY_WEZ6600}) {
            testing::DriveSimProcess sim;
            const QString error = bench::connectPeer(sim, options, baud,
                                                     {"--family", FAMILY_NAME(family)});
            if (!error.isEmpty()) {
                QTextStream(stderr) << error << '\n';
                return 1;
            }
            seconds[family] = scanSeconds();
            CLOSE_PORT();
            if (seconds[family] < 0 || sim.overlapSeen())
                status = 1;
        }
        out << QString::asprintf("%-6d %9.3f  %9.3f  %5.3f\n", baud, seconds[0], seconds[1],
                                 seconds[1] / seconds[0]);
    }
    return status;
}
