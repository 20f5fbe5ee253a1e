#pragma once
// The one way the program's files reach the disk and are opened for reading.
//
// A full file system may take a write into a buffer and refuse it only when the buffer
// is flushed; a writer that trusts the write alone then reports success and leaves an
// empty file. So every write, the flush to the disk and the file's size afterwards are
// checked before a file replaces an old one.

#include <QByteArray>
#include <QString>

class QFile;

namespace platform {

// The calls through which bytes reach the disk, as write(2) and fsync(2). Tests install
// ones that fail as a full disk does.
class FileSystemCalls {
public:
    virtual ~FileSystemCalls() = default;
    virtual long long write(int fd, const char* data, long long size);
    virtual int sync(int fd);
};
// Installs `calls` and returns the ones in use before; nullptr puts the system's back.
FileSystemCalls* installFileSystemCalls(FileSystemCalls* calls);

// A new, empty, hidden file beside `target`, for it to replace later, private to its
// owner until then. Empty text when none could be made.
QString TEMPORARY_FILE_BESIDE(const QString& target);
// Writes `bytes` as the whole content of `path`, flushes them to the disk and checks the
// size. False on any failure.
bool WRITE_WHOLE_FILE(const QString& path, const QByteArray& bytes);
// For a file a library wrote: flushes it to the disk and checks that it holds `size`
// bytes, the size the library built.
bool SETTLE_FILE(const QString& path, qint64 size);
// Puts `temporary` in place of `target` in one step, with the old file's permissions when
// there is one, an ordinary file's otherwise.
bool MOVE_INTO_PLACE(const QString& temporary, const QString& target);
// The whole save: `target` holds `bytes` once they are all on the disk. A failure leaves
// any old file byte for byte and no temporary file behind.
bool REPLACE_FILE(const QString& target, const QByteArray& bytes);

// Why the last of the writing calls above failed, as the system put it ("No space left
// on device"), for the user to read beside the file's name. Each of them starts by
// clearing it, so it never tells of an earlier file; empty when the system gave no reason.
QString LAST_FILE_FAULT();
// Forgets that reason: a writer that may fail before it reaches a call above starts here.
void CLEAR_FILE_FAULT();
// For a file a library writes: keeps what the system said last as the reason the
// library's write failed. Returns false, as the write did.
bool LIBRARY_WRITE_FAILED();

// Opens `path` for reading when it is a regular file (or a link to one). Anything else is
// refused before it is opened: a FIFO blocks the open until a writer comes, a device
// never ends or acts on being opened.
bool OPEN_REGULAR_FILE(QFile& file, const QString& path);

}  // namespace platform
