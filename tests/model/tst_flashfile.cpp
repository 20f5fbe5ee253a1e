/*
 * Tests the reader for flash files: sectioned text files whose parameter lines, list items,
 * default columns, monitor lines and serial limits replace the built-in definitions, and whose
 * number and name add entries to the firmware list. Before every case, init builds the tables,
 * points EXE_DIR at a fresh temporary directory and gives three built-in parameters letter groups,
 * so flash designations have something to match. Each case writes a file there with write(), then
 * calls the reader, scanner or activation and checks the tables. programState() takes a snapshot
 * of everything a flash file may change, so a refused file, or one read in check mode, can be
 * shown to change nothing. The scripted prompter is told each message a case expects in advance,
 * and cleanup fails the case if any of them was not shown.
 */
#include "ScriptedPrompter.h"
#include "model/ParameterValues.h"
#include "model/DriveRatings.h"
#include "model/FirmwareList.h"
#include "model/FlashFile.h"
#include "model/ParamTables.h"
#include "model/Placeholders.h"
#include "model/vardrive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The reader puts the file's name in front of each fault text, so every expected message here
// starts with this name. Its four digits also match the flash number 201 in kHead.
const QString kFile = QStringLiteral("0201.JOF");

// Lines 1 to 4; a [FLASH PARAMETERS] header after it is line 5.
const QString kHead = QStringLiteral("[FLASH NO.]\n201\n[FLASH NAME]\nSpecial software file\n");
const QString kParams = kHead + QStringLiteral("[FLASH PARAMETERS]\n");

// A numeric parameter line and a list parameter line (values 1 to 20, defaults 2).
const QString kNumeric = QStringLiteral("A1-01,Special Frequency,Hz,1,50,50,50,50,0,400,10,V,V,V,V,0,R,1;\n");
// The list is 18 comma-separated fields ending in ';'. In order: designation, name, unit, register
// 266, four columns of 2, limits 1 to 20, scale 1, four availability flags, kind 1 for a list, an
// empty run-change field, and 1.
const QString kListLine = QStringLiteral("B3-11,Terminal Mode,,266,2,2,2,2,1,20,1,V,V,V,V,1,,1;\n");
// Item values come from the first two characters, read as hexadecimal, and ':' is accepted as well
// as '-'. "0A:Tenth" is value 10, and the default 2 matches "02-Second".
const QString kList = kListLine + QStringLiteral("[LIST START]\n01-First,V,V,V,V;\n02-Second,V,V,V,V;\n0A:Tenth,V,V,V,V;\n[LIST END]\n");

// FIND_PARAMETER answers 0 when nothing matches, so entry 0 is never returned; callers test the
// result for null.
PARAM_REC* find(const QString& group, int number)
{
    const int n = FIND_PARAMETER(group, number);
    return n != 0 ? &PARAM_LIST[n] : nullptr;
}

// The built-in groups are all digits, while flash designations begin with a letter; the
// tests give a few built-in parameters letter groups to have something to replace.
void relabel(const QString& group, int number, const QString& newGroup)
{
    // QVERIFY in a helper returns only from the helper. The failure is still recorded against the
    // running case.
    PARAM_REC* r = find(group, number);
    QVERIFY(r);
    r->Group = newGroup;
}

// Flattens every compared field of a record into one string, so two records describe alike only
// when all of these fields agree. Floats are printed with 9 significant digits, which tells any
// two different float values apart.
QString describe(const PARAM_REC& r)
{
    QStringList options;
    // Each item becomes text=value followed by its four availability flags in brackets.
    for (int i = 0; i < r.Strings.Count; ++i)
        options << QStringLiteral("%1=%2[%3%4%5%6]")
                       .arg(r.Strings.Text[i])
                       .arg(r.Strings.Value[i])
                       .arg(r.Strings.Avail[i][0])
                       .arg(r.Strings.Avail[i][1])
                       .arg(r.Strings.Avail[i][2])
                       .arg(r.Strings.Avail[i][3]);
    QStringList numbers;
    for (float v : r.Column)
        numbers << QString::number(v, 'g', 9);
    for (float v : {r.Active, r.Default, r.Min, r.Max, r.Scale})
        numbers << QString::number(v, 'g', 9);
    for (quint8 v : r.InMethod)
        numbers << QString::number(v);
    for (int v : {int(r.EditType), int(r.ExtraFlag), int(r.RunChange), int(r.SizeDependent),
                  int(r.MotorDependent), int(r.Excluded), int(r.Advanced), int(r.ListNo),
                  int(r.Number), int(r.Address)})
        numbers << QString::number(v);
    // The firmware bits are written as a bit string, so any one position that differs shows up in
    // the comparison.
    return QStringList{r.Group, r.Name, r.UnitText, numbers.join(' '),
                       QString::fromStdString(r.FirmwareSet.to_string()), options.join('|')}
        .join(';');
}

// Everything a flash file may change.
QStringList programState()
{
    QStringList state;
    // All parameter records come first, then all monitor records, then the firmware list, then one
    // line of serial reference settings. Cases that slice the snapshot rely on this order.
    for (const PARAM_REC& r : PARAM_LIST)
        state << describe(r);
    for (const PARAM_REC& r : OSCILLOSCOPE_LIST)
        state << describe(r);
    for (const FIRMWARE_REC& f : FIRMWARE_LIST)
        state << QStringLiteral("%1 %2 %3 %4").arg(f.Position).arg(f.Code).arg(f.Name).arg(f.Family);
    state << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(SERIAL_REFERENCE_MAX)
                 .arg(SERIAL_REFERENCE_MIN)
                 .arg(SERIAL_REFERENCE_STEP)
                 .arg(SERIAL_LIMITS_GIVEN)
                 .arg(SERIAL_REFERENCE_UNIT);
    return state;
}

// Resolving once more changes nothing when no placeholder code is left.
template <typename Table>
void verifyNoCodeLeft(const Table& table)
{
    for (const PARAM_REC& r : table) {
        PARAM_REC again = r;
        // If any field still held a placeholder code, resolving the copy would change it and the
        // two descriptions would differ.
        QVERIFY(RESOLVE_PLACEHOLDERS(again));
        QCOMPARE(describe(again), describe(r));
    }
}

}  // namespace

// Each slot with a _data partner runs once for each row of its table; init and cleanup run around
// every row.
class TestFlashFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void faultyFiles_data();
    void faultyFiles();
    void applyReplacesDefinitions();
    void monitorLineReplacesTheMatchingRegister();
    void switchLines_data();
    void switchLines();
    void serialReference_data();
    void serialReference();
    void placeholderCodes_data();
    void placeholderCodes();
    void scaleCodeWithoutCurrentStep();
    void scanAddsFlashFirmware();
    void scanRefusesPastCapacity();
    void activation();

private:
    // Each '\n' in the text is replaced by lineEnd, so the same content can also be written with
    // "\r\n" line ends. The bytes are stored as Latin-1.
    void write(const QString& name, const QString& text, const char* lineEnd = "\n");

    // Created anew for each case and removed in cleanup, together with every file a case wrote.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<testing::ScriptedPrompter> m_prompter;
};

void TestFlashFile::init()
{
    // Runs before every case, so a case starts from the tables this call builds, not from what an
    // earlier case applied.
    INITIALIZE_TABLES();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The cases pass bare file names, so the reader, the scanner and activation find the files
    // through this directory.
    EXE_DIR = m_dir->path();
    m_prompter = std::make_unique<testing::ScriptedPrompter>();
    // The relabelling must come after INITIALIZE_TABLES, which would otherwise give the groups
    // back their built-in digits.
    relabel("20", 1, "A1");   // numeric, 0.1 to 400
    relabel("30", 11, "B3");  // list
    relabel("50", 1, "P5");   // list
}

void TestFlashFile::cleanup()
{
    // Must come before the prompter is destroyed: it fails the case for any expected message that
    // never appeared.
    m_prompter->verifyAllShown();
    m_prompter.reset();
    m_dir.reset();
}

void TestFlashFile::write(const QString& name, const QString& text, const char* lineEnd)
{
    QFile file(QDir(m_dir->path()).filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file is closed when it goes out of scope at the end of this helper, before any case
    // reads it.
    file.write(QString(text).replace('\n', QLatin1String(lineEnd)).toLatin1());
}

void TestFlashFile::faultyFiles_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("messages");  // empty: the file is valid

    // The texts are kept exactly as the reader words them, spelling included, because the expected
    // messages must equal the shown ones.
    const QString fieldsFew = " To few variables in Parameter line 6 Error, flash file not loaded!";
    const QString fieldsMany = " To many variables in Parameter line 6 Error, flash file not loaded!";
    const QString unknownLine = " Unknown Parameter line : 6, flash file not loaded!";
    const QString notInRange = " Default value not in range in Line : 6, flash file not loaded!";
    const QString unknownType = " Unknown Type specified in Line : 6, flash file not loaded!";
    auto list = [](const QString& items) {
        return kListLine + "[LIST START]\n" + items + "[LIST END]\n";
    };

    QTest::newRow("numeric and list lines") << kParams + kNumeric + kList << QStringList();
    // The run-change field 'R' is dropped, leaving 17 fields.
    QTest::newRow("17 fields")
        << kParams + "A1-01,Name,Hz,1,50,50,50,50,0,400,10,V,V,V,V,0,1;\n" << QStringList{fieldsFew};
    QTest::newRow("19 fields")
        << kParams + "A1-01,Name,Hz,1,50,50,50,50,0,400,10,V,V,V,V,0,R,1,1;\n" << QStringList{fieldsMany};
    // A trailing empty field counts as missing, so 18 commas with nothing after the last still
    // count as too few.
    QTest::newRow("empty last field")
        << kParams + "A1-01,Name,Hz,1,50,50,50,50,0,400,10,V,V,V,V,0,R,;\n" << QStringList{fieldsFew};
    // Both lines are accepted: a line without ';' is read to its end, and text after ';' is
    // ignored.
    QTest::newRow("no semicolon, text after one")
        << kParams + "A1-01,Name,Hz,1,50,50,50,50,0,400,10,V,V,V,V,0,R,1\n"
                     "A1-01,Name,Hz,1,50,50,50,50,0,400,10,V,V,V,V,0,R,1; ,more,fields\n"
        << QStringList();
    // Built-in groups are all digits and flash designations begin with a letter, so a digit group
    // is an unknown line.
    QTest::newRow("digit designation")
        << kParams + "20-01,Name,Hz,1,50,50,50,50,0,400,10,V,V,V,V,0,R,1;\n" << QStringList{unknownLine};
    QTest::newRow("default line with digit designation")
        << kHead + "[DEFAULT PARAMETERS]\n20-01,50,50,50,50;\n" << QStringList{unknownLine};
    // "20-01,1,1,1,1" is 13 characters long and has no ';'. A default line this short is skipped
    // unread, so its digit designation raises nothing.
    QTest::newRow("default line of 13 characters ignored")
        << kHead + "[DEFAULT PARAMETERS]\n20-01,1,1,1,1\n" << QStringList();
    QTest::newRow("not a number")
        << kParams + "A1-01,Name,Hz,1,abc,50,50,50,0,400,10,V,V,V,V,0,R,1;\n" << QStringList{unknownLine};
    // Minimum 401 is above maximum 400.
    QTest::newRow("min above max")
        << kParams + "A1-01,Name,Hz,1,50,50,50,50,401,400,10,V,V,V,V,0,R,1;\n"
        << QStringList{" Range check Error in line : 6, flash file not loaded!"};
    // The fourth column, 401, exceeds the maximum of 400.
    QTest::newRow("default above max")
        << kParams + "A1-01,Name,Hz,1,50,50,50,401,0,400,10,V,V,V,V,0,R,1;\n" << QStringList{notInRange};
    // A scale of 5 is refused with the same text as a default out of range.
    QTest::newRow("scale 5")
        << kParams + "A1-01,Name,Hz,1,50,50,50,50,0,400,5,V,V,V,V,0,R,1;\n" << QStringList{notInRange};
    // VMIN to VMAX with the default VMAX: the codes themselves are not in that order.
    QTest::newRow("placeholders checked resolved")
        << kParams + "A1-01,Voltage,V,1,MAXINPV,MAXINPV08,MININPV,DCBUSLVN,MININPV,MAXINPV,10,V,V,V,V,0,R,1;\n"
        << QStringList{notInRange};
    // The code maxinpv08 in lower case is still resolved. Every column then lies within MININPV to
    // MAXINPV, so the line passes.
    QTest::newRow("placeholders within limits")
        << kParams + "A1-01,Voltage,V,1,MAXINPV,maxinpv08,MININPV,MAXINPV,MININPV,MAXINPV,10,V,V,V,V,0,R,1;\n"
        << QStringList();
    // B3-11 is a list in the table, but kind 0 declares it numeric.
    QTest::newRow("numeric line for a list")
        << kParams + "B3-11,Name,,266,2,2,2,2,1,3,1,V,V,V,V,0,,1;\n"
        << QStringList{" Parameter is a Drop Down List in line : 6, flash file not loaded!"};
    QTest::newRow("list line for a numeric")
        << kParams + "A1-01,Name,Hz,1,2,2,2,2,1,3,1,V,V,V,V,1,,1;\n[LIST START]\n02-Two,V,V,V,V;\n[LIST END]\n"
        << QStringList{" Parameter is not a Drop Down List in line : 6, flash file not loaded!"};
    // P5-01 is a list in the table (relabelled in init), yet a numeric line for it is accepted.
    QTest::newRow("P designation not checked against the table")
        << kParams + "P5-01,Name,,768,2,2,2,2,1,3,1,V,V,V,V,0,,1;\n" << QStringList();
    QTest::newRow("type 2") << kParams + "A1-01,Name,Hz,1,50,50,50,50,0,400,10,V,V,V,V,2,R,1;\n"
                            << QStringList{unknownType};
    // Sections may repeat. A fault in the second parameter section still refuses the whole file,
    // and faultyFiles shows that none of the earlier valid sections took effect.
    QTest::newRow("fault after valid lines")
        << kHead + "[SERIAL ADDRESS]\nH500\nL0\nP10\n"
                   "[FLASH MONITOR]\nU1-11,Reference,Hz,1802,0,0,0,0,0,MAXINPV,10,V,V,V,V,4,,1;\n"
                   "[FLASH PARAMETERS]\nMOTOR 2 SELECT\n" + kNumeric + kList +
               "[DEFAULT PARAMETERS]\nA1-01,60,60,60,60;\n"
               "[FLASH PARAMETERS]\nC4-07,Name,Hz,1,50,50,50,50,0,400,10,V,V,V,V,0,R,1;\n"
        << QStringList{" UNKNOWN PARAMETER : LIST C4-07! flash file not loaded!"};
    QTest::newRow("unknown parameter")
        << kParams + "C4-07,Name,Hz,1,50,50,50,50,0,400,10,V,V,V,V,0,R,1;\n"
        << QStringList{" UNKNOWN PARAMETER : LIST C4-07! flash file not loaded!"};
    // "[LIST BEGIN]" is not the expected header. The message names the designation as the file
    // wrote it, in lower case.
    QTest::newRow("list header")
        << kParams + "b3-11,Terminal Mode,,266,2,2,2,2,1,20,1,V,V,V,V,1,,1;\n[LIST BEGIN]\n"
        << QStringList{" LIST HEADER DOES NOT MATCH : LIST b3-11 flash file not loaded!"};
    QTest::newRow("short item") << kParams + list("02-Two,V,V,V,V;\n0\n")
                                << QStringList{" LIST ITEM ERROR : LIST B3-11! Flash file not loaded!"};
    QTest::newRow("bad hexadecimal item") << kParams + list("02-Two,V,V,V,V;\n0G-Text,V,V,V,V;\n")
        << QStringList{" LIST ITEM IDENTIFICATION ERROR : LIST B3-11! flash file not loaded!"};
    QTest::newRow("blank before item") << kParams + list(" 02-Two,V,V,V,V;\n")
        << QStringList{" LIST ITEM IDENTIFICATION ERROR : LIST B3-11! flash file not loaded!"};
    QTest::newRow("not ascending") << kParams + list("02-Two,V,V,V,V;\n02-Again,V,V,V,V;\n")
        << QStringList{" LIST ERROR, NOT IN ASCENDING ORDER! : LIST B3-11! Flash file not loaded!"};
    // 0x15 is 21, above the list's maximum of 20.
    QTest::newRow("item above max") << kParams + list("02-Two,V,V,V,V;\n15-Above,V,V,V,V;\n")
        << QStringList{" LIST ERROR, LIST ITEM NOT IN SPECIFIED RANGE! : LIST B3-11! Flash file not loaded!"};
    // The item has only three availability flags where four are needed.
    QTest::newRow("item without availability") << kParams + list("02-Two,V,V;\n")
                                               << QStringList{" LIST ITEM ERROR : LIST B3-11!"};
    QString seventy, seventyOne;
    // Values 0 to 69 (hex 00 to 45) go into seventy, and value 70 (hex 46) into seventyOne.
    // toUpper affects the whole line, item text included.
    for (int v = 0; v < 71; ++v)
        (v < 70 ? seventy : seventyOne) += QStringLiteral("%1-Item,V,V,V,V;\n").arg(v, 2, 16, QChar('0')).toUpper();
    const QString wideList = "B3-11,Wide,,266,2,2,2,2,0,100,1,V,V,V,V,1,,1;\n[LIST START]\n";
    // The limits 0 to 100 hold every value here. Only the item count decides the next row: 70
    // items are accepted, 71 are not.
    QTest::newRow("70 items") << kParams + wideList + seventy + "[LIST END]\n" << QStringList();
    QTest::newRow("71 items") << kParams + wideList + seventy + seventyOne + "[LIST END]\n"
        << QStringList{" MAX. NUMBER OF ITEMS EXCEEDED : LIST B3-11! flash file not loaded!"};
    // The limits lie outside the range of a 64-bit integer. Items 01, 02 and FF (255) still fall
    // within them, and the file is accepted.
    QTest::newRow("list limits beyond any integer")
        << kParams + "B3-11,Wide,,266,2,2,2,2,-9.3e18,9.3e18,1,V,V,V,V,1,,1;\n[LIST START]\n" +
               "01-One,V,V,V,V;\n02-Two,V,V,V,V;\nFF-Last,V,V,V,V;\n[LIST END]\n"
        << QStringList();
    QTest::newRow("end of file inside the list") << kParams + kListLine + "[LIST START]\n02-Two,V,V,V,V;\n"
        << QStringList{" Unexpected end of flash file! flash file not loaded!"};
    // This text has no closing '!', unlike the previous row.
    QTest::newRow("end of file after the list line") << kParams + kListLine
        << QStringList{" Unexpected end of flash file! flash file not loaded"};
    QTest::newRow("empty list") << kParams + list("")
        << QStringList{" LIST CONTAINS NO ITEMS : LIST B3-11 flash file not loaded!"};
    QTest::newRow("default not in list") << kParams + list("01-One,V,V,V,V;\n03-Three,V,V,V,V;\n")
                                         << QStringList{" DEFAULT VALUE NOT IN LIST : LIST B3-11!"};
    // Item 02 exists, but the '-' in its third availability field makes it count as not in the
    // list.
    QTest::newRow("default not available under FL") << kParams + list("02-Two,V,V,-,V;\n")
                                                    << QStringList{" DEFAULT VALUE NOT IN LIST : LIST B3-11!"};
    QTest::newRow("parameters before the number")
        << "[FLASH NAME]\nName\n[FLASH PARAMETERS]\n"
        << QStringList{" Firmware Version Information must be set before parameter section!, flash file not loaded!"};
    // Both faults are reported, the number first and then the name.
    QTest::newRow("parameters before number and name")
        << "[FLASH PARAMETERS]\n[FLASH NO.]\n201\n[FLASH NAME]\nName\n"
        << QStringList{" Firmware Version Information must be set before parameter section!, flash file not loaded!",
                       " FLASH NAME Information must be set before parameter section!, flash file not loaded!"};
    QTest::newRow("missing flash name") << "[FLASH NO.]\n201\n"
                                        << QStringList{" FLASH NAME INFORMATION MISSING! flash file not loaded!"};
    QTest::newRow("missing flash number") << "[FLASH NAME]\nName\n"
                                          << QStringList{" Firmware Version MISSING! flash file not loaded!"};
    // The number line is longer than the reader accepts.
    QTest::newRow("flash number too long") << "[FLASH NO.]\n1 234 567\n[FLASH NAME]\nName\n"
                                           << QStringList{" FLASH NO. line Error, flash file not loaded!"};
    // Section headers are matched regardless of case, while the name and number text stay as
    // written.
    QTest::newRow("lower-case header outside names")
        << "[flash no.]\n201\n[Flash Name]\nName\n" << QStringList();
    QTest::newRow("unknown monitor value")
        << kHead + "[FLASH MONITOR]\nU1-30,Torque,%,1800,0,0,0,0,0,200,10,V,V,V,V,0,,1;\n"
        << QStringList{" UNKNOWN MONITOR PARAMETER : LIST U1-30! flash file not loaded!"};
    QTest::newRow("monitor kind 2")
        << kHead + "[FLASH MONITOR]\nU1-11,Reference,Hz,1802,0,0,0,0,0,400,10,V,V,V,V,2,,1;\n"
        << QStringList{unknownType};
    // The same unknown U1-30 passes when its kind is 1: such a line is not checked.
    QTest::newRow("monitor kind 1 ignored")
        << kHead + "[FLASH MONITOR]\nU1-30,Torque,%,1800,0,0,0,0,0,200,10,V,V,V,V,1,,1;\n" << QStringList();
    QTest::newRow("monitor number 45")
        << kHead + "[FLASH MONITOR]\nU1-45,Torque,%,1800,0,0,0,0,0,200,10,V,V,V,V,0,,1;\n"
        << QStringList{unknownLine};
    // The step must be one of the five powers of ten listed in the message.
    QTest::newRow("serial step 7") << kHead + "[SERIAL ADDRESS]\nH500\nL0\nP7\n"
        << QStringList{" Serial ref. step wrong 1,10,100,1000,10000! flash file not loaded!"};
    QTest::newRow("serial step 0") << kHead + "[SERIAL ADDRESS]\nP0\n"
                                   << QStringList{" Serial ref. step = 0! flash file not loaded!"};
    // Lines before the first header are not read: they pad the file.
    QTest::newRow("larger than a flash file can be")
        << QString(FLASH_FILE_MAX_BYTES, u'x') + "\n" + kHead
        << QStringList{" is larger than 4 MB: it cannot be a flash file and was not read."};
    // Maximum 10 is below minimum 20.
    QTest::newRow("serial max below min") << kHead + "[SERIAL ADDRESS]\nH10\nL20\nP10\n"
                                          << QStringList{" Serial max < Serial min! flash file not loaded!"};
}

// Each fault is reported by its own text after the file's name, and a faulty file changes
// nothing, whichever mode reads it; the check mode changes nothing even for a valid file.
void TestFlashFile::faultyFiles()
{
    // Check mode runs first, so it reads against the untouched state. Apply mode then reads the
    // same file again.
    QFETCH(QString, text);
    QFETCH(QStringList, messages);
    write(kFile, text);
    const QStringList before = programState();

    for (int mode : {FLASH_CHECK, FLASH_APPLY}) {
        // Expectations are set again for each mode because the prompter is cleared after each
        // pass.
        for (const QString& message : messages)
            m_prompter->expect(kFile + message);
        // The reader succeeds exactly when the row expects no message.
        QCOMPARE(READ_FLASH_FILE(kFile, PARAM_LIST, mode), messages.isEmpty());
        m_prompter->verifyAllShown();
        for (const testing::ShownPrompt& shown : m_prompter->shown())
            QCOMPARE(shown.kind, platform::PromptKind::Error);
        m_prompter->clear();
        // A valid file read in apply mode may change the state. Every other combination must leave
        // the snapshot taken before both reads.
        if (mode == FLASH_CHECK || !messages.isEmpty())
            QCOMPARE(programState(), before);
    }
}

void TestFlashFile::applyReplacesDefinitions()
{
    // Active and SizeDependent are set beforehand to show that applying the file keeps them, along
    // with the list number.
    PARAM_REC& numeric = *find("A1", 1);
    PARAM_REC& list = *find("B3", 11);
    numeric.Active = 42;
    numeric.SizeDependent = 1;
    const quint16 numericListNo = numeric.ListNo;
    // The lower-case designation a1-01 still matches A1. In the availability field, 'v' counts as
    // available and '-' does not. The default line replaces B3-11's four columns.
    write(kFile, kParams +
                     "a1-01,Special Current,A.,4660,INVRC10,INVRC10,INVRCI4+5,INVRC01,INVRC01,INVRC15,INVRSTEP,V,v,-,V,0,,7;\n" +
                     kList + "[DEFAULT PARAMETERS]\nB3-11,10,10,2,1;\n");
    QVERIFY(READ_FLASH_FILE(kFile, PARAM_LIST, FLASH_APPLY));

    // At size 0 the drive's rated current is 2.5 A.
    QCOMPARE(numeric.ListNo, numericListNo);
    QCOMPARE(numeric.Group, QStringLiteral("A1"));
    QCOMPARE(numeric.Name, QStringLiteral("Special Current"));
    QCOMPARE(numeric.UnitText, QStringLiteral("A."));
    QCOMPARE(numeric.Address, quint16(4660));
    // The codes resolve against the size-0 rating: INVRC10 gives 2.5, INVRC01 gives 0.25 and
    // INVRC15 gives 3.75.
    QCOMPARE(numeric.Column, (std::array<float, 4>{2.5f, 2.5f, 1.25f, 0.25f}));
    QCOMPARE(numeric.Min, 0.25f);
    QCOMPARE(numeric.Max, 3.75f);
    // The code INVRSTEP resolves to 10.
    QCOMPARE(numeric.Scale, 10.0f);
    QCOMPARE(numeric.InMethod, (Availability{1, 1, 0, 1}));
    QCOMPARE(numeric.RunChange, quint8(0));
    // From the last field of the line, 7.
    QCOMPARE(numeric.ExtraFlag, quint8(7));
    // The default is the first column's value, 2.5.
    QCOMPARE(numeric.Default, 2.5f);
    QCOMPARE(numeric.Active, 42.0f);
    QCOMPARE(numeric.SizeDependent, quint8(1));
    QCOMPARE(numeric.Strings.Count, 0);
    // Every flash firmware position of the family, none of its five standard ones.
    QVERIFY(!numeric.FirmwareSet.test(4));
    // The firmware bits count positions within the family: bits 0 to 4 are the five standard
    // entries, and bit 5 onward are flash entries.
    QVERIFY(numeric.FirmwareSet.test(5));
    QVERIFY(numeric.FirmwareSet.test(255));

    QCOMPARE(list.EditType, EditType::Option);
    QCOMPARE(list.RunChange, quint8(0));
    QCOMPARE(list.Strings.Count, 3);
    QCOMPARE(list.Strings.Text, (QStringList{"01-First", "02-Second", "0A:Tenth"}));
    // The values come from the hexadecimal prefixes, so "0A" is 10.
    QCOMPARE(list.Strings.Value, (QList<int>{1, 2, 10}));  // hexadecimal
    QCOMPARE(list.Strings.indexOfValue(10), 2);
    // The default line's columns 10, 10, 2, 1 replace the list line's 2, 2, 2, 2. The default
    // follows the first column.
    QCOMPARE(list.Column, (std::array<float, 4>{10, 10, 2, 1}));
    QCOMPARE(list.Default, 10.0f);
    // Proves the applied definitions hold resolved numbers, not codes.
    verifyNoCodeLeft(PARAM_LIST);
}

void TestFlashFile::monitorLineReplacesTheMatchingRegister()
{
    // Entries 13 to 16 are all number 24; the line names register 0x060C (entry 15).
    const QStringList before = programState();
    // 1548 is 0x060C. The first line therefore lands on entry 15, and its 'R' gives run-change 1.
    write(kFile, kHead + "[FLASH MONITOR]\n"
                         "U1-24,Power Hours,h,1548,0,0,0,0,0,65535,1,V,V,V,V,0,R,1;\n"
                         "U1-24,Other Hours,h,9999,0,0,0,0,0,65535,1,V,V,V,V,0,,1;\n");
    QVERIFY(READ_FLASH_FILE(kFile, PARAM_LIST, FLASH_APPLY));
    QCOMPARE(OSCILLOSCOPE_LIST[15].Name, QStringLiteral("Power Hours"));
    QCOMPARE(OSCILLOSCOPE_LIST[15].UnitText, QStringLiteral("h"));
    // The entry keeps its own list number while its definition is replaced.
    QCOMPARE(OSCILLOSCOPE_LIST[15].ListNo, quint16(15));
    QCOMPARE(OSCILLOSCOPE_LIST[15].RunChange, quint8(1));
    QVERIFY(!OSCILLOSCOPE_LIST[15].FirmwareSet.test(4));
    QVERIFY(OSCILLOSCOPE_LIST[15].FirmwareSet.test(5));
    // A register that no entry of the number has: the first of them.
    QCOMPARE(OSCILLOSCOPE_LIST[13].Name, QStringLiteral("Other Hours"));
    QCOMPARE(OSCILLOSCOPE_LIST[13].Address, quint16(9999));
    const QStringList after = programState();
    const int firstMonitor = PARAM_LIST.size();
    for (int i : {14, 16})
        QCOMPARE(after[firstMonitor + i - 1], before[firstMonitor + i - 1]);
}

void TestFlashFile::switchLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("switched");
    // A switch line leaves these groups out of standard firmware position 0.
    QTest::newRow("motor 2") << "MOTOR 2 SELECT" << QStringList{"E3", "E4", "E5"};
    QTest::newRow("1040 software") << "1040 SOFTWARE" << QStringList{"E3", "E4", "E5", "F8", "F9"};
}

void TestFlashFile::switchLines()
{
    QFETCH(QString, line);
    QFETCH(QStringList, switched);
    // C1 is in neither switch line, so its position-0 bit must stay set in both rows.
    const QStringList groups{"E3", "E4", "E5", "F8", "F9", "C1"};
    for (int i = 0; i < groups.size(); ++i)
        relabel("70", i + 1, groups[i]);
    write(kFile, kParams + line + '\n');
    QVERIFY(READ_FLASH_FILE(kFile, PARAM_LIST, FLASH_APPLY));
    for (int i = 0; i < groups.size(); ++i) {
        const FirmwareBits& set = find(groups[i], i + 1)->FirmwareSet;
        QCOMPARE(set.test(0), !switched.contains(groups[i]));
        // Each of the six holds flash position 5 after the apply, whether switched or not.
        QVERIFY(set.test(5));
    }
}

void TestFlashFile::serialReference_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("given");
    QTest::addColumn<QString>("unit");
    QTest::newRow("limits") << "H500\nL0\nP10\n" << 500 << 0 << 10 << true << "Hz";
    // With no lines, the values are 0, 0, step 100 and unit "Hz", and the limits count as not
    // given.
    QTest::newRow("none") << "" << 0 << 0 << 100 << false << "Hz";
    // Lower-case h, l and p are accepted, and so is a blank after the letter. Only an upper-case E
    // sets the unit, which keeps its case. R and AUTO INIT MODE lines leave these values alone.
    QTest::newRow("unit keeps its case") << "h1200\nl 300\np1\nErpm\nR9600\nAUTO INIT MODE\n"
                                         << 1200 << 300 << 1 << true << "rpm";
    // The unit keeps only its first five characters: "Kilohertz" becomes "Kiloh".
    QTest::newRow("unit of five characters") << "EKilohertz\n" << 0 << 0 << 100 << false << "Kiloh";
    QTest::newRow("lower-case e is no unit") << "ehz\n" << 0 << 0 << 100 << false << "Hz";
    // The last H, L or P line decides whether the limits are given.
    QTest::newRow("last line not a number") << "P10\nL0\nHABC\n" << 0 << 0 << 10 << false << "Hz";
    // "P7X" gives step 0 while the last line is a number. That is the refused combination handled
    // in serialReference.
    QTest::newRow("last line a number") << "HABC\nP7X\nL0\n" << 0 << 0 << 0 << true << "Hz";
}

void TestFlashFile::serialReference()
{
    QFETCH(QString, section);
    QFETCH(int, max);
    QFETCH(int, min);
    QFETCH(int, step);
    QFETCH(bool, given);
    QFETCH(QString, unit);
    write(kFile, kHead + "[SERIAL ADDRESS]\n" + section);
    // Limits given with step 0 make the file refused, so the other columns of such a row are not
    // checked.
    if (given && step == 0) {
        m_prompter->expect(kFile + " Serial ref. step = 0! flash file not loaded!");
        QVERIFY(!READ_FLASH_FILE(kFile, PARAM_LIST, FLASH_APPLY));
        return;
    }
    QVERIFY(READ_FLASH_FILE(kFile, PARAM_LIST, FLASH_APPLY));
    QCOMPARE(int(SERIAL_REFERENCE_MAX), max);
    QCOMPARE(int(SERIAL_REFERENCE_MIN), min);
    QCOMPARE(int(SERIAL_REFERENCE_STEP), step);
    QCOMPARE(SERIAL_LIMITS_GIVEN, given);
    QCOMPARE(SERIAL_REFERENCE_UNIT, unit);
}

void TestFlashFile::placeholderCodes_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("size");
    QTest::addColumn<float>("resolved");
    // The four constants also index the target array in placeholderCodes, so their order must
    // match it.
    const int column = int(PlaceholderField::Column), min = int(PlaceholderField::Min),
              max = int(PlaceholderField::Max), scale = int(PlaceholderField::Scale);
    // Size 0: 230 V, 2.5 A. Size 4: 230 V, 17 A. Size 8: 460 V, 3 A.
    QTest::newRow("max 999994") << max << 999994.0f << 0 << 3.75f;
    // The same number is a code in Max but a plain value in Column and Min (rows "column 999999"
    // and "min 999999").
    QTest::newRow("max 999999") << max << 999999.0f << 0 << 2.5f;
    QTest::newRow("max 999989") << max << 999989.0f << 4 << 34.0f;
    QTest::newRow("max 1000000") << max << 1000000.0f << 8 << 510.0f;
    QTest::newRow("max 1000001") << max << 1000001.0f << 8 << 820.0f;
    // 999999.6 in a column is a code, while 999999 in a column stays as it is.
    QTest::newRow("column 999999.6") << column << 999999.6f << 0 << 204.0f;
    QTest::newRow("column 999999") << column << 999999.0f << 0 << 999999.0f;
    QTest::newRow("column -1000000") << column << -1000000.0f << 0 << 10.0f;
    QTest::newRow("column -1000001") << column << -1000001.0f << 8 << 510.0f;
    QTest::newRow("column 1000001") << column << 1000001.0f << 0 << 0.0f;
    QTest::newRow("column -1000002") << column << -1000002.0f << 0 << 160.0f;
    QTest::newRow("column 1000002") << column << 1000002.0f << 8 << 820.0f;
    QTest::newRow("column -999995") << column << -999995.0f << 4 << 8.5f;
    QTest::newRow("column -999990") << column << -999990.0f << 4 << 17.0f;
    // An ordinary number passes through unchanged.
    QTest::newRow("column 400") << column << 400.0f << 0 << 400.0f;
    QTest::newRow("min -1000001") << min << -1000001.0f << 8 << 320.0f;
    QTest::newRow("min -999999") << min << -999999.0f << 8 << 0.3f;
    QTest::newRow("min 999999") << min << 999999.0f << 0 << 999999.0f;
    QTest::newRow("scale 999100") << scale << 999100.0f << 0 << 10.0f;
}

void TestFlashFile::placeholderCodes()
{
    QFETCH(int, field);
    QFETCH(float, value);
    QFETCH(int, size);
    QFETCH(float, resolved);
    // The ratings depend on the drive size, so the tables are rebuilt for it before the code is
    // resolved.
    DRIVE_SIZE = size;
    QVERIFY(REBUILD_TABLES());
    PARAM_REC r;
    // Indexed by the PlaceholderField value. The Column rows set the second column.
    float* target[] = {&r.Column[1], &r.Min, &r.Max, &r.Scale};
    *target[field] = value;
    QVERIFY(RESOLVE_PLACEHOLDERS(r));
    QCOMPARE(*target[field], resolved);
}

void TestFlashFile::scaleCodeWithoutCurrentStep()
{
    // Without a current step, INVRSTEP cannot be resolved. The call fails and leaves the code in
    // place.
    CURRENT_STEP = 0;
    PARAM_REC r;
    r.Scale = 999100;
    QVERIFY(!RESOLVE_PLACEHOLDERS(r));
    QCOMPARE(r.Scale, 999100.0f);

    // Taken after CURRENT_STEP is set, so the comparison below covers only what the read might
    // change.
    const QStringList before = programState();
    write(kFile, kParams + "A1-01,Current,A.,1,1,1,1,1,0,10,INVRSTEP,V,V,V,V,0,,1;\n");
    m_prompter->expect(kFile + " Current step of this drive unknown in line : 6, flash file not loaded!");
    QVERIFY(!READ_FLASH_FILE(kFile, PARAM_LIST, FLASH_APPLY));
    QCOMPARE(programState(), before);
}

void TestFlashFile::scanAddsFlashFirmware()
{
    // Blank lines are allowed between headers and values, and the FILE TYPE line names the family.
    const QString body = QStringLiteral("[FLASH FILE INFORMATION]\n\nFILE TYPE  : JOV6600 FILE 1.00.00\n\n"
                                        "[FLASH NO.]\n\n%1\n\n[FLASH NAME]\n\n%2\n\n");
    // Written with "\r\n" line ends, and the lower-case ".jof" in the next file is accepted too.
    write("0201.JOF", body.arg("0201", "Special software file"), "\r\n");
    write("0202.jof", body.arg("202", "Second"), "\r\n");
    // Of the remaining files, only 0203.JOF raises a message. The others are passed over without
    // one: a name that is not the four-digit form, a standard number, a name that does not match
    // its number, a .TXT file and a directory.
    write("201.JOF", body.arg("201", "Misnamed"));
    write("0150.JOF", body.arg("150", "Standard number"));
    write("0204.JOF", body.arg("205", "Other number"));
    write("0203.JOF", "[FLASH NO.]\n203\n");
    write("0206.TXT", body.arg("206", "Not a flash file"));
    QVERIFY(QDir(m_dir->path()).mkdir("0207.JOF"));
    m_prompter->expect("0203.JOF FLASH NAME INFORMATION MISSING! flash file not loaded!");
    // Only the parameter and monitor part is compared, because the firmware list grows with the
    // scan.
    const QStringList tablesBefore = programState().mid(0, PARAM_LIST.size() + OSCILLOSCOPE_LIST.size());

    QCOMPARE(SCAN_FLASH_FILES(), 2);
    // Two entries are added after the seven already in the list, at list positions 8 and 9.
    QCOMPARE(FIRMWARE_COUNT, 9);
    const FIRMWARE_REC& first = FIRMWARE_LIST[8];
    QCOMPARE(first.Code, quint32(201));
    // Code 201 is shown as 2.01, followed by the file's name.
    QCOMPARE(first.Name, QStringLiteral("2.01 Special software file"));
    QCOMPARE(first.Family, FAMILY_JOV6600);
    QCOMPARE(int(first.Position), 8);
    QCOMPARE(FIRMWARE_LIST[9].Code, quint32(202));
    QCOMPARE(FIRMWARE_LIST[9].Name, QStringLiteral("2.02 Second"));
    QCOMPARE(programState().mid(0, tablesBefore.size()), tablesBefore);

    // Positions count within the family: five standard JOV6600 entries, then flash.
    QCOMPARE(FAMILY_FIRMWARE(FAMILY_JOV6600, 5), &FIRMWARE_LIST[8]);
    QCOMPARE(FAMILY_FIRMWARE(FAMILY_WEZ6600, 1), &FIRMWARE_LIST[7]);
    QVERIFY(!FAMILY_FIRMWARE(FAMILY_JOV6600, 7));
    QVERIFY(!FAMILY_FIRMWARE(FAMILY_JOV6600, -1));
    QVERIFY(!IS_FLASH_FIRMWARE(FAMILY_JOV6600, 4));
    QVERIFY(IS_FLASH_FIRMWARE(FAMILY_JOV6600, 5));
    QVERIFY(IS_FLASH_FIRMWARE(FAMILY_JOV6600, 6));
    QVERIFY(!IS_FLASH_FIRMWARE(FAMILY_JOV6600, 7));
    QVERIFY(!IS_FLASH_FIRMWARE(FAMILY_WEZ6600, 1));
}

void TestFlashFile::scanRefusesPastCapacity()
{
    // Fills the list with numbered filler entries until it holds its capacity.
    while (FIRMWARE_COUNT < FirmwareTable::capacity)
        QVERIFY(ADD_FIRMWARE(FIRMWARE_COUNT + 1, 300, "filler", FAMILY_WEZ6600));
    write("0201.JOF", kHead);
    m_prompter->expect("0201.JOF Firmware list is full, flash file not loaded!");
    // A valid file is refused when no room is left, and the count stays at capacity.
    QCOMPARE(SCAN_FLASH_FILES(), 0);
    QCOMPARE(FIRMWARE_COUNT, FirmwareTable::capacity);
}

void TestFlashFile::activation()
{
    const QString flash = kHead +
        "[SERIAL ADDRESS]\nH500\nL0\nP10\n"
        "[FLASH MONITOR]\nU1-11,Flash Reference,V,1802,MAXINPV08,0,0,0,0,MAXINPV,10,V,V,V,V,4,,1;\n";
    write(kFile, flash);
    // Scanning only lists the firmware. The definitions change when ACTIVATE_FLASH_FIRMWARE reads
    // the file.
    QCOMPARE(SCAN_FLASH_FILES(), 1);
    DRIVE_SIZE = 0;
    FIRMWARE_INDEX = 5;
    QVERIFY(ACTIVATE_FLASH_FIRMWARE());
    const PARAM_REC& reference = OSCILLOSCOPE_LIST[2];
    QCOMPARE(reference.Name, QStringLiteral("Flash Reference"));
    // Both values come from codes resolved for size 0: 255 from MAXINPV and 204 from MAXINPV08.
    QCOMPARE(reference.Max, 255.0f);
    QCOMPARE(reference.Column[0], 204.0f);
    QCOMPARE(SERIAL_REFERENCE_MAX, quint16(500));
    QCOMPARE(SERIAL_REFERENCE_STEP, quint16(10));
    QVERIFY(SERIAL_LIMITS_GIVEN);
    // What a save would write right now: no code is left in program memory.
    verifyNoCodeLeft(PARAM_LIST);
    verifyNoCodeLeft(OSCILLOSCOPE_LIST);

    // A rebuild for another size keeps the flash definitions, resolved for the new
    // ratings, from memory: the file is not read again.
    QVERIFY(QFile::remove(QDir(m_dir->path()).filePath(kFile)));
    DRIVE_SIZE = 8;
    QVERIFY(REBUILD_TABLES());
    QCOMPARE(reference.Name, QStringLiteral("Flash Reference"));
    // The same code resolved for size 8 now gives 510.
    QCOMPARE(reference.Max, 510.0f);
    QVERIFY(REBUILD_TABLES(false));  // New, Restore Default
    QCOMPARE(reference.Max, 510.0f);

    FIRMWARE_INDEX = 4;
    // A standard firmware selection brings back the standard definitions.
    QVERIFY(REBUILD_TABLES());
    QCOMPARE(reference.Name, QStringLiteral("Reference Frequency"));
    QCOMPARE(reference.Max, 400.0f);

    // Activation reads the file afresh: gone, or faulty, it fails and the standard
    // definitions stay.
    FIRMWARE_INDEX = 5;
    m_prompter->expect("FILE ERROR!");
    // The file is gone, so activation fails with a file error.
    QVERIFY(!ACTIVATE_FLASH_FIRMWARE());
    QCOMPARE(reference.Name, QStringLiteral("Reference Frequency"));

    write(kFile.toLower(), QString(flash).replace("MAXINPV,10", "MAXINPV,3"));
    // Counting lines: head 1 to 4, [SERIAL ADDRESS] 5, its three values 6 to 8, [FLASH MONITOR] 9,
    // so the monitor line is 10. The file is written under a lower-case name, yet the message
    // names 0201.JOF.
    m_prompter->expect(kFile + " Default value not in range in Line : 10, flash file not loaded!");
    QVERIFY(!ACTIVATE_FLASH_FIRMWARE());
    QCOMPARE(reference.Name, QStringLiteral("Reference Frequency"));

    write(kFile.toLower(), flash);
    // With a valid file in place again, activation applies it, resolved for size 8.
    QVERIFY(ACTIVATE_FLASH_FIRMWARE());
    QCOMPARE(reference.Max, 510.0f);
}

QTEST_GUILESS_MAIN(TestFlashFile)
#include "tst_flashfile.moc"
