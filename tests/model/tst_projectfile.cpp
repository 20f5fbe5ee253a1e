/*
 * Tests the project file writer and reader against the global parameter tables and project
 * information. A save goes through WRITE_PROJECT_FILE, which first asks the project-information
 * question that a ScriptedPrompter answers. A load has two passes: READ_PROJECT_FILE fills a
 * PROJECT_FILE_HEADER without touching program memory, then APPLY_PROJECT_VALUES copies the values
 * and project information into a table. When a file's family and size are adopted, a rebuild runs
 * between the two passes. The cases cover byte-exact golden output, round trips of values and
 * notes, the reader's messages and Ok/Cancel choices, size limits, encodings, escaping of
 * header-like text, and failed saves that leave the earlier file in place.
 */
#include "EventLogTexts.h"
#include "SaveFailureText.h"
#include "ScriptedPrompter.h"
#include "TestFiles.h"
#include "model/DriveSize.h"
#include "model/ParamTables.h"
#include "model/ProjectFile.h"
#include "model/TextTrim.h"
#include "model/vardrive.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using platform::Button;
using testing::fileContents;
using testing::projectFileHead;
using testing::writeText;

namespace {

using Answers = QList<std::pair<QString, Button>>;

// Every save shows this question first, so each save test queues an answer to it before calling
// the writer.
const QString kInfoQuestion = QStringLiteral(
    "Would you like to change or view the project information before saving this file?");

void select(int family, int size)
{
    DRIVE_FAMILY = family;
    DRIVE_SIZE = size;
    QVERIFY(REBUILD_TABLES());
}

// Builds the "GG-NN" designation with the number zero-padded, so group "20" number 1 gives
// "20-01". Returns the first record that matches, or nullptr.
PARAM_REC* find(const QString& designation)
{
    for (PARAM_REC& r : PARAM_LIST)
        if (QStringLiteral("%1-%2").arg(r.Group).arg(r.Number, 2, 10, QChar('0')) == designation)
            return &r;
    return nullptr;
}

// Ignores OPTION_ADVANCED_PARAMETERS. It matches the writer's choice only while that option is
// off, as it is in the tests that use this helper.
bool isSavedByDefault(const PARAM_REC& r)
{
    return r.InMethod[0] && r.FirmwareSet.test(size_t(FIRMWARE_INDEX)) && r.Advanced == 0;
}

// A file ending in CRLF leaves an empty last element. That is why projectSections reads the last
// parameter line at size()-2.
QStringList readLines(const QString& path)
{
    return QString::fromUtf8(fileContents(path)).split(QStringLiteral("\r\n"));
}

// The answer is queued before the call because the question is shown from inside
// WRITE_PROJECT_FILE.
bool saveProgramMemory(testing::ScriptedPrompter& prompter, const QString& path)
{
    prompter.expect(kInfoQuestion, Button::No);
    return WRITE_PROJECT_FILE(PARAM_LIST, path);
}

// What the file commands do with a file: header pass, adopt its selection, rebuild,
// values pass, values into program memory.
bool loadIntoProgramMemory(const QString& path)
{
    // Reading fills only this header; nothing reaches PARAM_LIST until the apply step.
    PROJECT_FILE_HEADER file;
    if (!READ_PROJECT_FILE(path, file))
        return false;
    // The tables are rebuilt for the file's family and size before the values are applied to them.
    DRIVE_FAMILY = file.FILE_FAMILY;
    DRIVE_SIZE = file.FILE_DRIVE_SIZE;
    if (!REBUILD_TABLES() || !APPLY_PROJECT_VALUES(file, PARAM_LIST))
        return false;
    // Copies the applied Active values into the column of the current control method, which is
    // where the tests read them back.
    STORE_ACTIVE_VALUES();
    return true;
}

// Compares values in whole scale steps, so float error does not matter. For example, 0.07 at scale
// 100 gives 7. nearbyint uses the current rounding mode, which rounds halves to even by default.
double scaled(double value, float scale)
{
    return std::nearbyint(value * scale);
}

// A value inside the limits, other than the default, in the steps of the scale.
float otherValue(const PARAM_REC& r)
{
    if (r.EditType == EditType::Option) {
        for (qsizetype i = 0; i < r.Strings.Value.size(); ++i) {
            const int v = r.Strings.Value.at(i);
            if (v != int(std::lround(r.Default)) && v >= r.Min && v <= r.Max &&
                r.Strings.Avail.at(i)[0])
                return float(v);
        }
        return r.Default;
    }
    for (double share : {0.37, 0.61}) {
        const double v = scaled(r.Min + (r.Max - r.Min) * share, r.Scale) / r.Scale;
        if (scaled(v, r.Scale) != scaled(r.Default, r.Scale))
            return float(v);
    }
    return r.Default;
}

}  // namespace

// Registers Answers so it can serve as a QTest data column.
Q_DECLARE_METATYPE(Answers)

class TestProjectFile : public QObject {
    Q_OBJECT
private slots:
    void init();

    void goldenFiles_data();
    void goldenFiles();
    void roundTrip_data();
    void roundTrip();
    void everyScaleRoundTrips_data();
    void everyScaleRoundTrips();
    void reader_data();
    void reader();
    void projectInformationLimits();
    void textInOtherEncodings();
    void unreadableFile_data();
    void unreadableFile();
    void missingParametersGetDefaults_data();
    void missingParametersGetDefaults();
    void headerLikeTextStaysText_data();
    void headerLikeTextStaysText();
    void projectSections_data();
    void projectSections();
    void noteRoundTrip_data();
    void noteRoundTrip();
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();
    void disabledOptionIsSavedAfterWarning();
    void savedParameters_data();
    void savedParameters();
    void trimming_data();
    void trimming();

private:
    // One temporary folder shared by every test function of this object. Tests that reuse a file
    // name overwrite the earlier file.
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }
};

// Also removes any dialog callback that projectSections installed, and clears the note count.
void TestProjectFile::init()
{
    INITIALIZE_TABLES();
    setProjectInformationDialog({});
    INFO_LINE_COUNT = 0;
    QVERIFY(m_dir.isValid());
}

void TestProjectFile::goldenFiles_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("golden");
    QTest::newRow("JOV6600 size 0") << FAMILY_JOV6600 << 0 << "default_jov6600_size0.JO6";
    QTest::newRow("WEZ6600 size 101") << FAMILY_WEZ6600 << 101 << "default_wez6600_size101.WE6";
}

// Writes the default tables while German is the default locale, to show that number formatting
// ignores it. The locale is restored before QVERIFY, so a failed save cannot return with the
// locale still changed.
void TestProjectFile::goldenFiles()
{
    QFETCH(int, family);
    QFETCH(int, size);
    QFETCH(QString, golden);
    // A desktop that writes decimal commas must not change a file.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    select(family, size);
    testing::ScriptedPrompter prompter;
    const bool saved = saveProgramMemory(prompter, path(golden));
    QLocale::setDefault(previous);
    QVERIFY(saved);
    prompter.verifyAllShown();

    const QByteArray expected = fileContents(QFINDTESTDATA("data/" + golden));
    QVERIFY(!expected.isEmpty());
    QByteArray written = fileContents(path(golden));
    // Every line feed must come as part of a CRLF pair.
    QVERIFY(written.endsWith("\r\n"));
    QCOMPARE(written.count('\n'), written.count("\r\n"));
    const QByteArray dateLine = "\r\nDATE       : ";
    const qsizetype date = written.indexOf(dateLine);
    QVERIFY(date > 0);
    // The search starts two characters in, so it skips the CRLF that opens dateLine and finds the
    // one that ends the date line.
    const qsizetype dateEnd = written.indexOf("\r\n", date + 2);
    // Puts in the date stored in the golden file, so the comparison can be byte for byte.
    written.replace(date, dateEnd - date, dateLine + "01/01/2024");
    QCOMPARE(written, expected);

    if (family == FAMILY_JOV6600) {
        const QStringList lines = readLines(path(golden));
        // The value and its ';' are padded to 15 characters before the unit: "60.0;" plus 10
        // blanks.
        QCOMPARE(lines.at(15), "20-01=60.0;          Hz     Motor Nameplate Frequency");
        QCOMPARE(lines.at(17), "20-03=1;                    Source of Master Frequency     - "
                               "01: Keypad potentiometer");
    }
}

void TestProjectFile::roundTrip_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("size");
    QTest::newRow("JOV6600 230 V") << FAMILY_JOV6600 << 3;
    QTest::newRow("JOV6600 460 V") << FAMILY_JOV6600 << 13;
    QTest::newRow("WEZ6600") << FAMILY_WEZ6600 << 106;
}

// Changes every saved parameter and sets project information, then saves. Before the load it wipes
// program memory and selects the other family, so the load itself must restore the family, the
// size and every value.
void TestProjectFile::roundTrip()
{
    QFETCH(int, family);
    QFETCH(int, size);
    select(family, size);
    QHash<int, float> expected;
    int changed = 0;
    for (PARAM_REC& r : PARAM_LIST) {
        if (!isSavedByDefault(r))
            continue;
        r.Column[0] = otherValue(r);
        expected.insert(r.ListNo, r.Column[0]);
        changed += scaled(r.Column[0], r.Scale) != scaled(r.Default, r.Scale);
    }
    // Integer arithmetic: with 100 saved parameters, more than 90 must actually differ from their
    // defaults, which shows that otherValue moved them.
    QVERIFY(changed > expected.size() * 9 / 10);
    PROJECT_NAME = QStringLiteral("Conveyor 4");
    PROJECT_USER_NAME = QStringLiteral("J. Doe");
    PROJECT_NOTES[0].Text = QStringLiteral("first");
    PROJECT_NOTES[2].Text = QStringLiteral("third, after an empty one");

    testing::ScriptedPrompter prompter;
    QVERIFY(saveProgramMemory(prompter, path("trip")));
    // Program memory of the other family and default project information in between.
    INITIALIZE_TABLES();
    // 1 - family gives the other of the two family codes used here.
    select(1 - family, family == FAMILY_JOV6600 ? 101 : 0);
    QVERIFY(loadIntoProgramMemory(path("trip")));
    prompter.verifyAllShown();

    QCOMPARE(DRIVE_FAMILY, family);
    QCOMPARE(DRIVE_SIZE, size);
    for (const PARAM_REC& r : PARAM_LIST) {
        if (!expected.contains(r.ListNo))
            continue;
        QVERIFY2(scaled(r.Column[0], r.Scale) == scaled(expected.value(r.ListNo), r.Scale),
                 qPrintable(QStringLiteral("%1-%2: %3").arg(r.Group).arg(r.Number).arg(r.Column[0])));
    }
    QCOMPARE(PROJECT_NAME, QStringLiteral("Conveyor 4"));
    QCOMPARE(PROJECT_USER_NAME, QStringLiteral("J. Doe"));
    // The empty note between two filled ones comes back empty and in place. INFO_LINE_COUNT of 3
    // counts up to the last filled note.
    QCOMPARE(PROJECT_NOTES[1].Text, QString());
    QCOMPARE(PROJECT_NOTES[2].Text, QStringLiteral("third, after an empty one"));
    QCOMPARE(INFO_LINE_COUNT, 3);
}

void TestProjectFile::everyScaleRoundTrips_data()
{
    QTest::addColumn<float>("scale");
    QTest::addColumn<int>("editType");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("field");
    QTest::newRow("scale 1") << 1.0f << 0 << 1234.0 << "1234;          ";
    QTest::newRow("scale 10, negative") << 10.0f << 0 << -12.5 << "-12.5;         ";
    QTest::newRow("scale 100") << 100.0f << 0 << 0.07 << "0.07;          ";
    QTest::newRow("scale 1000") << 1000.0f << 0 << 1.234 << "1.234;         ";
    QTest::newRow("scale 10000") << 10000.0f << 2 << 0.1234 << "0.1234;        ";
    QTest::newRow("other scale: two decimals") << 4.0f << 0 << 2.25 << "2.25;          ";
}

// One record with very wide limits, so only the formatting is under test. Decimals follow the
// scale: none for 1, one for 10, up to four for 10000. A scale that is not a power of ten, such as
// 4, gets two decimals.
void TestProjectFile::everyScaleRoundTrips()
{
    QFETCH(float, scale);
    QFETCH(int, editType);
    QFETCH(double, value);
    QFETCH(QString, field);
    ParamTable table;
    // ListNo 1 is set so that table[1] below reaches this record.
    PARAM_REC& r = table.append();
    r.ListNo = 1;
    r.Group = "20";
    r.Number = 1;
    r.Name = "Test";
    r.UnitText = "Hz";
    r.Min = -1000;
    r.Max = 1e9f;
    r.Scale = scale;
    r.EditType = EditType(editType);
    r.InMethod = {1, 1, 1, 1};
    r.FirmwareSet = allFirmware();
    r.Column[0] = float(value);

    testing::ScriptedPrompter prompter;
    prompter.expect(kInfoQuestion, Button::No);
    QVERIFY(WRITE_PROJECT_FILE(table, path("scale")));
    QCOMPARE(readLines(path("scale")).at(15), "20-01=" + field + "Hz     Test");

    PROJECT_FILE_HEADER file;
    QVERIFY(READ_PROJECT_FILE(path("scale"), file));
    QVERIFY(APPLY_PROJECT_VALUES(file, table));
    prompter.verifyAllShown();
    QCOMPARE(table[1].Active, float(value));
}

void TestProjectFile::reader_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("lineEnd");
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("values");  // "designation=value" after an accepted read
    QTest::addColumn<uint>("firmware");

    const QString crlf = "\r\n";
    const QString motor = "          Hz     Motor Nameplate Frequency";
    const auto error = [](int line) { return QStringLiteral("Error in line : %1!").arg(line); };
    const QString outOfRange =
        "Parameter 20-01 out of range!, value will be set to minimum value!";
    const QString firmwareFirst = "Firmware Version Information must be set before parameter "
                                  "section!, file transfer aborted!";
    const QString driveTypeFirst = "Drive Type Information must be set before parameter "
                                   "section!, file transfer aborted!";
    const QStringList fifty = {"20-01=50"};
    const QStringList defaults = {"20-01=60"};

    QTest::newRow("separator =") << projectFileHead() + QStringList{"20-01=50.0;" + motor} << crlf
                                 << Answers{} << true << fifty << 0u;
    QTest::newRow("separator :") << projectFileHead() + QStringList{"20-01:50.0;" + motor} << crlf
                                 << Answers{} << true << fifty << 0u;
    QTest::newRow("separator ,") << projectFileHead() + QStringList{"20-01,50.0;" + motor} << crlf
                                 << Answers{} << true << fifty << 0u;
    QTest::newRow("LF line ends") << projectFileHead() + QStringList{"20-01=50.0;" + motor} << "\n"
                                  << Answers{} << true << fifty << 0u;
    QTest::newRow("text outside the sections is ignored")
        << QStringList{"20-01=1.0;  before any header", "[FLASH NO.] and more"} + projectFileHead() +
               QStringList{"20-01=50.0;" + motor, "Motor settings:", "20-01=5;"}
        << crlf << Answers{} << true << fifty << 0u;
    QTest::newRow("lower case headers and model, blanks around")
        << QStringList{"[file info]", "  [drive type]  ", " jovf50#0-2 ", "[Flash No.]",
                       " 1 0 3 ", "[parameters jov6600]", "20-01=50.0;" + motor}
        << crlf << Answers{} << true << fifty << 103u;
    QTest::newRow("six-character firmware") << projectFileHead("JOVF50#0-2", "000103") << crlf
                                            << Answers{} << true << defaults << 103u;
    QTest::newRow("control mode") << QStringList{"[CONTROL MODE]", "vector control"} + projectFileHead()
                                  << crlf << Answers{} << true << defaults << 0u;

    // Ok on a line error skips that line. The value then reads as the default of 60, not the
    // previous max that reader() puts in place, so values absent from a file come back as
    // defaults.
    QTest::newRow("blank before ;") << projectFileHead() + QStringList{"20-01=50.0 ;" + motor} << crlf
                                    << Answers{{error(16), Button::Ok}} << true << defaults << 0u;
    QTest::newRow("no ;") << projectFileHead() + QStringList{"20-01=50.0"} << crlf
                          << Answers{{error(16), Button::Ok}} << true << defaults << 0u;
    QTest::newRow("; after character 20") << projectFileHead() + QStringList{"20-01=50.00000000000;"}
                                          << crlf << Answers{{error(16), Button::Ok}} << true
                                          << defaults << 0u;
    QTest::newRow("no value") << projectFileHead() + QStringList{"20-01=;" + motor} << crlf
                              << Answers{{error(16), Button::Ok}} << true << defaults << 0u;
    QTest::newRow("two decimal points")
        << projectFileHead() + QStringList{"20-01=1.2.3;" + motor, "20-02=200.0;"} << crlf
        << Answers{{error(16), Button::Ok}} << true << QStringList{"20-01=60", "20-02=200"}
        << 0u;
    QTest::newRow("lone hyphen") << projectFileHead() + QStringList{"20-01=-;" + motor} << crlf
                                 << Answers{{error(16), Button::Ok}} << true << defaults << 0u;
    QTest::newRow("hyphen inside") << projectFileHead() + QStringList{"20-01=1-2;" + motor} << crlf
                                   << Answers{{error(16), Button::Ok}} << true << defaults << 0u;
    QTest::newRow("other separator") << projectFileHead() + QStringList{"20-01;50.0;" + motor} << crlf
                                     << Answers{{error(16), Button::Ok}} << true << defaults
                                     << 0u;
    // 4 is not an option of 50-35. That line falls back to its default of 0, while the valid 50-34
    // line after it is still applied.
    QTest::newRow("list value that is no option")
        << projectFileHead() + QStringList{"50-35=4;  ", "50-34=2;  "} << crlf
        << Answers{{error(16), Button::Ok}} << true << QStringList{"50-35=0", "50-34=2"} << 0u;
    // Cancel on any message rejects the whole file.
    QTest::newRow("malformed line, Cancel")
        << projectFileHead() + QStringList{"20-01=1.2.3;" + motor} << crlf
        << Answers{{error(16), Button::Cancel}} << false << QStringList{} << 0u;
    QTest::newRow("list value that is no option, Cancel")
        << projectFileHead() + QStringList{"20-01=50.0;", "50-35=4;  "} << crlf
        << Answers{{error(17), Button::Cancel}} << false << QStringList{} << 0u;

    // An out-of-range value is set to the minimum, which is 0.1 for 20-01.
    QTest::newRow("out of range: minimum") << projectFileHead() + QStringList{"20-01=500.0;" + motor}
                                           << crlf << Answers{{outOfRange, Button::Ok}} << true
                                           << QStringList{"20-01=0.1"} << 0u;
    // 0.05 at scale 10 is half a step. Rounding half to even gives 0, which is below the minimum
    // of 0.1, so the message appears.
    QTest::newRow("out of range once halves round to even")
        << projectFileHead() + QStringList{"20-01=0.05;" + motor} << crlf
        << Answers{{outOfRange, Button::Ok}} << true << QStringList{"20-01=0.1"} << 0u;
    QTest::newRow("out of range, Cancel") << projectFileHead() + QStringList{"20-01=500.0;" + motor}
                                          << crlf << Answers{{outOfRange, Button::Cancel}}
                                          << false << QStringList{} << 0u;
    QTest::newRow("no match") << projectFileHead() + QStringList{"99-01=1;     x", "20-01=50.0;"}
                              << crlf
                              << Answers{{"Parameter 99-01 does not match!", Button::Ok}} << true
                              << fifty << 0u;
    QTest::newRow("no match, Cancel")
        << projectFileHead() + QStringList{"99-01=1;     x"} << crlf
        << Answers{{"Parameter 99-01 does not match!", Button::Cancel}} << false
        << QStringList{} << 0u;

    // A firmware field of up to six characters is read as a number, so "000103" gives 103. A
    // seventh character aborts the read.
    QTest::newRow("seven-character firmware")
        << projectFileHead("JOVF50#0-2", "1000000") << crlf
        << Answers{{"Firmware Version NO. line Error, file transfer aborted!", Button::Ok}}
        << false << QStringList{} << 0u;
    QTest::newRow("firmware not a number, Cancel")
        << projectFileHead("JOVF50#0-2", "12A") << crlf << Answers{{error(12), Button::Cancel}} << false
        << QStringList{} << 0u;
    // Ok on the bad firmware line lets reading go on, but the parameter section then finds no
    // firmware and aborts.
    QTest::newRow("firmware not a number, OK")
        << projectFileHead("JOVF50#0-2", "12A") << crlf
        << Answers{{error(12), Button::Ok}, {firmwareFirst, Button::Ok}} << false
        << QStringList{} << 0u;
    QTest::newRow("parameters before firmware and drive type")
        << QStringList{"[PARAMETERS JOV6600]", "20-01=50.0;", "[DRIVE TYPE]", "JOVF50#0-2",
                       "[FLASH NO.]", "0"}
        << crlf << Answers{{firmwareFirst, Button::Ok}, {driveTypeFirst, Button::Ok}} << false
        << QStringList{} << 0u;
    QTest::newRow("parameters before drive type")
        << QStringList{"[FLASH NO.]", "0", "[PARAMETERS JOV6600]", "[DRIVE TYPE]", "JOVF50#0-2"}
        << crlf << Answers{{driveTypeFirst, Button::Ok}} << false << QStringList{} << 0u;
    QTest::newRow("unknown model code")
        << projectFileHead("JOV099#0-2") << crlf
        << Answers{{"DRIVE TYPE line Error, file transfer aborted!", Button::Ok}} << false
        << QStringList{} << 0u;
    QTest::newRow("model code of a size outside the catalogue")
        << projectFileHead("????") << crlf
        << Answers{{"DRIVE TYPE line Error, file transfer aborted!", Button::Ok}} << false
        << QStringList{} << 0u;
    QTest::newRow("no drive type") << QStringList{"[FLASH NO.]", "0"} << crlf
                                   << Answers{{"DRIVE TYPE INFORMATION MISSING!", Button::Ok}}
                                   << false << QStringList{} << 0u;
    QTest::newRow("no firmware") << QStringList{"[DRIVE TYPE]", "JOVF50#0-2"} << crlf
                                 << Answers{{" Firmware Version MISSING!", Button::Ok}} << false
                                 << QStringList{} << 0u;
    QTest::newRow("bad control mode")
        << QStringList{"[CONTROL MODE]", "TORQUE CONTROL"} + projectFileHead() << crlf
        << Answers{{"CONTROL MODE line Error, file transfer aborted!", Button::Ok}} << false
        << QStringList{} << 0u;
}

// Program memory and project information get recognisable earlier values first. The header's drive
// size of 42 shows whether a failed read wrote into the header.
void TestProjectFile::reader()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, lineEnd);
    QFETCH(Answers, answers);
    QFETCH(bool, accepted);
    QFETCH(QStringList, values);
    QFETCH(uint, firmware);

    // What program memory held before: every value at its maximum, some project notes.
    for (PARAM_REC& r : PARAM_LIST)
        r.Active = r.Column[0] = r.Max;
    PROJECT_NAME = QStringLiteral("Previous");
    PROJECT_NOTES[0].Text = QStringLiteral("previous note");
    INFO_LINE_COUNT = 7;
    writeText(path("read"), lines, lineEnd);

    testing::ScriptedPrompter prompter;
    for (const auto& [text, answer] : answers)
        prompter.expect(text, answer);
    PROJECT_FILE_HEADER file;
    file.FILE_DRIVE_SIZE = 42;
    const bool read = READ_PROJECT_FILE(path("read"), file);
    // APPLY_PROJECT_VALUES runs only after a successful read.
    const bool applied = read && APPLY_PROJECT_VALUES(file, PARAM_LIST);
    prompter.verifyAllShown();
    QCOMPARE(applied, accepted);

    // A rejected file must leave every value, the project name, the notes and the note count as
    // they were.
    if (!accepted) {
        if (!read)
            QCOMPARE(file.FILE_DRIVE_SIZE, 42);
        for (const PARAM_REC& r : PARAM_LIST)
            QCOMPARE(r.Active, r.Max);
        QCOMPARE(PROJECT_NAME, QStringLiteral("Previous"));
        QCOMPARE(PROJECT_NOTES[0].Text, QStringLiteral("previous note"));
        QCOMPARE(INFO_LINE_COUNT, 7);
        return;
    }
    QCOMPARE(file.FILE_FAMILY, FAMILY_JOV6600);
    QCOMPARE(file.FILE_DRIVE_SIZE, 0);
    QCOMPARE(file.FILE_FIRMWARE_VERSION, firmware);
    // An accepted file without project sections replaces the earlier name and notes with empty
    // ones.
    QCOMPARE(PROJECT_NAME, QString());
    QCOMPARE(INFO_LINE_COUNT, 0);
    for (const QString& expected : values) {
        const PARAM_REC* r = find(expected.section('=', 0, 0));
        QVERIFY(r);
        QCOMPARE(r->Active, expected.section('=', 1).toFloat());
    }
}

// The project name of 70 characters is cut to 60. Of the two user-name lines the last one is kept.
// Notes are cut to 80 characters and only 20 are kept, with the empty second note staying in its
// place.
void TestProjectFile::projectInformationLimits()
{
    QStringList lines = projectFileHead() + QStringList{"", "[PROJECT NAME]", "", QString(70, 'P'),
                                                 "[USER NAME]", "first user", "", "second user",
                                                 "", "[INFO]"};
    for (int i = 1; i <= 25; ++i)
        lines << (i == 2 ? QString() : QStringLiteral("note %1 ").arg(i) + QString(90, 'x'));
    writeText(path("info"), lines);

    testing::ScriptedPrompter prompter;
    PROJECT_FILE_HEADER file;
    QVERIFY(READ_PROJECT_FILE(path("info"), file));
    // Read, but not yet the program's project information.
    QCOMPARE(PROJECT_NAME, QString());
    QVERIFY(APPLY_PROJECT_VALUES(file, PARAM_LIST));
    prompter.verifyAllShown();

    QCOMPARE(PROJECT_NAME, QString(60, 'P'));
    QCOMPARE(PROJECT_USER_NAME, QStringLiteral("second user"));
    QCOMPARE(INFO_LINE_COUNT, 20);
    QCOMPARE(PROJECT_NOTES[0].Text, ("note 1 " + QString(90, 'x')).left(80));
    QCOMPARE(PROJECT_NOTES[1].Text, QString());
    QCOMPARE(PROJECT_NOTES[19].Text.left(8), QStringLiteral("note 20 "));
}

void TestProjectFile::textInOtherEncodings()
{
    // Older files carry the Windows code page; names and notes of this program are UTF-8.
    QByteArray latin1 = projectFileHead().join("\r\n").toLatin1() + "\r\n[USER NAME]\r\nM\xfcller\r\n";
    QFile f(path("latin1"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(latin1);
    f.close();
    testing::ScriptedPrompter prompter;
    PROJECT_FILE_HEADER file;
    QVERIFY(READ_PROJECT_FILE(path("latin1"), file));
    // The single-byte character from the legacy file arrives as the same character.
    QCOMPARE(file.PROJECT_USER_NAME, QStringLiteral("M\u00fcller"));

    PROJECT_USER_NAME = QStringLiteral("\u0141ukasz \u20ac");
    QVERIFY(saveProgramMemory(prompter, path("utf8")));
    QVERIFY(READ_PROJECT_FILE(path("utf8"), file));
    prompter.verifyAllShown();
    // Characters outside the single-byte range survive a write and read.
    QCOMPARE(file.PROJECT_USER_NAME, QStringLiteral("\u0141ukasz \u20ac"));
}

// The size column is the file's size after padding, or -1 when no file is written. A file of
// exactly PROJECT_FILE_MAX_BYTES is read, and one byte more is refused with a message naming the
// file.
void TestProjectFile::unreadableFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");  // of a valid file padded to it; -1: none written
    QTest::addColumn<QString>("message");
    QTest::newRow("no such file") << "missing.JO6" << qint64(-1) << "FILE ERROR!";
    QTest::newRow("a folder") << "." << qint64(-1) << "FILE ERROR!";
    QTest::newRow("one byte too large")
        << "large.JO6" << PROJECT_FILE_MAX_BYTES + 1
        << "large.JO6 is larger than 1 MB: it cannot be a project file and was not read.";
    QTest::newRow("as large as a project file may be")
        << "limit.JO6" << PROJECT_FILE_MAX_BYTES << "";
}

void TestProjectFile::unreadableFile()
{
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QFETCH(QString, message);
    if (size >= 0) {
        // Lines before the first header are not read: they pad the file.
        const QByteArray rest = (projectFileHead().join("\r\n") + "\r\n20-01=50.0;\r\n").toUtf8();
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The 2 bytes are the CRLF after the padding line, so the file ends up exactly `size`
        // bytes long.
        f.write(QByteArray(size - rest.size() - 2, 'x') + "\r\n" + rest);
        f.close();
        QCOMPARE(f.size(), size);
    }
    testing::ScriptedPrompter prompter;
    if (!message.isEmpty())
        prompter.expect(message);
    PROJECT_FILE_HEADER file;
    QCOMPARE(READ_PROJECT_FILE(path(name), file), message.isEmpty());
    prompter.verifyAllShown();
    if (message.isEmpty())
        QCOMPARE(file.Values.size(), 1);
}

void TestProjectFile::missingParametersGetDefaults_data()
{
    QTest::addColumn<int>("previousFamily");
    QTest::newRow("previous memory of the same family") << FAMILY_JOV6600;
    QTest::newRow("previous memory of the other family") << FAMILY_WEZ6600;
}

// Program memory first holds non-default values of either family. The file sets only 20-01, and
// after the load every other record of all 131 holds its default.
void TestProjectFile::missingParametersGetDefaults()
{
    QFETCH(int, previousFamily);
    select(previousFamily, previousFamily == FAMILY_JOV6600 ? 0 : 101);
    for (PARAM_REC& r : PARAM_LIST)
        r.Active = r.Column[0] = otherValue(r);
    writeText(path("partial"), projectFileHead() + QStringList{"20-01=50.0;"});

    testing::ScriptedPrompter prompter;
    QVERIFY(loadIntoProgramMemory(path("partial")));
    prompter.verifyAllShown();
    int checked = 0;
    for (const PARAM_REC& r : PARAM_LIST) {
        const float expected = r.Group == "20" && r.Number == 1 ? 50.0f : r.Default;
        QCOMPARE(r.Column[0], expected);
        ++checked;
    }
    QCOMPARE(checked, 131);
}

// The where column selects which of the three texts is set. Text that would read as a section
// header is written with one more leading backslash, which the reader removes again. Bracketed
// text that is no header, backslashes before other text, and parameter-like lines are written
// unchanged. A line break inside a note becomes a blank.
void TestProjectFile::headerLikeTextStaysText_data()
{
    QTest::addColumn<int>("where");  // 0 project name, 1 user name, 2 first note
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("note: other family's parameters")
        << 2 << "[PARAMETERS JOV6600]" << "\\[PARAMETERS JOV6600]" << "[PARAMETERS JOV6600]";
    QTest::newRow("note: drive type, lower case, blanks")
        << 2 << "  [drive type] " << "  \\[drive type] " << "  [drive type] ";
    QTest::newRow("note: own section") << 2 << "[INFO]" << "\\[INFO]" << "[INFO]";
    QTest::newRow("note: already a backslash")
        << 2 << "\\[FLASH NO.]" << "\\\\[FLASH NO.]" << "\\[FLASH NO.]";
    QTest::newRow("note: two lines in one") << 2 << "[USER NAME]\nsecond" << "[USER NAME] second"
                                            << "[USER NAME] second";
    QTest::newRow("note: a parameter line") << 2 << "01-00=400.0;" << "01-00=400.0;"
                                            << "01-00=400.0;";
    QTest::newRow("note: bracketed text") << 2 << "[see manual]" << "[see manual]"
                                          << "[see manual]";
    QTest::newRow("note: backslash text") << 2 << "\\\\server\\share" << "\\\\server\\share"
                                          << "\\\\server\\share";
    QTest::newRow("project name") << 0 << "[PARAMETERS JOV6600]" << "\\[PARAMETERS JOV6600]"
                                  << "[PARAMETERS JOV6600]";
    QTest::newRow("user name") << 1 << "[DRIVE TYPE]" << "\\[DRIVE TYPE]" << "[DRIVE TYPE]";
}

void TestProjectFile::headerLikeTextStaysText()
{
    QFETCH(int, where);
    QFETCH(QString, text);
    QFETCH(QString, written);
    QFETCH(QString, readBack);
    // FAMILY_WEZ6600 size 104, so the test can also check that the header keeps them.
    select(FAMILY_WEZ6600, 104);
    QString* target[] = {&PROJECT_NAME, &PROJECT_USER_NAME, &PROJECT_NOTES[0].Text};
    *target[where] = text;
    // A note after the escaped text shows that the escaped line did not end the section.
    PROJECT_NOTES[1].Text = QStringLiteral("after");

    testing::ScriptedPrompter prompter;
    QVERIFY(saveProgramMemory(prompter, path("notes.WE6")));

    *target[where] = QString();
    PROJECT_FILE_HEADER file;
    QVERIFY(READ_PROJECT_FILE(path("notes.WE6"), file));
    QVERIFY(APPLY_PROJECT_VALUES(file, PARAM_LIST));
    prompter.verifyAllShown();
    QCOMPARE(file.FILE_FAMILY, FAMILY_WEZ6600);
    QCOMPARE(file.FILE_DRIVE_SIZE, 104);
    QCOMPARE(*target[where], readBack);
    QCOMPARE(PROJECT_NOTES[1].Text, QStringLiteral("after"));
    // The count reaches the second note even when the first one is empty.
    QCOMPARE(INFO_LINE_COUNT, 2);
    QVERIFY(readLines(path("notes.WE6")).contains(written));
}

void TestProjectFile::projectSections_data()
{
    QTest::addColumn<Button>("answer");
    // The informationHeld column says whether a name, user and note are in force before saving.
    // The sectionsWritten column says whether the project sections appear in the file.
    QTest::addColumn<QString>("accepted");  // the name the dialog is accepted with; null: cancelled
    QTest::addColumn<bool>("informationHeld");
    QTest::addColumn<bool>("sectionsWritten");
    QTest::addColumn<QString>("savedName");
    QTest::newRow("No, information held") << Button::No << QString() << true << true << "Current";
    QTest::newRow("Yes, accepted") << Button::Yes << "Edited" << true << true << "Edited";
    QTest::newRow("Yes, cancelled, information held")
        << Button::Yes << QString() << true << true << "Current";
    QTest::newRow("No, nothing held") << Button::No << QString() << false << false << "";
    QTest::newRow("Yes, cancelled, nothing held") << Button::Yes << QString() << false << false << "";
    QTest::newRow("Yes, accepted empty") << Button::Yes << "" << false << true << "";
}

// The project sections follow an accepted dialog and any information in force, so a
// re-save keeps it; a project without any ends with its parameters.
void TestProjectFile::projectSections()
{
    QFETCH(Button, answer);
    QFETCH(QString, accepted);
    QFETCH(bool, informationHeld);
    QFETCH(bool, sectionsWritten);
    QFETCH(QString, savedName);
    int dialogs = 0;
    // Counts the calls and sets the name only when accepting. The return value tells the writer
    // whether the dialog was accepted.
    setProjectInformationDialog([&] {
        ++dialogs;
        if (!accepted.isNull())
            PROJECT_NAME = accepted;
        return !accepted.isNull();
    });
    if (informationHeld) {
        PROJECT_NAME = QStringLiteral("Current");
        PROJECT_USER_NAME = QStringLiteral("Technician");
        PROJECT_NOTES[0].Text = QStringLiteral("Pump 2");
    }

    testing::ScriptedPrompter prompter;
    prompter.expect(kInfoQuestion, answer);
    QVERIFY(WRITE_PROJECT_FILE(PARAM_LIST, path("info")));
    // The dialog opens only after a Yes.
    QCOMPARE(dialogs, answer == Button::Yes ? 1 : 0);
    const QStringList lines = readLines(path("info"));
    QCOMPARE(lines.contains("[PROJECT NAME]"), sectionsWritten);
    QCOMPARE(lines.contains("[INFO]"), sectionsWritten);
    // The last element is the empty one after the final CRLF, so the line before it is the last
    // parameter line.
    if (!sectionsWritten)
        QVERIFY(lines.at(lines.size() - 2).startsWith("80-"));  // the last parameter line
    PROJECT_FILE_HEADER file;
    QVERIFY(READ_PROJECT_FILE(path("info"), file));
    prompter.verifyAllShown();
    QCOMPARE(file.PROJECT_NAME, savedName);
    QCOMPARE(file.PROJECT_USER_NAME, informationHeld ? QStringLiteral("Technician") : QString());
    QCOMPARE(file.PROJECT_NOTES[0].Text, informationHeld ? QStringLiteral("Pump 2") : QString());
}

// A long line with blanks is split after the last blank within the first 80 characters. A line
// without blanks is cut at 80. A line of exactly 80 stays whole, and a trailing empty memo line is
// dropped. Wrapping that would go past 20 lines loses the rest: 19 lines plus 85 z's keep only 80
// z's.
void TestProjectFile::noteRoundTrip_data()
{
    QTest::addColumn<QStringList>("memo");
    QTest::addColumn<QStringList>("expectedNotes");  // the lines the dialog shows again
    const QString words = QStringLiteral("Motor rewound in 2019, bearings replaced; check the "
                                         "insulation every spring and the fan every autumn.");
    QTest::newRow("words: wrapped after a blank")
        << QStringList{words, "next"}
        << QStringList{words.left(words.lastIndexOf(' ', 79) + 1),
                       words.mid(words.lastIndexOf(' ', 79) + 1), "next"};
    const QString solid = QString(100, u'7') + QStringLiteral("0");
    QTest::newRow("no blank: cut at 80")
        << QStringList{solid} << QStringList{solid.left(80), solid.mid(80)};
    QTest::newRow("exactly 80 stays one line") << QStringList{QString(80, u'e'), ""}
                                               << QStringList{QString(80, u'e')};
    QStringList many;
    for (int i = 0; i < 19; ++i)
        many << QStringLiteral("line %1").arg(i);
    many << QString(85, u'z') << "dropped";
    QTest::newRow("wrapping past 20 lines drops the rest")
        << many << (many.mid(0, 19) << QString(80, u'z'));
}

// A note line longer than a file keeps is wrapped when the memo is stored, so that what
// the user typed comes back whole.
void TestProjectFile::noteRoundTrip()
{
    QFETCH(QStringList, memo);
    QFETCH(QStringList, expectedNotes);
    // Every stored note must fit PROJECT_NOTE_LENGTH after wrapping.
    PROJECT_NOTES = PROJECT_NOTES_FROM_LINES(memo);
    for (const INFO_REC& note : PROJECT_NOTES)
        QVERIFY(note.Text.size() <= PROJECT_NOTE_LENGTH);

    testing::ScriptedPrompter prompter;
    QVERIFY(saveProgramMemory(prompter, path("notes")));
    PROJECT_NOTES = {};
    QVERIFY(loadIntoProgramMemory(path("notes")));
    prompter.verifyAllShown();
    QStringList read;
    for (const INFO_REC& note : PROJECT_NOTES)
        read << note.Text;
    // PROJECT_NOTES yields every slot, so the empty slots at the end are removed before comparing.
    while (!read.isEmpty() && read.constLast().isEmpty())
        read.removeLast();
    QCOMPARE(read, expectedNotes);
    // With fewer than 20 memo lines nothing is dropped, so the notes joined together equal the
    // memo joined together.
    if (memo.size() < 20)
        QCOMPARE(read.join(QString()), memo.join(QString()));
}

// Four ways a save can fail: the target folder cannot be written, the target folder is missing, a
// list value has no option, or the size is not in the catalogue.
enum class SaveFault { ReadOnlyFolder, MissingFolder, ListValueWithoutOption, SizeOutsideCatalogue };
Q_DECLARE_METATYPE(SaveFault)

void TestProjectFile::failedSaveKeepsOldFile_data()
{
    QTest::addColumn<SaveFault>("fault");
    QTest::addColumn<QStringList>("messages");  // after the project information question
    QTest::addColumn<bool>("asked");
    // errno for a file that could not be written, or 0 for a save refused before writing.
    QTest::addColumn<int>("error");  // of a file that could not be written: the system's reason shown
    QTest::newRow("read-only folder") << SaveFault::ReadOnlyFolder << QStringList{"FILE ERROR!"} << true << EACCES;
    QTest::newRow("folder missing") << SaveFault::MissingFolder << QStringList{"FILE ERROR!"} << true << ENOENT;
    QTest::newRow("list value without option")
        << SaveFault::ListValueWithoutOption
        << QStringList{"PARAMETER SETTING NOT FOUND LIST NO 3 OPERTATION ABORTED!"} << true << 0;
    QTest::newRow("size outside the catalogue")
        << SaveFault::SizeOutsideCatalogue
        << QStringList{"DRIVE TYPE NOT SUPPORTED by PROGRAM!"} << false << 0;
}

void TestProjectFile::failedSaveKeepsOldFile()
{
    QFETCH(SaveFault, fault);
    QFETCH(QStringList, messages);
    QFETCH(bool, asked);
    QFETCH(int, error);
    // Each fault gets its own folder, so the file count below sees only this row's files.
    const QString folder = path(QStringLiteral("save-%1").arg(int(fault)));
    QVERIFY(QDir().mkpath(folder));
    const QString target = fault == SaveFault::MissingFolder ? folder + "/gone/old.JO6"
                                                             : folder + "/old.JO6";
    const QByteArray old = "[FILE INFO]\r\nthe earlier project\r\n";
    if (fault != SaveFault::MissingFolder) {
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    switch (fault) {
    case SaveFault::ReadOnlyFolder: {
        // If this user can still write to the folder, the row is skipped. The write permission is
        // restored first so the temporary folder can be removed.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        QFile probe(folder + "/probe");
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("folder permissions do not bind this user");
        }
        break;
    }
    // 7 is not a value in the option list of 20-03.
    case SaveFault::ListValueWithoutOption: find("20-03")->Column[0] = 7; break;
    // Size 7 has no voltage class and no catalogue entry.
    case SaveFault::SizeOutsideCatalogue: DRIVE_SIZE = 7; break;
    case SaveFault::MissingFolder: break;
    }

    testing::ScriptedPrompter prompter;
    if (asked)
        prompter.expect(kInfoQuestion, Button::No);
    for (const QString& m : messages)
        prompter.expect(error ? testing::saveFailureText(m, target, testing::systemReason(error)) : m);
    eventLog().clear();
    const bool saved = WRITE_PROJECT_FILE(PARAM_LIST, target);
    // Permissions are restored before any check can return early, so the temporary folder can
    // still be cleaned up.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    prompter.verifyAllShown();
    QVERIFY(!saved);
    if (fault != SaveFault::MissingFolder)
        QCOMPARE(fileContents(target), old);
    // Nothing half-written is left beside it.
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), fault == SaveFault::MissingFolder ? 0 : 1);
    // A file that could not be written is logged once; the refusals before writing are not.
    QCOMPARE(testing::loggedTexts(),
             error ? QStringList{testing::saveFailureLogText(target, testing::systemReason(error))} : QStringList());
}

// Option value 1 of 20-03 is made unavailable in the first column. The save warns once, with one
// beep, and still writes 20-03=1 on the eighteenth line.
void TestProjectFile::disabledOptionIsSavedAfterWarning()
{
    PARAM_REC* source = find("20-03");
    source->Strings.Avail[source->Strings.indexOfValue(1)][0] = 0;
    testing::ScriptedPrompter prompter;
    prompter.expect(kInfoQuestion, Button::No);
    prompter.expect("PARAMETER SETTING DISABLED : 20 NO. 3");
    QVERIFY(WRITE_PROJECT_FILE(PARAM_LIST, path("disabled")));
    prompter.verifyAllShown();
    QCOMPARE(prompter.beeps(), 1);
    QVERIFY(readLines(path("disabled")).at(17).startsWith("20-03=1;"));
}

void TestProjectFile::savedParameters_data()
{
    QTest::addColumn<bool>("advancedOption");
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<QStringList>("notSaved");
    QTest::newRow("advanced hidden") << false << QStringList{"20-01", "20-07"}
                                     << QStringList{"20-02", "20-04", "20-05", "20-06"};
    QTest::newRow("advanced shown") << true << QStringList{"20-01", "20-02", "20-07"}
                                    << QStringList{"20-04", "20-05", "20-06"};
}

// A record is left out when its Advanced is -1, when it is unavailable in the first column, or
// when it lacks the bit for FIRMWARE_INDEX. Advanced 1 is saved only while
// OPTION_ADVANCED_PARAMETERS is set.
void TestProjectFile::savedParameters()
{
    QFETCH(bool, advancedOption);
    QFETCH(QStringList, saved);
    QFETCH(QStringList, notSaved);
    OPTION_ADVANCED_PARAMETERS = advancedOption;
    find("20-02")->Advanced = 1;
    find("20-04")->Advanced = -1;
    find("20-05")->InMethod[0] = 0;
    FIRMWARE_INDEX = 2;
    find("20-06")->FirmwareSet.reset(2);

    testing::ScriptedPrompter prompter;
    QVERIFY(saveProgramMemory(prompter, path("selection")));
    prompter.verifyAllShown();
    // Set back to false so later tests run with advanced parameters hidden.
    OPTION_ADVANCED_PARAMETERS = false;
    const QStringList lines = readLines(path("selection"));
    // Counts a designation only at the start of a line followed by '=', so mentions elsewhere do
    // not count.
    const auto written = [&](const QString& designation) {
        return std::any_of(lines.cbegin(), lines.cend(),
                           [&](const QString& l) { return l.startsWith(designation + '='); });
    };
    for (const QString& d : saved)
        QVERIFY2(written(d), qPrintable(d));
    for (const QString& d : notSaved)
        QVERIFY2(!written(d), qPrintable(d));
}

// Only blanks count as spaces. Tabs are kept as text, both at the ends and inside.
void TestProjectFile::trimming_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("noSpaces");
    QTest::newRow("blanks around") << "  a b  " << "  a b" << "a b  " << "ab";
    QTest::newRow("blanks only") << "   " << "" << "" << "";
    QTest::newRow("tabs are text") << "\t a\t " << "\t a\t" << "\t a\t " << "\ta\t";
    QTest::newRow("empty") << "" << "" << "" << "";
}

void TestProjectFile::trimming()
{
    QFETCH(QString, text);
    QFETCH(QString, right);
    QFETCH(QString, left);
    QFETCH(QString, noSpaces);
    QString t = text;
    TRIM_RIGHT(t);
    QCOMPARE(t, right);
    t = text;
    TRIM_LEFT(t);
    QCOMPARE(t, left);
    t = text;
    REMOVE_SPACES(t);
    QCOMPARE(t, noSpaces);
}

QTEST_GUILESS_MAIN(TestProjectFile)
#include "tst_projectfile.moc"
