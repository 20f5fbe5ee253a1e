// The keypad's passes against tools/drivesim pacing 9600 and 19200 baud, per family:
// - the keypad alone: passes per second and the program's CPU;
// - the keypad beside the polling monitor (four meters): keypad passes and meter reads per
//   second, CPU, and whether the line alternates as the turn rules have it: after the
//   monitor's start-up reads, every meter read is followed by a whole keypad pass before
//   the next meter read, and the simulator never sees two requests at once.
//
//   keypad_bench [--device PATH --baud RATE] [JOV6600|WEZ6600] [seconds per measurement]
//
// On --device the family word says which drive is there (default JOV6600), and the
// alternation is not checked (no frame log); the default time is 5 s. Each case runs three
// times; its CPU is the median. The bench ends with status 1 when a case's median is above
// 5 % of one core, the keypad made no pass, or the line overlapped or did not alternate.

#include "MonitoringBench.h"
#include "link/PortControl.h"
#include "model/vardrive.h"
#include "monitoring/KeypadCycle.h"
#include "monitoring/MonitorLoop.h"

#include <QCoreApplication>
#include <QStringList>
#include <QElapsedTimer>
#include <QTextStream>

using bench::processCpuSeconds;
using bench::runEvents;

namespace {


struct Measurement {
    double keypadPassesPerSecond = 0;
    double meterReadsPerSecond = 0;
    double cpuShare = 0;
    bool overlap = false;
    bool alternates = true;
    bool failed = false;
};

// Every meter read (a register outside the keypad's pass) is followed by a whole keypad
// pass, which begins with the family's first pass register.
bool alternates(const QList<quint16>& wire, const QList<quint16>& pass, int from)
{
    bool lastWasMeter = false;
    for (int i = from; i < wire.size();) {
        if (wire.mid(i, pass.size()) == pass) {
            i += int(pass.size()) + 1;  // and the pass's monitor display
            lastWasMeter = false;
        } else if (wire[i] == pass.first()) {
            break;  // a pass cut short at the end of the run
        } else {
            if (lastWasMeter)
                return false;
            lastWasMeter = true;
            ++i;
        }
    }
    return true;
}

Measurement measure(const bench::BenchOptions& options, int baud, int family, int seconds, bool withMonitor)
{
    Measurement m;
    testing::DriveSimProcess sim;
    const QString error = bench::startRunningDrive(sim, options, family, baud);
    if (!error.isEmpty()) {
        QTextStream(stderr) << error << '\n';
        m.failed = true;
        return m;
    }
    KeypadCycle keypad(keypadFamily(family));
    bool refilled = false;
    keypad.refillSignalMapIfStale(refilled);
    MonitorLoop monitor(monitorFamily(family));
    int meterReads = 0;
    QObject::connect(&monitor, &MonitorLoop::meterUpdated, [&meterReads] { ++meterReads; });
    for (int n = 1; n <= 4; ++n)
        monitor.setMeterSignal(n, n + 1);
    keypad.open();
    if (withMonitor)
        monitor.start();
    runEvents(1500);  // the start-up reads and the first rounds
    const int passesBefore = keypad.passes();
    const int readsBefore = meterReads;
    const double cpuBefore = processCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    runEvents(seconds * 1000);
    const double elapsed = wall.nsecsElapsed() / 1e9;
    m.cpuShare = (processCpuSeconds() - cpuBefore) / elapsed;
    m.keypadPassesPerSecond = (keypad.passes() - passesBefore) / elapsed;
    m.meterReadsPerSecond = (meterReads - readsBefore) / elapsed;
    monitor.requestStop();
    keypad.close();
    runEvents(300);
    CLOSE_PORT();
    if (!options.device.isEmpty())
        return m;
    m.overlap = sim.overlapSeen();
    if (withMonitor) {
        const KeypadFamily& f = keypadFamily(family);
        QList<quint16> pass;
        if (f.readsPidLocation)
            pass.append(0x0321);
        pass << (family == FAMILY_WEZ6600 ? 0x2100 : 0x0708) << f.maxFrequencyRegister
             << (family == FAMILY_WEZ6600 ? 0x2101 : 0x0709);
        const QList<quint16> wire = sim.receivedRegisters();
        const int firstMeter = int(wire.indexOf(quint16(OSCILLOSCOPE_LIST[2].Address),
                                                int(wire.indexOf(f.maxFrequencyRegister))));
        m.alternates = firstMeter >= 0 && alternates(wire, pass, firstMeter);
    }
    return m;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::MonitoringArgs args;
    if (!bench::parseMonitoringArgs(app.arguments(), argv[0], args))
        return 2;
    const bench::BenchOptions& options = args.options;
    const int deviceFamily = args.deviceFamily;
    const int seconds = args.seconds;
    const QList<int> families = options.device.isEmpty() ? QList<int>{FAMILY_JOV6600, FAMILY_WEZ6600}
                                                         : QList<int>{deviceFamily};
    bench::prepareProgram();
    SLAVE_ADDRESS = 1;
    PANEL_OFFLINE = false;
    QTextStream out(stdout);
    int status = 0;
    out << "family   baud   case               keypad passes/s  meter reads/s  CPU median (range)      notes\n";
    for (int family : families) {
        for (int baud : bench::benchBauds(options, {9600, 19200})) {
            for (bool withMonitor : {false, true}) {
                double lowest = 0, highest = 0;
                const Measurement m = bench::medianRun<Measurement>(
                    [&] { return measure(options, baud, family, seconds, withMonitor); }, lowest, highest);
                QString notes = m.failed ? QStringLiteral("FAILED ") : QString();
                notes += m.overlap ? QStringLiteral("OVERLAP ") : QString();
                if (withMonitor)
                    notes += !options.device.isEmpty() ? QStringLiteral("-")
                             : m.alternates            ? QStringLiteral("alternates")
                                                       : QStringLiteral("DOES NOT ALTERNATE");
                if (m.cpuShare > bench::kCpuGoal)
                    notes += QStringLiteral(" ABOVE THE GOAL");
                out << QString::asprintf("%-8s %-6d %-18s %15.2f  %13.2f  %5.2f%% (%.2f-%.2f%%)  %s\n",
                                         qPrintable(FAMILY_NAME(family)), baud,
                                         withMonitor ? "beside the monitor" : "keypad alone",
                                         m.keypadPassesPerSecond, m.meterReadsPerSecond, 100 * m.cpuShare,
                                         100 * lowest, 100 * highest, qPrintable(notes.trimmed()));
                out.flush();
                if (m.failed || m.overlap || !m.alternates || m.cpuShare > bench::kCpuGoal ||
                    m.keypadPassesPerSecond <= 0)
                    status = 1;
            }
        }
    }
    return status;
}
