#pragma once
// What the tests of opening panels from the main window start with, on top of
// DriveSimCase: the program past its start-up with the scan information box off, and
// each case on a JOV6600 drive with short response waits and a free link.

#include "DriveSimCase.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "platform/Waits.h"

#include <QTest>

namespace testing {

class PanelOpenerCase : public DriveSimCase {
protected:
    static void prepareProgram()
    {
        INITIALIZE_TABLES();
        installSerialTransport(nullptr);
        STARTUP_DONE = true;
        OPTION_SCAN_INFO_DIALOG = false;
    }

    void beginOpenerCase()
    {
        beginCase();
        RESPONSE_DELAY = 15;
        platform::setWatchdogInterval(RESPONSE_DELAY);
        QVERIFY(selectFamily(FAMILY_JOV6600));
        COMM_BUSY = false;
    }

    // The program's selected drive: a family with its usual size for these tests.
    static bool selectFamily(int family)
    {
        DRIVE_FAMILY = family;
        DRIVE_SIZE = family == FAMILY_WEZ6600 ? 101 : 0;
        return REBUILD_TABLES();
    }
};

}  // namespace testing
