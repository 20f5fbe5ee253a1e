#include "platform/FileAccess.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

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
        if (written <= 0)
            return false;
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
    return installedCalls()->sync(fd) == 0 && ::fstat(fd, &status) == 0 && status.st_size == size;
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
    return file.open() ? file.fileName() : QString();
}

bool WRITE_WHOLE_FILE(const QString& path, const QByteArray& bytes)
{
    const int fd = ::open(nativeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, bytes) && settle(fd, bytes.size());
    return ::close(fd) == 0 && written;
}

bool SETTLE_FILE(const QString& path, qint64 size)
{
    const int fd = ::open(nativeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool settled = settle(fd, size);
    return ::close(fd) == 0 && settled;
}

bool MOVE_INTO_PLACE(const QString& temporary, const QString& target)
{
    // Private while it was written; now it takes the place of the old file and its
    // permissions, or is an ordinary file.
    const QFileInfo old(target);
    const QFileDevice::Permissions ordinary = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // rename(2) replaces an existing file in one step.
    return QFile::setPermissions(temporary, old.exists() ? old.permissions() : ordinary) &&
           std::rename(nativeName(temporary).constData(), nativeName(target).constData()) == 0;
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

}  // namespace platform
