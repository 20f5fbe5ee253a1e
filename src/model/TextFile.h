#pragma once
// The lines of the program's text files (project, backup and flash files).

#include <QByteArray>
#include <QStringList>

#include <optional>

// Files of this program are UTF-8; older ones were written in the Windows code page,
// whose bytes above 127 are rarely valid UTF-8 and are then taken as Latin-1.
QString DECODE_FILE_TEXT(const QByteArray& bytes);
// Lines end with CR LF, LF or CR; a last line without an end counts as well.
QStringList SPLIT_FILE_LINES(const QString& text);

// The lines of a file (decoded and split as above); nothing when it cannot be read.
std::optional<QStringList> READ_FILE_LINES(const QString& path);

// Writes the lines, each followed by `lineEnd`, as UTF-8 into a temporary file that
// replaces `path` only once it is complete: a failed write leaves the old file whole.
bool WRITE_FILE_LINES(const QString& path, const QStringList& lines, const char* lineEnd);
