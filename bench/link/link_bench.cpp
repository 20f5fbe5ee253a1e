// Single-register reads against tools/drivesim pacing a real line speed: exchanges per
// second as a share of what the wire allows, and the program's CPU time.
//
//   link_bench [reads per speed]        (default 300)

#include "DriveSimProcess.h"
#include "link/PortControl.h"
#include "link/Requests.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "platform/Waits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <utility>

namespace {

constexpr double kTurnaroundMs = 1.0;
constexpr int kRequestChars = 8;
constexpr int kReplyChars = 7;

struct LogTimes {
    double turnaroundMs = 0;  // median: end of a reply on the line to the next request
    double exchangeMs = 0;    // median: one request to the next
};

// From the simulator's frame log ("seconds KIND ..." lines). Medians leave out the
// moments the machine was busy with something else.
LogTimes medianTimes(const QStringList& log)
{
    QList<double> turnarounds, exchanges;
    double replyEnd = -1, lastRequest = -1;
    for (const QString& line : log) {
        const double t = line.section(' ', 0, 0).toDouble();
        const QString kind = line.section(' ', 1, 1);
        if (kind == QLatin1String("TX")) {
            replyEnd = t;
        } else if (kind == QLatin1String("RX")) {
            if (replyEnd >= 0)
                turnarounds.append((t - replyEnd) * 1000.0);
            if (lastRequest >= 0)
                exchanges.append((t - lastRequest) * 1000.0);
            replyEnd = -1;
            lastRequest = t;
        }
    }
    const auto median = [](QList<double> v) {
        if (v.isEmpty())
            return 0.0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    return {median(turnarounds), median(exchanges)};
}

double processCpuSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// One exchange on the wire: request and reply at 11 bits a character, the 3.5-character
// gap that ends the request, and the drive's turnaround.
double wireSecondsPerExchange(int baud)
{
    return (kRequestChars + kReplyChars + 3.5) * 11.0 / baud + kTurnaroundMs / 1000.0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int reads = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 300;
    INITIALIZE_TABLES();
    RESPONSE_DELAY = 10;
    platform::tickSource().setWatchdogInterval(RESPONSE_DELAY);
    QTextStream out(stdout);
    out << "baud   reads  exchanges/s  wire limit/s  ratio  median ratio  CPU/wall  turnaround\n";
    int status = 0;
    for (int baud : {9600, 19200}) {
        testing::DriveSimProcess sim;
        const QString error = sim.startOnPort(
            {"--baud", QString::number(baud), "--turnaround", QString::number(kTurnaroundMs)}, baud);
        if (!error.isEmpty()) {
            QTextStream(stderr) << error << '\n';
            return 1;
        }
        quint16 value = 0;
        READ_REGISTER(1, 0x0600, value);  // the line settles

        QElapsedTimer wall;
        const double cpuBefore = processCpuSeconds();
        wall.start();
        int good = 0;
        for (int i = 0; i < reads; ++i)
            good += READ_REGISTER_QUIET(1, 0x0600, value) ? 1 : 0;
        const double seconds = wall.nsecsElapsed() / 1e9;
        const double cpu = processCpuSeconds() - cpuBefore;
        CLOSE_PORT();

        const double rate = reads / seconds;
        const double limit = 1.0 / wireSecondsPerExchange(baud);
        const LogTimes times = medianTimes(sim.log());
        const double medianRatio = times.exchangeMs > 0 ? 1000.0 / times.exchangeMs / limit : 0;
        out << QString::asprintf("%-6d %5d  %11.1f  %12.1f  %5.3f  %12.3f  %7.2f%%  %7.3f ms\n",
                                 baud, reads, rate, limit, rate / limit, medianRatio,
                                 100.0 * cpu / seconds, times.turnaroundMs);
        if (good != reads || sim.overlapSeen()) {
            out << "  " << reads - good << " reads failed"
                << (sim.overlapSeen() ? ", requests overlapped replies" : "") << '\n';
            status = 1;
        }
    }
    return status;
}
