// Whole-list read and write against tools/drivesim pacing a real line speed.
//
//   transfer_bench [JOV6600|WEZ6600]        (default JOV6600)
//
// Reads are compared with the wire limit (every byte and gap on the line, plus the
// drive's turnaround). Writes are compared with the pacing the program is built on: one
// tick of the 25 ms timer after each write reply, the reads of the write on the wire, and
// the closing waits of 1 + 10 ticks. Writes run twice: with the timers as the platform
// runs them (the 25 ms timer starts anew with each wait) and with a free-running 25 ms
// timer, which puts the writes on a fixed 25 ms grid.

#include "DriveSimProcess.h"
#include "link/DriveIdentity.h"
#include "link/DriveScan.h"
#include "link/PortControl.h"
#include "link/Requests.h"
#include "link/Transfer.h"
#include "link/TransferValues.h"
#include "model/FirmwareList.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "platform/Waits.h"
#include "model/EventLog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <ctime>

namespace {

constexpr double kTurnaroundMs = 1.0;
constexpr double kGridMs = platform::DELAY_INTERVAL_MS;
constexpr int kClosingTicks = 1 + 10;

// The 25 ms and 1 ms timers keep running once started, as a window's timers do.
class FreeRunningTicks final : public platform::TickSource {
public:
    FreeRunningTicks()
    {
        const int intervals[3] = {10, platform::DELAY_INTERVAL_MS, platform::DELAY2_INTERVAL_MS};
        for (int i = 0; i < 3; ++i) {
            m_timers[i].setTimerType(Qt::PreciseTimer);
            m_timers[i].setInterval(intervals[i]);
            QObject::connect(&m_timers[i], &QTimer::timeout, this,
                             [this, i] { emit ticked(platform::Tick(i)); });
        }
    }
    void setRunning(platform::Tick timer, bool running) override
    {
        QTimer& t = m_timers[int(timer)];
        if (running && !t.isActive())
            t.start();
        else if (!running && timer == platform::Tick::Watchdog)
            t.stop();
    }
    void setWatchdogInterval(int ms) override { m_timers[0].setInterval(ms); }

private:
    QTimer m_timers[3];
};

double processCpuSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double exchangeSeconds(int baud, int requestChars, int replyChars)
{
    return (requestChars + replyChars + 3.5) * 11.0 / baud + kTurnaroundMs / 1000.0;
}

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
    if (steps.isEmpty())
        return 0;
    std::sort(steps.begin(), steps.end());
    return steps[steps.size() / 2];
}

template <typename Transfer>
Run measure(testing::DriveSimProcess& sim, const QString& function, Transfer transfer)
{
    const int framesBefore = int(sim.logged(QStringLiteral("RX")).size());
    const int linesBefore = int(sim.log().size());
    QElapsedTimer wall;
    const double cpuBefore = processCpuSeconds();
    wall.start();
    Run run;
    run.ok = transfer();
    run.seconds = double(wall.nsecsElapsed()) / 1e9;
    run.cpu = processCpuSeconds() - cpuBefore;
    const QStringList frames = sim.logged(QStringLiteral("RX")).mid(framesBefore);
    for (const QString& f : frames)
        (f.section(' ', 1, 1) == QLatin1String("06") ? run.writes : run.reads)++;
    run.medianStep = medianStep(sim.log().mid(linesBefore), function);
    run.overlap = sim.overlapSeen();
    return run;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool wez = argc > 1 && QString::fromLocal8Bit(argv[1]).toUpper().startsWith("WEZ");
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
    platform::tickSource().setWatchdogInterval(RESPONSE_DELAY);
    FreeRunningTicks freeRunning;
    freeRunning.setWatchdogInterval(RESPONSE_DELAY);

    QTextStream out(stdout);
    out << FAMILY_NAME(family) << ", whole list, drive turnaround " << kTurnaroundMs << " ms\n";
    out << "baud   transfer  timers        frames  seconds  reference  ratio  median ratio  "
           "CPU/wall\n";
    int status = 0;
    for (int baud : {9600, 19200}) {
        testing::DriveSimProcess sim;
        const QString error =
            sim.startOnPort({"--family", FAMILY_NAME(family), "--firmware",
                             QString::number(firmware), "--size", QString::number(size), "--baud",
                             QString::number(baud), "--turnaround", QString::number(kTurnaroundMs)},
                            baud);
        if (!error.isEmpty()) {
            QTextStream(stderr) << error << '\n';
            return 1;
        }
        bool running = false;
        IS_DRIVE_RUNNING(family, running);  // the line settles

        const double read = exchangeSeconds(baud, 8, 7);
        const double write = exchangeSeconds(baud, 8, 8);
        const auto report = [&](const char* what, const char* timers, const Run& run,
                                double reference, double stepReference) {
            out << QString::asprintf("%-6d %-9s %-13s %6d  %7.3f  %9.3f  %5.3f  %12.3f  %7.2f%%\n",
                                     baud, what, timers, run.reads + run.writes, run.seconds,
                                     reference, run.seconds / reference,
                                     run.medianStep / stepReference, 100.0 * run.cpu / run.seconds);
            if (!run.ok || run.overlap) {
                out << "  " << (run.ok ? "" : "the transfer failed ")
                    << (run.overlap ? "requests overlapped replies" : "") << '\n';
                status = 1;
            }
        };

        const Run receive = measure(sim, QStringLiteral("03"), [] { return RECEIVE_ALL(0); });
        // The wire limit: every read exchange back to back.
        report("read", "platform", receive, receive.reads * read, read);

        for (bool gridTimer : {false, true}) {
            platform::installTickSource(gridTimer ? &freeRunning : nullptr);
            const Run transmit = measure(sim, QStringLiteral("06"),
                                         [] { return TRANSMIT_ALL(0, TRANSMIT_EVERYTHING); });
            // Each write answered, then held to the next 25 ms tick; the reads on the wire;
            // the closing waits.
            const double perWrite = gridTimer ? qMax(kGridMs / 1000.0, write)
                                              : write + kGridMs / 1000.0;
            report("write", gridTimer ? "25 ms grid" : "platform", transmit,
                   transmit.writes * perWrite + transmit.reads * read +
                       kClosingTicks * kGridMs / 1000.0,
                   perWrite);
        }
        platform::installTickSource(nullptr);
        CLOSE_PORT();
    }
    return status;
}
