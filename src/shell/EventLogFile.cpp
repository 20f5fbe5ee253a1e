/*
 * Saves, opens and prints the event log as plain-text .INF files. Saving and name fixing share one
 * save road, which holds the caption, filter, case-sensitive .INF extension and mismatch notice.
 * Opening reads the whole file before the log is replaced. Printing appends a footer and sends the
 * lines to the report printer, after its checks and set-up dialog.
 */
#include "shell/EventLogFile.h"
#include "link/CommBusy.h"

#include "model/SaveFailure.h"
#include "model/TextFile.h"
#include "model/vardrive.h"
#include "platform/Prompter.h"
#include "platform/SaveRoad.h"
#include "reports/PrintSeam.h"
#include "model/EventLog.h"
#include "shell/ShellState.h"


namespace {

using platform::Button;
using platform::PromptKind;

// The open dialog uses the same filter as the save road.
const QString kFilter = QStringLiteral("Information Center Contents (*.INF)");

platform::SaveRoad eventLogRoad()
{
    platform::SaveRoad road;
    road.caption = QStringLiteral("Save Information Center Contents");
    road.filters = {kFilter};
    road.extension = QStringLiteral(".INF");
    // Case-sensitive matching means "log.inf" counts as a mismatch and the user is told as it
    // becomes ".INF".
    road.extensionCase = Qt::CaseSensitive;
    road.extensionWarning = QStringLiteral(
        "The Extension specified does not match the event file extension, the program will "
        "automatically update the specified extension to the correct extension.");
    return road;
}

}  // namespace

QString EVENT_LOG_FILE_NAME(const QString& chosen, bool* extensionReplaced)
{
    return platform::FIXED_SAVE_NAME(chosen, eventLogRoad(), extensionReplaced);
}

bool WRITE_EVENT_LOG_FILE(const QString& path, const QStringList& lines)
{
    // Lines are joined with a bare line feed.
    return WRITE_FILE_LINES(path, lines, "\n");
}

std::optional<QStringList> READ_EVENT_LOG_FILE(const QString& path, bool* tooLarge)
{
    QStringList lines;
    const FileRead result = READ_FILE_LINES(path, EVENT_LOG_FILE_MAX_BYTES, lines);
    // Whenever the pointer is given it is set, and it is false for every failure except size.
    if (tooLarge)
        *tooLarge = result == FileRead::TooLarge;
    // Any result but Read, including a file that is too large, gives nothing.
    if (result != FileRead::Read)
        return std::nullopt;
    return lines;
}

void SAVE_EVENT_LOG()
{
    if (IS_COMM_BUSY())
        return;
    // The log is always proposed under the JOV6600 default, whatever the family.
    const QString name = platform::CHOOSE_SAVE_FILE(
        eventLogRoad(), platform::PROPOSED_SAVE_NAME(CURRENT_FILE, PROJECT_NAME, QStringLiteral("JOVPROJECT"),
                                                     QStringLiteral(".INF")));
    // An empty name means the dialog was cancelled.
    if (name.isEmpty())
        return;
    // A failed write is reported with the file name; the in-memory log is unchanged.
    if (!WRITE_EVENT_LOG_FILE(name, eventLog().lines()))
        SHOW_SAVE_FAILURE(QStringLiteral("Error while saving event log!"), name, PromptKind::Error);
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
        // A file that is too large gets a message naming the size limit; every other failure gets
        // the generic error.
        platform::ask(PromptKind::Error,
                      tooLarge ? FILE_TOO_LARGE_TEXT(name, EVENT_LOG_FILE_MAX_BYTES,
                                                     QStringLiteral("an event log"))
                               : QStringLiteral("Error while opening event log!"));
        return;
    }
    // The log is replaced only after a complete read, so a failed open leaves it untouched.
    eventLog().replaceAll(*lines);
}

QStringList EVENT_LOG_PRINT_LINES(const QStringList& lines)
{
    QStringList page = lines;
    // For example, three log lines give a five-line page: the three lines, an empty line and the
    // footer.
    page << QString() << (MAIN_CAPTION + QStringLiteral(" - Event log - ORVIKLS"));
    return page;
}

void PRINT_EVENT_LOG(const QStringList& lines, reports::PrintSettings& settings)
{
    // The printer checks and set-up come first, so the empty-log warning appears only after both
    // have passed.
    if (!reports::PRINTER_CHECKS_PASS(settings) || !reports::PRINTER_SETUP(settings))
        return;
    if (lines.isEmpty()) {
        platform::warn(QStringLiteral("No information Present!"));
        return;
    }
    const reports::ReportDocument page = reports::PLAIN_TEXT_DOCUMENT(
        QStringLiteral("Event log"), EVENT_LOG_PRINT_LINES(lines), QStringLiteral("Courier"), 10);
    // A failed print is reported; nothing is retried.
    if (!reports::PRINT_REPORT(page, settings))
        platform::ask(PromptKind::Error, QStringLiteral("An error occurred during printing!"));
}
