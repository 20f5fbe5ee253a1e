// "Read all" and "Write all" as the main window runs them (drive scan, adopting the
// drive's selection, the transfer) against tools/drivesim at 19200 baud (or a JOV6600 on
// --device), compared with the bare transfer of the same list.
//
//   QT_QPA_PLATFORM=offscreen commands_bench [--device PATH --baud RATE] [--usb]
//
// Goal: each command at most 1.2 times its bare transfer.

#include "BenchLine.h"
#include "link/PortControl.h"
#include "link/Transfer.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "platform/Prompter.h"
#include "shell/DriveCommands.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <functional>

namespace {

// Confirms every question, as a user who wants the command done.
class YesPrompter final : public platform::Prompter {
public:
    platform::Button ask(const platform::Prompt& prompt) override
    {
        for (auto b : {platform::Button::Yes, platform::Button::Ok})
            if (prompt.buttons.testFlag(b))
                return b;
        return platform::Button::None;
    }
    QString chooseFile(const platform::FileRequest&) override { return {}; }
    int choose(const QString&, const QString&, const QStringList&) override { return 0; }
};

double seconds(const std::function<void()>& run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return timer.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    bool ok = true;
    bench::BenchOptions options = bench::parseOptions(app.arguments(), ok);
    if (!ok) {
        bench::printUsage(argv[0], "");
        return 2;
    }
    if (options.device.isEmpty())
        options.bauds = {19200};
    const int baud = options.bauds.first();
    YesPrompter prompter;
    platform::installPrompter(&prompter);
    INITIALIZE_TABLES();
    OPTION_STANDARD_SOFTWARE = false;
    OPTION_SCAN_INFO_DIALOG = false;
    OPTION_CONFIRM_DRIVE_CHANGE = false;
    OPTION_OVERVIEW_AFTER_READ = false;

    testing::DriveSimProcess drive;
    const QString failure =
        bench::connectPeer(drive, options, baud, {"--firmware", "103", "--size", "13"});
    QTextStream out(stdout);
    if (!failure.isEmpty()) {
        out << failure << '\n';
        return 1;
    }

    // The program starts on another drive, so the read adopts the drive's selection.
    const double readCommand = seconds(Readsettingsfromdrive1Click);
    const double readBare = seconds([] { RECEIVE_ALL(CONTROL_METHOD); });
    const double writeCommand = seconds(WRITE_ALL_TO_DRIVE);
    const double writeBare = seconds([] { TRANSMIT_ALL(CONTROL_METHOD, 0); });
    const bool done = (!drive.simulated() || DRIVE_SIZE == 13) && !drive.overlapSeen();

    out << (drive.simulated() ? QStringLiteral("tools/drivesim JOV6600, size 13, firmware 1.03")
                              : options.device)
        << " at " << baud << " baud" << (options.usb ? ", USB converter" : "") << '\n';
    out << QStringLiteral("read all   %1 s, bare receive  %2 s, ratio %3\n")
               .arg(readCommand, 0, 'f', 3).arg(readBare, 0, 'f', 3)
               .arg(readCommand / readBare, 0, 'f', 3);
    out << QStringLiteral("write all  %1 s, bare transmit %2 s, ratio %3\n")
               .arg(writeCommand, 0, 'f', 3).arg(writeBare, 0, 'f', 3)
               .arg(writeCommand / writeBare, 0, 'f', 3);
    CLOSE_PORT();
    return done ? 0 : 1;
}
