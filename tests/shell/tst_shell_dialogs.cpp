// The program setup, the welcome screen and the keypad warning.

#include "ShellFixture.h"

#include "ScriptedPrompter.h"
#include "shell/ProgramOptions.h"
#include "shell/ProgramSetupDialog.h"
#include "shell/WarningDialog.h"
#include "shell/WelcomeScreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <tuple>

using platform::Button;

namespace {

// Drives the program setup dialog, the welcome screen and the keypad warning through their
// widgets, then checks what each leaves in the stored setup, in the program's global options and
// in the event log. Each test builds a fresh ShellFixture and, where boxes are expected, a
// ScriptedPrompter. The prompter answers boxes in the scripted order, and verifyAllShown checks
// that every scripted box appeared. Data-driven tests pair a _data method, whose rows name inputs
// and expected results, with the test that fetches them. kStandardQuestion is the exact text the
// setup asks on save when the standard software switch has changed.
const QString kStandardQuestion = QStringLiteral(
    "Standard software setup has been changed, to activate this function select drive model. Proceed?");

// Looks buttons up by object name, not caption, so the tests do not depend on captions; the two
// page buttons' captions differ only in their access key.
QPushButton* button(QWidget* w, const char* name)
{
    return w->findChild<QPushButton*>(QLatin1String(name));
}

}  // namespace

// Each private slot is one QTest case, and its _data slot, where there is one, supplies its rows.
class TestShellDialogs : public QObject {
    Q_OBJECT

private slots:
    void setupAcceptStoresAndReadsBack();
    void setupCancelChangesNothing();
    void standardSoftwareQuestion_data();
    void standardSoftwareQuestion();
    void setupFollowsLoadedSoftwareSwitches();
    void welcomeNoticesOnlyOnClick();
    void scanNodesField_data();
    void scanNodesField();
    void pagesWrapAround();
    void welcomeEscapeStoresProduct();
    void welcomeSearch();
    void warningRules_data();
    void warningRules();
};

// Before any click, L4 and L60 are checked, and L9 and the scan-nodes field are hidden. The test
// checks L5 while L4 is still on, which raises one notice, then unchecks L4, checks L11, chooses
// model index 1 and types 300. Saving stores each switch as "1" or "0", the model as ID1 and the
// clamped node count as NSC, mirrors them in the OPTION_ globals and logs one activation line.
void TestShellDialogs::setupAcceptStoresAndReadsBack()
{
    ShellFixture fixture;
    testing::ScriptedPrompter prompter;
    TPSetup setup;
    setup.show();
    QVERIFY(setup.option("L4")->isChecked());
    QVERIFY(setup.option("L60")->isChecked());
    QVERIFY(setup.option("L9")->isHidden());
    QVERIFY(setup.scanNodes()->isHidden());
    // Scripted before the click that raises it, so the prompter already knows the text when the
    // box appears.
    prompter.expect(QStringLiteral("Uncheck the welcome screen option for the startup questions to work!"));
    setup.option("L5")->click();
    prompter.verifyAllShown();
    setup.option("L4")->click();
    setup.option("L11")->click();
    setup.modelType()->setCurrentIndex(1);
    setup.scanNodes()->setText(QStringLiteral("300"));
    button(&setup, "SaveSetup")->click();
    prompter.verifyAllShown();
    QVERIFY(!setup.isVisible());
    QCOMPARE(fixture.setup("PRG", "L5"), QStringLiteral("1"));
    QCOMPARE(fixture.setup("PRG", "L4"), QStringLiteral("0"));
    QCOMPARE(fixture.setup("PRG", "L11"), QStringLiteral("1"));
    // L1 and L24 are written on save although this test never clicks them.
    QCOMPARE(fixture.setup("PRG", "L1"), QStringLiteral("1"));
    QCOMPARE(fixture.setup("PRG", "L24"), QStringLiteral("0"));
    QCOMPARE(fixture.setup("PRG", "ID1"), QStringLiteral("1"));
    // 300 was typed, but the stored value and OPTION_MAX_SCAN_NODES are both 254, the field's
    // upper limit (see scanNodesField).
    QCOMPARE(fixture.setup("PRG", "NSC"), QStringLiteral("254"));
    QVERIFY(OPTION_STARTUP_QUESTIONS);
    QVERIFY(!OPTION_WELCOME_SCREEN);
    QVERIFY(OPTION_SHOW_EVENT_LOG);
    QCOMPARE(OPTION_STARTUP_FAMILY, 1);
    QCOMPARE(OPTION_MAX_SCAN_NODES, 254);
    QCOMPARE(eventLog().lines(), QStringList{"03/07/2024 09:05:02 JOV6600 > Program setup activated"});

    // Opened again, the dialog shows what was stored.
    TPSetup again;
    again.show();
    QVERIFY(again.option("L5")->isChecked());
    QVERIFY(!again.option("L4")->isChecked());
    QCOMPARE(again.modelType()->currentIndex(), 1);
}

// Cancel after changing L28, L1 and the model must leave every option at its old value, write no
// setup key (an empty string means the key is absent) and log nothing.
void TestShellDialogs::setupCancelChangesNothing()
{
    ShellFixture fixture;
    testing::ScriptedPrompter prompter;
    TPSetup setup;
    setup.show();
    setup.option("L28")->click();
    setup.option("L1")->click();
    setup.modelType()->setCurrentIndex(1);
    button(&setup, "Cancel")->click();
    QVERIFY(!setup.isVisible());
    QVERIFY(OPTION_OPERATOR_WARNING);
    QVERIFY(OPTION_STANDARD_SOFTWARE);
    QCOMPARE(OPTION_STARTUP_FAMILY, 0);
    QCOMPARE(fixture.setup("PRG", "L28"), QString());
    QCOMPARE(fixture.setup("PRG", "ID1"), QString());
    QVERIFY(eventLog().lines().isEmpty());
}

void TestShellDialogs::standardSoftwareQuestion_data()
{
    QTest::addColumn<QString>("clicked");
    // A non-zero value is a Button passed back as the reply to kStandardQuestion.
    QTest::addColumn<int>("answer");  // 0: no question
    QTest::addColumn<bool>("selection");
    QTest::newRow("only L9 changed") << "L9" << 0 << false;
    QTest::newRow("L1 changed, Yes") << "L1" << int(Button::Yes) << true;
    QTest::newRow("L1 changed, No") << "L1" << int(Button::No) << false;
}

// The drive-selection callback only counts its calls: one call is expected only when the answer is
// Yes. Clicking L9 alone saves without a question. Clicking L1 asks the question, and L9 is
// disabled afterwards whatever the answer.
void TestShellDialogs::standardSoftwareQuestion()
{
    QFETCH(QString, clicked);
    QFETCH(int, answer);
    QFETCH(bool, selection);
    ShellFixture fixture;
    testing::ScriptedPrompter prompter;
    TPSetup setup;
    int selections = 0;
    setup.setDriveSelection([&] { ++selections; });
    setup.show();
    QVERIFY(setup.option("L9")->isEnabled());
    setup.option(clicked)->click();
    if (answer)
        prompter.expect(kStandardQuestion, Button(answer));
    button(&setup, "SaveSetup")->click();
    prompter.verifyAllShown();
    QCOMPARE(selections, selection ? 1 : 0);
    if (clicked == QLatin1String("L1"))
        QVERIFY(!setup.option("L9")->isEnabled());
}

// Showing the dialog stores the in-memory switches: L9 from OPTION_TRANSPARENT_SOFTWARE, and L1
// only once it differs from its default, which is on here.
void TestShellDialogs::setupFollowsLoadedSoftwareSwitches()
{
    // A project file loaded with firmware 1 has switched both on in memory only.
    ShellFixture fixture;
    TPSetup setup;
    QVERIFY(OPTION_STANDARD_SOFTWARE);
    OPTION_TRANSPARENT_SOFTWARE = true;
    setup.show();
    QCOMPARE(fixture.setup("PRG", "L9"), QStringLiteral("1"));
    QCOMPARE(fixture.setup("PRG", "L1"), QString());  // equal to its default: not written
    QVERIFY(setup.option("L9")->isChecked());
    // Hidden and shown again because the switches are read from the globals each time the dialog
    // is shown.
    setup.hide();
    OPTION_STANDARD_SOFTWARE = false;
    setup.show();
    QCOMPARE(fixture.setup("PRG", "L1"), QStringLiteral("0"));
    QVERIFY(!setup.option("L1")->isChecked());
    // With standard software off, L1 is unchecked and L9 is disabled, as it is after L1 is clicked
    // in standardSoftwareQuestion.
    QVERIFY(!setup.option("L9")->isEnabled());
}

// Starts with L5 and L6 both stored as on. Only the click that checks L6 while L5 is on raises the
// notice. Once L4 is unchecked, toggling L5 raises nothing, so exactly one box appears in all.
void TestShellDialogs::welcomeNoticesOnlyOnClick()
{
    ShellFixture fixture;
    testing::ScriptedPrompter prompter;  // any box fails the test
    fixture.setSetup("PRG", "L5", "1");
    fixture.setSetup("PRG", "L6", "1");
    TPSetup setup;
    setup.show();
    QVERIFY(setup.option("L5")->isChecked() && setup.option("L6")->isChecked());
    setup.option("L6")->click();  // unchecking says nothing
    prompter.expect(QStringLiteral("Please uncheck the welcome screen option for this option to work!"));
    setup.option("L6")->click();
    prompter.verifyAllShown();
    setup.option("L4")->click();
    setup.option("L5")->click();
    setup.option("L5")->click();  // welcome screen off: no notice
    QCOMPARE(prompter.shown().size(), 1);
}

// Empty, zero and negative input all become 1, and anything above 254 becomes 254. Text that is
// not an integer stays in the field, is not stored, and leaves OPTION_MAX_SCAN_NODES at its
// default of 16.
void TestShellDialogs::scanNodesField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");
    QTest::newRow("empty") << "" << "1" << "1";
    QTest::newRow("zero") << "0" << "1" << "1";
    QTest::newRow("negative") << "-3" << "1" << "1";
    QTest::newRow("too many") << "300" << "254" << "254";
    QTest::newRow("in range") << "32" << "32" << "32";
    QTest::newRow("no number stays, not stored") << "1.5" << "1.5" << "";
}

void TestShellDialogs::scanNodesField()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    ShellFixture fixture;
    TPSetup setup;
    setup.show();
    // The field shows 16 before any edit, matching the fallback compared at the end.
    QCOMPARE(setup.scanNodes()->text(), QStringLiteral("16"));
    setup.scanNodes()->setText(typed);
    // QLineEdit::setText does not emit editingFinished, so the signal is emitted by hand to run
    // the field's clamping.
    emit setup.scanNodes()->editingFinished();
    QCOMPARE(setup.scanNodes()->text(), shown);
    button(&setup, "SaveSetup")->click();
    QCOMPARE(fixture.setup("PRG", "NSC"), stored);
    QCOMPARE(OPTION_MAX_SCAN_NODES, stored.isEmpty() ? 16 : stored.toInt());
    // Only these characters can be typed at all.
    setup.scanNodes()->clear();
    // keyClicks goes through the field's validator, which setText does not: letters are dropped,
    // while digits, minus and point remain, so "1a2-b.3" shows as "12-.3".
    QTest::keyClicks(setup.scanNodes(), QStringLiteral("1a2-b.3"));
    QCOMPARE(setup.scanNodes()->text(), QStringLiteral("12-.3"));
}

// Five tabs in a fixed order; the page buttons wrap at both ends instead of stopping.
void TestShellDialogs::pagesWrapAround()
{
    ShellFixture fixture;
    TPSetup setup;
    setup.show();
    QTabWidget* pages = setup.pages();
    QStringList titles;
    for (int i = 0; i < pages->count(); ++i)
        titles << pages->tabText(i);
    QCOMPARE(titles, (QStringList{"Drive Firmware / Scan", "Program Startup", "Parameter Edit/Overview",
                                  "Keypad Control", "Program Layout"}));
    // From the first page, Previous goes to index 4, the last of five, and Next from there goes
    // back to 0.
    button(&setup, "PreviousPage")->click();
    QCOMPARE(pages->currentIndex(), 4);
    button(&setup, "NextPage")->click();
    QCOMPARE(pages->currentIndex(), 0);

    // The two captions differ only in their access keys: arrows and hints tell the way.
    for (const auto& [name, caption, hint] :
         {std::tuple{"NextPage", "P&age", "next page"}, std::tuple{"PreviousPage", "&Page", "previous page"}}) {
        QCOMPARE(button(&setup, name)->text(), QString::fromLatin1(caption));
        QCOMPARE(button(&setup, name)->toolTip(), QString::fromLatin1(hint));
        QVERIFY(!button(&setup, name)->icon().isNull());
    }
}

// Escape closes the welcome screen with WELCOME_CHOICE 0 but still commits the model chosen in it.
// Index 1 becomes DRIVE_FAMILY, the stored ID1 and the startup family, DRIVE_SIZE becomes 101 and
// PARAMS_MODIFIED is cleared. L4 is written back as "1" because the box is checked on every show.
void TestShellDialogs::welcomeEscapeStoresProduct()
{
    ShellFixture fixture;
    fixture.setSetup("PRG", "L4", "0");
    DRIVE_FAMILY = 0;
    PARAMS_MODIFIED = true;
    TWelc welcome;
    welcome.show();
    QVERIFY(welcome.welcomeBox()->isChecked());  // always, whatever L4 says
    QCOMPARE(welcome.modelType()->currentIndex(), 0);
    welcome.modelType()->setCurrentIndex(1);
    QTest::keyClick(&welcome, Qt::Key_Escape);
    QVERIFY(!welcome.isVisible());
    QCOMPARE(WELCOME_CHOICE, 0);
    QCOMPARE(fixture.setup("PRG", "L4"), QStringLiteral("1"));
    QCOMPARE(fixture.setup("PRG", "ID1"), QStringLiteral("1"));
    QCOMPARE(DRIVE_FAMILY, 1);
    QCOMPARE(OPTION_STARTUP_FAMILY, 1);
    QCOMPARE(DRIVE_SIZE, 101);
    QVERIFY(!PARAMS_MODIFIED);
}

// With OPTION_RS1 off, the search row is shown, prefilled with SEARCH_TEXT, with "%" as its first
// list item. Return in the combo's line edit closes the screen with the Search choice and keeps
// the typed text. With OPTION_RS1 on, the next show hides the row and resets the choice to 0.
void TestShellDialogs::welcomeSearch()
{
    ShellFixture fixture;
    OPTION_RS1 = false;
    SEARCH_TEXT = QStringLiteral("Accel");
    TWelc welcome;
    welcome.show();
    QVERIFY(welcome.searchRow()->isVisible());
    QCOMPARE(welcome.searchBox()->currentText(), QStringLiteral("Accel"));
    QCOMPARE(welcome.searchBox()->itemText(0), QStringLiteral("%"));
    welcome.searchBox()->setEditText(QStringLiteral("Torque"));
    QTest::keyClick(welcome.searchBox()->lineEdit(), Qt::Key_Return);
    QVERIFY(!welcome.isVisible());
    QCOMPARE(WELCOME_CHOICE, int(TWelc::Search));
    QCOMPARE(welcome.searchBox()->currentText(), QStringLiteral("Torque"));
    OPTION_RS1 = true;
    welcome.show();
    QVERIFY(welcome.searchRow()->isHidden());
    QCOMPARE(WELCOME_CHOICE, 0);
}

void TestShellDialogs::warningRules_data()
{
    QTest::addColumn<bool>("warningBefore");  // L28
    QTest::addColumn<bool>("toggleBox");
    QTest::addColumn<QString>("leave");  // Yes / Cancel / Escape
    QTest::addColumn<bool>("warningAfter");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<bool>("keypadOpens");

    // In every row confirmed and keypadOpens are equal, because warningRules checks both against
    // WARNING_CONFIRMED.
    QTest::newRow("Yes") << true << false << "Yes" << true << true << true;
    QTest::newRow("Cancel") << true << false << "Cancel" << true << false << false;
    QTest::newRow("Escape is Cancel") << true << false << "Escape" << true << false << false;
    // Cancel never opens the keypad, even when the warning is switched off with it.
    QTest::newRow("don't display, Cancel") << true << true << "Cancel" << false << false << false;
    QTest::newRow("don't display, Yes") << true << true << "Yes" << false << true << true;
    QTest::newRow("display again, Cancel") << false << true << "Cancel" << true << false << false;
}

// Showing the warning clears WARNING_CONFIRMED left from an earlier showing and checks the box
// exactly when the warning is off. Toggling the box flips OPTION_OPERATOR_WARNING. The flag is
// stored as L28 however the dialog is left, and only Yes sets WARNING_CONFIRMED.
void TestShellDialogs::warningRules()
{
    QFETCH(bool, warningBefore);
    QFETCH(bool, toggleBox);
    QFETCH(QString, leave);
    QFETCH(bool, warningAfter);
    QFETCH(bool, confirmed);
    QFETCH(bool, keypadOpens);
    ShellFixture fixture;
    OPTION_OPERATOR_WARNING = warningBefore;
    WARNING_CONFIRMED = true;  // from an earlier showing
    TWarning warning;
    warning.show();
    QCOMPARE(warning.showDialogBox()->isChecked(), !warningBefore);
    QVERIFY(!WARNING_CONFIRMED);
    if (toggleBox)
        warning.showDialogBox()->click();
    if (leave == QLatin1String("Escape"))
        QTest::keyClick(&warning, Qt::Key_Escape);
    else
        button(&warning, leave == QLatin1String("Yes") ? "YesButton" : "CancelButton")->click();
    QVERIFY(!warning.isVisible());
    QCOMPARE(OPTION_OPERATOR_WARNING, warningAfter);
    QCOMPARE(WARNING_CONFIRMED, confirmed);
    // L28 is written on every exit, Cancel and Escape included, so an absent key would fail this
    // comparison.
    QCOMPARE(fixture.setup("PRG", "L28"), warningAfter ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(WARNING_CONFIRMED, keypadOpens);
}

QTEST_MAIN(TestShellDialogs)
#include "tst_shell_dialogs.moc"
