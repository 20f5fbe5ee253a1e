#pragma once
// What the monitoring benchmarks share with each other (and, through BenchLine.h, with the
// link's): the command line, the program's set-up, a running drive of one family (the
// simulator pacing a line speed, or a peer on --device), and letting the event loop run
// for a while.

#include "../link/BenchLine.h"
#include "DriveSimProcess.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "monitoring/LineTurns.h"
#include "platform/Waits.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <array>
#include <functional>

namespace bench {

// Tables built and short response waits, as for every measurement.
inline void prepareProgram()
{
    INITIALIZE_TABLES();
    RESPONSE_DELAY = 10;
    platform::setWatchdogInterval(RESPONSE_DELAY);
}

inline void runEvents(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The most of one core the program may spend on a case, as the median of three runs.
inline constexpr double kCpuGoal = 0.05;
inline constexpr int kRunsPerCase = 3;

// Measures a case kRunsPerCase times and keeps the run whose CPU share is the median;
// `lowest` and `highest` get the spread.
template <typename Measurement>
Measurement medianRun(const std::function<Measurement()>& measure, double& lowest, double& highest)
{
    std::array<Measurement, kRunsPerCase> runs;
    for (Measurement& m : runs)
        m = measure();
    std::sort(runs.begin(), runs.end(),
              [](const Measurement& a, const Measurement& b) { return a.cpuShare < b.cpuShare; });
    lowest = runs.front().cpuShare;
    highest = runs.back().cpuShare;
    Measurement median = runs[kRunsPerCase / 2];
    for (const Measurement& m : runs) {  // a fault in any run counts
        median.failed = median.failed || m.failed;
        median.overlap = median.overlap || m.overlap;
        median.alternates = median.alternates && m.alternates;
    }
    return median;
}

// The speeds a monitoring bench runs at: the one given with --baud (or a --device's),
// else `defaults`.
inline QList<int> benchBauds(const BenchOptions& options, const QList<int>& defaults)
{
    return options.bauds.size() == 1 ? options.bauds : defaults;
}

// Opens the program's port on the peer: the device of --device (a drive that is
// running, of `family`), or the simulator started as a drive of `family` running at
// 45.2 Hz, pacing `baud`; selects that drive on fresh line turns. Empty on success, else what went wrong.
inline QString startRunningDrive(testing::DriveSimProcess& sim, const BenchOptions& options, int family,
                                 int baud)
{
    // A motor turning at 45.2 Hz, so that current and voltage move as a loaded drive's do.
    const bool wez = family == FAMILY_WEZ6600;
    const QString error = connectPeer(sim, options, baud,
                                      {"--family", wez ? "WEZ6600" : "JOV6600", "--running", "--set",
                                       wez ? "0x2001=4520" : "0x0705=452"});
    if (!error.isEmpty())
        return error;
    DRIVE_FAMILY = family;
    DRIVE_SIZE = family == FAMILY_WEZ6600 ? 103 : 0;
    REBUILD_TABLES();
    lineTurns().reset();
    return {};
}

// The family of the drive on --device: the first positional word "JOV6600" or "WEZ6600"
// (taken out of the positional list), JOV6600 when none is given.
inline int takeFamily(BenchOptions& options)
{
    if (!options.positional.isEmpty() && options.positional.first() == QLatin1String("WEZ6600")) {
        options.positional.removeFirst();
        return FAMILY_WEZ6600;
    }
    if (!options.positional.isEmpty() && options.positional.first() == QLatin1String("JOV6600"))
        options.positional.removeFirst();
    return FAMILY_JOV6600;
}

// A monitoring bench's command line: the link benches' options, then the family word of
// --device's drive and the seconds each case runs (default 5). False, after the usage,
// when it does not parse.
struct MonitoringArgs {
    BenchOptions options;
    int deviceFamily = FAMILY_JOV6600;
    int seconds = 5;
};

inline bool parseMonitoringArgs(const QStringList& args, const char* program, MonitoringArgs& parsed)
{
    bool ok = false;
    parsed.options = parseOptions(args, ok);
    parsed.deviceFamily = takeFamily(parsed.options);
    if (!ok || parsed.options.positional.size() > 1) {
        printUsage(program, "[JOV6600|WEZ6600] [seconds]");
        return false;
    }
    if (!parsed.options.positional.isEmpty())
        parsed.seconds = parsed.options.positional.first().toInt();
    return true;
}

}  // namespace bench
