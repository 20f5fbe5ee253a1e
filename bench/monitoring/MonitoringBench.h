#pragma once
// What the monitoring benchmarks share with each other (and, through BenchLine.h, with the
// link's): the program's set-up, a running simulated drive of one family pacing a line
// speed, and letting the event loop run for a while.

#include "../link/BenchLine.h"
#include "DriveSimProcess.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "monitoring/LineTurns.h"
#include "platform/Waits.h"

#include <QEventLoop>
#include <QTimer>

namespace bench {

// Tables built and short response waits, as for every measurement.
inline void prepareProgram()
{
    INITIALIZE_TABLES();
    RESPONSE_DELAY = 10;
    platform::tickSource().setWatchdogInterval(RESPONSE_DELAY);
}

inline void runEvents(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Starts the simulator as a running drive of `family` pacing `baud`, opens the program's
// port on it and selects that drive, on fresh line turns. Empty on success, else what
// went wrong.
inline QString startRunningDrive(testing::DriveSimProcess& sim, int family, int baud)
{
    const QString error =
        sim.startOnPort({"--family", family == FAMILY_WEZ6600 ? "WEZ6600" : "JOV6600", "--baud",
                         QString::number(baud), "--turnaround", QString::number(kTurnaroundMs), "--running"},
                        baud);
    if (!error.isEmpty())
        return error;
    DRIVE_FAMILY = family;
    DRIVE_SIZE = family == FAMILY_WEZ6600 ? 103 : 0;
    REBUILD_TABLES();
    lineTurns().reset();
    return {};
}

}  // namespace bench
