#pragma once
// The one road by which the program ends after a fault: an error box, then the end.
// Tests replace the end with an exception so the fault can be observed.

#include <QString>
#include <functional>
#include <stdexcept>

namespace platform {

struct ProgramEnded : std::runtime_error {
    explicit ProgramEnded(const QString& message)
        : std::runtime_error(message.toStdString()), text(message) {}
    QString text;
};

// Shows `text` in an error box and ends the program; never returns.
[[noreturn]] void fatalError(const QString& text);

// What happens after the box. The program's default exits the process;
// a test installs one that throws ProgramEnded. Returns the previous one.
using ProgramEnd = std::function<void(const QString& text)>;
ProgramEnd installProgramEnd(ProgramEnd end);

}  // namespace platform
