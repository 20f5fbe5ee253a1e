// A simulated JOV6600 / WEZ6600 drive for tests, the benchmark and trying the program
// without hardware: it opens a pseudo-terminal, prints its device path and answers
// Modbus RTU requests there until standard input closes or its parent ends.

#include "SimOptions.h"
#include "SimulatedLine.h"

#include <QCoreApplication>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    // Before anything else, so a parent that ends at once is still noticed.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    const pid_t parent = ::getppid();
    // Character times are fractions of a millisecond: wake up when they are due.
    ::prctl(PR_SET_TIMERSLACK, 1UL);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("drivesim"));
    const SimOptions options = PARSE_OPTIONS(QCoreApplication::arguments());
    SimulatedLine line(options, parent);
    return line.run();
}
