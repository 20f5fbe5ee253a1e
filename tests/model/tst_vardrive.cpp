/*
 * Qt Test checks for the model's text helpers, the file-error prompt and the start values of the
 * drive globals. textHelpers_data computes each helper's result when it builds a row, and
 * textHelpers only compares it with the expected text. fileErrorBox captures prompts through a
 * ScriptedPrompter instead of showing them. startValues reads globals only after INIT_GLOBALS has
 * set them.
 */
#include "ScriptedPrompter.h"
#include "model/vardrive.h"

#include <QCoreApplication>
#include <QTest>

class TestVardrive : public QObject {
    Q_OBJECT
private slots:
    void textHelpers_data();
    void textHelpers();
    void formatRealFieldIgnoresLocale();
    void fileErrorBox();
    void startValues();
};

void TestVardrive::textHelpers_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    QTest::newRow("caption JOV group") << GROUP_CAPTION(20) << "GROUP 20: Quick Start";
    QTest::newRow("caption WEZ group") << GROUP_CAPTION(5) << "GROUP 5: Multi-Step Speed and PLC";
    QTest::newRow("caption unknown group") << GROUP_CAPTION(10) << "GROUP 10: ";
    QTest::newRow("caption group 15") << GROUP_CAPTION(15) << "GROUP 15: ";
    QTest::newRow("family 0") << FAMILY_NAME(0) << "JOV6600";
    QTest::newRow("family 1") << FAMILY_NAME(1) << "WEZ6600";
    QTest::newRow("family other") << FAMILY_NAME(2) << "";
    QTest::newRow("byte hex") << BYTE_TO_HEX(0xA5) << "A5";
    QTest::newRow("byte hex low") << BYTE_TO_HEX(0x0F) << "0F";
    QTest::newRow("word hex") << WORD_TO_HEX(0x0A3F) << "0A3F";
    QTest::newRow("word hex max") << WORD_TO_HEX(0xFFFF) << "FFFF";
    // In FORMAT_REAL_FIELD the width counts the trailing semicolon: "60.0;" is 5 characters, so 10
    // spaces fill it to 15. Text longer than the width, such as "9999;" at width 4, is kept whole.
    QTest::newRow("real 60 w15") << FORMAT_REAL_FIELD(1, 15, 60) << "60.0;          ";
    QTest::newRow("real -1.5 w15") << FORMAT_REAL_FIELD(2, 15, -1.5) << "-1.50;         ";
    QTest::newRow("real rounds") << FORMAT_REAL_FIELD(2, 0, 2.345678) << "2.35;";
    QTest::newRow("real no decimals") << FORMAT_REAL_FIELD(0, 4, 9999) << "9999;";
    QTest::newRow("real longer than width not cut")
        << FORMAT_REAL_FIELD(4, 6, 65535) << "65535.0000;";
    QTest::newRow("pad shorter") << PAD_RIGHT(5, "AB") << "AB   ";
    QTest::newRow("pad longer unchanged") << PAD_RIGHT(5, "ABCDEFG") << "ABCDEFG";
    // PAD_RIGHT takes width and text in either order with the same result.
    QTest::newRow("pad other order") << PAD_RIGHT(QStringLiteral("AB"), 4) << "AB  ";
}

void TestVardrive::textHelpers()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void TestVardrive::formatRealFieldIgnoresLocale()
{
    // The default locale is restored before QCOMPARE, which returns early on failure, so the
    // German comma separator cannot leak into later tests.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString text = FORMAT_REAL_FIELD(1, 0, 1234.5);
    QLocale::setDefault(previous);
    QCOMPARE(text, QStringLiteral("1234.5;"));
}

void TestVardrive::fileErrorBox()
{
    testing::ScriptedPrompter prompter;
    // Code 0 returns false and shows nothing; a nonzero code shows one warning, which must read
    // "FILE ERROR!".
    QVERIFY(!SHOW_FILE_ERROR(0));
    QVERIFY(prompter.shown().isEmpty());
    prompter.expect("FILE ERROR!");
    QVERIFY(SHOW_FILE_ERROR(5));
    QCOMPARE(prompter.shown().first().kind, platform::PromptKind::Warning);
    prompter.verifyAllShown();
}

void TestVardrive::startValues()
{
    // This must run first, since every check below reads globals it sets.
    INIT_GLOBALS();
    QCOMPARE(SLAVE_ADDRESS, quint16(1));
    QCOMPARE(BAUD_INDEX, quint16(1));
    QCOMPARE(STOP_BITS, quint16(2));
    QCOMPARE(RESPONSE_DELAY, 10);
    QCOMPARE(COMMAND_REGISTER, quint16(0x0706));
    QCOMPARE(REFERENCE_REGISTER, quint16(0x0705));
    QCOMPARE(OPTION_MAX_SCAN_NODES, 16);
    QVERIFY(OPTION_CONFIRM_DRIVE_CHANGE && OPTION_WELCOME_SCREEN && !OPTION_ADVANCED_PARAMETERS);
    QCOMPARE(SERIAL_REFERENCE_STEP, quint16(100));
    QCOMPARE(SERIAL_REFERENCE_UNIT, QStringLiteral("Hz"));
    // The whole folder, however long, without a trailing separator.
    QCOMPARE(EXE_DIR, QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
    QVERIFY(!EXE_DIR.endsWith('/'));
}

// The GUI-less main still creates a QCoreApplication, which applicationDirPath needs for EXE_DIR.
QTEST_GUILESS_MAIN(TestVardrive)
#include "tst_vardrive.moc"
