// What a parameter value means: designations and title codes, the lookup by group and
// number, the names of fixed list numbers, the decimals rules, register values and the
// selection rule.

#include "ScriptedPrompter.h"
#include "model/ListNumbers.h"
#include "model/ParamTables.h"
#include "model/ParameterValues.h"
#include "model/vardrive.h"

#include <QTest>

#include <limits>

namespace {

// Builds a bare table entry with only group, number and method availability set; by default all
// four methods hold it. The number is cast to quint16, so 65535 is the largest value the
// designation rows can use.
PARAM_REC entry(const QString& group, int number, Availability inMethod = {1, 1, 1, 1})
{
    PARAM_REC p;
    p.Group = group;
    p.Number = quint16(number);
    p.InMethod = inMethod;
    return p;
}

// Switches the drive family and rebuilds the global tables for it. WEZ6600 needs size 101 while
// other families use 0, and the test fails if the rebuild reports false.
void select(int family)
{
    DRIVE_FAMILY = family;
    DRIVE_SIZE = family == FAMILY_WEZ6600 ? 101 : 0;
    QVERIFY(REBUILD_TABLES());
}

}  // namespace

class TestParameterValues : public QObject {
    Q_OBJECT
private slots:
    // Builds the tables once, before any test function runs; select and cleanup only rebuild them
    // afterwards.
    void initTestCase()
    {
        INITIALIZE_TABLES();
    }
    // Runs after every test function. It resets the family, firmware index and advanced option,
    // because these globals are changed by the tests and would otherwise carry into the next one.
    void cleanup()
    {
        select(FAMILY_JOV6600);
        FIRMWARE_INDEX = 0;
        OPTION_ADVANCED_PARAMETERS = false;
    }

    // Each row gives the dotted and hyphen designations and the title code. The number is padded
    // to two digits (0 gives "00"), and a non-empty code ends in a space.
    void designations_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("number");
        QTest::addColumn<Availability>("inMethod");
        QTest::addColumn<QString>("dotted");
        QTest::addColumn<QString>("hyphen");
        QTest::addColumn<QString>("code");
        const Availability all{1, 1, 1, 1};
        QTest::newRow("20.01") << "20" << 1 << all << "20.01" << "20-01" << "20.01 ";
        QTest::newRow("50.54") << "50" << 54 << all << "50.54" << "50-54" << "50.54 ";
        QTest::newRow("01.00") << "01" << 0 << all << "01.00" << "01-00" << "01.00 ";
        // Any one nonzero method entry is enough for the code to appear; which method it is does
        // not matter.
        QTest::newRow("one method is enough")
            << "30" << 12 << Availability{0, 0, 0, 1} << "30.12" << "30-12" << "30.12 ";
        // With all four method entries at zero, both designations still come out in full but the
        // code is empty.
        QTest::newRow("no method: no code")
            << "80" << 7 << Availability{0, 0, 0, 0} << "80.07" << "80-07" << "";
        // From 100 on the code is the number alone; the designations keep the group.
        QTest::newRow("100") << "50" << 100 << all << "50.100" << "50-100" << "100 ";
        // 65535 is the top of the quint16 number, so the code "65535 " is the longest number the
        // code can show.
        QTest::newRow("largest") << "50" << 65535 << all << "50.65535" << "50-65535"
                                 << "65535 ";
    }
    void designations()
    {
        QFETCH(QString, group);
        QFETCH(int, number);
        QFETCH(Availability, inMethod);
        const PARAM_REC p = entry(group, number, inMethod);
        QTEST(DOTTED_DESIGNATION(p), "dotted");
        QTEST(HYPHEN_DESIGNATION(p), "hyphen");
        QTEST(PARAMETER_CODE(p), "code");
    }

    // List numbers 0 and one past the end both give an empty code, so the valid list numbers lie
    // between them. After the switch to WEZ6600, the lookup and the code both use the rebuilt
    // table.
    void codeByListNumber()
    {
        QCOMPARE(PARAMETER_CODE(JOV_QUICK_NAMEPLATE_FREQUENCY), QStringLiteral("20.01 "));
        QCOMPARE(PARAMETER_CODE(0), QString());
        QCOMPARE(PARAMETER_CODE(PARAM_LIST.size() + 1), QString());
        select(FAMILY_WEZ6600);
        QCOMPARE(PARAMETER_CODE(FIND_PARAMETER(u"01", 0)), QStringLiteral("01.00 "));
    }

    // The names the code uses stand for the parameters they say.
    void namedListNumbers_data()
    {
        // Each row pairs a family with a named list number, because a name only has meaning in the
        // table built for its own family.
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("listNo");
        QTest::addColumn<QString>("designation");
        const int jov = FAMILY_JOV6600, wez = FAMILY_WEZ6600;
        QTest::newRow("20.01") << jov << JOV_QUICK_NAMEPLATE_FREQUENCY << "20.01";
        QTest::newRow("20.09") << jov << JOV_QUICK_DECELERATION << "20.09";
        QTest::newRow("30.12") << jov << JOV_INPUT_DI3 << "30.12";
        QTest::newRow("30.15") << jov << JOV_INPUT_DI6 << "30.15";
        QTest::newRow("30.26") << jov << JOV_EXTENSION_INPUT_1 << "30.26";
        QTest::newRow("30.27") << jov << JOV_EXTENSION_INPUT_2 << "30.27";
        QTest::newRow("40.06") << jov << JOV_EXTENSION_OUTPUT_1 << "40.06";
        QTest::newRow("40.07") << jov << JOV_EXTENSION_OUTPUT_2 << "40.07";
        QTest::newRow("50.01") << jov << JOV_FREQUENCY_SOURCE << "50.01";
        QTest::newRow("50.02") << jov << JOV_OPERATION_SOURCE << "50.02";
        QTest::newRow("50.04") << jov << JOV_MAX_FREQUENCY << "50.04";
        QTest::newRow("50.05") << jov << JOV_NAMEPLATE_FREQUENCY << "50.05";
        QTest::newRow("50.06") << jov << JOV_NAMEPLATE_VOLTAGE << "50.06";
        QTest::newRow("50.09") << jov << JOV_MIN_FREQUENCY << "50.09";
        QTest::newRow("50.12") << jov << JOV_ACCELERATION_1 << "50.12";
        QTest::newRow("50.13") << jov << JOV_DECELERATION_1 << "50.13";
        QTest::newRow("50.54") << jov << JOV_SLEEP_FREQUENCY << "50.54";
        QTest::newRow("50.55") << jov << JOV_WAKE_FREQUENCY << "50.55";
        QTest::newRow("60.01") << jov << JOV_MOTOR_CURRENT << "60.01";
        QTest::newRow("60.02") << jov << JOV_NO_LOAD_CURRENT << "60.02";
        QTest::newRow("04.05") << wez << WEZ_INPUT_D3 << "04.05";
        QTest::newRow("04.06") << wez << WEZ_INPUT_D4 << "04.06";
        QTest::newRow("08.09") << wez << WEZ_SKIP_FREQUENCY_1_LOW << "08.09";
        QTest::newRow("08.11") << wez << WEZ_SKIP_FREQUENCY_2_LOW << "08.11";
        QTest::newRow("08.13") << wez << WEZ_SKIP_FREQUENCY_3_LOW << "08.13";
    }
    void namedListNumbers()
    {
        QFETCH(int, family);
        QFETCH(int, listNo);
        select(family);
        // PARAM_LIST is indexed directly with the list number after the rebuild. A name that
        // shifted position after a table change would show a different designation here.
        QTEST(DOTTED_DESIGNATION(PARAM_LIST[listNo]), "designation");
    }

    // A table may hold one designation twice (a flash file can do it); the lookup finds
    // each in turn and nothing for a designation that is not there.
    void findParameter()
    {
        // Positions in this table run from 1 to 4. The lookup returns that position, and 0 means
        // not found; "20.01" sits at positions 1 and 3.
        ParamTable table;
        table.append(entry("20", 1));
        table.append(entry("50", 4));
        table.append(entry("20", 1));
        table.append(entry("05", 4));
        QCOMPARE(FIND_PARAMETER(u"20", 1, table), 1);
        // A start position of 2 passes over the first match at 1 and finds the duplicate at 3.
        // Starting at 4 leaves no "20.01" to find, so the result is 0.
        QCOMPARE(FIND_PARAMETER(u"20", 1, table, 2), 3);
        QCOMPARE(FIND_PARAMETER(u"20", 1, table, 4), 0);
        QCOMPARE(FIND_PARAMETER(u"50", 4, table), 2);
        // "05" and "50" are different groups with the same number, so the group text must match
        // exactly and not only by value.
        QCOMPARE(FIND_PARAMETER(u"05", 4, table), 4);
        QCOMPARE(FIND_PARAMETER(u"50", 5, table), 0);
        QCOMPARE(FIND_PARAMETER(u"20", 1, ParamTable{}), 0);
        // Without a table argument the lookup searches the current PARAM_LIST, here the JOV6600
        // table selected by cleanup.
        QCOMPARE(FIND_PARAMETER(u"50", 4), JOV_MAX_FREQUENCY);
    }

    // The four rules agree on the built-in scales and part on the others, each as its
    // reader expects.
    void decimals_data()
    {
        // Each column is one rule's decimal count for the scale. For scale 500, for example, the
        // file rule gives 2, the transfer rule 0, the fill rule 2 and the check rule 2.
        QTest::addColumn<float>("scale");
        QTest::addColumn<int>("file");
        QTest::addColumn<int>("transfer");
        QTest::addColumn<int>("fill");
        QTest::addColumn<int>("check");
        QTest::newRow("1") << 1.0f << 0 << 0 << 0 << 0;
        QTest::newRow("10") << 10.0f << 1 << 1 << 1 << 1;
        QTest::newRow("100") << 100.0f << 2 << 2 << 2 << 2;
        QTest::newRow("1000") << 1000.0f << 3 << 3 << 3 << 3;
        QTest::newRow("10000") << 10000.0f << 4 << 4 << 4 << 4;
        // Off the powers of ten, the file rule always gives 2 and the transfer rule always 0. The
        // fill rule caps at 4: 5000 and 100000 both give 4, and 2 gives 1.
        QTest::newRow("0.5") << 0.5f << 2 << 0 << 0 << 0;
        QTest::newRow("2") << 2.0f << 2 << 0 << 1 << 0;
        QTest::newRow("50") << 50.0f << 2 << 0 << 2 << 0;
        QTest::newRow("500") << 500.0f << 2 << 0 << 2 << 2;
        QTest::newRow("5000") << 5000.0f << 2 << 0 << 4 << 0;
        QTest::newRow("100000") << 100000.0f << 2 << 0 << 4 << 0;
    }
    void decimals()
    {
        QFETCH(float, scale);
        QTEST(FILE_DECIMALS(scale), "file");
        QTEST(TRANSFER_DECIMALS(scale), "transfer");
        QTEST(FILL_DECIMALS(scale), "fill");
        QTEST(CHECK_DECIMALS(scale), "check");
    }

    // Number text in fields and the progress window, whatever the user's locale.
    void valueText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        // Rows include 12.5 with no decimals giving "13", and a case where the text is limited to
        // 10 characters. There, 1234567.891 with 4 decimals keeps only "1234567.89".
        QTest::newRow("60 with 1") << 60.0 << 1 << "60.0";
        QTest::newRow("10 with 2") << 10.0 << 2 << "10.00";
        QTest::newRow("none, rounded") << 12.5 << 0 << "13";
        QTest::newRow("negative") << -1.5 << 1 << "-1.5";
        QTest::newRow("thousands without a separator") << 12345.678 << 3 << "12345.678";
        QTest::newRow("cut to 10") << 1234567.891 << 4 << "1234567.89";
    }
    void valueText()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        // The German default uses a comma for the decimal point and a period between thousands.
        // The expected texts use a dot and no grouping, which shows the text does not follow the
        // default locale.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString text = VALUE_TEXT(value, decimals);
        // The default is restored before the comparison, because a failing QTEST returns at once
        // and would otherwise leave the German locale set for later rows.
        QLocale::setDefault(before);
        QTEST(text, "text");
    }

    void openForEditing_data()
    {
        // An access level above 0 needs the advanced option. Level 0 and the negative level are
        // open whatever the option is set to.
        QTest::addColumn<int>("advanced");
        QTest::addColumn<bool>("optionL15");
        QTest::addColumn<bool>("open");
        QTest::newRow("plain") << 0 << false << true;
        QTest::newRow("advanced, L15 off") << 1 << false << false;
        QTest::newRow("advanced, L15 on") << 1 << true << true;
        QTest::newRow("negative level") << -1 << false << true;
    }
    void openForEditing()
    {
        QFETCH(int, advanced);
        QFETCH(bool, optionL15);
        PARAM_REC p = entry("50", 1);
        p.Advanced = advanced;
        OPTION_ADVANCED_PARAMETERS = optionL15;
        QTEST(IS_OPEN_FOR_EDITING(p), "open");
    }

    // Program to drive: rounding to the nearest integer with halves to even, and values
    // no register can hold.
    void toDrive_data()
    {
        QTest::addColumn<int>("editType");
        QTest::addColumn<float>("scale");
        QTest::addColumn<float>("value");
        QTest::addColumn<bool>("sendable");
        QTest::addColumn<int>("raw");
        // At scale 10, 0.25 becomes 2.5 and rounds to 2, while 0.35 becomes 3.5 and rounds to 4:
        // halves go to the even neighbour. At scale 100, 0.125 becomes 12.5 and rounds to 12.
        QTest::newRow("half rounds down to even") << 0 << 10.0f << 0.25f << true << 2;
        QTest::newRow("half rounds up to even") << 0 << 10.0f << 0.35f << true << 4;
        QTest::newRow("half of 2.35 at scale 10") << 0 << 10.0f << 2.35f << true << 24;
        QTest::newRow("half at scale 100") << 0 << 100.0f << 0.125f << true << 12;
        // -0.25 at scale 10 becomes -2.5, which rounds to -2. That is sent as the 16-bit two's
        // complement 0xFFFE.
        QTest::newRow("negative half to even") << 0 << 10.0f << -0.25f << true << 0xFFFE;
        QTest::newRow("just below a half") << 0 << 10.0f << 0.24f << true << 2;
        QTest::newRow("tiny negative rounds to 0") << 0 << 10.0f << -0.04f << true << 0;
        // The accepted range runs from -32768 up to 65535. 65535.5 rounds to the even 65536 and is
        // refused, as is 6553.6 at scale 10, which gives 65536.
        QTest::newRow("beyond 16 bits") << 0 << 1.0f << 65536.0f << false << 0;
        QTest::newRow("half beyond 16 bits") << 0 << 1.0f << 65535.5f << false << 0;
        QTest::newRow("scaled beyond 16 bits") << 0 << 10.0f << 6553.6f << false << 0;
        QTest::newRow("below -32768") << 0 << 1.0f << -32769.0f << false << 0;
        // Edit types 1 and 2 refuse any negative value, even one as small as -0.1. Type 0 accepts
        // negative values down to -32768.
        QTest::newRow("negative option value") << 1 << 1.0f << -1.0f << false << 0;
        QTest::newRow("negative unsigned value") << 2 << 10.0f << -0.1f << false << 0;
        QTest::newRow("not a number") << 0 << 10.0f << std::numeric_limits<float>::quiet_NaN()
                                      << false << 0;
    }
    void toDrive()
    {
        QFETCH(int, editType);
        QFETCH(float, scale);
        QFETCH(float, value);
        QFETCH(bool, sendable);
        QFETCH(int, raw);
        PARAM_REC p = entry("20", 1);
        p.EditType = EditType(editType);
        p.Scale = scale;
        // Only column 1 holds the value itself while the other columns differ, so a raw result
        // built from the wrong column would not match.
        p.Column = {value + 1, value, value + 2, value + 3};  // only the method's column counts
        // The start value 0xABCD is never expected. Rows that cannot be sent expect 0, which shows
        // that a refused value still writes 0 to the output.
        quint16 sent = 0xABCD;
        QCOMPARE(VALUE_TO_RAW(p, 1, sent), sendable);
        QCOMPARE(sent, quint16(raw));
    }

    // The rule transfers select by and files save by (these without the exclusion).
    void selection_data()
    {
        // Selection needs all of these to hold: the method's entry is nonzero, the firmware set
        // holds FIRMWARE_INDEX, the access level is allowed, and, when asked for, the parameter is
        // not excluded.
        QTest::addColumn<int>("method");
        QTest::addColumn<QList<int>>("inMethod");
        QTest::addColumn<int>("fromPosition");  // -1: every firmware
        QTest::addColumn<int>("firmwareIndex");
        QTest::addColumn<int>("advanced");
        QTest::addColumn<bool>("optionL15");
        QTest::addColumn<bool>("excluded");
        QTest::addColumn<bool>("checkExcluded");
        QTest::addColumn<bool>("selectable");
        const QList<int> all{1, 1, 1, 1}, notFlpg{1, 1, 1, 0};
        QTest::newRow("plain") << 0 << all << -1 << 0 << 0 << false << false << true << true;
        QTest::newRow("not in the method") << 3 << notFlpg << -1 << 0 << 0 << false << false << true << false;
        QTest::newRow("in another method") << 2 << notFlpg << -1 << 0 << 0 << false << false << true << true;
        QTest::newRow("firmware before the set") << 0 << all << 4 << 3 << 0 << false << false << true << false;
        QTest::newRow("firmware in the set") << 0 << all << 4 << 4 << 0 << false << false << true << true;
        // An index of 256 or more is never selectable, even though the set holds every firmware.
        QTest::newRow("firmware index beyond 255") << 0 << all << -1 << 256 << 0 << false << false << true << false;
        QTest::newRow("advanced without L15") << 0 << all << -1 << 0 << 1 << false << false << true << false;
        QTest::newRow("advanced with L15") << 0 << all << -1 << 0 << 1 << true << false << true << true;
        // Unlike editing, a negative access level is never selectable, even with the option on.
        QTest::newRow("negative access level") << 0 << all << -1 << 0 << -1 << true << false << true << false;
        QTest::newRow("excluded") << 0 << all << -1 << 0 << 0 << false << true << true << false;
        // With checkExcluded false the exclusion flag is ignored, so the same excluded entry
        // becomes selectable.
        QTest::newRow("excluded, looked at again in the loop")
            << 0 << all << -1 << 0 << 0 << false << true << false << true;
    }
    void selection()
    {
        QFETCH(int, method);
        QFETCH(QList<int>, inMethod);
        QFETCH(int, fromPosition);
        QFETCH(int, firmwareIndex);
        QFETCH(int, advanced);
        QFETCH(bool, optionL15);
        QFETCH(bool, excluded);
        QFETCH(bool, checkExcluded);
        QFETCH(bool, selectable);
        PARAM_REC p = entry("20", 1);
        for (int m = 0; m < 4; ++m)
            p.InMethod[size_t(m)] = quint8(inMethod[m]);
        // The parameter's firmware set starts at the given position, so firmware index 4 is in it
        // and index 3 is not.
        p.FirmwareSet = fromPosition < 0 ? allFirmware() : firmwareFrom(fromPosition);
        p.Advanced = advanced;
        p.Excluded = excluded;
        FIRMWARE_INDEX = firmwareIndex;
        OPTION_ADVANCED_PARAMETERS = optionL15;
        QCOMPARE(IS_SELECTABLE(p, method, checkExcluded), selectable);
        // Availability is the first half of the rule: method and firmware.
        const bool firmwareHolds = firmwareIndex < 256 && p.FirmwareSet.test(size_t(firmwareIndex));
        // Access level and exclusion play no part in availability. Rows refused for those reasons
        // still expect true here when method and firmware hold.
        QCOMPARE(IS_AVAILABLE(p, method), p.InMethod[size_t(method)] != 0 && firmwareHolds);
    }


private:
    testing::ScriptedPrompter m_prompter;  // no box is expected
};

// Runs the test class with a non-GUI application object, so no window system is needed.
QTEST_GUILESS_MAIN(TestParameterValues)
#include "tst_parameter_values.moc"
