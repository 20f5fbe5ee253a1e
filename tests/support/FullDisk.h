#pragma once
// A disk that is full, two ways: calls to the system that fail as a full disk's do (they
// run everywhere), and a real small file system filled to the last byte (mounted only
// where the test runs as root, as in CI).

#include "platform/FileAccess.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testing {

enum class DiskFault {
    WriteRefused,   // the first write fails
    WriteCutShort,  // part of the bytes are written, then the disk is full
    FlushRefused,   // every write is taken into the cache, the flush to the disk fails
    WriteLost,      // a write says it wrote everything and wrote nothing
};

inline QStringList diskFaultNames()
{
    return {"write refused", "write cut short", "flush refused", "write lost"};
}

// Installed for as long as it lives.
class FailingDisk final : public platform::FileSystemCalls {
public:
    explicit FailingDisk(DiskFault fault) : m_fault(fault), m_previous(platform::installFileSystemCalls(this)) {}
    ~FailingDisk() override { platform::installFileSystemCalls(m_previous); }
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    long long write(int fd, const char* data, long long size) override
    {
        switch (m_fault) {
        case DiskFault::WriteRefused:
            errno = ENOSPC;
            return -1;
        case DiskFault::WriteCutShort:
            if (m_cut) {
                errno = ENOSPC;
                return -1;
            }
            m_cut = true;
            return FileSystemCalls::write(fd, data, (size + 1) / 2);
        case DiskFault::FlushRefused:
            return FileSystemCalls::write(fd, data, size);
        case DiskFault::WriteLost:
            return size;
        }
        return -1;
    }
    int sync(int fd) override
    {
        if (m_fault != DiskFault::FlushRefused)
            return FileSystemCalls::sync(fd);
        errno = ENOSPC;
        return -1;
    }

private:
    DiskFault m_fault;
    bool m_cut = false;
    platform::FileSystemCalls* m_previous;
};

// A 256 KB file system of its own, unmounted when this goes.
class SmallFileSystem {
public:
    SmallFileSystem()
    {
        m_mounted = m_dir.isValid() &&
                    ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, "size=256k") == 0;
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    // False where mounting is not allowed (not root).
    bool mounted() const { return m_mounted; }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Takes every free byte; false when that did not end in a full disk.
    bool fill() const
    {
        const int fd = ::open(QFile::encodeName(path(kFiller)).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'x');
        int last = 0;
        while ((last = int(::write(fd, block.constData(), size_t(block.size())))) > 0) {
        }
        const bool full = last < 0 && errno == ENOSPC;
        ::close(fd);
        return full;
    }
    void makeRoom() const { QFile::remove(path(kFiller)); }
    // The files there, the filler left out.
    QStringList files() const
    {
        QStringList names = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        names.removeOne(kFiller);
        return names;
    }

private:
    static inline const QString kFiller = QStringLiteral("filler");
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

}  // namespace testing
