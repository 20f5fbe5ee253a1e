// The seventeen window tables against the parameter definitions, and binding: every
// window binds and fills under every firmware of its family; a number a window does not
// know ends the program with its binding's text.

#include "EditingFixture.h"
#include "ScriptedPrompter.h"
#include "editing/FieldValues.h"
#include "editing/GroupBinding.h"
#include "editing/GroupEditor.h"
#include "editing/GroupTables.h"
#include "model/DriveRatings.h"
#include "model/ParameterValues.h"
#include "platform/Fatal.h"

#include <QTest>

using testing::listNumber;
using testing::param;
using testing::selectDrive;

class TestGroupBinding : public QObject {
    Q_OBJECT

private slots:
    void tablesHoldEveryDefinitionOnce_data();
    void tablesHoldEveryDefinitionOnce();
    void everyWindowBindsUnderEveryFirmware();
    void unknownNumberEndsTheProgram_data();
    void unknownNumberEndsTheProgram();
    void titlesHintsAndCodes();
    void openingResolvesPlaceholdersLeftInTheTable();
};

void TestGroupBinding::tablesHoldEveryDefinitionOnce_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("windows");
    QTest::addColumn<int>("fields");
    QTest::newRow("JOV6600") << int(FAMILY_JOV6600) << 0 << 7 << 131;
    QTest::newRow("WEZ6600") << int(FAMILY_WEZ6600) << 101 << 10 << 82;
}

// Each definition of a group has exactly one field of its kind in its group's window,
// and the window holds no field without a definition.
void TestGroupBinding::tablesHoldEveryDefinitionOnce()
{
    QFETCH(int, family);
    QFETCH(int, size);
    QFETCH(int, windows);
    QFETCH(int, fields);
    QVERIFY(selectDrive(family, size));
    int windowCount = 0;
    int fieldCount = 0;
    for (const GroupWindowTable& t : GROUP_WINDOW_TABLES()) {
        if (t.family != family)
            continue;
        ++windowCount;
        for (const GroupField& f : t.fields()) {
            ++fieldCount;
            const int n = listNumber(t.group, f.number);
            QVERIFY2(n != 0, qPrintable(t.className + ' ' + QString::number(f.number)));
            QCOMPARE(f.kind == FieldKind::List, PARAM_LIST[n].EditType == EditType::Option);
        }
    }
    QCOMPARE(windowCount, windows);
    QCOMPARE(fieldCount, fields);
    for (int n = 1; n <= PARAM_COUNT; ++n) {
        const GroupWindowTable* t = GROUP_WINDOW_TABLE(family, PARAM_LIST[n].Group);
        if (t)
            QVERIFY2(t->holds(PARAM_LIST[n].Number), qPrintable(QString::number(n)));
    }
}

void TestGroupBinding::everyWindowBindsUnderEveryFirmware()
{
    for (int family : {FAMILY_JOV6600, FAMILY_WEZ6600}) {
        const int size = family == FAMILY_JOV6600 ? 0 : 101;
        for (int position = 0; FAMILY_FIRMWARE(family, position); ++position) {
            QVERIFY(selectDrive(family, size, position));
            testing::ScriptedPrompter prompter;  // any box fails the test
            for (const GroupWindowTable& t : GROUP_WINDOW_TABLES()) {
                if (t.family != family)
                    continue;
                GroupEditor editor(t);
                editor.bind();
                for (int i = 0; i < editor.rowCount(); ++i)
                    QVERIFY2(editor.row(i).listNo != 0, qPrintable(t.className));
                editor.fill();
                for (int i = 0; i < editor.rowCount(); ++i)
                    QVERIFY(!editor.row(i).keepsValue);
            }
            prompter.verifyAllShown();
        }
    }
}

void TestGroupBinding::unknownNumberEndsTheProgram_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("fatal");  // empty: bound or ignored silently
    QTest::newRow("80.07 binds") << 0 << "80" << 7 << "";
    QTest::newRow("80.03 ignored") << 0 << "80" << 3 << "";
    QTest::newRow("20.12 ignored") << 0 << "20" << 12 << "";
    QTest::newRow("80.16") << 0 << "80" << 16 << "TAG NUMBER GROUP 80 FIELD NOT FOUND!";
    QTest::newRow("70.14") << 0 << "70" << 14 << "TAG NUMBER GROUP 70 FIELD NOT FOUND!";
    QTest::newRow("05.09 ignored") << 1 << "05" << 9 << "";
    QTest::newRow("05.10") << 1 << "05" << 10 << "TAG NUMBER GROUP 05 FIELD NOT FOUND!";
    QTest::newRow("01.19 button") << 1 << "01" << 19 << "TAG NUMBER GROUP 01 FIELD NOT FOUND!";
    QTest::newRow("08.18 title") << 1 << "08" << 18 << "TAG NUMBER GROUP 08 FIELD NOT FOUND!";
    QTest::newRow("00.06") << 1 << "00" << 6 << "TAG NUMBER GROUP 00 FIELD NOT FOUND!";
}

// A flash definition may carry a number the window has no row for: the last entry of
// the group is renumbered to play it.
void TestGroupBinding::unknownNumberEndsTheProgram()
{
    QFETCH(int, family);
    QFETCH(QString, group);
    QFETCH(int, number);
    QFETCH(QString, fatal);
    QVERIFY(selectDrive(family, family == 0 ? 0 : 101));
    QVERIFY(testing::renumberLastOfGroup(group, number));

    testing::ScriptedPrompter prompter;
    if (!fatal.isEmpty())
        prompter.expect(fatal);
    GroupEditor editor(*GROUP_WINDOW_TABLE(family, group));
    QString ended;
    try {
        editor.bind();
    } catch (const platform::ProgramEnded& e) {
        ended = e.text;
    }
    QCOMPARE(ended, fatal);
    prompter.verifyAllShown();
}

void TestGroupBinding::titlesHintsAndCodes()
{
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    const int n2001 = listNumber("20", 1);
    QCOMPARE(TITLE_TEXT(n2001), QStringLiteral("20.01 Motor Nameplate Frequency"));
    QCOMPARE(TRANSMIT_HINT(PARAM_LIST[n2001]),
             QStringLiteral("Transmit Motor Nameplate Frequency setting to the drive"));
    QCOMPARE(PARAMETER_CODE(listNumber("50", 54)), QStringLiteral("50.54 "));

    // A name of 50 characters fills title and hint exactly to their limits.
    PARAM_LIST[n2001].Name = QString(50, 'x');
    QCOMPARE(TITLE_TEXT(n2001).size(), 56);
    QCOMPARE(TRANSMIT_HINT(PARAM_LIST[n2001]).size(), 80);
    QVERIFY(TRANSMIT_HINT(PARAM_LIST[n2001]).endsWith(" setting to the drive"));
    // An entry under no control method: its name alone.
    PARAM_LIST[n2001].InMethod = {0, 0, 0, 0};
    QCOMPARE(TITLE_TEXT(n2001), QString(50, 'x'));

    QVERIFY(selectDrive(FAMILY_WEZ6600, 101));
    QCOMPARE(PARAMETER_CODE(listNumber("01", 0)), QStringLiteral("01.00 "));
}

// Codes a rebuild brought back are resolved in every entry, whichever window opens.
void TestGroupBinding::openingResolvesPlaceholdersLeftInTheTable()
{
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    PARAM_REC& elsewhere = param("70", 11);
    elsewhere.Max = 999994;  // 1.5 x IDRIVE
    const float expected = float(1.5L * IDRIVE);
    GroupEditor editor(*GROUP_WINDOW_TABLE(FAMILY_JOV6600, "20"));
    editor.bind();
    QCOMPARE(elsewhere.Max, expected);
    const ParamTable resolved = PARAM_LIST;
    editor.bind();  // nothing left to do
    for (int n = 1; n <= PARAM_COUNT; ++n)
        QCOMPARE(PARAM_LIST[n].Max, resolved[n].Max);
}

QTEST_GUILESS_MAIN(TestGroupBinding)
#include "tst_group_binding.moc"
