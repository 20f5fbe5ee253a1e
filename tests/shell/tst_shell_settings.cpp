// The settings store and the program options read from it.

#include "ShellFixture.h"

#include "shell/ProgramOptions.h"

#include <QTest>

// Each test builds its own ShellFixture before it touches settings, and freshInstallationDefaults
// relies on a new fixture starting with nothing stored under PRG.
class TestShellSettings : public QObject {
    Q_OBJECT

private slots:
    void storeReadsStringsWithFallback_data();
    void storeReadsStringsWithFallback();
    void storeKeepsKeyPathsAndWritesStrings();
    void freshInstallationDefaults();
    void optionReadTable_data();
    void optionReadTable();
    void everyOptionFollowsItsStoredValue();
};

// Only "1" and "0" are required to read as true and false, with blanks trimmed first as in " 1 ".
// Other texts such as "yes", "x1" and "2" give the bool fallback in these rows. An integer reads
// as a number when the text parses, so "2" gives 2 and "-7" gives -7, and otherwise it gives the
// fallback 42.
void TestShellSettings::storeReadsStringsWithFallback_data()
{
    // An invalid QVariant means the key is never written, which is a different case from the
    // "empty" row that stores an empty string.
    QTest::addColumn<QVariant>("stored");  // invalid: value missing
    QTest::addColumn<bool>("boolFallback");
    QTest::addColumn<bool>("expectedBool");
    // readInteger is called with 42 in every row, so 42 marks a value that is missing or cannot be
    // parsed, e.g. "yes" gives 42 and "x1" gives 42.
    QTest::addColumn<int>("expectedInteger");  // fallback 42

    QTest::newRow("missing") << QVariant() << true << true << 42;
    QTest::newRow("one") << QVariant(QStringLiteral("1")) << false << true << 1;
    QTest::newRow("zero") << QVariant(QStringLiteral("0")) << true << false << 0;
    QTest::newRow("blanks around") << QVariant(QStringLiteral(" 1 ")) << false << true << 1;
    QTest::newRow("garbage") << QVariant(QStringLiteral("yes")) << false << false << 42;
    QTest::newRow("garbage, true fallback") << QVariant(QStringLiteral("x1")) << true << true << 42;
    QTest::newRow("two is no boolean") << QVariant(QStringLiteral("2")) << false << false << 2;
    QTest::newRow("negative") << QVariant(QStringLiteral("-7")) << true << true << -7;
    QTest::newRow("empty") << QVariant(QString()) << true << true << 42;
}

void TestShellSettings::storeReadsStringsWithFallback()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, boolFallback);
    QFETCH(bool, expectedBool);
    QFETCH(int, expectedInteger);
    ShellFixture fixture;
    // The write is skipped for the invalid row so that the "missing" case really reads an absent
    // key.
    if (stored.isValid())
        fixture.setSetup(QStringLiteral("PRG"), QStringLiteral("X"), stored.toString());
    const platform::SettingsStore setup(platform::kSetupKey);
    QCOMPARE(setup.readBool(QStringLiteral("PRG"), QStringLiteral("X"), boolFallback), expectedBool);
    QCOMPARE(setup.readInteger(QStringLiteral("PRG"), QStringLiteral("X"), 42), expectedInteger);
}

// Typed writes are stored as text under a path made of the store key, the section and the name.
// For example, the integer 3 under COM/BAUD ends up as the string "3" at "COM/SETTINGS/COM/BAUD",
// and false ends up as "0".
void TestShellSettings::storeKeepsKeyPathsAndWritesStrings()
{
    ShellFixture fixture;
    {
        platform::SettingsStore com(platform::kComSettingsKey);
        com.writeInteger(QStringLiteral("COM"), QStringLiteral("BAUD"), 3);
        platform::SettingsStore setup(platform::kSetupKey);
        setup.writeBool(QStringLiteral("PRG"), QStringLiteral("L4"), false);
        setup.writeString(QStringLiteral("FHIS"), QStringLiteral("SF"), QStringLiteral("Motor, PID"));
        // flush must report success; otherwise the raw checks below would read stale contents.
        QVERIFY(setup.flush());
    }
    const auto raw = fixture.raw();
    QCOMPARE(raw->value(QStringLiteral("COM/SETTINGS/COM/BAUD")).toString(), QStringLiteral("3"));
    QCOMPARE(raw->value(QStringLiteral("SETUP/PRG/L4")).toString(), QStringLiteral("0"));
    // Another store of the same key sees what was written, commas included.
    QCOMPARE(platform::SettingsStore(platform::kSetupKey).readString(QStringLiteral("FHIS"), QStringLiteral("SF")),
             QStringLiteral("Motor, PID"));
}

void TestShellSettings::freshInstallationDefaults()
{
    ShellFixture fixture;
    // The OPTION_ globals are filled from the setup store's PRG section. With nothing stored,
    // every one takes its default.
    READ_PROGRAM_OPTIONS();
    QVERIFY(OPTION_STANDARD_SOFTWARE);
    QVERIFY(!OPTION_TRANSPARENT_SOFTWARE);
    QVERIFY(OPTION_WELCOME_SCREEN);
    QVERIFY(!OPTION_STARTUP_QUESTIONS);
    QVERIFY(OPTION_OVERVIEW_AFTER_READ);
    QVERIFY(OPTION_OVERVIEW_AFTER_LOAD);
    QVERIFY(!OPTION_SHOW_EVENT_LOG);
    QVERIFY(OPTION_OPERATOR_WARNING);
    QVERIFY(OPTION_CHECK_UPDATES);
    QVERIFY(OPTION_CONFIRM_OPERATOR_CLOSE);
    QVERIFY(!OPTION_CONFIRM_DRIVE_CHANGE);
    QVERIFY(!OPTION_CONFIRM_PROGRAM_CHANGE);
    QCOMPARE(OPTION_STARTUP_FAMILY, 0);
    // The scan-node limit defaults to 16 when nothing is stored.
    QCOMPARE(OPTION_MAX_SCAN_NODES, 16);
}

// name is the key under PRG, and expected is 0 or 1 for switches, or the number for NSC and ID1.
// Unparsable text keeps the default: L4 "off" stays 1, L5 "true" stays 0 and NSC "1x" stays 16.
// NSC is kept within 1..254, so 0 and -5 give 1 and 300 gives 254. ID1 accepts only 0 or 1, so 7
// and -1 give 0. L24 stays off even when "1" is stored.
void TestShellSettings::optionReadTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("expected");  // 0/1 for switches

    QTest::newRow("L4 missing") << "L4" << QVariant() << 1;
    QTest::newRow("L4 zero") << "L4" << QVariant("0") << 0;
    QTest::newRow("L4 garbage") << "L4" << QVariant("off") << 1;
    QTest::newRow("L5 missing") << "L5" << QVariant() << 0;
    QTest::newRow("L5 one") << "L5" << QVariant("1") << 1;
    QTest::newRow("L5 garbage") << "L5" << QVariant("true") << 0;
    QTest::newRow("L24 stored on stays off") << "L24" << QVariant("1") << 0;
    QTest::newRow("NSC missing") << "NSC" << QVariant() << 16;
    QTest::newRow("NSC 0") << "NSC" << QVariant("0") << 1;
    QTest::newRow("NSC -5") << "NSC" << QVariant("-5") << 1;
    QTest::newRow("NSC 300") << "NSC" << QVariant("300") << 254;
    QTest::newRow("NSC 254") << "NSC" << QVariant("254") << 254;
    QTest::newRow("NSC 100") << "NSC" << QVariant("100") << 100;
    QTest::newRow("NSC garbage") << "NSC" << QVariant("1x") << 16;
    QTest::newRow("ID1 missing") << "ID1" << QVariant() << 0;
    QTest::newRow("ID1 1") << "ID1" << QVariant("1") << 1;
    QTest::newRow("ID1 7") << "ID1" << QVariant("7") << 0;
    QTest::newRow("ID1 -1") << "ID1" << QVariant("-1") << 0;
    QTest::newRow("ID1 garbage") << "ID1" << QVariant("WEZ") << 0;
}

void TestShellSettings::optionReadTable()
{
    QFETCH(QString, name);
    QFETCH(QVariant, stored);
    QFETCH(int, expected);
    ShellFixture fixture;
    if (stored.isValid())
        fixture.setSetup(QStringLiteral("PRG"), name, stored.toString());
    READ_PROGRAM_OPTIONS();
    // -1000 is a sentinel: a name that matches neither numeric option nor any table entry leaves
    // it in place and fails the compare.
    int actual = -1000;
    if (name == QLatin1String("NSC"))
        actual = OPTION_MAX_SCAN_NODES;
    else if (name == QLatin1String("ID1"))
        actual = OPTION_STARTUP_FAMILY;
    // Switches are found by name in PROGRAM_OPTIONS, and each entry's variable points at the flag
    // that READ_PROGRAM_OPTIONS filled.
    for (const ProgramOption& o : PROGRAM_OPTIONS())
        if (name == QLatin1String(o.name))
            actual = *o.variable ? 1 : 0;
    QCOMPARE(actual, expected);
}

void TestShellSettings::everyOptionFollowsItsStoredValue()
{
    // Each switch is read from its own value: storing the opposite of every default
    // must turn every one around (L24 excepted, it is never on in memory).
    ShellFixture fixture;
    // Each switch gets the opposite of its table fallback: "0" where the fallback is on and "1"
    // where it is off.
    for (const ProgramOption& o : PROGRAM_OPTIONS())
        fixture.setSetup(QStringLiteral("PRG"), QLatin1String(o.name), o.fallback ? "0" : "1");
    READ_PROGRAM_OPTIONS();
    for (const ProgramOption& o : PROGRAM_OPTIONS()) {
        // L24 is expected off whatever was stored, so its check does not use the inverted
        // fallback.
        const bool expected = QLatin1String(o.name) == QLatin1String("L24") ? false : !o.fallback;
        QVERIFY2(*o.variable == expected, o.name);
    }
}

QTEST_GUILESS_MAIN(TestShellSettings)
#include "tst_shell_settings.moc"
