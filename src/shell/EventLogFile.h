#pragma once
// Saving, opening and printing the event log (*.INF: its lines as plain text).

#include "reports/PrintSeam.h"

#include <QString>
#include <QStringList>
#include <optional>

// Cuts a known extension off `chosen` and appends ".INF". `extensionReplaced` tells
// whether an extension other than exactly ".INF" had been typed (the user is told).
QString EVENT_LOG_FILE_NAME(const QString& chosen, bool* extensionReplaced = nullptr);

// Writes the lines atomically: a failed write leaves an existing file as it was.
bool WRITE_EVENT_LOG_FILE(const QString& path, const QStringList& lines);
// Larger files are refused unread: the log of a long day stays far below this.
inline constexpr qint64 EVENT_LOG_FILE_MAX_BYTES = 16 * 1024 * 1024;

// The file's lines, or nothing when it cannot be read. Files written on Windows
// (CR LF, ANSI characters) read the same. A file larger than EVENT_LOG_FILE_MAX_BYTES
// gives nothing and sets `tooLarge`.
std::optional<QStringList> READ_EVENT_LOG_FILE(const QString& path, bool* tooLarge = nullptr);

// "Save event log": the save dialog, the extension notice, the replace question,
// the write.
void SAVE_EVENT_LOG();
// "Open previously saved event log": the open dialog; the file's lines replace the log.
void OPEN_EVENT_LOG();

// What goes on paper: every log line, an empty line, the footer.
QStringList EVENT_LOG_PRINT_LINES(const QStringList& lines);
// "Print event log contents", through the report printer: the printer checks, the
// set-up dialog on the panel's last `settings`, then the lines in Courier 10. Without a
// printer nothing is attempted.
void PRINT_EVENT_LOG(const QStringList& lines, reports::PrintSettings& settings);
