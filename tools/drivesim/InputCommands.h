#pragma once
// The commands a test (or a person at a terminal) gives the simulator on its standard
// input, one a line; the input's end ends the simulator. The one command is
// "become OPTION...": another drive behind the same device.

#include "SimOptions.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A drive the simulator is to become.
struct DriveChange {
    SimOptions options;
    QString words;  // as given after "become", for the frame log
};

class InputCommands {
public:
    int fd() const;
    // Takes what has come on standard input; false once it has closed.
    bool take();
    // The next drive a complete line asks for. A line that asks for none is refused on
    // standard error and, for whoever waits on standard output, there too.
    std::optional<DriveChange> nextChange(const SimOptions& current);
    // Tells whoever waits that the drive has changed.
    static void acknowledge();

private:
    QByteArray m_pending;
};
