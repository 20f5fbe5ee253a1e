/*
 * Checks the global parameter tables. The init() slot calls INITIALIZE_TABLES before each test, so
 * every test starts from the same build. A test then sets DRIVE_FAMILY, DRIVE_SIZE or
 * CONTROL_METHOD, calls REBUILD_TABLES, and inspects PARAM_LIST, OSCILLOSCOPE_LIST, FIRMWARE_LIST
 * and the rating globals. The helpers in the anonymous namespace list the catalogue sizes, select
 * a family and size with a checked rebuild, and look up records by group and number. Definition
 * checks are run through ADD_PARAMETER and ADD_OSCILLOSCOPE_PARAMETER, with a ScriptedPrompter
 * that expects the exact message text each one shows.
 */
#include "ScriptedPrompter.h"
#include "model/ParameterValues.h"
#include "model/ModelEvents.h"
#include "model/DriveRatings.h"
#include "model/DriveSize.h"
#include "model/FirmwareList.h"
#include "model/OptionLists.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"

#include <QTest>

namespace {

// One family and size code pair taken from MODEL_LIST, so that a test can visit every catalogued
// drive.
struct CatalogueEntry {
    int family;
    int size;
};

// Keeps MODEL_LIST order and keeps duplicates, so a pair listed twice is rebuilt and checked
// twice.
QList<CatalogueEntry> everyCatalogueSize()
{
    QList<CatalogueEntry> sizes;
    for (const MODEL_REC& m : MODEL_LIST)
        sizes.append({m.Family, m.SizeCode});
    return sizes;
}

// Both globals are set before the rebuild because REBUILD_TABLES reads them. QVERIFY inside a void
// helper returns only from the helper, so a failed rebuild records a failure while the caller goes
// on.
void select(int family, int size)
{
    DRIVE_FAMILY = family;
    DRIVE_SIZE = size;
    QVERIFY(REBUILD_TABLES());
}

// FIND_PARAMETER returns a list number, and 0 is taken as not found. That is why index 0 of
// PARAM_LIST is never handed out here.
const PARAM_REC* find(const QString& group, int number)
{
    const int n = FIND_PARAMETER(group, number);
    return n != 0 ? &PARAM_LIST[n] : nullptr;
}

// A definition that passes every check: a default of 5 in all four columns, inside 0..10, with
// scale 10 and every firmware. Each data row below breaks one field of it.
ParamDefinition goodDefinition()
{
    ParamDefinition d;
    d.group = "20";
    d.number = 1;
    d.defaults.fill(5);
    d.min = 0;
    d.max = 10;
    d.scale = 10;
    d.firmwareSet = allFirmware();
    return d;
}

}  // namespace

// QtTest runs these private slots in declaration order, and calls init() before each one.
class TestParamTables : public QObject {
    Q_OBJECT
private slots:
    void init();

    void firstBuild();
    void badDefinitionEndsProgram_data();
    void badDefinitionEndsProgram();
    void badMonitorDefinition_data();
    void badMonitorDefinition();
    void rebuildRestoresDefaultsAndKeepsActive();
    void activeCopiesFollowControlMethod();
    void familySwitchReusesRecords();
    void definitionsHoldEveryInvariant();
    void sizeDependentLimits_data();
    void sizeDependentLimits();
    void optionListsChosenByFamily();
    void firmwareSets();
    void unknownSizeIsRefused();
    void ratingsOfSizesOutsideTheCatalogue();
    void voltageClasses_data();
    void voltageClasses();
    void sameVoltageClass_data();
    void sameVoltageClass();
    void modelCatalogue_data();
    void modelCatalogue();
    void firmwareList();
    void firmwareListStopsAtCapacity();
    void everyBuildIsAnnounced();
};

// The tests depend on this reset. For example, unknownSizeIsRefused changes only DRIVE_SIZE and
// still expects the first family's records.
void TestParamTables::init()
{
    INITIALIZE_TABLES();
}

// PARAM_LIST is addressed from 1. Its size is 131 and [131] is the last record, so list number n
// is found at index n.
void TestParamTables::firstBuild()
{
    QCOMPARE(PARAM_COUNT, 131);
    QCOMPARE(PARAM_LIST.size(), 131);
    QCOMPARE(OSCILLOSCOPE_COUNT, 16);
    QCOMPARE(MODEL_COUNT, 21);
    QCOMPARE(FIRMWARE_COUNT, 7);
    const PARAM_REC& first = PARAM_LIST[1];
    QCOMPARE(first.ListNo, quint16(1));
    QCOMPARE(first.Name, QStringLiteral("Motor Nameplate Frequency"));
    QCOMPARE(first.Column[0], 60.0f);
    // The blank at the end of each of these two names is part of the expected text.
    QCOMPARE(PARAM_LIST[82].Name, QStringLiteral("Upper Limit of Integral Control "));
    QCOMPARE(PARAM_LIST[83].Name, QStringLiteral("PID Ouput Delay Filter Time "));
    QCOMPARE(PARAM_LIST[131].Address, quint16(0x060E));
}

// Each row pairs one broken field with its exact message. The trailing 1 in each message matches
// the list number that the test passes to ADD_PARAMETER.
void TestParamTables::badDefinitionEndsProgram_data()
{
    QTest::addColumn<ParamDefinition>("definition");
    QTest::addColumn<QString>("message");
    ParamDefinition d = goodDefinition();
    // Both assignments run (comma operator). A min equal to the max is refused, because the check
    // is min >= max.
    d.min = 5, d.max = 5;
    QTest::newRow("min = max") << d << "PARAMETER LIST ERROR MIN>=MAX LIST NO. :1";
    d = goodDefinition();
    d.scale = 0;
    QTest::newRow("scale 0") << d << "RANGE STEP LIST ERROR LIST NO. :1";
    // d still holds the scale of 0 from the row above, so only the sign changes. A negative scale
    // has its own message, separate from a zero scale.
    d.scale = -1;
    QTest::newRow("scale -1") << d << "RANGE STEP LIST ERROR LIST < 0 NO. :1";
    // Column names in the order of the defaults array, one row per control-method column. A
    // default of 11 is one above the max of 10.
    const char* columns[] = {"VF", "PG", "FL", "FLPG"};
    for (int m = 0; m < 4; ++m) {
        d = goodDefinition();
        d.defaults[size_t(m)] = 11;
        QTest::newRow(qPrintable(QStringLiteral("default %1").arg(columns[m])))
            << d << QStringLiteral("DEFAULT VALUE %1 not in Range LIST NO :1").arg(columns[m]);
    }
    d = goodDefinition();
    // The expected message says that only edit types 0 and 1 are accepted for parameters.
    d.editType = 3;
    QTest::newRow("edit type 3") << d << "EDIT TYPE is not 0/1 LIST NO :1";
}

// ADD_PARAMETER must show the message as an error box and then throw ProgramEnded. verifyAllShown
// then checks that no expected message was left unshown.
void TestParamTables::badDefinitionEndsProgram()
{
    QFETCH(ParamDefinition, definition);
    QFETCH(QString, message);
    testing::ScriptedPrompter prompter;
    prompter.expect(message);
    RESET_LIST_NUMBER();
    QVERIFY_THROWS_EXCEPTION(platform::ProgramEnded, ADD_PARAMETER(1, definition));
    QCOMPARE(prompter.shown().first().kind, platform::PromptKind::Error);
    prompter.verifyAllShown();
}

// The monitor rules differ from the parameter rules: a negative scale is accepted while 0 is
// refused, and edit types 0..15 pass. An empty message marks a row that must be accepted.
void TestParamTables::badMonitorDefinition_data()
{
    QTest::addColumn<ParamDefinition>("definition");
    QTest::addColumn<QString>("message");  // empty: accepted
    ParamDefinition d = goodDefinition();
    d.scale = -1;
    QTest::newRow("scale -1 accepted") << d << "";
    d.scale = 0;
    QTest::newRow("scale 0") << d << "OSCILLOSCOPE RANGE STEP LIST ERROR LIST NO. :1";
    d = goodDefinition();
    // With max 0 the defaults of 5 are also out of range, yet the min/max message is expected. So
    // that check runs before the default checks.
    d.max = 0;
    QTest::newRow("min > max") << d << "OSCILLOSCOPE LIST ERROR MIN>=MAX LIST NO. :1";
    d = goodDefinition();
    // -1 lies below the min of 0 in the fourth column only.
    d.defaults[3] = -1;
    QTest::newRow("default FLPG") << d << "OSCILLOSCOPE DEFAULT VALUE FLPG not in Range LIST NO :1";
    d = goodDefinition();
    d.editType = 15;
    QTest::newRow("kind 15 accepted") << d << "";
    d.editType = 16;
    QTest::newRow("kind 16") << d << "OSCILLOSCOPE EDIT TYPE is not of 0..15 LIST NO :1";
}

void TestParamTables::badMonitorDefinition()
{
    QFETCH(ParamDefinition, definition);
    QFETCH(QString, message);
    testing::ScriptedPrompter prompter;
    RESET_LIST_NUMBER();
    // An accepted definition lands at OSCILLOSCOPE_LIST[1] and keeps the edit type it was given.
    if (message.isEmpty()) {
        ADD_OSCILLOSCOPE_PARAMETER(1, definition);
        QCOMPARE(OSCILLOSCOPE_LIST[1].EditType, EditType(definition.editType));
        return;
    }
    prompter.expect(message);
    QVERIFY_THROWS_EXCEPTION(platform::ProgramEnded, ADD_OSCILLOSCOPE_PARAMETER(1, definition));
    prompter.verifyAllShown();
}

// Every column is set to the max and Active to the min. After the rebuild Active reads the max, so
// the rebuild refills Active from the in-force column as it stood before the defaults were
// restored, not from the old Active.
void TestParamTables::rebuildRestoresDefaultsAndKeepsActive()
{
    for (PARAM_REC& r : PARAM_LIST) {
        r.Column = {r.Max, r.Max, r.Max, r.Max};
        r.Active = r.Min;
    }
    QVERIFY(REBUILD_TABLES());
    for (const PARAM_REC& r : PARAM_LIST) {
        QCOMPARE(r.Column[0], r.Default);
        QCOMPARE(r.Active, r.Max);  // the column in force before the rebuild
    }
    // Record 3's option list survives the rebuild with its 5 entries.
    QCOMPARE(PARAM_LIST[3].Strings.Count, 5);
}

// CONTROL_METHOD 2 selects the third column. With columns 1,2,3,4 a load gives Active 3. A store
// of 7 changes only Column[2], and a load followed by a store leaves all four columns as they
// were.
void TestParamTables::activeCopiesFollowControlMethod()
{
    CONTROL_METHOD = 2;
    QVERIFY(REBUILD_TABLES());
    PARAM_REC& r = PARAM_LIST[1];
    r.Column = {1, 2, 3, 4};
    LOAD_ACTIVE_VALUES();
    QCOMPARE(r.Active, 3.0f);
    r.Active = 7;
    STORE_ACTIVE_VALUES();
    QCOMPARE(r.Column[2], 7.0f);
    QCOMPARE(r.Column[0], 1.0f);
    const auto before = r.Column;
    LOAD_ACTIVE_VALUES();
    STORE_ACTIVE_VALUES();
    QCOMPARE(r.Column, before);
}

// A family switch rebuilds into the same records: record 1 keeps its address and the counts stay
// at 131 and 16. Under FAMILY_WEZ6600, records 83..131 and monitor record 10 are filled as
// padding. Switching back restores the first family's groups and option texts.
void TestParamTables::familySwitchReusesRecords()
{
    const PARAM_REC* firstRecord = &PARAM_LIST[1];
    select(FAMILY_WEZ6600, 103);
    QCOMPARE(PARAM_COUNT, 131);
    QCOMPARE(OSCILLOSCOPE_COUNT, 16);
    QCOMPARE(PARAM_LIST.size(), 131);
    QCOMPARE(&PARAM_LIST[1], firstRecord);
    QCOMPARE(PARAM_LIST[1].Group, QStringLiteral("00"));
    for (int n = 83; n <= 131; ++n) {
        QCOMPARE(PARAM_LIST[n].Address, quint16(0xFFFF));
        QVERIFY(PARAM_LIST[n].FirmwareSet.none());
    }
    QCOMPARE(OSCILLOSCOPE_LIST[9].Address, quint16(0x2109));
    QVERIFY(OSCILLOSCOPE_LIST[10].FirmwareSet.none());
    select(FAMILY_JOV6600, 0);
    QCOMPARE(PARAM_LIST.size(), 131);
    QCOMPARE(OSCILLOSCOPE_LIST.size(), 16);
    QCOMPARE(PARAM_LIST[1].Group, QStringLiteral("20"));
    QCOMPARE(PARAM_LIST[3].Strings.Text.first(), QStringLiteral("00: Digital keypad up/down"));
}

void TestParamTables::definitionsHoldEveryInvariant()
{
    // The prompter holds no expectations.
    testing::ScriptedPrompter prompter;  // any fatal box fails the test
    for (const CatalogueEntry& e : everyCatalogueSize()) {
        select(e.family, e.size);
        // Appended to each failure message, so a failing record names its family, size and list
        // number.
        const QString where = QStringLiteral("%1 size %2").arg(FAMILY_NAME(e.family)).arg(e.size);
        for (const PARAM_REC& r : PARAM_LIST) {
            const QString what = where + QStringLiteral(" list no %1").arg(r.ListNo);
            QVERIFY2(r.Min < r.Max, qPrintable(what));
            QVERIFY2(r.Scale > 0, qPrintable(what));
            if (r.Address == 0xFFFF)
                continue;  // WEZ6600 padding
            // Examples of the address rule. For FAMILY_JOV6600, group "40" number 1 gives
            // (4-2)*256+0 = 0x0200, as optionListsChosenByFamily expects. For the other family,
            // group "02" number 0 gives 2*256+0 = 0x0200 as well.
            const int group = r.Group.toInt();
            const int expected = e.family == FAMILY_JOV6600
                                     ? (group / 10 - 2) * 256 + (r.Number - 1)
                                     : group * 256 + r.Number;
            QVERIFY2(r.Address == expected, qPrintable(what));
            for (float v : r.Column)
                QVERIFY2(v >= r.Min && v <= r.Max, qPrintable(what));
            // Every scale must be a power of ten from 1 to 10000.
            QVERIFY2(QList<float>({1, 10, 100, 1000, 10000}).contains(r.Scale), qPrintable(what));
            // An option record needs a non-empty list, its default among the values, and every
            // value inside the limits. Any other record must carry no list at all.
            if (r.EditType == EditType::Option) {
                QVERIFY2(r.Strings.Count > 0, qPrintable(what));
                QVERIFY2(r.Strings.indexOfValue(qRound(r.Default)) >= 0, qPrintable(what));
                for (int value : r.Strings.Value)
                    QVERIFY2(value >= r.Min && value <= r.Max, qPrintable(what));
            } else {
                QVERIFY2(r.Strings.Count == 0, qPrintable(what));
            }
        }
    }
}

// Size-dependent rows for FAMILY_JOV6600. In both 20.05 rows the min and max are 0.3 and 1.2 times
// the default: 2.5 gives 0.75 and 3.0, and 18 gives 5.4 and 21.6.
void TestParamTables::sizeDependentLimits_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("number");
    QTest::addColumn<float>("defaultValue");
    QTest::addColumn<float>("min");
    QTest::addColumn<float>("max");
    QTest::newRow("20.05 size 0") << 0 << "20" << 5 << 2.5f << 0.75f << 3.0f;
    QTest::newRow("20.05 size 13") << 13 << "20" << 5 << 18.0f << 5.4f << 21.6f;
    QTest::newRow("20.02 size 0") << 0 << "20" << 2 << 230.0f << 10.0f << 255.0f;
    QTest::newRow("50.06 size 8") << 8 << "50" << 6 << 460.0f << 10.0f << 510.0f;
    QTest::newRow("50.08 size 22") << 22 << "50" << 8 << 10.0f << 0.0f << 255.0f;
    QTest::newRow("50.10 size 12") << 12 << "50" << 10 << 20.0f << 0.1f << 510.0f;
    QTest::newRow("60.02 size 4") << 4 << "60" << 2 << 6.8f << 0.0f << 16.83f;
    QTest::newRow("70.11 size 11") << 11 << "70" << 11 << 0.0f << 0.0f << 8.2f;
}

// The QVERIFY on the pointer stops the test before a missing record is dereferenced.
void TestParamTables::sizeDependentLimits()
{
    QFETCH(int, size);
    QFETCH(QString, group);
    QFETCH(int, number);
    QFETCH(float, defaultValue);
    QFETCH(float, min);
    QFETCH(float, max);
    select(FAMILY_JOV6600, size);
    const PARAM_REC* r = find(group, number);
    QVERIFY(r);
    QCOMPARE(r->Default, defaultValue);
    QCOMPARE(r->Min, min);
    QCOMPARE(r->Max, max);
}

// The default build's option texts and addresses come first, then those of FAMILY_WEZ6600 size
// 101. The same address 0x0200 belongs to a different parameter in each family.
void TestParamTables::optionListsChosenByFamily()
{
    const PARAM_REC* analogOut = find("40", 1);
    QCOMPARE(analogOut->Address, quint16(0x0200));
    QCOMPARE(analogOut->Strings.Text.first(), QStringLiteral("00: frequency Hz"));
    const PARAM_REC* terminals = find("30", 11);
    // The values of 30-11 start at 1, not at 0.
    QCOMPARE(terminals->Strings.Value, QList<int>({1, 2, 3}));
    QCOMPARE(find("30", 25)->Strings.Text[1], QStringLiteral("01: Precentage (%)"));

    select(FAMILY_WEZ6600, 101);
    const PARAM_REC* source = find("02", 0);
    QCOMPARE(source->Address, quint16(0x0200));
    QCOMPARE(source->Strings.Text.first(), QStringLiteral("00: Digital Keypad"));
    const PARAM_REC* d3 = find("04", 5);
    // The 18 values skip 2, and the second value is 4. The values are not positions, so lookups go
    // through indexOfValue, which returns -1 for a value missing from the list.
    QCOMPARE(d3->Strings.Count, 18);
    QCOMPARE(d3->Strings.indexOfValue(2), -1);
    QCOMPARE(d3->Strings.Value[1], 4);
}

// FirmwareSet is a bitset indexed by firmware index. 50-54 lacks bit 3 but has bits 4 and 255, and
// 60-03 has no bit set. InMethod holds one flag per control-method column.
void TestParamTables::firmwareSets()
{
    const PARAM_REC* sleep = find("50", 54);
    QVERIFY(!sleep->FirmwareSet.test(3));
    QVERIFY(sleep->FirmwareSet.test(4));
    QVERIFY(sleep->FirmwareSet.test(255));
    QVERIFY(find("60", 3)->FirmwareSet.none());
    QCOMPARE(find("50", 41)->InMethod, (Availability{1, 1, 1, 0}));
    QVERIFY(find("20", 5)->RunChange && find("20", 5)->SizeDependent &&
            find("20", 5)->MotorDependent);
}

// A rebuild for a size with no ratings returns false and leaves the tables untouched. The edited
// column value of 55 and size 4's max for 20-05 survive, as do the first family's groups after a
// refused switch to FAMILY_WEZ6600 size 13.
void TestParamTables::unknownSizeIsRefused()
{
    DRIVE_SIZE = 4;
    QVERIFY(REBUILD_TABLES());
    PARAM_LIST[1].Column[0] = 55;
    // Size 6 has no rated current: the old rebuild kept size 4's and ended the program.
    DRIVE_SIZE = 6;
    QVERIFY(!REBUILD_TABLES());
    QCOMPARE(PARAM_LIST[1].Column[0], 55.0f);
    QCOMPARE(find("20", 5)->Max, 20.4f);
    DRIVE_FAMILY = FAMILY_WEZ6600;
    DRIVE_SIZE = 13;
    QVERIFY(!REBUILD_TABLES());
    QCOMPARE(PARAM_LIST[1].Group, QStringLiteral("20"));
}

// Size 4 is rated first. The expectations for size 6, which has no catalogue entry, then show what
// the ratings hold after it.
void TestParamTables::ratingsOfSizesOutsideTheCatalogue()
{
    DRIVE_SIZE = 4;
    SET_DRIVE_RATINGS();
    DRIVE_SIZE = 6;
    SET_DRIVE_RATINGS();
    QCOMPARE(VMAX, 510.0f);
    QCOMPARE(IRATED, 1.9f);
    QCOMPARE(IDRIVE, 17.0f);
    DRIVE_SIZE = 22;
    SET_DRIVE_RATINGS();
    QCOMPARE(VNAME, 230.0f);
    QCOMPARE(IDRIVE, 4.2f);
    // The same size 22 under the other family gives a different IDRIVE but the same IRATED.
    DRIVE_FAMILY = FAMILY_WEZ6600;
    SET_DRIVE_RATINGS();
    QCOMPARE(IDRIVE, 2.5f);
    QCOMPARE(IRATED, 1.9f);
}

// One rule gives a size its class, for the ratings and for the motor settings a drive of
// another size may take.
void TestParamTables::voltageClasses_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<VoltageClass>("voltageClass");
    QTest::addColumn<float>("ratedVoltage");
    QTest::newRow("0") << 0 << VoltageClass::Jov230 << 230.0f;
    QTest::newRow("5") << 5 << VoltageClass::Jov230 << 230.0f;
    QTest::newRow("6") << 6 << VoltageClass::Unknown << 460.0f;
    QTest::newRow("7") << 7 << VoltageClass::Unknown << 460.0f;
    QTest::newRow("8") << 8 << VoltageClass::Jov460 << 460.0f;
    QTest::newRow("13") << 13 << VoltageClass::Jov460 << 460.0f;
    QTest::newRow("14") << 14 << VoltageClass::Unknown << 460.0f;
    QTest::newRow("19") << 19 << VoltageClass::Unknown << 460.0f;
    QTest::newRow("20") << 20 << VoltageClass::Jov230Compact << 230.0f;
    QTest::newRow("22") << 22 << VoltageClass::Jov230Compact << 230.0f;
    QTest::newRow("23") << 23 << VoltageClass::Unknown << 460.0f;
    QTest::newRow("WEZ6600 size") << 101 << VoltageClass::Unknown << 460.0f;
    QTest::newRow("none") << -1 << VoltageClass::Unknown << 460.0f;
}

// JOV_VOLTAGE_CLASS places sizes 0..5, 8..13 and 20..22 in a class and all others in Unknown.
// VNAME is 230 for the two 230 V classes and 460 for everything else, including -1 and sizes of
// the other family.
void TestParamTables::voltageClasses()
{
    QFETCH(int, size);
    QTEST(JOV_VOLTAGE_CLASS(size), "voltageClass");
    DRIVE_SIZE = size;
    SET_DRIVE_RATINGS();
    QTEST(VNAME, "ratedVoltage");
}

void TestParamTables::sameVoltageClass_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("otherSize");
    QTest::addColumn<bool>("same");
    QTest::newRow("0 and 5") << 0 << 5 << true;
    QTest::newRow("8 and 13") << 8 << 13 << true;
    QTest::newRow("20 and 22") << 20 << 22 << true;
    QTest::newRow("5 and 8") << 5 << 8 << false;
    // The compact models share the 230 V ratings but not the motor settings.
    QTest::newRow("5 and 20") << 5 << 20 << false;
    // A size of no known class shares motor settings with no other.
    QTest::newRow("7 and 8") << 7 << 8 << false;
    QTest::newRow("6 and 7") << 6 << 7 << false;
    QTest::newRow("5 and 6") << 5 << 6 << false;
    QTest::newRow("WEZ6600 sizes") << 103 << 105 << false;
}

// Each pair is checked in both orders, so the relation must be symmetric.
void TestParamTables::sameVoltageClass()
{
    QFETCH(int, size);
    QFETCH(int, otherSize);
    QTEST(SAME_VOLTAGE_CLASS(size, otherSize), "same");
    QTEST(SAME_VOLTAGE_CLASS(otherSize, size), "same");
}

void TestParamTables::modelCatalogue_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text") << MODEL_TEXT(0, 1) << "JOV001#0-2 (230V 1ph/3ph 1.0HP)";
    QTest::newRow("text unknown") << MODEL_TEXT(0, 6) << "UNKNOWN";
    QTest::newRow("text other family") << MODEL_TEXT(2, 1) << "";
    QTest::newRow("code") << MODEL_CODE(1, 106) << "WEZ002A0-2";
    QTest::newRow("code unknown") << MODEL_CODE(1, 5) << "????";
    QTest::newRow("hp") << MODEL_HP_TEXT(1, 103) << "0.25HP";
    QTest::newRow("hp JOV") << MODEL_HP_TEXT(0, 1) << "";
    QTest::newRow("voltage") << MODEL_VOLTAGE_TEXT(1, 102) << "115V 1 PHASE";
    QTest::newRow("voltage unknown") << MODEL_VOLTAGE_TEXT(1, 1) << "UNKNOWN";
    QTest::newRow("code to size") << QString::number(MODEL_CODE_TO_SIZE("JOV010#0-4")) << "13";
    QTest::newRow("code to size lower case")
        << QString::number(MODEL_CODE_TO_SIZE("jov010#0-4")) << "1000";
}

void TestParamTables::modelCatalogue()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

// FIRMWARE_LIST is addressed from 1. FIRMWARE_TEXT formats a code by family: 101 gives "1.01" for
// FAMILY_JOV6600, and 15 gives "1.5" for FAMILY_WEZ6600.
void TestParamTables::firmwareList()
{
    QCOMPARE(FIRMWARE_LIST[1].Name, QStringLiteral("Standard Firmware"));
    QCOMPARE(FIRMWARE_LIST[2].Code, quint32(100));
    QCOMPARE(FIRMWARE_LIST[2].Name, QStringLiteral("V1.00 Standard Firmware"));
    QCOMPARE(FIRMWARE_LIST[7].Code, quint32(15));
    QCOMPARE(FIRMWARE_LIST[7].Family, FAMILY_WEZ6600);
    QCOMPARE(LAST_STANDARD_FIRMWARE_INDEX, quint16(6));
    QCOMPARE(FIRMWARE_TEXT(FAMILY_JOV6600, 101), QStringLiteral("1.01"));
    QCOMPARE(FIRMWARE_TEXT(FAMILY_WEZ6600, 15), QStringLiteral("1.5"));
}

// The list fills to 250 entries. The 251st add returns false and the list does not grow.
void TestParamTables::firmwareListStopsAtCapacity()
{
    while (FIRMWARE_COUNT < 250)
        QVERIFY(ADD_FIRMWARE(FIRMWARE_COUNT + 1, 201, "flash", FAMILY_JOV6600));
    QVERIFY(!ADD_FIRMWARE(251, 202, "one too many", FAMILY_JOV6600));
    QCOMPARE(FIRMWARE_COUNT, 250);
    QCOMPARE(FIRMWARE_LIST.size(), 250);
}

// The lambda captures a local by reference. It is disconnected before the test returns so that
// later rebuilds cannot reach it.
void TestParamTables::everyBuildIsAnnounced()
{
    int rebuilt = 0;
    const auto connection =
        QObject::connect(&modelEvents(), &ModelEvents::tablesRebuilt, [&] { ++rebuilt; });
    QVERIFY(REBUILD_TABLES());
    QObject::disconnect(connection);
    QCOMPARE(rebuilt, 1);
}

// A test runner without a GUI application; the tests need only the event objects.
QTEST_GUILESS_MAIN(TestParamTables)
#include "tst_paramtables.moc"
