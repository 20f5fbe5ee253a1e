// Monitor setup files: the golden 25 CR LF lines and their round trip, a table of bad
// files (each with its exact messages and nothing read), the checks of family, firmware
// and signal numbers before a file is applied, and the refused save of a drive type
// without model code.

#include "ScriptedPrompter.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "monitoring/MonitorSetupFile.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using platform::Button;

namespace {

MonitorSetup goldenSetup()
{
    MonitorSetup s;
    s.signalText = {QString(), "Frequency Command", "Output Frequency", "NOT USED", "PID Feedback"};
    s.signalIndex = {0, 1, 2, 0, 12};
    s.meterKind = {0, 0, 4, 3, 1};
    s.driveFamily = FAMILY_JOV6600;
    s.driveSize = 0;
    s.firmware = 0;
    return s;
}

QStringList goldenLines()
{
    return {"[FILE INFO]",
            "",
            "FILE TYPE  : ORVIK-LS JOV6600 FILE 1.00.00",
            "DATE       : " + QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat),
            "",
            "Signal 1 : Frequency Command",
            "Signal 2 : Output Frequency",
            "Signal 3 : NOT USED",
            "Signal 4 : PID Feedback",
            "",
            "[DRIVE TYPE]",
            "",
            "JOVF50#0-2",
            "",
            "[FLASH NO.]",
            "",
            "0",
            "",
            "[MONITOR SIGNALS JOV6600]",
            "",
            "S1= 1;S2= 2;S3= 0;S4=12;",
            "",
            "[METER TYPE SETUP]",
            "",
            "M1= 0;M2= 4;M3= 3;M4= 1;"};
}

// The golden file with line `lineNo` (1-based) replaced; an empty list of replacements
// keeps it.
QStringList changed(QList<std::pair<int, QString>> replacements)
{
    QStringList lines = goldenLines();
    // Line numbers here are 1-based, so {13, ...} replaces the drive type entry at index 12.
    for (const auto& [lineNo, text] : replacements)
        lines[lineNo - 1] = text;
    return lines;
}

}  // namespace

// Tables are built once for JOV6600 size 0, and each test gets a fresh prompter whose expected
// messages cleanup checks were all shown.
class TestMonitorSetupFile : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::ScriptedPrompter> prompter;
    // All tests share this directory, and writeRaw always writes test.J6M, so each call overwrites
    // the file the previous one left.
    QTemporaryDir dir;

    QString writeRaw(const QStringList& lines)
    {
        const QString path = dir.filePath(QStringLiteral("test.J6M"));
        QFile f(path);
        // QVERIFY returns from the function it is in, which must return void, so it is wrapped in
        // a lambda inside this QString-returning helper.
        [&] { QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate)); }();
        // The trailing CR LF makes the last line end like every other, as the writer's files do.
        f.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
        return path;
    }

private slots:
    void initTestCase()
    {
        INITIALIZE_TABLES();
        DRIVE_FAMILY = FAMILY_JOV6600;
        DRIVE_SIZE = 0;
        QVERIFY(REBUILD_TABLES());
    }

    void init() { prompter = std::make_unique<testing::ScriptedPrompter>(); }

    void cleanup()
    {
        prompter->verifyAllShown();
        prompter.reset();
    }

    // Exactly the 25 lines, each ended by CR LF; read back they give the same numbers.
    void goldenFileAndRoundTrip()
    {
        const QString path = dir.filePath(QStringLiteral("golden.J6M"));
        // The words are those of the JOV6600 panel, which chooses the family's header and section
        // names.
        QVERIFY(WRITE_MONITOR_SETUP(path, goldenSetup(), monitorSetupWords(FAMILY_JOV6600)));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Compared byte for byte, so a changed spacing such as "S4=12;" against "S4= 12;" or a
        // lone LF fails here.
        QCOMPARE(bytes, goldenLines().join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
        QCOMPARE(bytes.count("\r\n"), MONITOR_SETUP_LINES);

        MonitorSetupRead read;
        // The same variable is read again for the WEZ file below, so that read must set the
        // firmware itself.
        QVERIFY(READ_MONITOR_SETUP(path, monitorSetupWords(FAMILY_JOV6600), 0, read));
        QVERIFY(read.signalsSeen && read.metersSeen);
        QCOMPARE(read.driveSize, 0);
        QCOMPARE(read.firmware, 0u);
        for (int n = 1; n <= 4; ++n) {
            // The read signals are rounded before they are compared with the integer indices.
            QCOMPARE(qRound(read.signal[size_t(n)]), goldenSetup().signalIndex[size_t(n)]);
            QCOMPARE(MONITOR_SETUP_METER_KIND(read, n), goldenSetup().meterKind[size_t(n)]);
        }
        // With 13 selector items the largest index, 12, still fits.
        QVERIFY(CHECK_MONITOR_SETUP(read, monitorSetupWords(FAMILY_JOV6600), 0, 13));

        // The WEZ6600 panel writes its own header; its file reads back in its panel.
        MonitorSetup wez = goldenSetup();
        wez.driveFamily = FAMILY_WEZ6600;
        wez.driveSize = 101;
        // Firmware 15 must survive the round trip, unlike the JOV file's 0, so a writer that
        // ignored the field would be caught.
        wez.firmware = 15;
        const QString wezPath = dir.filePath(QStringLiteral("golden.W6M"));
        QVERIFY(WRITE_MONITOR_SETUP(wezPath, wez, monitorSetupWords(FAMILY_WEZ6600)));
        QVERIFY(READ_MONITOR_SETUP(wezPath, monitorSetupWords(FAMILY_WEZ6600), 1, read));
        QCOMPARE(read.firmware, 15u);
    }

    // Each bad file shows exactly its messages and reads nothing.
    void badFiles_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("messages");
        const QString abortedFlash = QStringLiteral("FLASH NO. line Error, file transfer aborted !");
        QStringList wez = goldenLines();
        wez[18] = QStringLiteral("[MONITOR SIGNALS WEZ6600]");
        QTest::newRow("a W6M file in the JOV6600 panel") << wez << QStringList{abortedFlash};
        QTest::newRow("firmware of 7 digits") << changed({{17, "1234567"}}) << QStringList{abortedFlash};
        QTest::newRow("unknown drive type") << changed({{13, "JOV999#9-9"}})
                                            << QStringList{"DRIVE TYPE line Error, file transfer aborted !"};
        QStringList signalsFirst = goldenLines().mid(18, 3) + goldenLines();
        QTest::newRow("signals before firmware and drive type")
            << signalsFirst
            << QStringList{"Flash number Information must be set before parameter section !, file transfer aborted !",
                           "Drive Type Information must be set before parameter section !, file transfer aborted !",
                           " Timebase Information must be before osc.data !",
                           " Signal Information must be before osc.data !"};
        // The golden signal line is four 6-character fields, 24 characters; dropping the last
        // semicolon leaves 23.
        QTest::newRow("signal line of 23 characters")
            << changed({{21, "S1= 1;S2= 2;S3= 0;S4=12"}}) << QStringList{" SIGNAL INFORMATION MISSING !"};
        QTest::newRow("a letter among the numbers") << changed({{21, "S1= 1;S2= x;S3= 0;S4=12;"}})
                                                    << QStringList{"Error in line : 21 !"};
        QTest::newRow("a meter line out of order") << changed({{25, "M1= 0;M3= 4;M2= 3;M4= 1;"}})
                                                   << QStringList{"Error in line : 25 !"};
        QTest::newRow("signals without drive type")
            << changed({{13, ""}})
            << QStringList{"Drive Type Information must be set before parameter section !, file transfer aborted !",
                           " Timebase Information must be before osc.data !",
                           " Signal Information must be before osc.data !"};
        // The first 18 lines stop before the signals header, so only the missing drive type is
        // reported.
        QTest::newRow("no drive type") << changed({{13, ""}}).mid(0, 18)
                                       << QStringList{"DRIVE TYPE INFORMATION MISSING !"};
        QTest::newRow("no firmware") << goldenLines().mid(0, 16) << QStringList{" FLASH NUMBER MISSING !"};
        QTest::newRow("no signals") << goldenLines().mid(0, 18) << QStringList{" SIGNAL INFORMATION MISSING !"};
        // The cap is under 1 MB, so the message gives it in KB.
        QTest::newRow("larger than a monitor setup file can be")
            << goldenLines() + QStringList{QString(int(MONITOR_SETUP_MAX_BYTES), u'x')}
            << QStringList{"test.J6M is larger than 64 KB: it cannot be a monitor setup file and was not read."};
    }
    void badFiles()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, messages);
        // "Error in line" prompts are answered with Cancel, the others with Ok.
        for (const QString& m : messages)
            prompter->expect(m, m.startsWith(QLatin1String("Error in line")) ? Button::Cancel : Button::Ok);
        MonitorSetupRead read;
        // Set beforehand so the test proves a failed read clears the flag instead of leaving it as
        // it was.
        read.signalsSeen = true;
        QVERIFY(!READ_MONITOR_SETUP(writeRaw(lines), monitorSetupWords(FAMILY_JOV6600), 0, read));
        QVERIFY(!read.signalsSeen && !read.driveTypeSeen);
        prompter->verifyAllShown();
        // The count catches extra messages that verifyAllShown alone would not.
        QCOMPARE(prompter->shown().size(), messages.size());
        // Only the first message is checked for its buttons, which is enough for the rows whose
        // only message is an "Error in line".
        if (messages.first().startsWith(QLatin1String("Error in line")))
            QCOMPARE(prompter->shown().first().buttons, Button::Ok | Button::Cancel);
    }

    // A file without its meter line still gives the signals; the meters stay as they are.
    void withoutMeterLine()
    {
        MonitorSetupRead read;
        // The first 22 lines end after the signal line and its blank line, so there is no meter
        // section.
        QVERIFY(READ_MONITOR_SETUP(writeRaw(goldenLines().mid(0, 22)), monitorSetupWords(FAMILY_JOV6600), 0, read));
        QVERIFY(!read.metersSeen);
        // -1 marks a meter whose kind the file does not set, and the panel leaves that meter
        // unchanged.
        QCOMPARE(MONITOR_SETUP_METER_KIND(read, 2), -1);
        // A kind outside 0..4 leaves that meter alone too.
        QVERIFY(READ_MONITOR_SETUP(writeRaw(changed({{25, "M1= 0;M2= 9;M3= 3;M4= 1;"}})),
                                   monitorSetupWords(FAMILY_JOV6600), 0, read));
        // Kind 9 on meter 2 gives -1 for that meter only, while meter 3 still reads its 3.
        QCOMPARE(MONITOR_SETUP_METER_KIND(read, 2), -1);
        QCOMPARE(MONITOR_SETUP_METER_KIND(read, 3), 3);
    }

    // Before applying: the file must be of the panel's family and the program's firmware,
    // and each signal number an item of the selectors.
    void checksBeforeApplying_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("signalCount");
        QTest::addColumn<QString>("message");
        // An empty message means the check must pass and no prompt is expected.
        QTest::newRow("fits") << goldenLines() << 13 << QString();
        QTest::newRow("a WEZ6600 drive type") << changed({{13, "WEZF25A0-1"}}) << 13
                                              << "This monitor setup file was made for another product type than "
                                                 "the JOV6600; nothing was loaded.";
        QTest::newRow("other firmware") << changed({{17, "101"}}) << 13
                                        << "This monitor setup file was made for firmware 101, the program is set "
                                           "to firmware 0; its signal numbers do not fit, nothing was loaded.";
        // The golden file, but with only 12 selector items signal 4's number 12 no longer fits:
        // numbers must lie below the item count.
        QTest::newRow("index beyond the list") << goldenLines() << 12
                                               << "Signal 4 of this monitor setup file (number 12) is not in the "
                                                  "signal list; nothing was loaded.";
        QTest::newRow("negative index") << changed({{21, "S1=-1;S2= 2;S3= 0;S4=12;"}}) << 13
                                        << "Signal 1 of this monitor setup file (number -1) is not in the signal "
                                           "list; nothing was loaded.";
    }
    void checksBeforeApplying()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, signalCount);
        QFETCH(QString, message);
        MonitorSetupRead read;
        // Every row reads without error, so each refusal comes from the check alone.
        QVERIFY(READ_MONITOR_SETUP(writeRaw(lines), monitorSetupWords(FAMILY_JOV6600), 0, read));
        if (!message.isEmpty())
            prompter->expect(message);
        // The check returns true exactly when no message was expected.
        QCOMPARE(CHECK_MONITOR_SETUP(read, monitorSetupWords(FAMILY_JOV6600), 0, signalCount), message.isEmpty());
    }

    // A drive size the catalogue does not hold has the model code "????": refused.
    void unknownDriveTypeIsNotSaved()
    {
        MonitorSetup s = goldenSetup();
        // Size 77 is not in the catalogue, so the write is refused.
        s.driveSize = 77;
        const QString path = dir.filePath(QStringLiteral("unknown.J6M"));
        prompter->expect(MONITOR_SETUP_UNKNOWN_DRIVE);
        QVERIFY(!WRITE_MONITOR_SETUP(path, s, monitorSetupWords(FAMILY_JOV6600)));
        // A refused save leaves no file behind, not even an empty one.
        QVERIFY(!QFile::exists(path));
    }
};

// No widgets are created; every prompt goes to the scripted prompter, so a core application is
// enough.
QTEST_GUILESS_MAIN(TestMonitorSetupFile)
#include "tst_monitor_setup_file.moc"
