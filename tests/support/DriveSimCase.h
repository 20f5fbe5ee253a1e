#pragma once
// What every test case against the simulated drive starts and ends with: a scripted
// prompter and a simulator of its own, the program going online on it through the real
// port code, and at the end the port closed before the simulator goes, then every
// expected prompt checked as shown. A test class takes it as a second base after QObject
// and calls beginCase() in init() and endCase() in cleanup().

#include "DriveSimProcess.h"
#include "ScriptedPrompter.h"
#include "link/PortControl.h"
#include "model/EventLog.h"
#include "model/vardrive.h"

#include <QStringList>

#include <memory>

namespace testing {

class DriveSimCase {
protected:
    void beginCase()
    {
        prompter = std::make_unique<ScriptedPrompter>();
        sim = std::make_unique<DriveSimProcess>();
    }

    void endCase()
    {
        if (PORT_OPEN)
            CLOSE_PORT();
        sim.reset();
        prompter->verifyAllShown();
        prompter.reset();
    }

    // Starts the simulator and opens the program's port on it; the event log then starts
    // empty. False, with what went wrong printed, when the simulator or the port failed.
    bool online(const QStringList& options)
    {
        const QString error = sim->startOnPort(options);
        if (!error.isEmpty())
            qWarning("%s", qPrintable(error));
        eventLog().clear();
        return error.isEmpty();
    }

    // The simulator's options for a drive of this family, firmware and size.
    static QStringList driveOptions(int family, int firmware, int size)
    {
        return {QStringLiteral("--family"), FAMILY_NAME(family), QStringLiteral("--firmware"),
                QString::number(firmware), QStringLiteral("--size"), QString::number(size)};
    }

    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<DriveSimProcess> sim;
};

}  // namespace testing
