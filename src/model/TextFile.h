#pragma once
// The lines of the program's text files (project, backup and flash files).

#include <QByteArray>
#include <QStringList>

// Files of this program are UTF-8; older ones were written in the Windows code page,
// whose bytes above 127 are rarely valid UTF-8 and are then taken as Latin-1.
QString DECODE_FILE_TEXT(const QByteArray& bytes);
// Lines end with CR LF, LF or CR; a last line without an end counts as well.
QStringList SPLIT_FILE_LINES(const QString& text);
