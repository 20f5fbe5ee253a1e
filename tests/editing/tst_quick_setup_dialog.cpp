// The quick-setup wizard window: its fixed size, pages and bar, keys that press nothing,
// the buttons after Next, Back and a tab click, fields bound by name, step 2 shown from
// program memory, and a transfer from step 6.

#include "EditingFixture.h"
#include "ScriptedPrompter.h"
#include "editing/EditingEvents.h"
#include "editing/FieldValues.h"
#include "editing/QuickSetupDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using platform::Button;
using testing::listNumber;
using testing::param;
using testing::selectDrive;

// Each slot selects a drive, builds its own QuickSetupDialog, and checks widgets that the dialog
// finds by object name; a fresh ScriptedPrompter per test scripts the message boxes that may
// appear.
class TestQuickSetupDialog : public QObject {
    Q_OBJECT

private:
    // Recreated in init and checked in cleanup, so every test starts with no expected prompts and
    // fails if a prompt it expected never appeared.
    std::unique_ptr<testing::ScriptedPrompter> prompter;

    // Looks a control up by object name and casts it; a missing name or a widget of another type
    // gives nullptr plus a warning naming the control, so the QVERIFY that follows shows which
    // name failed.
    template <typename T>
    static T* find(QuickSetupDialog& d, const QString& name)
    {
        auto* w = qobject_cast<T*>(d.control(name));
        if (!w)
            qWarning() << "no control" << name;
        return w;
    }

private slots:
    void init() { prompter = std::make_unique<testing::ScriptedPrompter>(); }
    void cleanup()
    {
        // Checked before the reset so that an expectation a test set but never consumed fails that
        // test instead of leaking into the next.
        prompter->verifyAllShown();
        prompter.reset();
    }

    void windowPagesAndBar();
    void enterAndEscapePressNothing();
    void buttonsFollowTheStepShown();
    void fieldsBoundByName_data();
    void fieldsBoundByName();
    void sourcesShownAndTransferred();
    void finalStepButtonsAreCaptioned_data();
    void finalStepButtonsAreCaptioned();
    void finalStepButtonRunsBySpace();
    void keptSourceIsNamed();
    void helpAndPrintPage();
};

void TestQuickSetupDialog::windowPagesAndBar()
{
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    QuickSetupDialog d(FAMILY_JOV6600);
    d.show();
    // The title carries the family and the port state, which the wizard test shows switching to
    // ONLINE.
    QCOMPARE(d.windowTitle(), QStringLiteral("JOV6600 Quick Setup : OFFLINE"));
    QCOMPARE(d.size(), QSize(792, 566));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(d.minimumSize(), d.maximumSize());
    QTabWidget* pages = d.pages();
    QCOMPARE(pages->objectName(), QStringLiteral("WizardPages"));
    QCOMPARE(pages->count(), 6);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(pages->tabText(i), QStringLiteral("Step %1").arg(i + 1));
    // The two lists are parallel: bar[i] must carry captions[i], so "BitBtn1" must read "&Print
    // Page", with & marking the mnemonic letter.
    const QStringList bar = {"Help", "BitBtn1", "BackStepButton", "NextStepButton", "F3OK"};
    const QStringList captions = {"&Help", "&Print Page", "&Back Step", "&Next Step", "&Close"};
    for (int i = 0; i < bar.size(); ++i) {
        QPushButton* b = find<QPushButton>(d, bar[i]);
        QVERIFY(b);
        QCOMPARE(b->text(), captions[i]);
    }
    // No push button may be default or auto-default; this is what keeps Enter from pressing a
    // button in the next test.
    for (QPushButton* b : d.findChildren<QPushButton*>()) {
        QVERIFY2(!b->autoDefault() && !b->isDefault(), qPrintable(b->objectName()));
    }
    // These controls live on other steps, yet control() must still find each of them by name.
    for (const char* name : {"BitBtn5", "BitBtn6", "BitBtn7", "FKNOB", "ANASELECT",
                                "STOPACTIVE", "RUNSTOP02", "REFERENCE03"})
        QVERIFY2(d.control(name), qPrintable(name));
}

void TestQuickSetupDialog::enterAndEscapePressNothing()
{
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    QuickSetupDialog d(FAMILY_JOV6600);
    d.show();
    // Index 5 is step 6, the only step where BitBtn5 is shown.
    d.pages()->setCurrentIndex(5);
    for (const char* name : {"NextStepButton", "BitBtn5", "F3OK"}) {
        QWidget* b = d.control(name);
        // On step 6 Next is hidden, so it is not focused; the keys then go to whatever widget
        // holds focus.
        if (b->isVisible())
            b->setFocus();
        for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(&d, Qt::Key(key));
        // A QDialog normally closes on Escape and presses its default button on Enter; the dialog
        // must still be visible after all three keys.
        QVERIFY(d.isVisible());
    }
    // result() stays 0, so accept, which would set it to 1, was never reached.
    QCOMPARE(d.result(), 0);
}

void TestQuickSetupDialog::buttonsFollowTheStepShown()
{
    QVERIFY(selectDrive(FAMILY_WEZ6600, 101));
    QuickSetupDialog d(FAMILY_WEZ6600);
    d.show();
    QWidget* back = d.control("BackStepButton");
    QWidget* next = d.control("NextStepButton");
    // On step 1 only Next shows.
    QVERIFY(!back->isVisible());
    QVERIFY(next->isVisible());
    QTest::mouseClick(static_cast<QPushButton*>(next), Qt::LeftButton);
    // Next moves exactly one step, from index 0 to 1, and reveals Back.
    QCOMPARE(d.pages()->currentIndex(), 1);
    QVERIFY(back->isVisible());
    // A tab click shows the step and leaves the buttons.
    QTest::mouseClick(d.pages()->tabBar(), Qt::LeftButton, {},
                      d.pages()->tabBar()->tabRect(5).center());
    QCOMPARE(d.pages()->currentIndex(), 5);
    // Next stays visible even though step 6 is shown, because only Next and Back update the
    // buttons.
    QVERIFY(next->isVisible());
    QTest::mouseClick(static_cast<QPushButton*>(next), Qt::LeftButton);
    // Next on the last step stays at index 5 but now hides itself.
    QCOMPARE(d.pages()->currentIndex(), 5);
    QVERIFY(!next->isVisible());
    QTest::mouseClick(static_cast<QPushButton*>(back), Qt::LeftButton);
    // Back moves from step 6 to step 5, and Next reappears.
    QCOMPARE(d.pages()->currentIndex(), 4);
    QVERIFY(next->isVisible());
}

// Rows give the family, the field's object name, the expected label text (empty skips that check)
// and whether a unit label named field + "Ext" exists.
void TestQuickSetupDialog::fieldsBoundByName_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("unitLabel");
    QTest::newRow("20.01") << int(FAMILY_JOV6600) << "A20_01"
                           << "20.01 Motor Nameplate Frequency" << true;
    QTest::newRow("30.11 no unit") << int(FAMILY_JOV6600) << "A30_11" << "" << false;
    QTest::newRow("03.03 unit") << int(FAMILY_WEZ6600) << "A03_03" << "" << true;
}

void TestQuickSetupDialog::fieldsBoundByName()
{
    QFETCH(int, family);
    QFETCH(QString, field);
    QFETCH(QString, title);
    QFETCH(bool, unitLabel);
    // The same second argument per family as the wizard test's sizeOf: 0 for JOV6600, 101
    // otherwise.
    QVERIFY(selectDrive(family, family == FAMILY_JOV6600 ? 0 : 101));
    QuickSetupDialog d(family);
    d.show();
    QWidget* f = d.control(field);
    QVERIFY(f);
    // The tag comes from the name: for "A30_11", mid(1, 2) gives "30" and mid(4) gives "11", so it
    // must equal listNumber("30", 11).
    QCOMPARE(f->property("tag").toInt(), listNumber(field.mid(1, 2), field.mid(4).toInt()));
    QLabel* label = find<QLabel>(d, field + "Label");
    QVERIFY(label);
    if (!title.isEmpty())
        QCOMPARE(label->text(), title);
    QCOMPARE(d.control(field + "Ext") != nullptr, unitLabel);
    // Line edits plus combo boxes, minus the one ANASELECT combo, give 23 for JOV6600 and 18 for
    // WEZ6600, the same counts of fields that the wizard test finds in its step tables.
    QCOMPARE(d.findChildren<QLineEdit*>().size() + d.findChildren<QComboBox*>().size() - 1,
             family == FAMILY_JOV6600 ? 23 : 18);  // less ANASELECT
}

// Step 2 opens on program memory's sources; a choice made there reaches program memory
// through "Transfer to Program Memory", and Yes to leaving closes the window.
void TestQuickSetupDialog::sourcesShownAndTransferred()
{
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    // The values are set before the dialog is built so that its step 2 opens on them; 50.02 = 1
    // selects RUNSTOP01, and 50.01 = 3 selects REFERENCE02 with ANASELECT at index 1, as in the
    // wizard's source table.
    SET_PROGRAM_VALUE(param("50", 2), 1);
    SET_PROGRAM_VALUE(param("50", 1), 3);
    QuickSetupDialog d(FAMILY_JOV6600);
    d.show();
    QVERIFY(find<QRadioButton>(d, "RUNSTOP01")->isChecked());
    QVERIFY(find<QRadioButton>(d, "REFERENCE02")->isChecked());
    QCOMPARE(find<QComboBox>(d, "ANASELECT")->currentIndex(), 1);

    d.pages()->setCurrentIndex(1);
    // After these two clicks, 50.02 and its mirror 20.04 hold 4, the JOV6600 table's value for
    // serial with the STOP box clear.
    QTest::mouseClick(find<QRadioButton>(d, "RUNSTOP02"), Qt::LeftButton);
    QTest::mouseClick(find<QCheckBox>(d, "STOPACTIVE"), Qt::LeftButton);
    auto* edit = find<QLineEdit>(d, "A20_01");
    edit->setFocus();
    QTest::keyClicks(edit, "x");  // the key filter drops it
    // The field still shows its program-memory text "60.0".
    QCOMPARE(edit->text(), QStringLiteral("60.0"));

    // The transfer button sits on step 6.
    d.pages()->setCurrentIndex(5);
    prompter->expect(QStringLiteral("Settings have been transferred to program memory!\n\n"
                                    "Would you like to exit the Quick Setup Screen?"),
                     Button::Yes);
    QTest::mouseClick(find<QPushButton>(d, "BitBtn5"), Qt::LeftButton);
    QCOMPARE(SHOWN_VALUE(param("50", 2)), 4.0f);
    QCOMPARE(SHOWN_VALUE(param("20", 4)), 4.0f);
    // The frequency choice was left alone, so 50.01 keeps its 3.
    QCOMPARE(SHOWN_VALUE(param("50", 1)), 3.0f);
    // Answering Yes to the exit question closes the window.
    QVERIFY(!d.isVisible());
}

// Rows give the button's object name, its caption with & marking the mnemonic, and its tooltip.
void TestQuickSetupDialog::finalStepButtonsAreCaptioned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::newRow("transfer") << "BitBtn5" << "&Transfer" << "Transfer parameters";
    QTest::newRow("write") << "BitBtn6" << "Transfer and &Write"
                           << "Transfer and write parameters to the drive";
    QTest::newRow("save") << "BitBtn7" << "Transfer and &Save"
                          << "Transfer parameters and save parameters to disk";
}

// The last step's three ways read as push buttons, not as ticked boxes: each names what
// it does in the words of its hint, with a picture of its own.
void TestQuickSetupDialog::finalStepButtonsAreCaptioned()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QVERIFY(selectDrive(FAMILY_WEZ6600, 101));
    QuickSetupDialog d(FAMILY_WEZ6600);
    d.show();
    d.pages()->setCurrentIndex(5);
    auto* b = find<QPushButton>(d, name);
    QVERIFY(b);
    QCOMPARE(b->text(), caption);
    QCOMPARE(b->toolTip(), hint);
    // Every word of the caption must occur in the hint: "Transfer and &Save" gives "Transfer",
    // "and" and "Save", and each appears in "Transfer parameters and save parameters to disk".
    for (const QString& word : QString(caption).remove(u'&').split(u' '))
        QVERIFY2(hint.contains(word, Qt::CaseInsensitive), qPrintable(word));
    QVERIFY(!b->isCheckable() && !b->isFlat());
    // The caption, measured without its &, must fit inside the button's width.
    QVERIFY(b->fontMetrics().horizontalAdvance(QString(caption).remove(u'&')) < b->width());
    // Differing cache keys mean that none of the three buttons shares an icon with another.
    for (const char* other : {"BitBtn5", "BitBtn6", "BitBtn7"})
        if (other != name)
            QVERIFY(find<QPushButton>(d, other)->icon().cacheKey() != b->icon().cacheKey());
}

void TestQuickSetupDialog::finalStepButtonRunsBySpace()
{
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    QuickSetupDialog d(FAMILY_JOV6600);
    d.show();
    // Key events only reach the focused button once the window is active, so the test waits for
    // activation.
    QApplication::setActiveWindow(&d);
    QVERIFY(QTest::qWaitForWindowActive(&d));
    d.pages()->setCurrentIndex(5);
    auto* transfer = find<QPushButton>(d, "BitBtn5");
    transfer->setFocus();
    prompter->expect(QStringLiteral("Settings have been transferred to program memory!\n\n"
                                    "Would you like to exit the Quick Setup Screen?"),
                     Button::No);
    // keyClick sends press and release; a focused QPushButton clicks on the release of Space.
    QTest::keyClick(transfer, Qt::Key_Space);
    // The prompt is checked here, before visibility, so a missing prompt fails at this point; the
    // check in cleanup then finds nothing left.
    prompter->verifyAllShown();
    // Answering No keeps the dialog open.
    QVERIFY(d.isVisible());
}

// Terminals with the STOP key not active is no choice of the JOV6600 wizard: no button is
// checked, and the page says which source stays.
void TestQuickSetupDialog::keptSourceIsNamed()
{
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    // The JOV6600 source table gives command values 0, 1, 3 and 4; 2 matches none of them, so no
    // RUNSTOP button can stand for it.
    SET_PROGRAM_VALUE(param("50", 2), 2);
    QuickSetupDialog d(FAMILY_JOV6600);
    d.show();
    d.pages()->setCurrentIndex(1);
    for (const char* name : {"RUNSTOP00", "RUNSTOP01", "RUNSTOP02"})
        QVERIFY2(!find<QRadioButton>(d, name)->isChecked(), name);
    auto* kept = find<QLabel>(d, "KeptCommandSource");
    QVERIFY(kept->isVisible());
    QVERIFY(kept->text().endsWith(QStringLiteral("02: Terminals, STOP key is NOT active")));
    // 50.01 still matches a REFERENCE button, so no kept frequency label is shown.
    QVERIFY(!find<QLabel>(d, "KeptFrequencySource")->isVisible());

    // A choice made stands for itself.
    QTest::mouseClick(find<QRadioButton>(d, "RUNSTOP00"), Qt::LeftButton);
    // Once a button is checked, the kept-source label hides.
    QVERIFY(!kept->isVisible());
}

void TestQuickSetupDialog::helpAndPrintPage()
{
    QVERIFY(selectDrive(FAMILY_WEZ6600, 101));
    QuickSetupDialog d(FAMILY_WEZ6600);
    d.show();
    // The spy is attached before the click; the signal's first argument is the help topic,
    // "QuickSetup".
    QSignalSpy help(&editingEvents(), &EditingEvents::helpRequested);
    find<QPushButton>(d, "Help")->click();
    QCOMPARE(help.count(), 1);
    QCOMPARE(help.first().first().toString(), QStringLiteral("QuickSetup"));
    // The test machine has no printer: the message, and the wizard goes on with its bar.
    prompter->expect("The selected printer is currently unavailable.");
    // Printing fails with the scripted message, after which the button menu must be visible again.
    find<QPushButton>(d, "BitBtn1")->click();
    QVERIFY(d.control("ButtonMenu")->isVisible());
    QVERIFY(d.isVisible());
}

// QTEST_MAIN creates the QApplication that the widget tests need.
QTEST_MAIN(TestQuickSetupDialog)
#include "tst_quick_setup_dialog.moc"
