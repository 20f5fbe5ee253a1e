#include "platform/FileAccess.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {
namespace {

thread_local QString lastFault;

// The reason of a call that failed, taken from errno at once: the clean-up that follows
// may change it.
bool failed(int error = errno)
{
    lastFault = error != 0 ? qt_error_string(error) : QString();
    return false;
}

// A file that came out shorter than what was written, without the system saying why. On
// a file system with no room left that is the reason; otherwise it is told as it is.
bool cameOutShort(int fd)
{
    struct statvfs space {};
    if (::fstatvfs(fd, &space) == 0 && space.f_bavail == 0)
        return failed(ENOSPC);
    lastFault = QStringLiteral("the disk kept fewer bytes than were written");
    return false;
}

FileSystemCalls& systemCalls()
{
    static FileSystemCalls calls;
    return calls;
}

FileSystemCalls*& installedCalls()
{
    static FileSystemCalls* calls = &systemCalls();
    return calls;
}

QByteArray nativeName(const QString& path)
{
    return QFile::encodeName(path);
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    long long left = bytes.size();
    while (left > 0) {
        const long long written = installedCalls()->write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return failed();
        if (written == 0)
            return cameOutShort(fd);
        data += written;
        left -= written;
    }
    return true;
}

// The flush to the disk is where a full disk that took the writes into its cache says so;
// the size shows a write that was taken short without a word.
bool settle(int fd, qint64 size)
{
    struct stat status {};
    if (installedCalls()->sync(fd) != 0 || ::fstat(fd, &status) != 0)
        return failed();
    return status.st_size == size || cameOutShort(fd);
}

// Closes a file that was written; a failed close is the write's failure too.
bool closeWritten(int fd, bool written)
{
    if (::close(fd) != 0 && written)
        return failed();
    return written;
}

}  // namespace

long long FileSystemCalls::write(int fd, const char* data, long long size)
{
    return ::write(fd, data, size_t(size));
}

int FileSystemCalls::sync(int fd)
{
    return ::fsync(fd);
}

FileSystemCalls* installFileSystemCalls(FileSystemCalls* calls)
{
    FileSystemCalls* previous = installedCalls();
    installedCalls() = calls ? calls : &systemCalls();
    return previous == &systemCalls() ? nullptr : previous;
}

QString TEMPORARY_FILE_BESIDE(const QString& target)
{
    const QFileInfo info(target);
    QTemporaryFile file(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    file.setAutoRemove(false);
    lastFault.clear();
    if (!file.open()) {
        lastFault = file.errorString();
        return {};
    }
    // Where the system allows it the file is made without a name, and is given one only
    // now: a name too long fails here.
    const QString name = file.fileName();
    if (name.isEmpty())
        failed();
    return name;
}

bool WRITE_WHOLE_FILE(const QString& path, const QByteArray& bytes)
{
    lastFault.clear();
    const int fd = ::open(nativeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return failed();
    return closeWritten(fd, writeAll(fd, bytes) && settle(fd, bytes.size()));
}

bool SETTLE_FILE(const QString& path, qint64 size)
{
    lastFault.clear();
    const int fd = ::open(nativeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return failed();
    return closeWritten(fd, settle(fd, size));
}

bool MOVE_INTO_PLACE(const QString& temporary, const QString& target)
{
    // Private while it was written; now it takes the place of the old file and its
    // permissions, or is an ordinary file.
    const QFileInfo old(target);
    const QFileDevice::Permissions ordinary = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadGroup | QFileDevice::ReadOther;
    lastFault.clear();
    QFile file(temporary);
    if (!file.setPermissions(old.exists() ? old.permissions() : ordinary)) {
        lastFault = file.errorString();
        return false;
    }
    // rename(2) replaces an existing file in one step.
    return std::rename(nativeName(temporary).constData(), nativeName(target).constData()) == 0 || failed();
}

bool REPLACE_FILE(const QString& target, const QByteArray& bytes)
{
    const QString temporary = TEMPORARY_FILE_BESIDE(target);
    if (temporary.isEmpty())
        return false;
    if (WRITE_WHOLE_FILE(temporary, bytes) && MOVE_INTO_PLACE(temporary, target))
        return true;
    QFile::remove(temporary);
    return false;
}

bool OPEN_REGULAR_FILE(QFile& file, const QString& path)
{
    const QByteArray name = nativeName(path);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    // Opened without waiting and looked at again: the name may have been given to a FIFO
    // in between.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

QString LAST_FILE_FAULT()
{
    return lastFault;
}

void CLEAR_FILE_FAULT()
{
    lastFault.clear();
}

bool LIBRARY_WRITE_FAILED()
{
    return failed();
}

}  // namespace platform
