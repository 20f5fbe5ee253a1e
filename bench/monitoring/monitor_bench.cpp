// The monitor's polling against tools/drivesim pacing a real line speed:
// - four meters: exchanges per second as a share of the wire limit, and the program's CPU;
// - an idle panel (four "NOT USED" meters, no PID): exchanges per second and CPU;
// - four meters with a keypad open (its 100 ms timer, one exchange a cycle): whether the
//   line alternates, panel slot and keypad cycle, and nothing overlaps.
//
//   monitor_bench [seconds per measurement]        (default 5)

#include "MonitoringBench.h"
#include "TickingKeypad.h"
#include "link/PortControl.h"
#include "model/vardrive.h"
#include "monitoring/MonitorLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <array>
#include <optional>

using bench::processCpuSeconds;
using bench::runEvents;

namespace {

constexpr int kRequestChars = 8;
constexpr int kReplyChars = 7;
constexpr int kKeypadTickMs = 100;
constexpr int kNotUsed = 1;

struct Measurement {
    double exchangesPerSecond = 0;
    double cpuShare = 0;
    bool overlap = false;
    QList<quint16> wire;
};

// Starts the monitor with `signals`, lets the start-up reads pass, then measures.
Measurement measure(int baud, int family, const std::array<int, 4>& meterSignals, int seconds,
                    bool keypad)
{
    Measurement m;
    testing::DriveSimProcess sim;
    const QString error = bench::startRunningDrive(sim, family, baud);
    if (!error.isEmpty()) {
        QTextStream(stderr) << error << '\n';
        m.overlap = true;
        return m;
    }
    MonitorLoop monitor(monitorFamily(family));
    for (int n = 1; n <= 4; ++n)
        monitor.setMeterSignal(n, meterSignals[size_t(n - 1)]);

    std::optional<testing::TickingKeypad> openKeypad;
    if (keypad)
        openKeypad.emplace(kKeypadTickMs);
    monitor.start();
    runEvents(1000);  // the start-up reads and the first rounds
    const int before = sim.requestsSeen();
    const double cpuBefore = processCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    runEvents(seconds * 1000);
    const double elapsed = wall.nsecsElapsed() / 1e9;
    const double cpu = processCpuSeconds() - cpuBefore;
    const int requests = sim.requestsSeen() - before;
    monitor.requestStop();
    openKeypad.reset();
    runEvents(200);
    CLOSE_PORT();
    m.exchangesPerSecond = requests / elapsed;
    m.cpuShare = cpu / elapsed;
    m.overlap = sim.overlapSeen();
    m.wire = sim.receivedRegisters();
    return m;
}

// With the keypad open: after the start-up reads every panel exchange (one register) is
// followed by a keypad cycle (its status read, 0x0709); the idle PID slot hands the line
// over without an exchange, so there two keypad cycles follow each other.
bool alternates(const QList<quint16>& wire)
{
    const int first = int(wire.indexOf(0x070A));
    if (first < 0)
        return false;
    for (int i = first; i + 1 < wire.size(); ++i)
        if (wire[i] != 0x0709 && wire[i + 1] != 0x0709)
            return false;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5;
    bench::prepareProgram();
    QTextStream out(stdout);
    int status = 0;
    // JOV6600: reference, output frequency, output current, output voltage.
    const std::array<int, 4> fourMeters = {2, 3, 4, 5};
    const std::array<int, 4> idle = {kNotUsed, kNotUsed, kNotUsed, kNotUsed};

    out << "baud   case             exchanges/s  wire limit/s  ratio  CPU/wall  notes\n";
    for (int baud : {9600, 19200}) {
        const double limit = 1.0 / bench::exchangeSeconds(baud, kRequestChars, kReplyChars);
        const Measurement four = measure(baud, FAMILY_JOV6600, fourMeters, seconds, false);
        out << QString::asprintf("%-6d %-16s %11.1f  %12.1f  %5.3f  %7.2f%%  %s\n", baud, "four meters",
                                 four.exchangesPerSecond, limit, four.exchangesPerSecond / limit,
                                 100 * four.cpuShare, four.overlap ? "OVERLAP" : "");
        const Measurement none = measure(baud, FAMILY_WEZ6600, idle, seconds, false);
        out << QString::asprintf("%-6d %-16s %11.1f  %12s  %5s  %7.2f%%  %s\n", baud, "idle panel",
                                 none.exchangesPerSecond, "", "", 100 * none.cpuShare,
                                 none.overlap ? "OVERLAP" : "");
        const Measurement shared = measure(baud, FAMILY_JOV6600, fourMeters, seconds, true);
        const bool alternation = alternates(shared.wire);
        out << QString::asprintf("%-6d %-16s %11.1f  %12s  %5s  %7.2f%%  %s%s\n", baud, "keypad open",
                                 shared.exchangesPerSecond, "", "", 100 * shared.cpuShare,
                                 alternation ? "alternates" : "DOES NOT ALTERNATE",
                                 shared.overlap ? ", OVERLAP" : "");
        if (four.overlap || none.overlap || shared.overlap || !alternation || none.exchangesPerSecond > 0)
            status = 1;
    }
    return status;
}
