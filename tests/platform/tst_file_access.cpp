// Replacing a file when the disk is full, and refusing to open what is not a regular file.

#include "FullDisk.h"
#include "SaveFailureText.h"
#include "TestFiles.h"
#include "platform/FileAccess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using testing::DiskFault;
using testing::fileContents;
using testing::writeFile;

namespace {

const QByteArray kOld = "[FILE INFO]\r\n\r\nthe old project, kept\r\n";
// Smaller than any write buffer: the size at which a flush that failed went unnoticed.
const QByteArray kNew = QByteArray("[FILE INFO]\r\n") + QByteArray(3000, 'n') + "\r\n";

}  // namespace

class TestFileAccess : public QObject {
    Q_OBJECT

private slots:
    void replaceOnFailingDisk_data();
    void replaceOnFailingDisk();
    void replaceOnFullFileSystem();
    void settleChecksFlushAndSize();
    void replaceKeepsPermissions();
    void openRefusesAllButRegularFiles_data();
    void openRefusesAllButRegularFiles();
};

void TestFileAccess::replaceOnFailingDisk_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("reason");  // what the user is told
    const QStringList names = testing::diskFaultNames();
    for (int i = 0; i < names.size(); ++i)
        QTest::newRow(qPrintable(names.at(i)))
            << i
            << (DiskFault(i) == DiskFault::WriteLost
                    ? QStringLiteral("the disk kept fewer bytes than were written")  // the system said nothing
                    : testing::systemReason(ENOSPC));
}

void TestFileAccess::replaceOnFailingDisk()
{
    QFETCH(int, fault);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath("plant.JO6");
    writeFile(path, kOld);
    {
        const testing::FailingDisk disk{DiskFault(fault)};
        QVERIFY(!platform::REPLACE_FILE(path, kNew));
    }
    QCOMPARE(platform::LAST_FILE_FAULT(), reason);
    QCOMPARE(fileContents(path), kOld);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plant.JO6"});

    // The same save on a sound disk, which tells of no earlier failure.
    QVERIFY(platform::REPLACE_FILE(path, kNew));
    QCOMPARE(platform::LAST_FILE_FAULT(), QString());
    QCOMPARE(fileContents(path), kNew);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plant.JO6"});
}

void TestFileAccess::replaceOnFullFileSystem()
{
    const testing::SmallFileSystem disk;
    if (!disk.mounted())
        QSKIP("a file system of its own can be mounted only as root");
    const QString path = disk.path("plant.JO6");
    writeFile(path, kOld);
    QVERIFY(disk.fill());
    QVERIFY(!platform::REPLACE_FILE(path, kNew));
    QCOMPARE(platform::LAST_FILE_FAULT(), testing::systemReason(ENOSPC));
    QCOMPARE(fileContents(path), kOld);
    QCOMPARE(disk.files(), QStringList{"plant.JO6"});
    {
        // A write lost without a word: on a disk with no room left, that is the reason.
        const testing::FailingDisk lost{DiskFault::WriteLost};
        QVERIFY(!platform::REPLACE_FILE(path, kNew));
        QCOMPARE(platform::LAST_FILE_FAULT(), testing::systemReason(ENOSPC));
    }

    disk.makeRoom();
    QVERIFY(platform::REPLACE_FILE(path, kNew));
    QCOMPARE(fileContents(path), kNew);
}

// A file a library wrote counts as written once it is on the disk whole; each failure
// keeps its reason, a write the library saw fail the one the system gave it.
void TestFileAccess::settleChecksFlushAndSize()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("page.EMF");
    writeFile(path, kNew);
    QVERIFY(platform::SETTLE_FILE(path, kNew.size()));
    QVERIFY(!platform::SETTLE_FILE(path, kNew.size() + 1));  // the library built more than arrived
    QCOMPARE(platform::LAST_FILE_FAULT(), QStringLiteral("the disk kept fewer bytes than were written"));
    QVERIFY(!platform::SETTLE_FILE(dir.filePath("missing.EMF"), 0));
    QCOMPARE(platform::LAST_FILE_FAULT(), testing::systemReason(ENOENT));
    errno = EDQUOT;
    QVERIFY(!platform::LIBRARY_WRITE_FAILED());
    QCOMPARE(platform::LAST_FILE_FAULT(), testing::systemReason(EDQUOT));
    const testing::FailingDisk disk{DiskFault::FlushRefused};
    QVERIFY(!platform::SETTLE_FILE(path, kNew.size()));
    QCOMPARE(platform::LAST_FILE_FAULT(), testing::systemReason(ENOSPC));
}

// A file the owner had made private stays private when it is saved again; a new one is an
// ordinary file.
void TestFileAccess::replaceKeepsPermissions()
{
    QTemporaryDir dir;
    const QString kept = dir.filePath("private.JO6");
    writeFile(kept, kOld);
    QVERIFY(QFile::setPermissions(kept, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QVERIFY(platform::REPLACE_FILE(kept, kNew));
    const QFileDevice::Permissions ownerGroupOther(0x7077);  // not the "current user" bits
    QCOMPARE(QFile::permissions(kept) & ownerGroupOther, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    const QString fresh = dir.filePath("new.JO6");
    QVERIFY(platform::REPLACE_FILE(fresh, kNew));
    QVERIFY(QFile::permissions(fresh) & QFileDevice::ReadOther);
}

void TestFileAccess::openRefusesAllButRegularFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("opened");
    QTest::newRow("FIFO") << "fifo" << false;
    QTest::newRow("device") << "/dev/null" << false;
    QTest::newRow("link to a device") << "link:/dev/zero" << false;
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("missing") << "missing" << false;
    QTest::newRow("file") << "file" << true;
    QTest::newRow("link to a file") << "link:file" << true;
}

void TestFileAccess::openRefusesAllButRegularFiles()
{
    QFETCH(QString, kind);
    QFETCH(bool, opened);
    QTemporaryDir dir;
    const QString file = dir.filePath("file");
    writeFile(file, kOld);
    QString path = dir.filePath("chosen");
    if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);  // opening it would wait for a writer
    else if (kind == "folder")
        QVERIFY(QDir(dir.path()).mkdir("chosen"));
    else if (kind.startsWith("link:"))
        QVERIFY(QFile::link(kind.mid(5) == "file" ? file : kind.mid(5), path));
    else if (kind == "file")
        path = file;
    else if (kind != "missing")
        path = kind;

    QFile reader;
    QCOMPARE(platform::OPEN_REGULAR_FILE(reader, path), opened);
    if (opened)
        QCOMPARE(reader.readAll(), kOld);
}

QTEST_GUILESS_MAIN(TestFileAccess)
#include "tst_file_access.moc"
