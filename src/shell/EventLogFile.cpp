#include "shell/EventLogFile.h"
#include "link/CommBusy.h"

#include "model/TextFile.h"
#include "model/vardrive.h"
#include "platform/Prompter.h"
#include "model/EventLog.h"
#include "shell/ShellState.h"

#include <QFileInfo>

namespace {

using platform::Button;
using platform::PromptKind;

const QString kFilter = QStringLiteral("Information Center Contents (*.INF)");
const QString kExtension = QStringLiteral(".INF");

// The extension of the name's last part, with its dot; empty when there is none.
qsizetype extensionStart(const QString& path)
{
    const qsizetype nameStart =
        std::max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1;
    const qsizetype dot = path.lastIndexOf('.');
    return dot >= nameStart ? dot : -1;
}

}  // namespace

QString EVENT_LOG_FILE_NAME(const QString& chosen, bool* extensionReplaced)
{
    const qsizetype dot = extensionStart(chosen);
    const QString extension = dot < 0 ? QString() : chosen.mid(dot);
    if (extensionReplaced)
        *extensionReplaced = !extension.isEmpty() && extension != kExtension;
    return (dot < 0 ? chosen : chosen.left(dot)) + kExtension;
}

bool WRITE_EVENT_LOG_FILE(const QString& path, const QStringList& lines)
{
    return WRITE_FILE_LINES(path, lines, "\n");
}

std::optional<QStringList> READ_EVENT_LOG_FILE(const QString& path, bool* tooLarge)
{
    QStringList lines;
    const FileRead result = READ_FILE_LINES(path, EVENT_LOG_FILE_MAX_BYTES, lines);
    if (tooLarge)
        *tooLarge = result == FileRead::TooLarge;
    if (result != FileRead::Read)
        return std::nullopt;
    return lines;
}

void SAVE_EVENT_LOG()
{
    if (IS_COMM_BUSY())
        return;
    platform::FileRequest request;
    request.mode = platform::FileRequest::Mode::Save;
    request.caption = QStringLiteral("Save Information Center Contents");
    request.filters = {kFilter};
    request.fileName = !CURRENT_FILE.isEmpty()   ? CURRENT_FILE
                       : !PROJECT_NAME.isEmpty() ? PROJECT_NAME
                                                 : QStringLiteral("JOVPROJECT.INF");
    const QString chosen = platform::prompter().chooseFile(request);
    if (chosen.isEmpty())
        return;
    bool replaced = false;
    const QString name = EVENT_LOG_FILE_NAME(chosen, &replaced);
    if (replaced)
        platform::warn(QStringLiteral(
            "The Extension specified does not match the event file extension, the program will "
            "automatically update the specified extension to the correct extension."));
    if (QFileInfo::exists(name) &&
        platform::ask(PromptKind::Warning,
                      name + QStringLiteral(" already exists!\rDo you want to replace it?"),
                      Button::Yes | Button::No) != Button::Yes)
        return;
    if (!WRITE_EVENT_LOG_FILE(name, eventLog().lines()))
        platform::ask(PromptKind::Error, QStringLiteral("Error while saving event log!"));
}

void OPEN_EVENT_LOG()
{
    if (IS_COMM_BUSY())
        return;
    platform::FileRequest request;
    request.mode = platform::FileRequest::Mode::Open;
    request.caption = QStringLiteral("Open Information Center Contents");
    request.filters = {kFilter};
    request.fileName = QStringLiteral("*.INF");
    const QString name = platform::prompter().chooseFile(request);
    if (name.isEmpty())
        return;
    // Read whole before anything is replaced: a file that fails leaves the log as it was.
    bool tooLarge = false;
    const std::optional<QStringList> lines = READ_EVENT_LOG_FILE(name, &tooLarge);
    if (!lines) {
        platform::ask(PromptKind::Error,
                      tooLarge ? FILE_TOO_LARGE_TEXT(name, EVENT_LOG_FILE_MAX_BYTES,
                                                     QStringLiteral("an event log"))
                               : QStringLiteral("Error while opening event log!"));
        return;
    }
    eventLog().replaceAll(*lines);
}

QStringList EVENT_LOG_PRINT_LINES(const QStringList& lines)
{
    QStringList page = lines;
    page << QString() << (MAIN_CAPTION + QStringLiteral(" - Event log - ORVIKLS"));
    return page;
}

void PRINT_EVENT_LOG(const QStringList& lines, EventLogPrinter& printer)
{
    // A missing printer is checked first: asking a printer that is not there for its
    // state is what used to end the program.
    if (!printer.available()) {
        platform::warn(QStringLiteral("NO DEFAULT PRINTER INSTALLED! UNABLE TO GENERATE A PREVIEW."));
        return;
    }
    if (!printer.ready()) {
        platform::ask(PromptKind::Information,
                      QStringLiteral("The printer you are trying to use is currently not "
                                     "available.\rSelect available printer in next the window "
                                     "and press \"Print\" button again."));
        printer.choosePrinter();
        return;
    }
    if (!printer.setup())
        return;
    if (lines.isEmpty()) {
        platform::warn(QStringLiteral("No information Present!"));
        return;
    }
    if (!printer.print(EVENT_LOG_PRINT_LINES(lines)))
        platform::ask(PromptKind::Error, QStringLiteral("An error occurred during printing!"));
}
