// The monitor against tools/drivesim pacing a real line speed (or a drive or peer on
// --device):
// - the polling alone (MonitorLoop), four meters: exchanges per second as a share of the
//   wire limit, and the program's CPU;
// - the polling alone, an idle panel (four "NOT USED" meters, no PID): exchanges per
//   second and CPU;
// - the polling alone, four meters with a keypad open (its 100 ms timer, one exchange a
//   cycle): whether the line alternates, panel slot and keypad cycle, and nothing overlaps;
// - the real monitor panel, shown and painted offscreen: four angular gauges, a trend and
//   three angular gauges, and an idle panel: meter updates per second and CPU.
//
//   monitor_bench [--device PATH --baud RATE] [JOV6600|WEZ6600] [seconds per measurement]
//
// The family word says which drive sits on --device (default JOV6600); the default time
// is 5 s.

#include "MonitoringBench.h"
#include "TickingKeypad.h"
#include "link/PortControl.h"
#include "model/vardrive.h"
#include "monitoring/MeterSettings.h"
#include "monitoring/MeterSetupDialog.h"
#include "monitoring/MonitorLoop.h"
#include "monitoring/MonitorPanel.h"
#include "monitoring/SignalScalingDialog.h"
#include "platform/Settings.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <QTextStream>

#include <array>
#include <functional>
#include <optional>

using bench::processCpuSeconds;
using bench::runEvents;

namespace {

constexpr int kRequestChars = 8;
constexpr int kReplyChars = 7;
constexpr int kKeypadTickMs = 100;
constexpr int kNotUsed = 1;
// JOV6600: reference, output frequency, output current, output voltage.
constexpr std::array<int, 4> kFourMeters = {2, 3, 4, 5};
constexpr std::array<int, 4> kIdle = {kNotUsed, kNotUsed, kNotUsed, kNotUsed};

struct Measurement {
    double exchangesPerSecond = 0;
    double meterUpdatesPerSecond = 0;
    double paintsPerSecond = 0;
    double cpuShare = 0;
    bool overlap = false;
    bool failed = false;
    QList<quint16> wire;  // empty for a peer on --device
};

// Counts the paints of every widget.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

struct Run {
    const bench::BenchOptions& options;
    int baud;
    int seconds;
};

// Measures `seconds` of whatever runs, after a second for the start-up reads; the
// exchanges are counted at the program's own port.
Measurement measureRunning(const Run& run, bench::CountingTransport& port, testing::DriveSimProcess& sim,
                           const std::function<int()>& meterUpdates)
{
    Measurement m;
    runEvents(1000);
    PaintCounter painted;
    QCoreApplication::instance()->installEventFilter(&painted);
    const int reads = port.reads + port.writes;
    const int updates = meterUpdates();
    const double cpuBefore = processCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    runEvents(run.seconds * 1000);
    const double elapsed = wall.nsecsElapsed() / 1e9;
    m.cpuShare = (processCpuSeconds() - cpuBefore) / elapsed;
    m.exchangesPerSecond = (port.reads + port.writes - reads) / elapsed;
    m.meterUpdatesPerSecond = (meterUpdates() - updates) / elapsed;
    m.paintsPerSecond = painted.paints / elapsed;
    QCoreApplication::instance()->removeEventFilter(&painted);
    if (run.options.device.isEmpty()) {
        m.overlap = sim.overlapSeen();
        m.wire = sim.receivedRegisters();
    }
    return m;
}

// Runs `measure` with the program's port counted on a running drive of `family`, and
// closes the port after it; a drive that could not be had is a failed measurement.
Measurement onRunningDrive(const Run& run, int family,
                           const std::function<Measurement(bench::CountingTransport&, testing::DriveSimProcess&)>& measure)
{
    bench::CountingTransport port;
    installSerialTransport(&port);
    testing::DriveSimProcess sim;
    Measurement m;
    const QString error = bench::startRunningDrive(sim, run.options, family, run.baud);
    if (error.isEmpty()) {
        m = measure(port, sim);
        CLOSE_PORT();
    } else {
        QTextStream(stderr) << error << '\n';
        m.failed = true;
    }
    installSerialTransport(nullptr);
    return m;
}

// The polling alone with `signals`.
Measurement measureLoop(const Run& run, int family, const std::array<int, 4>& meterSignals, bool keypad)
{
    return onRunningDrive(run, family, [&](bench::CountingTransport& port, testing::DriveSimProcess& sim) {
        int updates = 0;
        MonitorLoop monitor(monitorFamily(family));
        QObject::connect(&monitor, &MonitorLoop::meterUpdated, [&updates] { ++updates; });
        for (int n = 1; n <= 4; ++n)
            monitor.setMeterSignal(n, meterSignals[size_t(n - 1)]);
        std::optional<testing::TickingKeypad> openKeypad;
        if (keypad)
            openKeypad.emplace(kKeypadTickMs);
        monitor.start();
        const Measurement m = measureRunning(run, port, sim, [&updates] { return updates; });
        monitor.requestStop();
        openKeypad.reset();
        runEvents(200);
        return m;
    });
}

// The monitor panel shown (offscreen) with meter kinds `kinds` on `signals`, polling.
Measurement measurePanel(const Run& run, int family, const std::array<int, 4>& kinds,
                         const std::array<int, 4>& meterSignals)
{
    return onRunningDrive(run, family, [&](bench::CountingTransport& port, testing::DriveSimProcess& sim) {
        {
            platform::SettingsStore store(MONITOR_SETTINGS_KEY);
            for (int n = 1; n <= 4; ++n)
                store.writeString(QStringLiteral("MENU"), QStringLiteral("MONITORMTR%1").arg(n),
                                  QString::number(kinds[size_t(n - 1)]));
            store.flush();
        }
        MeterSetupDialog setup;
        SignalScalingDialog scaling;
        MonitorPanel panel(monitorFamily(family), &setup, &scaling);
        int updates = 0;
        QObject::connect(&panel.loop(), &MonitorLoop::meterUpdated, [&updates] { ++updates; });
        // A fresh panel for each case: the signal lists are filled on its first showing.
        panel.show();
        panel.resize(1300, 720);
        for (int n = 1; n <= 4; ++n)
            panel.signalSelector(n)->setCurrentIndex(
                qMax(0, int(panel.MONITOR_SIGNAL_MAP.indexOf(meterSignals[size_t(n - 1)]))));
        panel.command(QStringLiteral("Start"))->trigger();
        const Measurement m = measureRunning(run, port, sim, [&updates] { return updates; });
        panel.command(QStringLiteral("Stop"))->trigger();
        runEvents(200);
        panel.hide();
        return m;
    });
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

QString overlapNote(const Measurement& m)
{
    return m.failed ? QStringLiteral("FAILED") : m.overlap ? QStringLiteral("OVERLAP") : QString();
}

}  // namespace

int main(int argc, char** argv)
{
    // The panel is painted into offscreen windows unless a display is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::MonitoringArgs args;
    if (!bench::parseMonitoringArgs(app.arguments(), argv[0], args))
        return 2;
    const bench::BenchOptions& options = args.options;
    const int deviceFamily = args.deviceFamily;
    const int seconds = args.seconds;
    const bool simulated = options.device.isEmpty();
    // The simulator's WEZ6600 has no PID to poll: an idle panel makes no exchange at all.
    const int idleFamily = simulated ? FAMILY_WEZ6600 : deviceFamily;
    const int meterFamily = simulated ? FAMILY_JOV6600 : deviceFamily;
    QTemporaryDir settings;
    platform::useSettingsFile(settings.filePath(QStringLiteral("settings.ini")));
    bench::prepareProgram();
    STARTUP_DONE = true;
    PANEL_OFFLINE = false;
    QTextStream out(stdout);
    out << (simulated ? QStringLiteral("tools/drivesim, turnaround 1 ms") : QStringLiteral("peer on ") + options.device)
        << "\n\n";
    int status = 0;

    out << "baud   case                 exchanges/s  wire limit/s  ratio  CPU/wall  notes\n";
    const QList<int> bauds = bench::benchBauds(options, {9600, 19200});
    for (int baud : bauds) {
        const Run run{options, baud, seconds};
        const double limit = 1.0 / bench::exchangeSeconds(baud, kRequestChars, kReplyChars);
        const Measurement four = measureLoop(run, meterFamily, kFourMeters, false);
        out << QString::asprintf("%-6d %-20s %11.1f  %12.1f  %5.3f  %7.2f%%  %s\n", baud, "four meters",
                                 four.exchangesPerSecond, limit, four.exchangesPerSecond / limit,
                                 100 * four.cpuShare, qPrintable(overlapNote(four)));
        const Measurement none = measureLoop(run, idleFamily, kIdle, false);
        out << QString::asprintf("%-6d %-20s %11.1f  %12s  %5s  %7.2f%%  %s\n", baud, "idle panel",
                                 none.exchangesPerSecond, "", "", 100 * none.cpuShare,
                                 qPrintable(overlapNote(none)));
        const Measurement shared = measureLoop(run, meterFamily, kFourMeters, true);
        const QString alternation =
            !simulated ? QStringLiteral("-") : alternates(shared.wire) ? QStringLiteral("alternates")
                                                                       : QStringLiteral("DOES NOT ALTERNATE");
        out << QString::asprintf("%-6d %-20s %11.1f  %12s  %5s  %7.2f%%  %s %s\n", baud, "keypad open",
                                 shared.exchangesPerSecond, "", "", 100 * shared.cpuShare,
                                 qPrintable(alternation), qPrintable(overlapNote(shared)));
        if (four.failed || none.failed || shared.failed || four.overlap || none.overlap || shared.overlap ||
            (simulated && (!alternates(shared.wire) || none.exchangesPerSecond > 0)))
            status = 1;
    }

    out << "\nThe monitor panel, painted offscreen:\n";
    out << "baud   case                 exchanges/s  meter updates/s  widget paints/s  CPU/wall  notes\n";
    const std::array<int, 4> fourAngular = {ANGULAR_GAUGE, ANGULAR_GAUGE, ANGULAR_GAUGE, ANGULAR_GAUGE};
    const std::array<int, 4> trendAndThree = {TRENDING, ANGULAR_GAUGE, ANGULAR_GAUGE, ANGULAR_GAUGE};
    for (int baud : bauds) {
        const Run run{options, baud, seconds};
        const struct {
            const char* name;
            int family;
            std::array<int, 4> kinds;
            std::array<int, 4> meterSignals;
        } cases[] = {
            {"four angular gauges", meterFamily, fourAngular, kFourMeters},
            {"trend, three gauges", meterFamily, trendAndThree, kFourMeters},
            {"idle panel", idleFamily, fourAngular, kIdle},
        };
        for (const auto& c : cases) {
            const Measurement m = measurePanel(run, c.family, c.kinds, c.meterSignals);
            out << QString::asprintf("%-6d %-20s %11.1f  %15.1f  %15.1f  %7.2f%%  %s\n", baud, c.name,
                                     m.exchangesPerSecond, m.meterUpdatesPerSecond, m.paintsPerSecond,
                                     100 * m.cpuShare,
                                     qPrintable(overlapNote(m)));
            if (m.failed || m.overlap)
                status = 1;
        }
    }
    return status;
}
