// A quick-setup wizard's logic without its widgets: the step flow, binding, the step 2
// source tables, and transfers into program memory with their questions, checks and the
// copy of the quick-start values to their masters.

#include "EditingFixture.h"
#include "ScriptedPrompter.h"
#include "editing/EditingEvents.h"
#include "editing/FieldValues.h"
#include "editing/QuickSetupWizard.h"
#include "model/ListNumbers.h"
#include "model/ReceivedValues.h"
#include "platform/Fatal.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using platform::Button;
using testing::listNumber;
using testing::param;
using testing::selectDrive;

namespace {

// The exit question is shared: a plain transfer asks kTransferred (the notice, a blank line, then
// the question), while the write and save variants ask only kExit.
const QString kExit = QStringLiteral("Would you like to exit the Quick Setup Screen?");
const QString kTransferred =
    QStringLiteral("Settings have been transferred to program memory!\n\n") + kExit;

// The second argument selectDrive gets for each family.
int sizeOf(int family)
{
    return family == FAMILY_JOV6600 ? 0 : 101;
}

// Tests read bound, filled fields, which FormShow provides; unfilledFieldsAreNotStored shows it
// binding even when it does not fill.
std::unique_ptr<QuickSetupWizard> openWizard(int family)
{
    auto wizard = std::make_unique<QuickSetupWizard>(family);
    wizard->FormShow();
    return wizard;
}

float valueOf(const QString& group, int number)
{
    return SHOWN_VALUE(param(group, number));
}

// Sets the row's text without leaving the field, so the value is checked only at the transfer, as
// fieldStillBeingTypedIsChecked relies on.
void typeInto(QuickSetupWizard& w, const QString& group, int number, const QString& text)
{
    const QuickSetupWizard::FieldRef f = w.field(group, number);
    QVERIFY(f.editor);
    f.editor->setText(f.row, text);
}

// Picks by stored value, not by position: pickValue(w, "40", 3, 2) looks up which item carries the
// value 2 in itemValues, fails naming "40.3" if no item does, and picks that item's index.
void pickValue(QuickSetupWizard& w, const QString& group, int number, int value)
{
    const QuickSetupWizard::FieldRef f = w.field(group, number);
    QVERIFY(f.editor);
    const int index = int(f.editor->row(f.row).itemValues.indexOf(value));
    QVERIFY2(index >= 0, qPrintable(group + '.' + QString::number(number)));
    f.editor->pick(f.row, index);
}

}  // namespace

class TestQuickSetupWizard : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::ScriptedPrompter> prompter;

private slots:
    void init() { prompter = std::make_unique<testing::ScriptedPrompter>(); }
    // Globals are restored here: captionNamesFamilyAndLine sets PORT_ONLINE, and it would
    // otherwise leak into later captions.
    void cleanup()
    {
        prompter->verifyAllShown();
        prompter.reset();
        PORT_ONLINE = false;
    }

    void stepFlow_data();
    void stepFlow();
    void bindsAndFillsEveryField_data();
    void bindsAndFillsEveryField();
    void unknownNumberEndsTheProgram_data();
    void unknownNumberEndsTheProgram();
    void captionNamesFamilyAndLine();
    void listValueOfNoOption_data();
    void listValueOfNoOption();
    void sourceTables_data();
    void sourceTables();
    void stepTwoStartsFromProgramMemory_data();
    void stepTwoStartsFromProgramMemory();
    void transferStoresFieldsAndCopiesToMasters();
    void transferWithoutChangesLeavesProgramMemoryUnmodified();
    void unfilledFieldsAreNotStored();
    void quickStartFieldKeepsToItsMastersLimits_data();
    void quickStartFieldKeepsToItsMastersLimits();
    void fieldStillBeingTypedIsChecked();
    void identicalInputsStopTheTransfer();
    void questionOfOptionL20_data();
    void questionOfOptionL20();
    void variantsRunTheirCommandAfterTheTransfer();
};

// Actions: N next, B back, a digit a click on that step's tab.
void TestQuickSetupWizard::stepFlow_data()
{
    QTest::addColumn<QString>("actions");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("back");
    QTest::addColumn<bool>("next");
    QTest::newRow("opened") << "" << 0 << false << true;
    QTest::newRow("next") << "N" << 1 << true << true;
    QTest::newRow("onto step 6") << "NNNNN" << 5 << true << false;
    QTest::newRow("next on step 6") << "NNNNNN" << 5 << true << false;
    QTest::newRow("back to step 1") << "NB" << 0 << false << true;
    QTest::newRow("back on step 1") << "B" << 0 << false << true;
    QTest::newRow("back from step 6") << "NNNNNB" << 4 << true << true;
    // A tab click leaves the buttons as they were when the wizard opened: Back hidden and Next
    // shown, even on step 6.
    QTest::newRow("tab leaves buttons") << "5" << 5 << false << true;
    // Next after the tab jump recomputes the buttons for step 6: Back shown, Next hidden.
    QTest::newRow("tab, then next") << "5N" << 5 << true << false;
    QTest::newRow("tab, then back") << "3B" << 2 << true << true;
    // The tab back to index 0 leaves Back visible; Back on step 1 then stays at 0 and hides
    // itself.
    QTest::newRow("tab to step 1, then back") << "NN0B" << 0 << false << true;
    // From step 6, a tab to index 1 followed by Back lands on index 0.
    QTest::newRow("tab to step 2, then back") << "NNNNN1B" << 0 << false << true;
}

void TestQuickSetupWizard::stepFlow()
{
    QFETCH(QString, actions);
    QFETCH(int, step);
    QFETCH(bool, back);
    QFETCH(bool, next);
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    auto w = openWizard(FAMILY_JOV6600);
    for (QChar a : actions) {
        if (a == 'N')
            w->NextPageClick();
        else if (a == 'B')
            w->BackStepButtonClick();
        else
            w->showStep(a.digitValue());
    }
    QCOMPARE(w->step(), step);
    QCOMPARE(w->backVisible(), back);
    QCOMPARE(w->nextVisible(), next);
}

void TestQuickSetupWizard::bindsAndFillsEveryField_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("fields");
    QTest::newRow("JOV6600") << int(FAMILY_JOV6600) << 23;
    QTest::newRow("WEZ6600") << int(FAMILY_WEZ6600) << 18;
}

// Every field of the steps finds its parameter and shows program memory's value.
void TestQuickSetupWizard::bindsAndFillsEveryField()
{
    QFETCH(int, family);
    QFETCH(int, fields);
    QVERIFY(selectDrive(family, sizeOf(family)));
    auto w = openWizard(family);
    int count = 0;
    // Walks every field of every step, checking that the editor row found by group and number is
    // bound to that same parameter and kind.
    for (const WizardStep& step : w->table().steps) {
        for (const WizardField& f : step.fields) {
            ++count;
            const QuickSetupWizard::FieldRef ref = w->field(f.group, f.number);
            QVERIFY(ref.editor);
            const GroupEditor::Row& row = ref.editor->row(ref.row);
            const QString what = f.group + '.' + QString::number(f.number);
            QCOMPARE(row.listNo, listNumber(f.group, f.number));
            QCOMPARE(row.field.kind, f.kind);
            // A row counts as filled when it has text or list items.
            QVERIFY2(!row.text.isEmpty() || !row.items.isEmpty(), qPrintable(what));
        }
    }
    QCOMPARE(count, fields);
    QCOMPARE(w->table().steps.size(), size_t(6));
    // Maximum frequency is 20.07 on JOV6600 and 01.00 on WEZ6600; the same 60 shows with one
    // decimal on JOV6600 ("60.0") and two on WEZ6600 ("60.00").
    const QuickSetupWizard::FieldRef maxFrequency =
        w->field(family == FAMILY_JOV6600 ? "20" : "01", family == FAMILY_JOV6600 ? 7 : 0);
    QCOMPARE(maxFrequency.editor->row(maxFrequency.row).text,
             family == FAMILY_JOV6600 ? QStringLiteral("60.0") : QStringLiteral("60.00"));
}

void TestQuickSetupWizard::unknownNumberEndsTheProgram_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("number");
    // Families are given as raw 0 and 1, the same ints the family constants are compared to in
    // listValueOfNoOption.
    QTest::addColumn<QString>("fatal");  // empty: passed over
    QTest::newRow("30.28") << 0 << "30" << 28 << "TAG NUMBER GROUP 30 FIELD NOT FOUND!";
    QTest::newRow("20.15") << 0 << "20" << 15 << "TAG NUMBER GROUP 20 FIELD NOT FOUND!";
    QTest::newRow("50.60 passed") << 0 << "50" << 60 << "";
    QTest::newRow("80.61") << 0 << "80" << 61 << "TAG NUMBER GROUP 80 FIELD NOT FOUND!";
    QTest::newRow("20.12 passed") << 0 << "20" << 12 << "";
    QTest::newRow("05.10") << 1 << "05" << 10 << "TAG NUMBER GROUP 05 FIELD NOT FOUND!";
    QTest::newRow("09.01") << 1 << "09" << 1 << "TAG NUMBER GROUP 09 FIELD NOT FOUND!";
    QTest::newRow("01.18 passed") << 1 << "01" << 18 << "";
    QTest::newRow("08.18") << 1 << "08" << 18 << "TAG NUMBER GROUP 08 FIELD NOT FOUND!";
}

// A flash definition may carry a number the wizard does not know: the last entry of the
// group is renumbered to play it.
void TestQuickSetupWizard::unknownNumberEndsTheProgram()
{
    QFETCH(int, family);
    QFETCH(QString, group);
    QFETCH(int, number);
    QFETCH(QString, fatal);
    QVERIFY(selectDrive(family, sizeOf(family)));
    // The renumbering must succeed before the wizard is built, so binding meets the changed
    // number.
    QVERIFY(testing::renumberLastOfGroup(group, number));
    if (!fatal.isEmpty())
        prompter->expect(fatal);
    // No FormShow here: BIND_WIZARD_FIELDS is called directly, so a ProgramEnded it throws reaches
    // the catch below.
    QuickSetupWizard w(family);
    QString ended;
    try {
        w.BIND_WIZARD_FIELDS();
    } catch (const platform::ProgramEnded& e) {
        // The thrown text must equal the message the prompter expected; rows marked passed leave
        // ended empty, because binding finished without throwing.
        ended = e.text;
    }
    QCOMPARE(ended, fatal);
}

void TestQuickSetupWizard::captionNamesFamilyAndLine()
{
    QVERIFY(selectDrive(FAMILY_WEZ6600, 101));
    QuickSetupWizard wez(FAMILY_WEZ6600);
    QCOMPARE(wez.caption(), QStringLiteral("WEZ6600 Quick Setup : OFFLINE"));
    PORT_ONLINE = true;
    // Built after PORT_ONLINE is set, so this caption reads ONLINE; the family in the caption
    // comes from the constructor, not from the drive selected.
    QuickSetupWizard jov(FAMILY_JOV6600);
    QCOMPARE(jov.caption(), QStringLiteral("JOV6600 Quick Setup : ONLINE"));
}

void TestQuickSetupWizard::listValueOfNoOption_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("warning");
    QTest::newRow("30.11") << 0 << "30" << 11 << "PARAMETER SETTING DISABLED : 30.11";
    // WEZ6600's number is written without padding: 4 gives "04.4".
    QTest::newRow("04.04") << 1 << "04" << 4 << "PARAMETER SETTING DISABLED : 04.4";
}

// The wizard's warning separates group and number with a point in both families, and the
// value stays in program memory through a transfer.
void TestQuickSetupWizard::listValueOfNoOption()
{
    QFETCH(int, family);
    QFETCH(QString, group);
    QFETCH(int, number);
    QFETCH(QString, warning);
    QVERIFY(selectDrive(family, sizeOf(family)));
    // Stored before FormShow, which shows the warning as it fills the field.
    SET_PROGRAM_VALUE(param(group, number), 97);
    prompter->expect(warning);
    auto w = openWizard(family);
    prompter->expect(kTransferred, Button::Yes);
    // TransferClick returns true when the exit question is answered Yes, and that answer does not
    // change the stored 97.
    QVERIFY(w->TransferClick());
    QCOMPARE(valueOf(group, number), 97.0f);
}

void TestQuickSetupWizard::sourceTables_data()
{
    QTest::addColumn<int>("family");
    // JOV6600 maps keypad to 0, terminals to 1, and serial to 3 with the STOP box ticked or 4 with
    // it clear; frequency maps keypad 0, potentiometer 1, button 2 to 2 or 3 by analog input, and
    // serial 4.
    QTest::addColumn<int>("command");   // RUNSTOP button
    QTest::addColumn<bool>("stopActive");
    QTest::addColumn<int>("frequency");  // REFERENCE button
    QTest::addColumn<int>("analogInput");
    QTest::addColumn<int>("commandValue");
    QTest::addColumn<int>("frequencyValue");
    const int jov = FAMILY_JOV6600, wez = FAMILY_WEZ6600;
    QTest::newRow("JOV keypad, keypad") << jov << 0 << true << 0 << 0 << 0 << 0;
    QTest::newRow("JOV terminals, potentiometer") << jov << 1 << false << 1 << 0 << 1 << 1;
    QTest::newRow("JOV serial stop active, 0-10V") << jov << 2 << true << 2 << 0 << 3 << 2;
    QTest::newRow("JOV serial stop clear, 4-20mA") << jov << 2 << false << 2 << 1 << 4 << 3;
    QTest::newRow("JOV serial, serial") << jov << 0 << true << 3 << 1 << 0 << 4;
    // WEZ6600 maps keypad to 0 and uses the STOP box on both other buttons: terminals 1 ticked or
    // 2 clear, serial 3 or 4; frequency maps keypad 0, button 1 to 3, button 2 to 1 or 2 by analog
    // input, and serial 4.
    QTest::newRow("WEZ keypad, keypad") << wez << 0 << false << 0 << 1 << 0 << 0;
    QTest::newRow("WEZ terminals stop active, potentiometer") << wez << 1 << true << 1 << 0 << 1 << 3;
    QTest::newRow("WEZ terminals stop clear, 0-10V") << wez << 1 << false << 2 << 0 << 2 << 1;
    QTest::newRow("WEZ serial stop active, 4-20mA") << wez << 2 << true << 2 << 1 << 3 << 2;
    QTest::newRow("WEZ serial stop clear, serial") << wez << 2 << false << 3 << 0 << 4 << 4;
}

// The choices reach the source parameters through a transfer: for JOV6600 the masters
// 50.02 / 50.01 and their quick-start mirrors 20.04 / 20.03, for WEZ6600 02.01 / 02.00.
void TestQuickSetupWizard::sourceTables()
{
    QFETCH(int, family);
    QFETCH(int, command);
    QFETCH(bool, stopActive);
    QFETCH(int, frequency);
    QFETCH(int, analogInput);
    QFETCH(int, commandValue);
    QFETCH(int, frequencyValue);
    QVERIFY(selectDrive(family, sizeOf(family)));
    auto w = openWizard(family);
    w->setCommandButton(command);
    // Every box listed in stopActiveUnder gets the same state, so the row's stopActive holds
    // whichever box the command button uses.
    for (int box : w->table().stopActiveUnder)
        w->setStopActive(box, stopActive);
    w->setFrequencyButton(frequency);
    w->setAnalogInput(analogInput);

    prompter->expect(kTransferred, Button::No);
    // Answering No keeps the wizard open, so TransferClick returns false, yet the values are
    // already stored.
    QVERIFY(!w->TransferClick());
    if (family == FAMILY_JOV6600) {
        QCOMPARE(valueOf("50", 2), float(commandValue));
        QCOMPARE(valueOf("20", 4), float(commandValue));
        QCOMPARE(valueOf("50", 1), float(frequencyValue));
        QCOMPARE(valueOf("20", 3), float(frequencyValue));
    } else {
        QCOMPARE(valueOf("02", 1), float(commandValue));
        QCOMPARE(valueOf("02", 0), float(frequencyValue));
    }
}

void TestQuickSetupWizard::stepTwoStartsFromProgramMemory_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("commandValue");
    QTest::addColumn<int>("frequencyValue");
    // The stop box is compared only when a button stands for the value.
    QTest::addColumn<int>("command");  // -1: no choice stands for the value
    QTest::addColumn<bool>("stopActive");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("analogInput");
    const int jov = FAMILY_JOV6600, wez = FAMILY_WEZ6600;
    // JOV6600 value 4 reads back as serial with the box clear, and 3 as button 2 with the 4-20mA
    // input, inverting the source table.
    QTest::newRow("JOV serial, 4-20mA") << jov << 4 << 3 << 2 << false << 2 << 1;
    QTest::newRow("JOV terminals, potentiometer") << jov << 1 << 1 << 1 << true << 1 << 0;
    // The value 2 matches no JOV6600 command button, so commandButton() is -1 and stopActive is
    // not compared.
    QTest::newRow("JOV terminals without stop key") << jov << 2 << 0 << -1 << true << 0 << 0;
    QTest::newRow("WEZ terminals stop clear, V.R.") << wez << 2 << 3 << 1 << false << 1 << 0;
    QTest::newRow("WEZ serial, AVI 4-20mA") << wez << 3 << 2 << 2 << true << 2 << 1;
}

// Step 2 shows the sources program memory holds, and a wizard closed after a transfer
// without a visit to step 2 changes no source and marks nothing modified.
void TestQuickSetupWizard::stepTwoStartsFromProgramMemory()
{
    QFETCH(int, family);
    QFETCH(int, commandValue);
    QFETCH(int, frequencyValue);
    QFETCH(int, command);
    QFETCH(bool, stopActive);
    QFETCH(int, frequency);
    QFETCH(int, analogInput);
    QVERIFY(selectDrive(family, sizeOf(family)));
    // Every list entry that holds a source gets the same value, so the master and its mirror agree
    // before the wizard opens.
    const QList<int> commandEntries = QUICK_SETUP_TABLE(family).commandListNumbers;
    const QList<int> frequencyEntries = QUICK_SETUP_TABLE(family).frequencyListNumbers;
    for (int n : commandEntries)
        SET_PROGRAM_VALUE(PARAM_LIST[n], float(commandValue));
    for (int n : frequencyEntries)
        SET_PROGRAM_VALUE(PARAM_LIST[n], float(frequencyValue));

    auto w = openWizard(family);
    QCOMPARE(w->commandButton(), command);
    if (command >= 0)
        QCOMPARE(w->stopActive(command), stopActive);
    QCOMPARE(w->frequencyButton(), frequency);
    QCOMPARE(w->analogInput(), analogInput);

    prompter->expect(kTransferred, Button::Yes);
    QVERIFY(w->TransferClick());
    for (int n : commandEntries)
        QCOMPARE(SHOWN_VALUE(PARAM_LIST[n]), float(commandValue));
    for (int n : frequencyEntries)
        QCOMPARE(SHOWN_VALUE(PARAM_LIST[n]), float(frequencyValue));
    // Writing back the values already held does not count as a change.
    QVERIFY(!PARAMS_MODIFIED);
}

void TestQuickSetupWizard::transferStoresFieldsAndCopiesToMasters()
{
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    auto w = openWizard(FAMILY_JOV6600);
    typeInto(*w, "20", 1, "55.5");
    typeInto(*w, "20", 7, "80");
    typeInto(*w, "20", 8, "12.5");
    typeInto(*w, "50", 27, "70");
    typeInto(*w, "30", 20, "33.3");
    pickValue(*w, "40", 3, 2);
    // Leaving every row commits and checks each typed value, as a user tabbing away would.
    for (const auto& editor : w->editors())
        for (int r = 0; r < editor->rowCount(); ++r)
            editor->leaveField(r);
    // Button 1 is terminals, which stores 1 in 50.02, as in the source table.
    w->setCommandButton(1);

    prompter->expect(kTransferred, Button::No);
    QVERIFY(!w->TransferClick());
    QCOMPARE(valueOf("20", 1), 55.5f);
    QCOMPARE(valueOf("50", 5), 55.5f);  // master of 20.01
    QCOMPARE(valueOf("20", 7), 80.0f);
    QCOMPARE(valueOf("50", 4), 80.0f);  // master of 20.07
    QCOMPARE(valueOf("20", 8), 12.5f);
    QCOMPARE(valueOf("50", 12), 12.5f);  // master of 20.08
    QCOMPARE(valueOf("50", 27), 70.0f);
    QCOMPARE(valueOf("30", 20), 33.3f);
    QCOMPARE(valueOf("40", 3), 2.0f);
    QCOMPARE(valueOf("50", 2), 1.0f);
    // Values were changed, so program memory is marked modified.
    QVERIFY(PARAMS_MODIFIED);

    // The wizard stays usable: a second transfer stores again.
    typeInto(*w, "20", 2, "210");
    prompter->expect(kTransferred, Button::Yes);
    QVERIFY(w->TransferClick());
    QCOMPARE(valueOf("50", 6), 210.0f);  // master of 20.02
}

void TestQuickSetupWizard::transferWithoutChangesLeavesProgramMemoryUnmodified()
{
    QVERIFY(selectDrive(FAMILY_WEZ6600, 101));
    auto w = openWizard(FAMILY_WEZ6600);
    QVector<float> before;
    // PARAM_LIST is read from 1 to PARAM_COUNT inclusive, so the value for n sits at before[n -
    // 1].
    for (int n = 1; n <= PARAM_COUNT; ++n)
        before.append(SHOWN_VALUE(PARAM_LIST[n]));
    prompter->expect(kTransferred, Button::Yes);
    QVERIFY(w->TransferClick());
    for (int n = 1; n <= PARAM_COUNT; ++n)
        QCOMPARE(SHOWN_VALUE(PARAM_LIST[n]), before[n - 1]);
    QVERIFY(!PARAMS_MODIFIED);
}

// Opened before start-up is done, the wizard is bound but its fields stay empty; a
// transfer then leaves program memory's values as they were.
void TestQuickSetupWizard::unfilledFieldsAreNotStored()
{
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    // Start-up counts as unfinished only while the wizard opens, so FormShow binds without
    // filling; the transfer then runs with start-up done.
    STARTUP_DONE = false;
    auto w = openWizard(FAMILY_JOV6600);
    STARTUP_DONE = true;
    const QuickSetupWizard::FieldRef f = w->field("20", 1);
    QCOMPARE(f.editor->row(f.row).listNo, listNumber("20", 1));
    QVERIFY(f.editor->row(f.row).text.isEmpty());
    prompter->expect(kTransferred, Button::Yes);
    QVERIFY(w->TransferClick());
    // 20.01 keeps 60.0 and 30.18 its default, and the unfilled fields mark nothing modified.
    QCOMPARE(valueOf("20", 1), 60.0f);
    QCOMPARE(valueOf("30", 18), param("30", 18).Default);
    QVERIFY(!PARAMS_MODIFIED);
}

void TestQuickSetupWizard::quickStartFieldKeepsToItsMastersLimits_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("master");  // group.number
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // 20.07 may go down to 40 Hz, its master 50.04 only to 50 Hz.
    QTest::newRow("20.07 = 45") << 7 << "50.04" << "45" << "50.0";
    // 20.01 may go down to 0.1 Hz, its master 50.05 only to 20 Hz.
    QTest::newRow("20.01 = 0.1") << 1 << "50.05" << "0.1" << "20.0";
}

// The field shows what is stored, and the quick-start entry and its master hold it alike.
void TestQuickSetupWizard::quickStartFieldKeepsToItsMastersLimits()
{
    QFETCH(int, number);
    QFETCH(QString, master);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    auto w = openWizard(FAMILY_JOV6600);
    const QuickSetupWizard::FieldRef f = w->field("20", number);
    // The typed value is committed by leaving the field, which clamps it to the master's tighter
    // minimum, so 45 shows as "50.0".
    f.editor->setText(f.row, typed);
    f.editor->leaveField(f.row);
    QCOMPARE(f.editor->row(f.row).text, shown);
    prompter->expect(kTransferred, Button::Yes);
    QVERIFY(w->TransferClick());
    QCOMPARE(valueOf("20", number), shown.toFloat());
    // "50.04" splits into group left(2) = "50" and number mid(3).toInt() = 4.
    QCOMPARE(valueOf(master.left(2), master.mid(3).toInt()), shown.toFloat());
}

// A value typed and not yet left (the transfer button pressed by its key) is clamped
// like a left one before it is stored.
void TestQuickSetupWizard::fieldStillBeingTypedIsChecked()
{
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    auto w = openWizard(FAMILY_JOV6600);
    // 99999 lies above 20.08's range; at the transfer it is clamped to 20.08's Max, which the
    // master 50.12 receives as well.
    typeInto(*w, "20", 8, "99999");
    prompter->expect(kTransferred, Button::Yes);
    QVERIFY(w->TransferClick());
    QCOMPARE(valueOf("20", 8), param("20", 8).Max);
    QCOMPARE(valueOf("50", 12), param("20", 8).Max);
}

void TestQuickSetupWizard::identicalInputsStopTheTransfer()
{
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    auto w = openWizard(FAMILY_JOV6600);
    w->NextPageClick();
    // The wizard reaches step 6 by Next and then a tab click, so the buttons still show step 2's
    // state.
    w->showStep(5);
    const float before = valueOf("30", 13);
    pickValue(*w, "30", 12, 3);
    // Both input terminals now carry the same function value, 3.
    pickValue(*w, "30", 13, 3);
    typeInto(*w, "20", 1, "55.0");
    prompter->expect(QStringLiteral(
        "Multi-function Input Terminal Selection Error: It is prohibited to select identical "
        "functions for the input terminal functions, please correct this before continuing."));
    QVERIFY(!w->TransferClick());
    // The wizard returns to index 3 and sets both buttons for that step, whatever state the tab
    // click left.
    QCOMPARE(w->step(), 3);  // "Digital Input Configuration"
    QVERIFY(w->backVisible());
    QVERIFY(w->nextVisible());
    QCOMPARE(valueOf("30", 13), before);
    // The error stops every store, including the valid 20.01 typed on another step.
    QVERIFY(valueOf("20", 1) != 55.0f);
    QVERIFY(!PARAMS_MODIFIED);
}

void TestQuickSetupWizard::questionOfOptionL20_data()
{
    QTest::addColumn<int>("variant");  // 0 transfer, 1 then drive, 2 then disk
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("answer");
    const QString transfer =
        QStringLiteral("Settings will now be transferred to program memory!, Continue?");
    const QString save = QStringLiteral(
        "Settings will be transferred to program memory and saved to disk!, Continue?");
    QTest::newRow("transfer, cancel") << 0 << transfer << int(Button::Cancel);
    QTest::newRow("transfer, yes") << 0 << transfer << int(Button::Yes);
    // The drive variant asks the same question as a plain transfer; only the save variant asks its
    // own.
    QTest::newRow("drive, cancel") << 1 << transfer << int(Button::Cancel);
    QTest::newRow("disk, cancel") << 2 << save << int(Button::Cancel);
    QTest::newRow("disk, yes") << 2 << save << int(Button::Yes);
}

void TestQuickSetupWizard::questionOfOptionL20()
{
    QFETCH(int, variant);
    QFETCH(QString, question);
    QFETCH(int, answer);
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    // With this option set, each variant asks before it stores anything.
    OPTION_CONFIRM_PROGRAM_CHANGE = true;
    auto w = openWizard(FAMILY_JOV6600);
    typeInto(*w, "20", 1, "55.0");
    QSignalSpy drive(&editingEvents(), &EditingEvents::writeAllToDriveRequested);
    QSignalSpy disk(&editingEvents(), &EditingEvents::saveAsRequested);
    const bool yes = Button(answer) == Button::Yes;
    prompter->expect(question, Button(answer));
    // After Yes, a plain transfer asks kTransferred and the variants ask only kExit; No keeps the
    // wizard open, so every variant returns false.
    if (yes)
        prompter->expect(variant == 0 ? kTransferred : kExit, Button::No);
    const bool close = variant == 0   ? w->TransferClick()
                       : variant == 1 ? w->TransmitParameters()
                                      : w->SaveParaClick();
    QVERIFY(!close);
    // Cancel stores nothing, so 20.01 becomes 55.0 only on Yes.
    QCOMPARE(valueOf("20", 1) == 55.0f, yes);
    // Each variant emits its own request once, and only after Yes.
    QCOMPARE(drive.count(), yes && variant == 1 ? 1 : 0);
    QCOMPARE(disk.count(), yes && variant == 2 ? 1 : 0);
}

// The write and the save run after the transfer and the copy to the masters, before the
// question whether to leave.
void TestQuickSetupWizard::variantsRunTheirCommandAfterTheTransfer()
{
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    auto w = openWizard(FAMILY_JOV6600);
    typeInto(*w, "20", 1, "55.0");
    QList<float> seen;
    int promptsBefore = -1;
    // Records the master 50.05 and the number of prompts shown at the moment a request is emitted.
    auto record = [&] {
        seen.append(valueOf("50", 5));
        promptsBefore = int(prompter->shown().size());
    };
    const auto c1 = connect(&editingEvents(), &EditingEvents::writeAllToDriveRequested, this, record);
    const auto c2 = connect(&editingEvents(), &EditingEvents::saveAsRequested, this, record);
    // Only the exit question is scripted; without OPTION_CONFIRM_PROGRAM_CHANGE no continue
    // question comes first.
    prompter->expect(kExit, Button::Yes);
    QVERIFY(w->TransmitParameters());
    // No prompt had been shown when the write was requested, so the request comes before the exit
    // question.
    QCOMPARE(promptsBefore, 0);
    typeInto(*w, "20", 1, "56.0");
    prompter->expect(kExit, Button::No);
    QVERIFY(!w->SaveParaClick());
    disconnect(c1);
    disconnect(c2);
    // The values seen, 55 and then 56, show that each value typed had already reached the master
    // 50.05 when its request was emitted.
    QCOMPARE(seen, (QList<float>{55.0f, 56.0f}));
}

// No widgets are shown, so a guiless application is enough.
QTEST_GUILESS_MAIN(TestQuickSetupWizard)
#include "tst_quick_setup_wizard.moc"
