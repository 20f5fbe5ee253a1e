// Every writer of the program's files saving over an old file on a full disk, and every
// reader given a FIFO or a device instead of a file: a clear message (for a save, with the
// file and the disk's reason), nothing logged as done, a failed save logged once, the old
// file byte for byte, and never a wait that does not end.

#include "ShellFixture.h"

#include "EventLogTexts.h"
#include "FullDisk.h"
#include "SaveFailureText.h"
#include "ScriptedPrompter.h"
#include "TestFiles.h"
#include "link/DriveScan.h"
#include "model/FlashFile.h"
#include "model/ProjectFile.h"
#include "monitoring/MonitorSetupFile.h"
#include "reports/ReportExport.h"
#include "shell/EventLogFile.h"
#include "shell/FileCommands.h"
#include "shell/ProjectInformation.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

using platform::Button;
using testing::DiskFault;
using testing::fileContents;
using testing::writeFile;

namespace {

// Checks that each writer of the program's files fails cleanly when saving over an existing file
// on a full disk, and that each reader refuses a FIFO or a link to a device. addWriterRows feeds
// two tests with the same rows: one refuses only the flush through a FailingDisk, the other fills
// a small mounted file system. saveAndFail performs each writer's save and scripts its boxes up to
// the failure message, which names the headline, the file and the ENOSPC reason. FileFaultsFixture
// clears file-command state and restores EXE_DIR, which several cases overwrite.
const QString kFileError = QStringLiteral("FILE ERROR!");
const QString kExportError = QStringLiteral("An error occurred exporting the overview!");
// Written as the old file before each save and compared afterwards, so a writer that truncated or
// replaced it fails the byte-for-byte check.
const QByteArray kOld = "the old file, kept byte for byte\r\n";

// One export format, with its row name and the extension of the old file it saves over; HTML and
// XHTML share ".HTM".
struct ExportRow {
    const char* name;
    reports::ExportFormat format;
    const char* extension;
};
// Each entry becomes a data row in addWriterRows with writer "export" and file "plant" plus its
// extension.
const ExportRow kExports[] = {
    {"text export", reports::ExportFormat::Text, ".TXT"},   {"HTML export", reports::ExportFormat::Html, ".HTM"},
    {"XHTML export", reports::ExportFormat::Xhtml, ".HTM"}, {"RTF export", reports::ExportFormat::Rtf, ".RTF"},
    {"XLS export", reports::ExportFormat::Xls, ".XLS"},     {"PDF export", reports::ExportFormat::Pdf, ".PDF"},
    {"BMP export", reports::ExportFormat::Bmp, ".BMP"},     {"GIF export", reports::ExportFormat::Gif, ".GIF"},
    {"JPEG export", reports::ExportFormat::Jpeg, ".JPG"},   {"WMF export", reports::ExportFormat::Wmf, ".WMF"},
    {"EMF export", reports::ExportFormat::Emf, ".EMF"},
};

// A minimal setup for the monitor-setup writer: an empty first signal text, two named signals and
// two "NOT USED".
MonitorSetup monitorSetup()
{
    MonitorSetup s;
    s.signalText = {QString(), "Frequency Command", "Output Frequency", "NOT USED", "NOT USED"};
    s.driveFamily = FAMILY_JOV6600;
    return s;
}

// The format column is -1 for rows that are not exports; for exports it carries the ExportFormat
// as an int, which saveAndFail casts back.
void addWriterRows()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("file");  // the old file in its place
    QTest::addColumn<int>("format");    // of an export
    QTest::newRow("project") << "project" << "plant.JO6" << -1;
    QTest::newRow("event log") << "event log" << "plant.INF" << -1;
    QTest::newRow("monitor setup") << "monitor setup" << "plant.J6M" << -1;
    // An empty file means no old file is placed; the save path then falls back to 2101.JOF, and
    // expectedFiles expects the folder to stay empty.
    QTest::newRow("flash file") << "flash file" << "" << -1;  // only ever written where none is
    for (const ExportRow& e : kExports)
        QTest::newRow(e.name) << "export" << QStringLiteral("plant") + e.extension << int(e.format);
}

// The constructor keeps EXE_DIR and the destructor puts it back, because the flash-file save and
// the readers point EXE_DIR at the test folder.
class FileFaultsFixture : public ShellFixture {
public:
    FileFaultsFixture() : m_exeDir(EXE_DIR)
    {
        fileCommandHooks() = {};
        setProjectInformationDialog(nullptr);
        CLEAR_PROJECT_INFORMATION();
    }
    ~FileFaultsFixture() { EXE_DIR = m_exeDir; }

    // Either text in any line means some writer logged a save as done, which no case here may do.
    bool loggedSuccess() const
    {
        for (const QString& line : eventLog().lines())
            if (line.contains("File Saved") || line.contains("Exported"))
                return true;
        return false;
    }
    // How often the failed save of `path` on a full disk was logged.
    static qsizetype loggedFailures(const QString& path)
    {
        // Counts exact matches, so a failure logged twice gives 2 and fails the comparison against
        // 1.
        return testing::loggedTexts().count(testing::saveFailureLogText(path, testing::systemReason(ENOSPC)));
    }

private:
    QString m_exeDir;
};

// Saves `path` with `writer` the way the user does, scripting the boxes up to the failure
// message the writer must show: its own headline, the file and the disk's reason.
void saveAndFail(const QString& writer, const QString& path, int format)
{
    // Local to this save, so verifyAllShown at the end checks this writer's boxes only.
    testing::ScriptedPrompter prompter;
    // Expected only by writers that first ask for a file name (expectFile) and then confirm the
    // overwrite.
    const QString replace = path + QStringLiteral(" already exists!\rDo you want to replace it?");
    const auto failure = [&path](const QString& headline) {
        return testing::saveFailureText(headline, path, testing::systemReason(ENOSPC));
    };
    // Gives the event log a line, so the event-log writer has content to save.
    LOG_EVENT(QStringLiteral("a line the event log holds"));
    if (writer == "project") {
        CURRENT_FILE = path;
        // The project save is reached through SaveFileClick with CURRENT_FILE and a pending
        // change; after the failure the change must still be pending.
        PARAMS_MODIFIED = true;
        prompter.expect("Would you like to change or view the project information before saving this file?",
                        Button::No)
            .expect(failure(kFileError));
        QVERIFY(!SaveFileClick());
        QVERIFY(PARAMS_MODIFIED);
    } else if (writer == "event log") {
        prompter.expectFile(path).expect(replace, Button::Yes).expect(failure("Error while saving event log!"));
        SAVE_EVENT_LOG();
    } else if (writer == "monitor setup") {
        prompter.expect(failure(kFileError));
        QVERIFY(!WRITE_MONITOR_SETUP(path, monitorSetup(), monitorSetupWords(FAMILY_JOV6600)));
    } else if (writer == "flash file") {
        // CREATE_FLASH_FILE takes a number rather than a path, so EXE_DIR is pointed at the folder
        // of path, whose name 2101.JOF matches the 2101 passed.
        EXE_DIR = QFileInfo(path).path();
        prompter.expect(failure(kFileError));
        QVERIFY(!CREATE_FLASH_FILE(2101));
    } else {
        reports::ExportJob job;
        job.format = reports::ExportFormat(format);
        job.proposedName = path;
        job.failureText = kExportError;
        // A one-line plain-text document; its content only gives the export something to write.
        job.build = [] {
            return reports::PLAIN_TEXT_DOCUMENT("Overview", {"20.01 Maximum Frequency 50.00 Hz"}, "Courier", 10);
        };
        // The line a successful export would log; loggedSuccess looks for "Exported".
        job.logLine = [](const QString& written) { return "Exported: " + written; };
        prompter.expectFile(path).expect(replace, Button::Yes).expect(failure(kExportError));
        // An empty result is the export's report of failure.
        QVERIFY(reports::EXPORT_REPORT(job).isEmpty());
    }
    prompter.verifyAllShown();
}

QStringList expectedFiles(const QString& file)
{
    // An empty file means no file may remain; otherwise only the old file.
    return file.isEmpty() ? QStringList() : QStringList{file};
}

}  // namespace

class TestFileFaults : public QObject {
    Q_OBJECT

private slots:
    void saveWhenTheFlushFails_data() { addWriterRows(); }
    void saveWhenTheFlushFails();
    void saveOnFullFileSystem_data() { addWriterRows(); }
    void saveOnFullFileSystem();
    void readersRefuseFifosAndDevices_data();
    void readersRefuseFifosAndDevices();
};

// The writes all reach the disk's cache; only the flush says the disk is full.
void TestFileFaults::saveWhenTheFlushFails()
{
    QFETCH(QString, writer);
    QFETCH(QString, file);
    QFETCH(int, format);
    FileFaultsFixture fixture;
    // A subfolder of its own, so entryList sees only what the writer leaves, not the fixture's
    // other files.
    QDir(fixture.path({})).mkdir("files");
    const QString folder = fixture.path("files");
    const QString path = folder + '/' + (file.isEmpty() ? QStringLiteral("2101.JOF") : file);
    if (!file.isEmpty())
        writeFile(path, kOld);
    {
        // The scope ends the FailingDisk's lifetime before the checks below read the folder back.
        const testing::FailingDisk disk{DiskFault::FlushRefused};
        saveAndFail(writer, path, format);
    }
    QVERIFY(!fixture.loggedSuccess());
    QCOMPARE(fixture.loggedFailures(path), 1);
    if (!file.isEmpty())
        QCOMPARE(fileContents(path), kOld);
    // Hidden files are listed too, so a leftover hidden temporary file would also fail the check.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), expectedFiles(file));
}

void TestFileFaults::saveOnFullFileSystem()
{
    QFETCH(QString, writer);
    QFETCH(QString, file);
    QFETCH(int, format);
    const testing::SmallFileSystem disk;
    if (!disk.mounted())
        QSKIP("a file system of its own can be mounted only as root");
    FileFaultsFixture fixture;
    const QString path = disk.path(file.isEmpty() ? QStringLiteral("2101.JOF") : file);
    if (!file.isEmpty())
        writeFile(path, kOld);
    // Filled after the old file is written, so the old file exists but there is no room for a new
    // one.
    QVERIFY(disk.fill());
    saveAndFail(writer, path, format);
    QVERIFY(!fixture.loggedSuccess());
    QCOMPARE(fixture.loggedFailures(path), 1);
    if (!file.isEmpty())
        QCOMPARE(fileContents(path), kOld);
    QCOMPARE(disk.files(), expectedFiles(file));
}

void TestFileFaults::readersRefuseFifosAndDevices_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("special");  // "fifo", or the device the file links to
    // Five readers times three specials gives fifteen rows.
    for (const char* reader : {"event log", "monitor setup", "flash file", "flash files at start", "project"})
        for (const char* special : {"fifo", "/dev/null", "/dev/zero"})
            QTest::addRow("%s, %s", reader, special) << reader << special;
}

void TestFileFaults::readersRefuseFifosAndDevices()
{
    QFETCH(QString, reader);
    QFETCH(QString, special);
    FileFaultsFixture fixture;
    EXE_DIR = fixture.path({});
    // The flash-file reader is given only "2101.JOF" and finds it through EXE_DIR, set just above.
    const QString path = fixture.path("2101.JOF");  // a name every reader takes
    if (special == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);  // opening it waits for a writer
    else
        QVERIFY(QFile::link(special, path));

    testing::ScriptedPrompter prompter;
    if (reader == "event log") {
        LOG_EVENT(QStringLiteral("kept"));
        // A failed open must leave the event log as it was, including the line just logged.
        const QStringList before = eventLog().lines();
        prompter.expectFile(path).expect("Error while opening event log!");
        OPEN_EVENT_LOG();
        QCOMPARE(eventLog().lines(), before);
    } else if (reader == "monitor setup") {
        prompter.expect(kFileError);
        MonitorSetupRead read;
        QVERIFY(!READ_MONITOR_SETUP(path, monitorSetupWords(FAMILY_JOV6600), 0, read));
    } else if (reader == "flash file") {
        prompter.expect(kFileError);
        FlashFileIdentity identity;
        QVERIFY(!READ_FLASH_FILE("2101.JOF", PARAM_LIST, FLASH_CHECK, &identity));
    } else if (reader == "flash files at start") {
        prompter.expect(kFileError);
        // Zero files counted: the special file must not be taken as a flash file.
        QCOMPARE(SCAN_FLASH_FILES(), 0);
    } else {
        prompter.expect(kFileError);
        PROJECT_FILE_HEADER header;
        QVERIFY(!READ_PROJECT_FILE(path, header));
    }
    prompter.verifyAllShown();
}

QTEST_MAIN(TestFileFaults)
#include "tst_file_faults.moc"
