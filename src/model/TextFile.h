#pragma once
// The lines of the program's text files (project, backup, flash and event-log files).

#include <QByteArray>
#include <QStringList>

// Files of this program are UTF-8; older ones were written in the Windows code page,
// whose bytes above 127 are rarely valid UTF-8 and are then taken as Latin-1. One
// byte-order mark at the start is taken off.
QString DECODE_FILE_TEXT(const QByteArray& bytes);
// Lines end with CR LF, LF or CR; a last line without an end counts as well.
QStringList SPLIT_FILE_LINES(const QString& text);

enum class FileRead { Read, Unreadable, TooLarge };

// The lines of a file (decoded and split as above). Only a regular file is read: anything
// else is Unreadable without being opened. A file larger than `maxBytes` is not
// read at all: every reader holds the whole file, and each kind of file has a size no
// real one comes near.
FileRead READ_FILE_LINES(const QString& path, qint64 maxBytes, QStringList& lines);
// What the user is told about such a file, `kind` as in "a project file".
QString FILE_TOO_LARGE_TEXT(const QString& path, qint64 maxBytes, const QString& kind);

// Writes the lines, each followed by `lineEnd`, as UTF-8 into a temporary file that
// replaces `path` only once it is complete on the disk: a failed write, also one on a
// full disk, returns false and leaves the old file whole (platform::LAST_FILE_FAULT
// tells why).
// A first line that begins with a byte-order mark of its own gets one more in front, the
// one the reader takes off, so it reads back as it was.
bool WRITE_FILE_LINES(const QString& path, const QStringList& lines, const char* lineEnd);
