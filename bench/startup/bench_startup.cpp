// Start-up time and idle load of the program.
//
// Starts the program as it starts for a user on a fresh installation (its own empty
// settings), and prints:
//   - the time from process start to the main window's first paint;
//   - the CPU used while the program sits idle for 10 s (welcome screen open);
//   - the CPU used while a drive wait sleeps on the 25 ms and on the 1 ms timer.
// Run it on a desktop, or headless:  xvfb-run -a build/bench/startup/bench_startup

#include "platform/Waits.h"
#include "shell/MainForm.h"
#include "shell/ProgramBlock.h"
#include "platform/Settings.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <sys/resource.h>

namespace {

QElapsedTimer sinceStart;

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Sample {
    double cpu = cpuSeconds();
    qint64 wallMs = sinceStart.elapsed();
    double percentUntilNow() const
    {
        const double wall = double(sinceStart.elapsed() - wallMs) / 1000.0;
        return wall > 0 ? 100.0 * (cpuSeconds() - cpu) / wall : 0.0;
    }
};

// Notes the main window's first paint.
class FirstPaint : public QObject {
public:
    qint64 atMs = -1;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (atMs < 0 && event->type() == QEvent::Paint && qobject_cast<TMainForm*>(watched))
            atMs = sinceStart.elapsed();
        return false;
    }
};

}  // namespace

int main(int argc, char* argv[])
{
    sinceStart.start();
    QTemporaryDir settings;
    platform::useSettingsFile(settings.filePath(QStringLiteral("settings.ini")));
    ShellApplication app(argc, argv);
    FirstPaint firstPaint;
    app.installEventFilter(&firstPaint);
    QTextStream out(stdout);

    ProgramBlock program({});
    if (!program.start()) {
        out << "The program is running already; end it and run the benchmark again.\n";
        return 1;
    }

    // Let the start settle (the welcome screen opens after 250 ms), then measure.
    QTimer::singleShot(1000, [&] {
        out << "start to main window shown: " << firstPaint.atMs << " ms\n";
        out.flush();
        const Sample idle;
        QTimer::singleShot(10000, [&, idle] {
            out << "CPU while idle for 10 s: " << QString::number(idle.percentUntilNow(), 'f', 2) << " %\n";
            out.flush();
            const Sample delay;
            platform::WAIT_DELAY_TICKS(80);
            out << "CPU during a 2 s wait on the 25 ms timer: "
                << QString::number(delay.percentUntilNow(), 'f', 2) << " %\n";
            out.flush();
            const Sample delay2;
            platform::WAIT_DELAY2_TICKS(1000);
            out << "CPU during a 1000-tick wait on the 1 ms timer: "
                << QString::number(delay2.percentUntilNow(), 'f', 2) << " %\n";
            out.flush();
            QCoreApplication::exit(0);
        });
    });
    return app.exec();
}
