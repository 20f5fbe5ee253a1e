#pragma once
// A technician's session: the program's long-lived windows created as at start, with the
// main window's commands, on a simulated drive that the program goes online to. Steps
// run through the main window's commands; a modal window a command opens is handed to
// the step as soon as it is up. After the case the main window goes, and every window it
// owns with it.

#include "DriveSimCase.h"
#include "ProgramMemory.h"
#include "ShellFixture.h"
#include "link/Requests.h"
#include "model/EventLog.h"
#include "model/vardrive.h"
#include "platform/Waits.h"
#include "shell/MainForm.h"
#include "shell/ProgramBlock.h"
#include "shell/ShellState.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace testing {

class SessionCase : public DriveSimCase {
protected:
    void beginSession()
    {
        m_fixture = std::make_unique<ShellFixture>();
        EXE_DIR = m_fixture->path({});
        installSerialTransport(nullptr);
        RESPONSE_DELAY = 15;
        platform::setWatchdogInterval(15);  // stages of 150 ms: room for a busy machine
        beginCase();
        CREATE_LONG_LIVED_WINDOWS();
        form = windows().MainForm;
        // After the windows: they load the program options from the settings.
        STARTUP_DONE = true;
        COMM_BUSY = false;
        TRANSFER_ABORT = false;
        PARAMS_MODIFIED = false;
        OPTION_STANDARD_SOFTWARE = false;
        OPTION_TRANSPARENT_SOFTWARE = false;
        ShellFixture::quietOnline();
        OPTION_CONFIRM_PROGRAM_CHANGE = false;
        OPTION_OPERATOR_WARNING = false;
        OPTION_IGNORE_COMM_ERRORS = false;
    }

    void endSession()
    {
        m_watch.stop();
        endCase();
        delete windows().MainForm;
        windows() = {};
        form = nullptr;
        m_fixture.reset();
    }

    // A JOV6600 of firmware 1.03 and this size, program memory selected to match, online.
    bool onlineWithJov(int size, const QStringList& extra = {})
    {
        return selectTables(FAMILY_JOV6600, size, 4, 103) &&
               online(driveOptions(FAMILY_JOV6600, 103, size) + extra) && PORT_ONLINE;
    }

    // Runs `command`; `inside` gets the first modal `Window` it opens (windows of other
    // kinds, such as the transfer status, are left alone). False when none opened.
    template <class Window>
    bool runWithModal(MainCommand command, const std::function<void(Window*)>& inside)
    {
        bool opened = false;
        whenModal<Window>([&opened, inside](Window* modal) {
            opened = true;
            inside(modal);
        });
        form->runCommand(command);
        m_watch.stop();
        return opened;
    }

    // Calls `act` with the next modal `Window` other than `notThis` once it is up. A check
    // that fails inside closes the window, so the command returns and the test ends.
    template <class Window>
    void whenModal(const std::function<void(Window*)>& act, QWidget* notThis = nullptr)
    {
        m_watch.disconnect();
        m_watch.setInterval(20);
        QObject::connect(&m_watch, &QTimer::timeout, [this, act, notThis] {
            auto* modal = qobject_cast<Window*>(QApplication::activeModalWidget());
            if (!modal || modal == notThis)
                return;
            m_watch.stop();
            act(modal);
            if (QTest::currentTestFailed() && modal->isVisible())
                modal->close();
        });
        m_watch.start();
    }

    // What the drive holds in `reg`, asked over the line; -1 when it does not answer.
    static int driveRegister(quint16 reg)
    {
        quint16 value = 0;
        return READ_REGISTER(SLAVE_ADDRESS, reg, value) ? int(value) : -1;
    }
    static int driveRegisterOf(const QString& group, int number)
    {
        return driveRegister(param(group, number).Address);
    }

    static void typeInto(QWidget* field, const QString& text)
    {
        auto* edit = qobject_cast<QLineEdit*>(field);
        QVERIFY(edit);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    QString filePath(const QString& name) const { return m_fixture->path(name); }

    TMainForm* form = nullptr;

private:
    std::unique_ptr<ShellFixture> m_fixture;
    QTimer m_watch;
};

}  // namespace testing
