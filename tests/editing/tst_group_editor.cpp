// A group window's logic without its widgets: fill, typing and leaving a field, the cross
// rules, Ok with its question, and list values that match no option.

#include "EditingFixture.h"
#include "ScriptedPrompter.h"
#include "editing/FieldValues.h"
#include "editing/GroupEditor.h"
#include "editing/GroupTables.h"
#include "model/DriveRatings.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using platform::Button;
using testing::param;
using testing::selectDrive;

namespace {

// Opens a group window the way a real window opens: bind, then fill. The table pointer is
// dereferenced, so the group must have a window in that family, and any box raised while filling
// goes to the test's ScriptedPrompter.
std::unique_ptr<GroupEditor> openEditor(int family, const QString& group)
{
    auto editor = std::make_unique<GroupEditor>(*GROUP_WINDOW_TABLE(family, group));
    editor->bind();
    editor->fill();
    return editor;
}

QString textOf(const GroupEditor& e, int number)
{
    return e.row(e.rowOf(number)).text;
}

// The new text passes through typedText with the current text, so the key filter and length limit
// apply as they do to a paste. Nothing is clamped until leaveField or accept.
void type(GroupEditor& e, int number, const QString& text)
{
    e.setText(e.rowOf(number), GroupEditor::typedText(textOf(e, number), text));
}

// Leaving the field runs clamping, reformatting and the cross rules.
void typeAndLeave(GroupEditor& e, int number, const QString& text)
{
    type(e, number, text);
    e.leaveField(e.rowOf(number));
}

// The first JOV6600 firmware with the sleep and under-current parameters.
constexpr int kFirmwareWithSleep = 4;

}  // namespace

class TestGroupEditor : public QObject {
    Q_OBJECT

private:
    // Recreated for each test function: init builds it and cleanup checks that every expected box
    // was shown.
    std::unique_ptr<testing::ScriptedPrompter> prompter;

private slots:
    void init()
    {
        prompter = std::make_unique<testing::ScriptedPrompter>();
        // The C locale is set in both init and cleanup, so a test that changes the default locale
        // cannot affect the next one.
        QLocale::setDefault(QLocale::c());
    }
    void cleanup()
    {
        prompter->verifyAllShown();
        prompter.reset();
        QLocale::setDefault(QLocale::c());
    }

    void fillShowsDecimalsOfTheScale();
    void leavingClampsAndReformats_data();
    void leavingClampsAndReformats();
    void decimalCommaLocaleChangesNothing();
    void keyFilterAppliesToPastedText();
    void storeChangesOnlyChangedFields();
    void okAsksWithOptionL20_data();
    void okAsksWithOptionL20();
    void okChecksTheFieldStillBeingTyped();
    void crossRules_data();
    void crossRules();
    void underCurrentBoundedByMotorCurrent();
    void inputFunctions_data();
    void inputFunctions();
    void unmatchedListValueIsKept();
    void listShowsOptionByValue();
    void disabledRows();
};

void TestGroupEditor::fillShowsDecimalsOfTheScale()
{
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    auto e = openEditor(FAMILY_JOV6600, "20");
    QCOMPARE(textOf(*e, 1), QStringLiteral("60.0"));   // scale 10
    QCOMPARE(textOf(*e, 8), QStringLiteral("10.00"));  // scale 100
    auto g80 = openEditor(FAMILY_JOV6600, "80");
    QCOMPARE(textOf(*g80, 9), QStringLiteral("1"));  // scale 1
    const GroupEditor::Row& list = e->row(e->rowOf(3));
    // The selected option's text begins with its two-digit value, here 01.
    QCOMPARE(list.items.value(list.selected).left(2), QStringLiteral("01"));
}

void TestGroupEditor::leavingClampsAndReformats_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("above the maximum") << 1 << "999" << "400.0";
    QTest::newRow("too many decimals") << 1 << "22.345" << "22.3";
    // An emptied field is shown as the lowest value the test expects for it, e.g. 0.01 for 20.08
    // at scale 100.
    QTest::newRow("emptied, minimum above 0") << 8 << "" << "0.01";
    QTest::newRow("emptied, minimum 0") << 6 << "" << "0.0";
    QTest::newRow("lone minus, minimum above 0") << 8 << "-" << "0.01";
    QTest::newRow("lone minus, minimum 0") << 6 << "-" << "0.0";
    QTest::newRow("below the minimum") << 9 << "-5" << "0.01";
    // A quick-start field keeps also to its master's limits (50.04 from 50 Hz, 50.05 from
    // 20 Hz), so what it shows is what both will hold.
    QTest::newRow("20.07 below the minimum of 50.04") << 7 << "45" << "50.0";
    QTest::newRow("20.01 below the minimum of 50.05") << 1 << "0.1" << "20.0";
    // A second point ends the number, so "1.2.3" is read as 1.2.
    QTest::newRow("two points") << 6 << "1.2.3" << "1.2";
    QTest::newRow("in range") << 9 << "5" << "5.00";
}

void TestGroupEditor::leavingClampsAndReformats()
{
    QFETCH(int, number);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    auto e = openEditor(FAMILY_JOV6600, "20");
    // The value in program memory is read before typing, to show that leaving the field alone
    // stores nothing.
    const float before = param("20", number).Column[0];
    typeAndLeave(*e, number, typed);
    QCOMPARE(textOf(*e, number), shown);
    QCOMPARE(param("20", number).Column[0], before);  // only Ok stores
}

void TestGroupEditor::decimalCommaLocaleChangesNothing()
{
    // This locale writes decimals with a comma, yet the texts keep the point, and "22.5" is both
    // read and stored as 22.5.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    auto e = openEditor(FAMILY_JOV6600, "20");
    QCOMPARE(textOf(*e, 8), QStringLiteral("10.00"));
    typeAndLeave(*e, 1, "22.5");
    QCOMPARE(textOf(*e, 1), QStringLiteral("22.5"));
    QVERIFY(e->accept());
    QCOMPARE(param("20", 1).Column[0], 22.5f);
}

void TestGroupEditor::keyFilterAppliesToPastedText()
{
    // Characters outside the filter are dropped, the comma included, so "1a2,5x" keeps only 1, 2
    // and 5.
    QCOMPARE(GroupEditor::typedText("", "1a2,5x"), QStringLiteral("125"));
    QCOMPARE(GroupEditor::typedText("12.5", "12.5 Hz"), QStringLiteral("12.5"));
    // A paste that would make the text longer than a field holds is refused.
    QCOMPARE(GroupEditor::typedText("12", "1234567"), QStringLiteral("12"));
    // A longer text filled in by the program may still be shortened.
    QCOMPARE(GroupEditor::typedText("-1000.00", "-1000.0"), QStringLiteral("-1000.0"));
}

void TestGroupEditor::storeChangesOnlyChangedFields()
{
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    // A snapshot of every entry's columns, indexed from 1 like PARAM_LIST.
    std::array<std::array<float, 4>, 301> before{};
    for (int n = 1; n <= PARAM_COUNT; ++n)
        before[size_t(n)] = PARAM_LIST[n].Column;

    auto e = openEditor(FAMILY_JOV6600, "20");
    // Storing straight after filling finds nothing changed and leaves both flags false.
    e->store();
    QVERIFY(!PARAMS_MODIFIED);
    QVERIFY(!GROUP_CHANGED);

    typeAndLeave(*e, 2, "200");
    e->pick(e->rowOf(4), 2);
    e->store();
    QVERIFY(PARAMS_MODIFIED);
    QVERIFY(GROUP_CHANGED);
    for (int n = 1; n <= PARAM_COUNT; ++n) {
        if (n == testing::listNumber("20", 2) || n == testing::listNumber("20", 4))
            continue;
        QCOMPARE(PARAM_LIST[n].Column, before[size_t(n)]);
    }
    QCOMPARE(param("20", 2).Column[0], 200.0f);
    QCOMPARE(param("20", 4).Column[0], float(e->row(e->rowOf(4)).itemValues[2]));
}

void TestGroupEditor::okAsksWithOptionL20_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("stored");
    // Without L20 nothing is asked. With L20, Cancel leaves 20.01 at the 60.0 that fill showed and
    // leaves the modified flag false.
    QTest::newRow("L20 off") << false << int(Button::None) << true;
    QTest::newRow("L20 Yes") << true << int(Button::Yes) << true;
    QTest::newRow("L20 Cancel") << true << int(Button::Cancel) << false;
}

void TestGroupEditor::okAsksWithOptionL20()
{
    QFETCH(bool, confirm);
    QFETCH(int, answer);
    QFETCH(bool, stored);
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    OPTION_CONFIRM_PROGRAM_CHANGE = confirm;
    auto e = openEditor(FAMILY_JOV6600, "20");
    typeAndLeave(*e, 1, "50");
    if (confirm)
        prompter->expect("Settings will now be changed in program memory!, Continue?",
                         Button(answer));
    QCOMPARE(e->accept(), stored);
    QCOMPARE(param("20", 1).Column[0], stored ? 50.0f : 60.0f);
    QCOMPARE(PARAMS_MODIFIED, stored);
}

// Ok by keyboard while the cursor is still in a field: the field is checked first.
void TestGroupEditor::okChecksTheFieldStillBeingTyped()
{
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    auto e = openEditor(FAMILY_JOV6600, "20");
    // Typed but not left, so only accept can clamp it.
    type(*e, 1, "999");
    QVERIFY(e->accept());
    // accept() checks the field first, so 999 is clamped to the 400.0 maximum before it is stored.
    QCOMPARE(param("20", 1).Column[0], 400.0f);
    QCOMPARE(textOf(*e, 1), QStringLiteral("400.0"));
}

void TestGroupEditor::crossRules_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("first");
    QTest::addColumn<QString>("firstText");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("secondText");
    QTest::addColumn<int>("left");  // the field left
    QTest::addColumn<QString>("firstShown");
    QTest::addColumn<QString>("secondShown");

    // Here the field being left is the one that moves: leaving 50.54 at 45.0 lowers it to 50.55's
    // 40.0, while leaving 50.55 raises it to 45.0.
    QTest::newRow("sleep above wake, leaving sleep")
        << 0 << "50" << 54 << "45.0" << 55 << "40.0" << 54 << "40.0" << "40.0";
    QTest::newRow("sleep above wake, leaving wake")
        << 0 << "50" << 54 << "45.0" << 55 << "40.0" << 55 << "45.0" << "45.0";
    QTest::newRow("sleep below wake") << 0 << "50" << 54 << "30.0" << 55 << "40.0" << 54
                                      << "30.0" << "40.0";
    // Leaving the rated current at 2.0 with no-load at 3.0 keeps 2.0 and brings no-load down to
    // 0.8.
    QTest::newRow("rated below no-load") << 0 << "60" << 1 << "2.0" << 2 << "3.0" << 1 << "2.0"
                                         << "0.8";
    // At size 0 the no-load current equal to the 2.5 A rating becomes 2.4. At size 4, 12.0 becomes
    // 11.9, while 11.8 is already within the rating and stays.
    QTest::newRow("no-load at the rating of the drive")
        << 0 << "60" << 1 << "2.5" << 2 << "2.5" << 2 << "2.5" << "2.4";
    QTest::newRow("no-load at the rating of the motor")
        << 4 << "60" << 1 << "12.0" << 2 << "12.0" << 2 << "12.0" << "11.9";
    QTest::newRow("no-load within the rating") << 4 << "60" << 1 << "12.0" << 2 << "11.8" << 2
                                               << "12.0" << "11.8";
    // The no-load current follows the rated current clamped to its minimum (0.3 x 2.5 A).
    QTest::newRow("negative rated current")
        << 0 << "60" << 1 << "-5" << 2 << "3.0" << 1 << "0.8" << "0.3";
}

void TestGroupEditor::crossRules()
{
    QFETCH(int, size);
    QFETCH(QString, group);
    QFETCH(int, first);
    QFETCH(QString, firstText);
    QFETCH(int, second);
    QFETCH(QString, secondText);
    QFETCH(int, left);
    QFETCH(QString, firstShown);
    QFETCH(QString, secondShown);
    // Uses the firmware that has 50.54 and 50.55, so the sleep rows exist.
    QVERIFY(selectDrive(FAMILY_JOV6600, size, kFirmwareWithSleep));
    auto e = openEditor(FAMILY_JOV6600, group);
    // Both fields are typed before one is left, so the rule sees both new texts.
    type(*e, first, firstText);
    type(*e, second, secondText);
    e->leaveField(e->rowOf(left));
    QCOMPARE(textOf(*e, first), firstShown);
    QCOMPARE(textOf(*e, second), secondShown);
}

// The under-current level above the motor's rated current in program memory is lowered to
// it, then clamped to its own limits.
void TestGroupEditor::underCurrentBoundedByMotorCurrent()
{
    QVERIFY(selectDrive(FAMILY_JOV6600, 0, kFirmwareWithSleep));
    // 60.01 is set directly in program memory rather than through the 60 window; the 70 window
    // reads it as the upper bound for 70.11.
    param("60", 1).Column[0] = 1.5f;
    auto e = openEditor(FAMILY_JOV6600, "70");
    typeAndLeave(*e, 11, "1.8");
    QCOMPARE(textOf(*e, 11), QStringLiteral("1.5"));
    typeAndLeave(*e, 11, "1.2");
    QCOMPARE(textOf(*e, 11), QStringLiteral("1.2"));
}

void TestGroupEditor::inputFunctions_data()
{
    QTest::addColumn<QList<int>>("choices");  // item index of 30.12..30.15, then 30.26
    QTest::addColumn<bool>("accepted");
    // Item 0 (Not used) may repeat; two digital inputs with the same function are refused;
    // extension input 30.26 may share a function with DI3.
    QTest::newRow("distinct") << QList<int>{1, 2, 3, 4, 0} << true;
    QTest::newRow("two Not used") << QList<int>{0, 2, 0, 4, 0} << true;
    QTest::newRow("DI3 and DI6 alike") << QList<int>{5, 2, 3, 5, 0} << false;
    QTest::newRow("extension input like DI3") << QList<int>{5, 2, 3, 4, 5} << true;
}

void TestGroupEditor::inputFunctions()
{
    QFETCH(QList<int>, choices);
    QFETCH(bool, accepted);
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    auto e = openEditor(FAMILY_JOV6600, "30");
    const int numbers[] = {12, 13, 14, 15, 26};
    for (int k = 0; k < 5; ++k)
        e->pick(e->rowOf(numbers[k]), choices[k]);
    // Records page requests, so the test can check which page a refusal brings forward.
    QSignalSpy page(e.get(), &GroupEditor::pageRequested);
    if (!accepted)
        prompter->expect(
            "Multi-function Input Terminal Selection Error: It is prohibited to select identical "
            "functions for the input terminal functions, please correct this before continuing.");
    QCOMPARE(e->accept(), accepted);
    QCOMPARE(PARAMS_MODIFIED, accepted);
    if (!accepted) {
        // A refusal asks for page 2 exactly once, the page holding the multi-function inputs.
        QCOMPARE(page.size(), 1);
        QCOMPARE(page.first().first().toInt(), 2);
        QCOMPARE(e->table().pages[2].caption, QStringLiteral("Multi-function Inputs  "));
    }
}

// A value none of the options shows is kept on Ok until the user picks an option; the
// warning comes once per filling, with the window's separator.
void TestGroupEditor::unmatchedListValueIsKept()
{
    QVERIFY(selectDrive(FAMILY_WEZ6600, 101));
    // 2 matches none of 04.05's options.
    param("04", 5).Column[0] = 2;
    prompter->expect("PARAMETER SETTING DISABLED : 04-5");
    auto e = openEditor(FAMILY_WEZ6600, "04");
    const int row = e->rowOf(5);
    // Shown as the overview shows it, selected, after the options.
    QCOMPARE(e->row(row).items.value(e->row(row).selected), QStringLiteral("02: (not in list)"));
    QCOMPARE(e->row(row).selected, e->row(row).items.size() - 1);
    QVERIFY(e->accept());
    // The unmatched value is kept, and since nothing changed, the modified flag stays false.
    QCOMPARE(param("04", 5).Column[0], 2.0f);
    QVERIFY(!PARAMS_MODIFIED);

    // Picking option 0 replaces the kept value on the next Ok.
    e->pick(row, 0);
    QVERIFY(e->accept());
    QCOMPARE(param("04", 5).Column[0], 0.0f);

    // Two inputs whose values no option has choose no function, whatever they show.
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    // Two different unmatched values, 98 and 99: each gets its own warning, and Ok does not refuse
    // them as identical functions.
    param("30", 12).Column[0] = 98;
    param("30", 13).Column[0] = 99;
    prompter->expect("PARAMETER SETTING DISABLED : 30.12")
        .expect("PARAMETER SETTING DISABLED : 30.13");
    auto inputs = openEditor(FAMILY_JOV6600, "30");
    QVERIFY(inputs->accept());
    QCOMPARE(param("30", 13).Column[0], 99.0f);

    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    param("30", 8).Column[0] = 55;
    prompter->expect("PARAMETER SETTING DISABLED : 30.8");
    // The editor is thrown away at once; only the warning raised during fill matters. Group 30's
    // warning writes 30.8 while group 20's writes 20-3.
    openEditor(FAMILY_JOV6600, "30");
    param("20", 3).Column[0] = 55;
    prompter->expect("PARAMETER SETTING DISABLED : 20-3");
    openEditor(FAMILY_JOV6600, "20");
}

void TestGroupEditor::listShowsOptionByValue()
{
    QVERIFY(selectDrive(FAMILY_WEZ6600, 101));
    // 6 selects "06: Reset", which shows options are found by value rather than by position.
    param("04", 5).Column[0] = 6;
    auto e = openEditor(FAMILY_WEZ6600, "04");
    const GroupEditor::Row& r = e->row(e->rowOf(5));
    QCOMPARE(r.items.value(r.selected), QStringLiteral("06: Reset"));
}

void TestGroupEditor::disabledRows()
{
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    PARAM_REC& excluded = param("20", 6);
    excluded.Excluded = 1;
    PARAM_REC& advanced = param("20", 7);
    advanced.Advanced = 1;
    PARAM_REC& elsewhere = param("20", 4);
    // selectDrive sets control method 0, so 20.04, which is not under method 0, shows a list
    // holding only "-".
    elsewhere.InMethod[0] = 0;
    auto e = openEditor(FAMILY_JOV6600, "20");
    QCOMPARE(textOf(*e, 6), QStringLiteral("-"));
    QVERIFY(!e->row(e->rowOf(6)).enabled);
    QVERIFY(!e->row(e->rowOf(7)).enabled);
    QCOMPARE(e->row(e->rowOf(4)).items, QStringList{"-"});
    QVERIFY(!e->row(e->rowOf(4)).enabled);
    const float before = excluded.Column[0];
    QVERIFY(e->accept());
    // A disabled, excluded row is left untouched by Ok, so the modified flag stays false.
    QCOMPARE(excluded.Column[0], before);
    QVERIFY(!PARAMS_MODIFIED);

    // Only a window opened after the option is switched on enables the advanced row.
    OPTION_ADVANCED_PARAMETERS = true;
    auto open = openEditor(FAMILY_JOV6600, "20");
    QVERIFY(open->row(open->rowOf(7)).enabled);
}

QTEST_GUILESS_MAIN(TestGroupEditor)
#include "tst_group_editor.moc"
