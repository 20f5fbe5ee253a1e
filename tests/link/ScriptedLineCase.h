#pragma once
// What every test case on the scripted line starts and ends with: a scripted prompter
// and a line of its own put in as the program's serial transport, and at the end the port
// closed, the transport given back, then every expected prompt checked as shown. A test
// class takes it as a second base after QObject and calls beginCase() in init() and
// endCase() in cleanup().

#include "ScriptedLine.h"
#include "ScriptedPrompter.h"
#include "link/PortControl.h"

#include <memory>

namespace testing {

class ScriptedLineCase {
protected:
    void beginCase()
    {
        prompter = std::make_unique<ScriptedPrompter>();
        line = std::make_unique<ScriptedLine>();
        installSerialTransport(line.get());
    }

    // Opens the program's port on the scripted line.
    static bool openLine()
    {
        portLine().device = QStringLiteral("scripted");
        return OPEN_PORT();
    }

    void endCase()
    {
        if (PORT_OPEN)
            CLOSE_PORT();
        installSerialTransport(nullptr);
        prompter->verifyAllShown();
        prompter.reset();
        line.reset();
    }

    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<ScriptedLine> line;
};

}  // namespace testing
