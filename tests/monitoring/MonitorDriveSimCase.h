#pragma once
// What every monitoring test against the simulated drive starts and ends with, on top of
// DriveSimCase: short response waits (stages of 150 ms, room for a busy machine), slave
// address 1 and fresh line turns; at the end the simulator's overlap detector must have
// stayed silent, since the panels share one line and only one request may be on it.

#include "DriveSimCase.h"
#include "model/vardrive.h"
#include "monitoring/LineTurns.h"
#include "platform/Waits.h"

#include <QTest>

namespace testing {

class MonitorDriveSimCase : public DriveSimCase {
protected:
    static constexpr int kResponseDelay = 15;

    void beginMonitorCase()
    {
        beginCase();
        RESPONSE_DELAY = kResponseDelay;
        platform::setWatchdogInterval(kResponseDelay);
        SLAVE_ADDRESS = 1;
        lineTurns().reset();
    }

    void endMonitorCase()
    {
        if (PORT_OPEN)
            CLOSE_PORT();
        const QString overlap = sim->overlapReport();
        endCase();
        QVERIFY2(overlap.isEmpty(), qPrintable(overlap));
    }
};

}  // namespace testing
