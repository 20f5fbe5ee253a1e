// The transfer engine's rules without a drive: value conversion both ways, which entries a
// transfer selects, the copy of received values into program memory, and the quick-start
// copies.

#include "ScriptedPrompter.h"
#include "link/Requests.h"
#include "link/Transfer.h"
#include "link/TransferValues.h"
#include "model/ParamTables.h"
#include "model/QuickStartPairs.h"
#include "model/vardrive.h"

#include <QTest>

#include <algorithm>

#include <cmath>
#include <memory>

namespace {

// Tests the transfer rules on the in-memory parameter table with no drive attached, mostly by
// reshaping one entry's edit type, scale and limits for each case. Before each test, init rebuilds
// the tables, creates a fresh scripted prompter that expects given messages, and clears
// TRANSFER_ABORT. After each test, cleanup fails it if an expected message was never shown. The
// cases cover conversion to 16-bit registers and back, the checks applied to a received value,
// transfer value text, entry selection, copying received values into one program column, and
// quick-start copies.
constexpr int kEntry = 1;  // JOV6600 20.01 "Motor Nameplate Frequency", reshaped per case

// Edits entry kEntry of the shared table in place and returns a reference to it, so the test's
// later edits and the code under test work on the same record.
PARAM_REC& shapeEntry(int editType, float scale, float min = -1000, float max = 70000)
{
    PARAM_REC& p = PARAM_LIST[kEntry];
    p.EditType = EditType(editType);
    p.Scale = scale;
    p.Min = min;
    p.Max = max;
    return p;
}

// Selects the other drive family at size 103 and rebuilds the tables, returning the rebuild result
// so callers can QVERIFY it. After this, list numbers refer to that family's table.
bool switchToWez6600()
{
    DRIVE_FAMILY = FAMILY_WEZ6600;
    DRIVE_SIZE = 103;
    return REBUILD_TABLES();
}

// "20.01" -> its list number.
int listNumberOf(const QString& designation)
{
    // Splits at the fixed dot position, so "50.05" gives group "50" and number 5. The result is
    // used directly as a PARAM_LIST index.
    return FIND_PARAMETER(designation.left(2), designation.mid(3).toInt());
}

}  // namespace

class TestTransferRules : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::ScriptedPrompter> prompter;

private slots:
    void init()
    {
        // Tests overwrite table entries, so each one must start from freshly initialized tables.
        // fromDrive's table-fault rows set TRANSFER_ABORT, which is why it is cleared here.
        INITIALIZE_TABLES();
        prompter = std::make_unique<testing::ScriptedPrompter>();
        TRANSFER_ABORT = false;
    }

    void cleanup()
    {
        // Every row that expects a message therefore also proves that the message was shown.
        prompter->verifyAllShown();
        prompter.reset();
    }

    // Values that travel both ways unchanged.
    void bothWays_data()
    {
        QTest::addColumn<int>("editType");
        QTest::addColumn<float>("scale");
        QTest::addColumn<float>("min");
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("raw");
        QTest::newRow("scale 1") << 0 << 1.0f << 0.0f << 37.0f << 37;
        // The raw value is the value times the scale: 45.3 * 10 = 453.
        QTest::newRow("scale 10") << 0 << 10.0f << 0.0f << 45.3f << 453;
        QTest::newRow("scale 100") << 0 << 100.0f << 0.0f << 6.02f << 602;
        QTest::newRow("scale 1000") << 0 << 1000.0f << 0.0f << 1.234f << 1234;
        QTest::newRow("scale 10000") << 0 << 10000.0f << 0.0f << 0.0125f << 125;
        // With a negative minimum, the raw value is two's complement: -1.5 * 10 = -15, which is
        // 0xFFF1.
        QTest::newRow("negative at scale 10") << 0 << 10.0f << -100.0f << -1.5f << 0xFFF1;
        QTest::newRow("negative at scale 100") << 0 << 100.0f << -100.0f << -0.01f << 0xFFFF;
        QTest::newRow("most negative") << 0 << 1.0f << -40000.0f << -32768.0f << 0x8000;
        // With a minimum of 0, the register reads as unsigned, so 0xFFFF comes back as 65535.
        QTest::newRow("largest without a negative minimum") << 0 << 1.0f << 0.0f << 65535.0f << 0xFFFF;
        // Edit type 2 reads unsigned even with a negative minimum: 0xFFF1 = 65521, divided by 10
        // gives 6552.1.
        QTest::newRow("unsigned above 0x8000") << 2 << 10.0f << -100.0f << 6552.1f << 0xFFF1;
        QTest::newRow("option value") << 1 << 1.0f << 0.0f << 4.0f << 4;
    }
    void bothWays()
    {
        QFETCH(int, editType);
        QFETCH(float, scale);
        QFETCH(float, min);
        QFETCH(float, value);
        QFETCH(int, raw);
        // Option rows use entry 3 unchanged because its option list holds the value 4. All other
        // rows reshape kEntry.
        const int n = editType == 1 ? 3 : kEntry;  // 20.03 has the options 00..04
        PARAM_REC& p = editType == 1 ? PARAM_LIST[n] : shapeEntry(editType, scale, min);
        p.Column[0] = value;
        quint16 sent = 0;
        QVERIFY(VALUE_TO_RAW(p, 0, sent));
        QCOMPARE(sent, quint16(raw));

        // A sentinel that no row uses, so the compare proves STORE_RECEIVED_VALUE wrote Active
        // rather than leaving an earlier value.
        p.Active = -999;
        QCOMPARE(STORE_RECEIVED_VALUE(n, quint16(raw), 0), ReceivedValue::Stored);
        QCOMPARE(PARAM_LIST[n].Active, value);
    }

    void unsendableValueIsNamed()
    {
        // 70000 exceeds the 16-bit maximum of 65535. The report names the entry in dash form
        // ("20-01") and beeps once.
        PARAM_REC& p = shapeEntry(0, 1);
        p.Column[0] = 70000;
        prompter->expect(QStringLiteral("Parameter value cannot be sent to the drive: 20-01 Motor "
                                        "Nameplate Frequency\r70000 does not fit a drive register."));
        REPORT_VALUE_NOT_SENDABLE(p, 0);
        QCOMPARE(prompter->beeps(), 1);
    }

    // Drive to program: the sign rule, the limit check of option L27, the table fault.
    void fromDrive_data()
    {
        QTest::addColumn<int>("editType");
        QTest::addColumn<float>("scale");
        QTest::addColumn<float>("min");
        QTest::addColumn<float>("max");
        QTest::addColumn<bool>("checkLimits");
        QTest::addColumn<int>("raw");
        QTest::addColumn<int>("result");
        QTest::addColumn<float>("active");
        QTest::addColumn<QString>("message");
        const int stored = int(ReceivedValue::Stored), kept = int(ReceivedValue::Kept),
                  fault = int(ReceivedValue::TableFault);
        const QString outOfRange = QStringLiteral(
            "Parameter Setting out of range: 20-01  Motor Nameplate Frequency\rParameter skipped.");
        // Sign rule: with a minimum of -100, 0xFFF1 is -15, and -15 / 10 gives -1.5.
        QTest::newRow("0xFFF1 with a negative minimum")
            << 0 << 10.0f << -100.0f << 100.0f << false << 0xFFF1 << stored << -1.5f << QString();
        QTest::newRow("0xFFF1 without a negative minimum")
            << 0 << 10.0f << 0.0f << 7000.0f << false << 0xFFF1 << stored << 6552.1f << QString();
        QTest::newRow("0x8000 with a negative minimum")
            << 0 << 1.0f << -40000.0f << 100.0f << false << 0x8000 << stored << -32768.0f << QString();
        QTest::newRow("0x7FFF stays positive")
            << 0 << 1.0f << -40000.0f << 40000.0f << false << 0x7FFF << stored << 32767.0f << QString();
        // 4001 / 10 = 400.1 is above the maximum of 400 but is still stored, because the limit
        // check is off.
        QTest::newRow("limits not checked without L27")
            << 0 << 10.0f << 0.0f << 400.0f << false << 4001 << stored << 400.1f << QString();
        QTest::newRow("L27 inside the limits")
            << 0 << 10.0f << 0.0f << 400.0f << true << 4000 << stored << 400.0f << QString();
        // A Kept result leaves Active at the 50 that fromDrive sets up.
        QTest::newRow("L27 above the maximum")
            << 0 << 10.0f << 0.0f << 400.0f << true << 4001 << kept << 50.0f << outOfRange;
        QTest::newRow("L27 below the minimum")
            << 0 << 10.0f << 0.1f << 400.0f << true << 0 << kept << 50.0f << outOfRange;
        // 0xFF9B is -101, which gives -10.1, below -10. The next row's 0xFF9C is -100, which gives
        // exactly -10 and is stored, so the bound is inclusive.
        QTest::newRow("L27 negative below the minimum")
            << 0 << 10.0f << -10.0f << 10.0f << true << 0xFF9B << kept << 50.0f << outOfRange;
        QTest::newRow("L27 negative at the minimum")
            << 0 << 10.0f << -10.0f << 10.0f << true << 0xFF9C << stored << -10.0f << QString();
        QTest::newRow("scale 0")
            << 0 << 0.0f << 0.0f << 400.0f << false << 10 << fault << 50.0f
            << QStringLiteral("Parameter table entry error! 20-01 Motor Nameplate Frequency");
        QTest::newRow("unsigned scale 0")
            << 2 << 0.0f << 0.0f << 400.0f << false << 10 << fault << 50.0f
            << QStringLiteral("Parameter table entry error! 20-01 Motor Nameplate Frequency");
    }
    void fromDrive()
    {
        QFETCH(int, editType);
        QFETCH(float, scale);
        QFETCH(float, min);
        QFETCH(float, max);
        QFETCH(bool, checkLimits);
        QFETCH(int, raw);
        QFETCH(int, result);
        QFETCH(float, active);
        QFETCH(QString, message);
        PARAM_REC& p = shapeEntry(editType, scale, min, max);
        // Known starting values let the Kept rows confirm that Active is untouched.
        p.Column = {50, 60, 70, 80};
        p.Active = 50;
        // STORE_RECEIVED_VALUE reads this as a global, so every row sets it explicitly.
        OPTION_CHECK_LIMITS_ON_READ = checkLimits;
        if (!message.isEmpty())
            prompter->expect(message);
        QCOMPARE(int(STORE_RECEIVED_VALUE(kEntry, quint16(raw), 0)), result);
        QCOMPARE(p.Active, active);
        // TRANSFER_ABORT is expected to be set for table faults and for nothing else.
        QCOMPARE(TRANSFER_ABORT, result == int(ReceivedValue::TableFault));
        // Each row that expects a message also expects exactly one beep.
        QCOMPARE(prompter->beeps(), message.isEmpty() ? 0 : 1);
    }

    // Option values: one of the options that is available under the method.
    void options_data()
    {
        QTest::addColumn<int>("raw");
        QTest::addColumn<bool>("disableIt");
        QTest::addColumn<int>("result");
        QTest::addColumn<float>("active");
        QTest::addColumn<QStringList>("messages");
        const QString unknown = QStringLiteral(
            "Unknown Parameter Setting: 20-03 Source of Master Frequency\rParameter skipped.");
        QTest::newRow("available option") << 2 << false << int(ReceivedValue::Stored) << 2.0f
                                          << QStringList();
        QTest::newRow("no such option") << 9 << false << int(ReceivedValue::Kept) << 1.0f
                                        << QStringList{unknown};
        // A disabled option gives two messages: the disabled notice followed by the
        // unknown-setting notice.
        QTest::newRow("option not available under the method")
            << 2 << true << int(ReceivedValue::Kept) << 1.0f
            << QStringList{QStringLiteral("PARAMETER SETTING DISABLED: 20-03 Source of Master "
                                          "Frequency"),
                           unknown};
    }
    void options()
    {
        QFETCH(int, raw);
        QFETCH(bool, disableIt);
        QFETCH(int, result);
        QFETCH(float, active);
        QFETCH(QStringList, messages);
        PARAM_REC& p = PARAM_LIST[3];  // 20.03, options 00..04, program value 1
        // Checks the starting table: the Kept rows rely on the initialized entry holding 1 in
        // column 2.
        QCOMPARE(p.Column[2], 1.0f);
        if (disableIt)
            p.Strings.Avail[p.Strings.indexOfValue(raw)][2] = 0;
        for (const QString& m : messages)
            prompter->expect(m);
        QCOMPARE(int(STORE_RECEIVED_VALUE(3, quint16(raw), 2)), result);
        QCOMPARE(p.Active, active);
    }

    void transferValueText_data()
    {
        QTest::addColumn<float>("scale");
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        // The number of decimals follows the scale: 10000 gives 4, 1000 gives 3, 100 gives 2, 10
        // gives 1 and 1 gives 0.
        QTest::newRow("scale 10000") << 10000.0f << 1.2345f << "1.2345";
        QTest::newRow("scale 1000") << 1000.0f << 1.5f << "1.500";
        QTest::newRow("scale 100") << 100.0f << 6.0f << "6.00";
        QTest::newRow("scale 10") << 10.0f << -1.5f << "-1.5";
        QTest::newRow("scale 1") << 1.0f << 37.0f << "37";
        // Any other scale gives no decimals, so 2.4 at scale 5 becomes "2".
        QTest::newRow("other scale") << 5.0f << 2.4f << "2";
        // 65535 with four decimals is exactly 10 characters.
        QTest::newRow("at most 10 characters") << 10000.0f << 65535.0f << "65535.0000";
        // "123456.0000" would be 11 characters, so it is cut to its first 10.
        QTest::newRow("longer cut") << 10000.0f << 123456.0f << "123456.000";
    }
    void transferValueText()
    {
        QFETCH(float, scale);
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(FORMAT_TRANSFER_VALUE(scale, value), text);
    }

    void extensionInputsAndOutputs()
    {
        // Collects the dotted designations of entries flagged as extension I/O in the default
        // table. Exactly these four are expected.
        QList<QString> never;
        for (int n = 1; n <= PARAM_COUNT; ++n)
            if (IS_EXTENSION_IO(n))
                never.append(DOTTED_DESIGNATION(PARAM_LIST[n]));
        QCOMPARE(never, (QList<QString>{"30.26", "30.27", "40.06", "40.07"}));
        // After the family switch, no entry is flagged.
        QVERIFY(switchToWez6600());
        for (int n = 1; n <= PARAM_COUNT; ++n)
            QVERIFY(!IS_EXTENSION_IO(n));
    }

    void groupSets()
    {
        const GroupSets all = GroupSets::allGroups();
        QVERIFY(all.holds("50") && all.holds("08") && all.holds("20"));
        // Among the names tried, allGroups rejects "U1" and the one-character "5".
        QVERIFY(!all.holds("U1") && !all.holds("5"));
        const GroupSets g80 = GroupSets::ofGroup("80");
        QVERIFY(g80.holds("80"));
        QVERIFY(!g80.holds("50") && !g80.holds("08") && !g80.holds("00"));
    }

    // Only what the last receive (or a file read) stored becomes program memory; an
    // unread entry's Active may be a leftover of another table.
    void copyTakesOnlyReceivedEntries()
    {
        // Method 1 makes column index 1 the target. For example, entry 2 is received, so Column[1]
        // takes its Active value of 102.
        CONTROL_METHOD = 1;
        for (int n = 1; n <= 4; ++n) {
            PARAM_LIST[n].Column = {1, 2, 3, 4};
            PARAM_LIST[n].Active = 100 + n;
        }
        // Entry 4 is received but is not in method 1, so its columns stay unchanged.
        PARAM_LIST[4].InMethod[1] = 0;
        MARK_RECEIVED(1);
        // Clearing drops the earlier mark on entry 1, so entry 1 is not copied.
        CLEAR_RECEIVED_MARKS();
        MARK_RECEIVED(2);
        MARK_RECEIVED(4);
        COPY_RECEIVED_TO_COLUMN();
        QCOMPARE(PARAM_LIST[1].Column, (std::array<float, 4>{1, 2, 3, 4}));
        QCOMPARE(PARAM_LIST[2].Column, (std::array<float, 4>{1, 102, 3, 4}));
        QCOMPARE(PARAM_LIST[3].Column, (std::array<float, 4>{1, 2, 3, 4}));
        QCOMPARE(PARAM_LIST[4].Column, (std::array<float, 4>{1, 2, 3, 4}));  // not in method 1
        // The count includes entry 4 even though it was not copied.
        QCOMPARE(RECEIVED_COUNT(), 2);
        // List numbers 0 and 301 report as not received.
        QVERIFY(IS_RECEIVED(2) && !IS_RECEIVED(1) && !IS_RECEIVED(0) && !IS_RECEIVED(301));
    }

    void quickStartCopies_data()
    {
        QTest::addColumn<QString>("quickStart");
        QTest::addColumn<QString>("master");
        // Each row pairs a quick-start entry with its master entry.
        QTest::newRow("20.01") << "20.01" << "50.05";
        QTest::newRow("20.02") << "20.02" << "50.06";
        QTest::newRow("20.03") << "20.03" << "50.01";
        QTest::newRow("20.04") << "20.04" << "50.02";
        QTest::newRow("20.05") << "20.05" << "60.01";
        QTest::newRow("20.06") << "20.06" << "50.09";
        QTest::newRow("20.07") << "20.07" << "50.04";
        QTest::newRow("20.08") << "20.08" << "50.12";
        QTest::newRow("20.09") << "20.09" << "50.13";
    }
    void quickStartCopies()
    {
        QFETCH(QString, quickStart);
        QFETCH(QString, master);
        PARAM_REC& q = PARAM_LIST[listNumberOf(quickStart)];
        PARAM_REC& m = PARAM_LIST[listNumberOf(master)];
        m.Column = {11, 12, 13, 14};
        m.Active = 15;
        m.Default = 16;
        // Master to quick start copies Column, Active and Default without change.
        COPY_MASTERS_TO_QUICK_START();
        QCOMPARE(q.Column, m.Column);
        QCOMPARE(q.Active, 15.0f);
        QCOMPARE(q.Default, 16.0f);

        q.Column = {21, 22, 23, 24};
        q.Active = 25;
        q.Default = 26;
        // The reverse copy clamps the master's Column and Active to its own Min..Max but copies
        // Default as it is (26). The quick-start entry then holds the master's clamped values.
        COPY_QUICK_START_TO_MASTERS();
        // A master keeps to its own limits, and the quick-start entry holds what it got.
        for (size_t i = 0; i < 4; ++i)
            QCOMPARE(m.Column[i], std::clamp(21.0f + float(i), m.Min, m.Max));
        QCOMPARE(m.Active, std::clamp(25.0f, m.Min, m.Max));
        QCOMPARE(m.Default, 26.0f);
        QCOMPARE(q.Column, m.Column);
        QCOMPARE(q.Active, m.Active);
    }

    void noQuickStartForWez6600()
    {
        QVERIFY(switchToWez6600());
        // Snapshot of the other family's table, taken for comparison after both copies.
        const ParamTable before = PARAM_LIST;
        // Distinct values here show that neither copy overwrites entry 47.
        PARAM_LIST[47].Column = {1, 2, 3, 4};
        COPY_MASTERS_TO_QUICK_START();
        COPY_QUICK_START_TO_MASTERS();
        // Entries 1 to 9 are unchanged, so neither copy writes them under this family.
        for (int n = 1; n <= 9; ++n)
            QCOMPARE(PARAM_LIST[n].Column, before[n].Column);
        QCOMPARE(PARAM_LIST[47].Column, (std::array<float, 4>{1, 2, 3, 4}));
    }
};

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(TestTransferRules)
#include "tst_transfer_rules.moc"
