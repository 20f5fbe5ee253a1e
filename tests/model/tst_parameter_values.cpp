#include "ScriptedPrompter.h"
#include "model/ListNumbers.h"
#include "model/ParamTables.h"
#include "model/ParameterValues.h"
#include "model/vardrive.h"

#include <QTest>

namespace {

PARAM_REC entry(const QString& group, int number, Availability inMethod = {1, 1, 1, 1})
{
    PARAM_REC p;
    p.Group = group;
    p.Number = quint16(number);
    p.InMethod = inMethod;
    return p;
}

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
    void initTestCase()
    {
        INITIALIZE_TABLES();
    }
    void cleanup() { select(FAMILY_JOV6600); }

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
        QTest::newRow("one method is enough")
            << "30" << 12 << Availability{0, 0, 0, 1} << "30.12" << "30-12" << "30.12 ";
        QTest::newRow("no method: no code")
            << "80" << 7 << Availability{0, 0, 0, 0} << "80.07" << "80-07" << "";
        // From 100 on the code is the number alone; the designations keep the group.
        QTest::newRow("100") << "50" << 100 << all << "50.100" << "50-100" << "100 ";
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
        QTEST(DOTTED_DESIGNATION(PARAM_LIST[listNo]), "designation");
    }

    // A table may hold one designation twice (a flash file can do it); the lookup finds
    // each in turn and nothing for a designation that is not there.
    void findParameter()
    {
        ParamTable table;
        table.append(entry("20", 1));
        table.append(entry("50", 4));
        table.append(entry("20", 1));
        table.append(entry("05", 4));
        QCOMPARE(FIND_PARAMETER(u"20", 1, table), 1);
        QCOMPARE(FIND_PARAMETER(u"20", 1, table, 2), 3);
        QCOMPARE(FIND_PARAMETER(u"20", 1, table, 4), 0);
        QCOMPARE(FIND_PARAMETER(u"50", 4, table), 2);
        QCOMPARE(FIND_PARAMETER(u"05", 4, table), 4);
        QCOMPARE(FIND_PARAMETER(u"50", 5, table), 0);
        QCOMPARE(FIND_PARAMETER(u"20", 1, ParamTable{}), 0);
        QCOMPARE(FIND_PARAMETER(u"50", 4), JOV_MAX_FREQUENCY);
    }

    // The four rules agree on the built-in scales and part on the others, each as its
    // reader expects.
    void decimals_data()
    {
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

    // Files save what a transfer would select, without its exclusion.
    void availability_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("firmwareIndex");
        QTest::addColumn<int>("advanced");
        QTest::addColumn<bool>("advancedOption");
        QTest::addColumn<bool>("excluded");
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("selectable");
        QTest::addColumn<bool>("saved");
        QTest::newRow("plain") << 0 << 0 << 0 << false << false << true << true << true;
        QTest::newRow("other method") << 1 << 0 << 0 << false << false << false << false << false;
        QTest::newRow("other firmware") << 0 << 2 << 0 << false << false << false << false
                                        << false;
        QTest::newRow("firmware beyond") << 0 << 256 << 0 << false << false << false << false
                                         << false;
        QTest::newRow("advanced, L15 off") << 0 << 0 << 1 << false << false << true << false
                                           << false;
        QTest::newRow("advanced, L15 on") << 0 << 0 << 1 << true << false << true << true << true;
        QTest::newRow("negative advanced") << 0 << 0 << -1 << true << false << true << false
                                           << false;
        QTest::newRow("excluded") << 0 << 0 << 0 << false << true << true << false << true;
    }
    void availability()
    {
        QFETCH(int, method);
        QFETCH(int, firmwareIndex);
        QFETCH(int, advanced);
        QFETCH(bool, advancedOption);
        QFETCH(bool, excluded);
        PARAM_REC p = entry("50", 1, {1, 0, 1, 1});
        p.FirmwareSet.set(0);
        p.FirmwareSet.set(1);
        p.Advanced = advanced;
        p.Excluded = excluded ? 1 : 0;
        const int firmwareBefore = FIRMWARE_INDEX;
        const bool optionBefore = OPTION_ADVANCED_PARAMETERS;
        FIRMWARE_INDEX = firmwareIndex;
        OPTION_ADVANCED_PARAMETERS = advancedOption;
        const bool available = IS_AVAILABLE(p, method);
        const bool selectable = IS_SELECTABLE(p, method);
        const bool saved = IS_SELECTABLE(p, method, false);
        FIRMWARE_INDEX = firmwareBefore;
        OPTION_ADVANCED_PARAMETERS = optionBefore;
        QTEST(available, "available");
        QTEST(selectable, "selectable");
        QTEST(saved, "saved");
    }

private:
    testing::ScriptedPrompter m_prompter;  // no box is expected
};

QTEST_GUILESS_MAIN(TestParameterValues)
#include "tst_parameter_values.moc"
