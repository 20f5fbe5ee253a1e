// The monitor against tools/drivesim pacing a real line speed (or a drive or peer on
// --device), for both families (only the --device drive's family there):
// - the polling alone (MonitorLoop), four meters: exchanges per second as a share of the
//   wire limit, and the program's CPU;
// - the polling alone, an idle panel (four "NOT USED" meters, no PID): exchanges per
//   second and CPU;
// - the polling alone, four meters with a keypad open (its 100 ms timer, one exchange a
//   cycle): whether the line alternates, panel slot and keypad cycle, and nothing overlaps;
// - the real monitor panel, shown and painted offscreen: four angular gauges, a trend and
//   three angular gauges, and an idle panel: meter updates per second and CPU.
// Each case runs three times; its CPU is the median. The bench ends with status 1 when a
// case's median is above 5 % of one core, or the line overlapped or did not alternate.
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
    bool alternates = true;  // the keypad case: panel and keypad take turns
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
    if (run.options.device.isEmpty())
        m.overlap = sim.overlapSeen();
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

// With the keypad open: after the start-up reads every panel exchange (one register) is
// followed by a keypad cycle (its status read); the idle PID slot hands the line over
// without an exchange, so there two keypad cycles follow each other.
quint16 keypadStatusRegister(int family)
{
    return family == FAMILY_WEZ6600 ? 0x2101 : 0x0709;
}

bool alternates(const QList<quint16>& wire, int family)
{
    const quint16 firstMeter = family == FAMILY_WEZ6600 ? 0x2102 : 0x070A;
    const quint16 keypadStatus = keypadStatusRegister(family);
    const int first = int(wire.indexOf(firstMeter));
    if (first < 0)
        return false;
    for (int i = first; i + 1 < wire.size(); ++i)
        if (wire[i] != keypadStatus && wire[i + 1] != keypadStatus)
            return false;
    return true;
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
            openKeypad.emplace(kKeypadTickMs, keypadStatusRegister(family));
        monitor.start();
        Measurement m = measureRunning(run, port, sim, [&updates] { return updates; });
        if (keypad && run.options.device.isEmpty())
            m.alternates = alternates(sim.receivedRegisters(), family);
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
        panel.resize(1291, 720);  // as it opens on a 1600x1200 screen, where the gauges are large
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

QString notesOf(const Measurement& m)
{
    QStringList notes;
    if (m.failed)
        notes << QStringLiteral("FAILED");
    if (m.overlap)
        notes << QStringLiteral("OVERLAP");
    if (!m.alternates)
        notes << QStringLiteral("DOES NOT ALTERNATE");
    return notes.join(' ');
}

// JOV6600: reference, output frequency, output current, output voltage; the WEZ6600 lists
// its DC bus voltage before the output voltage.
std::array<int, 4> fourMetersOf(int family)
{
    return family == FAMILY_WEZ6600 ? std::array<int, 4>{2, 3, 4, 6} : kFourMeters;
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
    const bool simulated = options.device.isEmpty();
    const QList<int> families = simulated ? QList<int>{FAMILY_JOV6600, FAMILY_WEZ6600} : QList<int>{args.deviceFamily};
    QTemporaryDir settings;
    platform::useSettingsFile(settings.filePath(QStringLiteral("settings.ini")));
    bench::prepareProgram();
    STARTUP_DONE = true;
    PANEL_OFFLINE = false;
    QTextStream out(stdout);
    out << (simulated ? QStringLiteral("tools/drivesim, turnaround 1 ms") : QStringLiteral("peer on ") + options.device)
        << QStringLiteral(", %1 s a run, CPU: the median of %2 runs (lowest-highest); goal at most %3 %\n\n")
               .arg(args.seconds)
               .arg(bench::kRunsPerCase)
               .arg(100 * bench::kCpuGoal);
    out << "family   baud   case                 exchanges/s  wire limit/s  meter updates/s  paints/s  "
           "CPU median (range)      notes\n";
    const std::array<int, 4> fourAngular = {ANGULAR_GAUGE, ANGULAR_GAUGE, ANGULAR_GAUGE, ANGULAR_GAUGE};
    const std::array<int, 4> trendAndThree = {TRENDING, ANGULAR_GAUGE, ANGULAR_GAUGE, ANGULAR_GAUGE};
    int status = 0;
    for (int family : families) {
        const std::array<int, 4> meters = fourMetersOf(family);
        for (int baud : bench::benchBauds(options, {9600, 19200})) {
            const Run run{options, baud, args.seconds};
            const struct {
                const char* name;
                std::function<Measurement()> measure;
            } cases[] = {
                {"polling, four meters", [&] { return measureLoop(run, family, meters, false); }},
                {"polling, idle", [&] { return measureLoop(run, family, kIdle, false); }},
                {"polling, keypad open", [&] { return measureLoop(run, family, meters, true); }},
                {"four angular gauges", [&] { return measurePanel(run, family, fourAngular, meters); }},
                {"trend, three gauges", [&] { return measurePanel(run, family, trendAndThree, meters); }},
                {"panel idle", [&] { return measurePanel(run, family, fourAngular, kIdle); }},
            };
            const double limit = 1.0 / bench::exchangeSeconds(baud, kRequestChars, kReplyChars);
            for (const auto& c : cases) {
                double lowest = 0, highest = 0;
                const Measurement m = bench::medianRun<Measurement>(c.measure, lowest, highest);
                QString notes = notesOf(m);
                if (m.cpuShare > bench::kCpuGoal)
                    notes += QStringLiteral(" ABOVE THE GOAL");
                out << QString::asprintf("%-8s %-6d %-20s %11.1f  %12.1f  %15.1f  %8.1f  %5.2f%% (%.2f-%.2f%%)  %s\n",
                                         qPrintable(FAMILY_NAME(family)), baud, c.name, m.exchangesPerSecond,
                                         limit, m.meterUpdatesPerSecond, m.paintsPerSecond, 100 * m.cpuShare,
                                         100 * lowest, 100 * highest, qPrintable(notes.trimmed()));
                out.flush();
                if (m.failed || m.overlap || !m.alternates || m.cpuShare > bench::kCpuGoal)
                    status = 1;
            }
        }
    }
    return status;
}
