// The event log: its lines, saving and opening *.INF files, printing.

#include "ShellFixture.h"

#include "EventLogTexts.h"
#include "FakeReportPrinter.h"
#include "SaveFailureText.h"
#include "ScriptedPrompter.h"
#include "TestFiles.h"
#include "shell/EventLogFile.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTest>

using platform::Button;
using testing::fileContents;
using testing::writeFile;

namespace {

// Tests the event log's text lines, its save and open commands for *.INF files, and its printing,
// through the shell's globals and free functions. LOG_EVENT appends a line with a time stamp that
// is the same in every test and a code for the drive family, and eventLog() exposes the lines held
// in memory. SAVE_EVENT_LOG and OPEN_EVENT_LOG run a file dialog and boxes scripted on
// ScriptedPrompter, over READ_EVENT_LOG_FILE and WRITE_EVENT_LOG_FILE. PRINT_EVENT_LOG runs
// against FakeReportPrinter, which records each call it gets. kReplace follows the file name in
// the overwrite question.
const QString kReplace = QStringLiteral(" already exists!\rDo you want to replace it?");
const QString kExtensionNotice = QStringLiteral(
    "The Extension specified does not match the event file extension, the program will "
    "automatically update the specified extension to the correct extension.");

}  // namespace

class TestShellEventLog : public QObject {
    Q_OBJECT

private slots:
    void lineFormatIgnoresLocale();
    void familyMarksLaterLinesOnly();
    void clearLeavesProgramStarted();
    void fileNameExtension_data();
    void fileNameExtension();
    void saveProposesName_data();
    void saveProposesName();
    void saveAndOpenRoundTrip();
    void saveReplaceQuestion();
    void saveFailureReported();
    void openFailureKeepsLog();
    void readsWindowsFiles();
    void byteOrderMarkRoundTrip();
    void print_data();
    void print();
};

// The German locale is the default only around the LOG_EVENT call and is restored before the
// comparison, so the line's layout is shown not to follow QLocale::setDefault.
void TestShellEventLog::lineFormatIgnoresLocale()
{
    ShellFixture fixture;
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    DRIVE_FAMILY = 0;
    LOG_EVENT(QStringLiteral("Program Started"));
    QLocale::setDefault(previous);
    QCOMPARE(eventLog().lines(), QStringList{"03/07/2024 09:05:02 JOV6600 > Program Started"});
}

// Families 0 and 1 each put their own code in the line, and with family 2 LOG_EVENT writes
// nothing, so the log holds two lines.
void TestShellEventLog::familyMarksLaterLinesOnly()
{
    ShellFixture fixture;
    DRIVE_FAMILY = 0;
    LOG_EVENT(QStringLiteral("a"));
    DRIVE_FAMILY = 1;
    LOG_EVENT(QStringLiteral("b"));
    DRIVE_FAMILY = 2;
    LOG_EVENT(QStringLiteral("not logged"));
    QCOMPARE(eventLog().lines(), (QStringList{"03/07/2024 09:05:02 JOV6600 > a",
                                              "03/07/2024 09:05:02 WEZ6600 > b"}));
}

// CLEAR_EVENT_LOG does not leave an empty log: only the Program Started line remains.
void TestShellEventLog::clearLeavesProgramStarted()
{
    ShellFixture fixture;
    LOG_EVENT(QStringLiteral("x"));
    LOG_EVENT(QStringLiteral("y"));
    CLEAR_EVENT_LOG();
    QCOMPARE(eventLog().lines(), QStringList{"03/07/2024 09:05:02 JOV6600 > Program Started"});
}

// notice is true whenever an existing extension was replaced, even one that differed only in case
// or an empty one after a trailing dot. Only a dot in the last path part counts, with either slash
// kind, and the dot in "Pump 1.5kW" does not.
void TestShellEventLog::fileNameExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("notice");

    QTest::newRow("no extension") << "/d/log" << "/d/log.INF" << false;
    QTest::newRow("right extension") << "/d/log.INF" << "/d/log.INF" << false;
    QTest::newRow("lower case") << "/d/log.inf" << "/d/log.INF" << true;
    QTest::newRow("other extension") << "/d/log.TXT" << "/d/log.INF" << true;
    QTest::newRow("only the last extension goes") << "/d/log.old.txt" << "/d/log.old.INF" << true;
    QTest::newRow("dot in folder only") << "/d/v1.2/log" << "/d/v1.2/log.INF" << false;
    QTest::newRow("windows folder with dot") << "C:\\v1.2\\log" << "C:\\v1.2\\log.INF" << false;
    QTest::newRow("trailing dot") << "/d/log." << "/d/log.INF" << true;
    QTest::newRow("a point inside the name") << "/d/Pump 1.5kW" << "/d/Pump 1.5kW.INF" << false;
}

void TestShellEventLog::fileNameExtension()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QFETCH(bool, notice);
    // Starts opposite to the expected value, so a call that never writes through the pointer fails
    // the comparison.
    bool replaced = !notice;
    QCOMPARE(EVENT_LOG_FILE_NAME(typed, &replaced), saved);
    QCOMPARE(replaced, notice);
}

// The proposal is built from the current file (folder kept, extension made .INF), otherwise from
// the project name with '/' turned into '_', otherwise from one fixed name that is the same for
// both families.
void TestShellEventLog::saveProposesName_data()
{
    QTest::addColumn<QString>("currentFile");
    QTest::addColumn<QString>("projectName");
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("proposed");
    // The proposal carries the log's own extension, so taking it raises no warning.
    QTest::newRow("current file") << "/p/pump.JO6" << "Pump" << 0 << "/p/pump.INF";
    QTest::newRow("project name") << "" << "Pump" << 0 << "Pump.INF";
    QTest::newRow("project name with a point") << "" << "Pump 1.5kW" << 0 << "Pump 1.5kW.INF";
    QTest::newRow("project name with a slash") << "" << "Line 2/3" << 0 << "Line 2_3.INF";
    QTest::newRow("nothing") << "" << "" << 0 << "JOVPROJECT.INF";
    QTest::newRow("nothing, WEZ6600") << "" << "" << 1 << "JOVPROJECT.INF";
}

// The dialog is answered as cancelled, so only the single request is checked: the proposed name,
// the caption and the *.INF filter. CURRENT_FILE and PROJECT_NAME are cleared at the end, as the
// test sets them itself.
void TestShellEventLog::saveProposesName()
{
    QFETCH(QString, currentFile);
    QFETCH(QString, projectName);
    QFETCH(int, family);
    QFETCH(QString, proposed);
    ShellFixture fixture;
    testing::ScriptedPrompter prompter;
    CURRENT_FILE = currentFile;
    PROJECT_NAME = projectName;
    DRIVE_FAMILY = family;
    prompter.expectFile({});  // cancelled
    SAVE_EVENT_LOG();
    prompter.verifyAllShown();
    QCOMPARE(prompter.fileRequests().size(), 1);
    const platform::FileRequest& r = prompter.fileRequests().first();
    QCOMPARE(r.fileName, proposed);
    QCOMPARE(r.caption, QStringLiteral("Save Information Center Contents"));
    QCOMPARE(r.filters, QStringList{"Information Center Contents (*.INF)"});
    CURRENT_FILE.clear();
    PROJECT_NAME.clear();
}

// Typing "service.inf" raises kExtensionNotice and writes service.INF. On a file system that
// ignores case both names are one file, so the check only rules out a separate lower-case file.
void TestShellEventLog::saveAndOpenRoundTrip()
{
    ShellFixture fixture;
    testing::ScriptedPrompter prompter;
    LOG_EVENT(QStringLiteral("Program Started"));
    LOG_EVENT(QStringLiteral("Open File: /p/pump station.JO6"));
    const QStringList saved = eventLog().lines();
    const QString typed = fixture.path(QStringLiteral("service.inf"));
    const QString written = fixture.path(QStringLiteral("service.INF"));
    prompter.expectFile(typed).expect(kExtensionNotice);
    SAVE_EVENT_LOG();
    prompter.verifyAllShown();
    QVERIFY(QFile::exists(written));
    QVERIFY(!QFile::exists(typed) || QFileInfo(typed).canonicalFilePath() == QFileInfo(written).canonicalFilePath());

    // The log is cleared first, so an exact match after opening shows that opening replaces the
    // lines rather than adding to them; a later LOG_EVENT then appends after the loaded lines.
    CLEAR_EVENT_LOG();
    prompter.expectFile(written);
    OPEN_EVENT_LOG();
    prompter.verifyAllShown();
    QCOMPARE(eventLog().lines(), saved);
    LOG_EVENT(QStringLiteral("next"));
    QCOMPARE(eventLog().lines().size(), saved.size() + 1);
    QCOMPARE(eventLog().lines().last(), QStringLiteral("03/07/2024 09:05:02 JOV6600 > next"));
    QCOMPARE(prompter.fileRequests().last().caption, QStringLiteral("Open Information Center Contents"));
}

void TestShellEventLog::saveReplaceQuestion()
{
    ShellFixture fixture;
    testing::ScriptedPrompter prompter;
    const QString file = fixture.path(QStringLiteral("old.INF"));
    writeFile(file, "old contents\n");
    LOG_EVENT(QStringLiteral("new"));
    // The reply No to the overwrite question leaves the old bytes. Yes then writes each line ended
    // by a single "\n".
    prompter.expectFile(file).expect(file + kReplace, Button::No);
    SAVE_EVENT_LOG();
    QCOMPARE(fileContents(file), QByteArray("old contents\n"));
    prompter.expectFile(file).expect(file + kReplace, Button::Yes);
    SAVE_EVENT_LOG();
    prompter.verifyAllShown();
    QCOMPARE(fileContents(file), QByteArray("03/07/2024 09:05:02 JOV6600 > new\n"));
}

// The log's own failed save is told and logged like any other, once: the line goes to
// the log in memory and starts no further write. The next save holds it.
void TestShellEventLog::saveFailureReported()
{
    ShellFixture fixture;
    testing::ScriptedPrompter prompter;
    LOG_EVENT(QStringLiteral("x"));
    // The folder does not exist, so the write fails with ENOENT. The dialog returns the name
    // without extension, and the error text names it with ".INF" added.
    const QString failed = fixture.path(QStringLiteral("no such folder/log.INF"));
    const QString reason = testing::systemReason(ENOENT);
    prompter.expectFile(fixture.path(QStringLiteral("no such folder/log")))
        .expect(testing::saveFailureText(QStringLiteral("Error while saving event log!"), failed, reason));
    SAVE_EVENT_LOG();
    prompter.verifyAllShown();
    QCOMPARE(testing::loggedTexts(), (QStringList{"x", testing::saveFailureLogText(failed, reason)}));

    const QString saved = fixture.path(QStringLiteral("log.INF"));
    prompter.expectFile(saved);
    SAVE_EVENT_LOG();
    prompter.verifyAllShown();
    // Still two logged texts after the second save, so the failure line caused no second failure
    // entry. The file holds exactly those two lines, the failure line included.
    QCOMPARE(testing::loggedTexts().size(), 2);
    QCOMPARE(fileContents(saved).count('\n'), 2);
    QVERIFY(fileContents(saved).contains(testing::saveFailureLogText(failed, reason).toUtf8()));
}

void TestShellEventLog::openFailureKeepsLog()
{
    ShellFixture fixture;
    testing::ScriptedPrompter prompter;
    LOG_EVENT(QStringLiteral("kept"));
    const QStringList before = eventLog().lines();
    // A missing file gives the generic open error and leaves the lines as they were.
    prompter.expectFile(fixture.path(QStringLiteral("missing.INF")))
        .expect(QStringLiteral("Error while opening event log!"));
    OPEN_EVENT_LOG();
    prompter.verifyAllShown();
    QCOMPARE(eventLog().lines(), before);

    // Every reader holds the whole file: one larger than any log is not read at all.
    const QString large = fixture.path(QStringLiteral("large.INF"));
    // EVENT_LOG_FILE_MAX_BYTES + 1 newline bytes are one byte over the limit, so the file is
    // refused by its size before any line is read.
    writeFile(large, QByteArray(EVENT_LOG_FILE_MAX_BYTES + 1, '\n'));
    prompter.expectFile(large).expect(QStringLiteral(
        "large.INF is larger than 16 MB: it cannot be an event log and was not read."));
    OPEN_EVENT_LOG();
    prompter.verifyAllShown();
    QCOMPARE(eventLog().lines(), before);

    // A busy link refuses both commands before any dialog.
    COMM_BUSY = true;
    SAVE_EVENT_LOG();
    OPEN_EVENT_LOG();
    COMM_BUSY = false;
    // Only the two open dialogs from above were requested: with COMM_BUSY set, neither command
    // asks for a file.
    QCOMPARE(prompter.fileRequests().size(), 2);
}

// A log whose first line begins with a byte-order mark of its own keeps it through saves
// and reopens, while the mark another program puts before a file is not taken as text.
void TestShellEventLog::byteOrderMarkRoundTrip()
{
    ShellFixture fixture;
    const QString file = fixture.path(QStringLiteral("mark.INF"));
    // U+FEFF is part of the first line's text here, not a file header.
    const QStringList lines = {QStringLiteral("\uFEFFfirst"), QStringLiteral("second")};
    QStringList reopened = lines;
    // Two write-and-read rounds show that the mark does not pile up or vanish when a loaded log is
    // saved again.
    for (int round = 0; round < 2; ++round) {
        QVERIFY(WRITE_EVENT_LOG_FILE(file, reopened));
        const auto read = READ_EVENT_LOG_FILE(file);
        QVERIFY(read);
        reopened = *read;
        QCOMPARE(reopened, lines);
    }
    // These three bytes are the UTF-8 byte-order mark before the text; the reader drops them, so
    // the line reads "line".
    writeFile(file, "\xEF\xBB\xBFline\n");
    QCOMPARE(READ_EVENT_LOG_FILE(file), std::optional<QStringList>(QStringList{"line"}));
}

void TestShellEventLog::readsWindowsFiles()
{
    ShellFixture fixture;
    const QString file = fixture.path(QStringLiteral("win.INF"));
    // CRLF endings split the lines without leaving "\r". The lone byte 0xB0, not valid UTF-8,
    // comes back as U+00B0. The empty line between two CRLFs is kept, and the final CRLF adds no
    // empty line.
    writeFile(file, "11/29/2006 10:00:00 JOV6600 > Program Started\r\nMotor 50\xb0" "C\r\n\r\nend\r\n");
    const auto lines = READ_EVENT_LOG_FILE(file);
    QVERIFY(lines);
    QCOMPARE(*lines, (QStringList{"11/29/2006 10:00:00 JOV6600 > Program Started",
                                  QString::fromUtf8("Motor 50\u00b0C"), "", "end"}));
    writeFile(file, "");
    // An empty file reads as an empty list, not as a failed read.
    QCOMPARE(READ_EVENT_LOG_FILE(file), std::optional<QStringList>(QStringList{}));
}

void TestShellEventLog::print_data()
{
    // calls lists the printer methods reached, in order; each row stops the sequence at a
    // different step.
    QTest::addColumn<bool>("available");
    QTest::addColumn<bool>("ready");
    QTest::addColumn<bool>("setupAccepted");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<bool>("printWorks");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("calls");

    // Without a printer nothing asks it anything: that used to end the program.
    QTest::newRow("no printer") << false << false << true << false << true
                                << "NO DEFAULT PRINTER INSTALLED! UNABLE TO GENERATE A PREVIEW." << "available";
    // Not ready: after the box the printer choice is offered, and neither setup nor print is
    // reached.
    QTest::newRow("printer not ready")
        << true << false << true << false << true
        << "The printer you are trying to use is currently not available.\rSelect available printer "
           "in next the window and press \"Print\" button again."
        << "available,ready,choose";
    QTest::newRow("setup cancelled") << true << true << false << false << true << "" << "available,ready,setup";
    QTest::newRow("empty log") << true << true << true << true << true << "No information Present!"
                               << "available,ready,setup";
    QTest::newRow("printing fails") << true << true << true << false << false
                                    << "An error occurred during printing!" << "available,ready,setup,print";
    QTest::newRow("printed") << true << true << true << false << true << "" << "available,ready,setup,print";
}

void TestShellEventLog::print()
{
    QFETCH(bool, available);
    QFETCH(bool, ready);
    QFETCH(bool, setupAccepted);
    QFETCH(bool, empty);
    QFETCH(bool, printWorks);
    QFETCH(QString, message);
    QFETCH(QString, calls);
    ShellFixture fixture;
    testing::ScriptedPrompter prompter;
    testing::FakeReportPrinter printer;
    printer.isAvailable = available;
    printer.isReady = ready;
    printer.setupAccepted = setupAccepted;
    printer.printWorks = printWorks;
    // Fills the settings as the user's dialog choices would, so the test can check that the
    // printed job takes them.
    printer.dialogChoices = [](reports::PrintSettings& chosen) {
        chosen.copies = 2;
        chosen.orientation = QPageLayout::Landscape;
    };
    const QStringList lines = empty ? QStringList{} : QStringList{"line 1", "line 2"};
    if (!message.isEmpty())
        prompter.expect(message);
    reports::PrintSettings settings;
    PRINT_EVENT_LOG(lines, settings);
    prompter.verifyAllShown();
    // The recorded calls are joined with commas to compare against the row's list.
    QCOMPARE(printer.calls.join(','), calls);
    if (calls.endsWith(QLatin1String("print"))) {
        QCOMPARE(printer.printed.size(), 1);
        const reports::ReportDocument& page = printer.printed.first();
        // Two log lines become two one-cell rows, then an empty row and a footer row with the
        // program's title, four rows in all.
        QCOMPARE(page.rows.mid(0, 3), (QList<QStringList>{{"line 1"}, {"line 2"}, {""}}));
        QCOMPARE(page.rows.size(), 4);
        QVERIFY(page.rows.last().first().contains(QStringLiteral("JOV6600/WEZ6600 Programming Software")));
        QCOMPARE(page.detailStyle.family, QStringLiteral("Courier"));
        QCOMPARE(page.detailStyle.pointSize, 10);
        // As the set-up dialog chose.
        QCOMPARE(printer.jobs.first().settings.copies, 2);
        QCOMPARE(page.options.orientation, QPageLayout::Landscape);
    }
}

QTEST_GUILESS_MAIN(TestShellEventLog)
#include "tst_shell_eventlog.moc"
