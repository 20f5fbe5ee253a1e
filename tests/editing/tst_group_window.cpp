// The group window built from its table: components and captions, binding by name,
// filling on show, leaving a field, the key filter for typing and pasting, Ok / Cancel,
// highlight, page buttons, help and print, the opener's quick-start copies, the single
// transmit buttons, and a restore that keeps what was typed (also in the wizard).

#include "EditingFixture.h"
#include "ScriptedPrompter.h"
#include "WindowFit.h"
#include "editing/EditingEvents.h"
#include "editing/GroupWindow.h"
#include "editing/GroupWindowOpener.h"
#include "editing/QuickSetupDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

using platform::Button;
using testing::param;
using testing::selectDrive;

namespace {

// Null when the name finds nothing, or finds a control that is not a QLineEdit.
QLineEdit* edit(GroupWindow& w, const QString& name)
{
    return qobject_cast<QLineEdit*>(w.control(name));
}

QString labelText(GroupWindow& w, const QString& name)
{
    auto* l = qobject_cast<QLabel*>(w.control(name));
    return l ? l->text() : QStringLiteral("<none>");
}

bool isRed(GroupWindow& w, const QString& name)
{
    // A highlight is detected only through style sheet text containing "red". The name must find a
    // control, because the result is used without a check.
    return w.control(name)->styleSheet().contains(QStringLiteral("red"));
}

std::unique_ptr<GroupWindow> shownWindow(int family, const QString& group, int highlight = -1)
{
    // HIGHLIGHT_NUMBER is set before SHOW_GROUP fills the window. The window is made active so
    // that typed keys and focus changes reach it.
    auto w = std::make_unique<GroupWindow>(*GROUP_WINDOW_TABLE(family, group));
    w->HIGHLIGHT_NUMBER = highlight;
    w->SHOW_GROUP();
    w->show();
    QApplication::setActiveWindow(w.get());
    return w;
}

// Runs `step` on the modal window once it is shown.
void whenModal(std::function<void(GroupWindow&)> step)
{
    // A zero-delay timer fires from the event loop the modal window runs, so the step acts on that
    // window before the call that opened it returns. A QVERIFY failure there returns from the
    // lambda only.
    QTimer::singleShot(0, [step] {
        auto* w = qobject_cast<GroupWindow*>(QApplication::activeModalWidget());
        QVERIFY(w);
        step(*w);
    });
}

}  // namespace

class TestGroupWindow : public QObject {
    Q_OBJECT

private:
    // Created anew for every case in init() and checked in cleanup(), so each case has its own
    // script of prompts.
    std::unique_ptr<testing::ScriptedPrompter> prompter;

private slots:
    void init()
    {
        prompter = std::make_unique<testing::ScriptedPrompter>();
        // PORT_ONLINE is shared by all cases. Each case starts offline and goes online only where
        // it needs to.
        PORT_ONLINE = false;
    }
    void cleanup()
    {
        // Fails the case if a prompt it expected was never shown.
        prompter->verifyAllShown();
        prompter.reset();
    }

    void windowsAreBuiltFromTheirTables();
    void noTextIsCut_data();
    void noTextIsCut();
    void everyWindowBindsUnderEveryFirmware();
    void bindingFindsControlsWhateverTheirCase();
    void showFillsAndHighlights();
    void leavingAFieldClamps();
    void typingAndPastingPassTheKeyFilter();
    void okByKeyboardStoresTheCheckedValue();
    void cancelAndEscapeDiscard();
    void pageButtonsDoNotWrap();
    void captionRowsChoosePages();
    void openPageButtonStandsOut_data();
    void openPageButtonStandsOut();
    void helpAndPrint();
    void openerKeepsQuickStartAndMastersInStep();
    void openerSelectsThePageOfTheHighlight();
    void singleTransmitButtonsFollowTheirRowAndTheLine();
    void restoreKeepsWhatWasTyped_data();
    void restoreKeepsWhatWasTyped();
};

void TestGroupWindow::windowsAreBuiltFromTheirTables()
{
    for (const GroupWindowTable& t : GROUP_WINDOW_TABLES()) {
        GroupWindow w(t);
        QCOMPARE(w.objectName(), t.className);
        QCOMPARE(w.pages()->count(), int(t.pages.size()));
        for (int i = 0; i < w.pages()->count(); ++i)
            QCOMPARE(w.pages()->tabText(i), t.pages[size_t(i)].caption);
        for (const GroupField& f : t.fields()) {
            const QString field = CONTROL_NAME(t.group, f.number, GroupControl::Field);
            QWidget* c = w.control(field);
            QVERIFY2(c, qPrintable(field));
            // A field is a combo box exactly when its table kind is List.
            QCOMPARE(qobject_cast<QComboBox*>(c) != nullptr, f.kind == FieldKind::List);
            for (GroupControl other : {GroupControl::Title, GroupControl::Unit,
                                       GroupControl::TransmitButton})
                QVERIFY(w.control(CONTROL_NAME(t.group, f.number, other)));
        }
        // None of the three buttons may be auto-default. That QPushButton property lets a button
        // in a dialog become the one that Enter presses.
        for (const char* name : {"Transmit", "ESCCANCEL", "F3OK"})
            QVERIFY(!w.findChild<QPushButton*>(name)->autoDefault());
    }
    GroupWindow g30(*GROUP_WINDOW_TABLE(FAMILY_JOV6600, "30"));
    // The caption is compared whole, including its two trailing spaces.
    QCOMPARE(g30.pages()->tabText(6), QStringLiteral("Multi-function Inputs Extension (EDI)  "));
    // Group 09 of WEZ6600 has a class name of its own.
    QCOMPARE(GROUP_WINDOW_TABLE(FAMILY_WEZ6600, "09")->className, QStringLiteral("TGroup09N"));
}

void TestGroupWindow::noTextIsCut_data()
{
    QTest::addColumn<QString>("className");
    // One row per table, named by its class name.
    for (const GroupWindowTable& t : GROUP_WINDOW_TABLES())
        QTest::newRow(qPrintable(t.className)) << t.className;
}

// Every title, unit, chosen option and tab caption is read whole on every page: the lists
// are as wide as their longest option, the tabs need no scroll arrows, and the window
// still fits a 1024 x 768 screen. It keeps its size from page to page, and the values
// stand in one column on every page.
void TestGroupWindow::noTextIsCut()
{
    QFETCH(QString, className);
    const GroupWindowTable& t = *GROUP_WINDOW_TABLE(className);
    // JOV6600 windows are opened with size 0, the other families with 101.
    QVERIFY(selectDrive(t.family, t.family == FAMILY_JOV6600 ? 0 : 101));
    GroupWindow w(t);
    w.SHOW_GROUP();
    w.show();
    // Widths and size hints mean something only once the window is exposed and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY2(w.width() <= 1024 && w.height() <= 768,
             qPrintable(QStringLiteral("%1 x %2").arg(w.width()).arg(w.height())));
    const QSize opened = w.size();
    QSet<int> valueColumn;
    for (int page = 0; page < w.pages()->count(); ++page) {
        w.pages()->setCurrentIndex(page);
        // Lets the new page lay out before its widgets are measured.
        QApplication::processEvents();
        QWidget* sheet = w.pages()->currentWidget();
        for (QLabel* l : sheet->findChildren<QLabel*>()) {
            // Word-wrapped labels may be narrower than their one-line size hint, and empty labels
            // have nothing to cut, so both are skipped.
            if (l->wordWrap() || l->text().isEmpty())
                continue;
            QVERIFY2(l->sizeHint().width() <= l->width(),
                     qPrintable(l->objectName() + ": " + l->text()));
        }
        for (QComboBox* c : sheet->findChildren<QComboBox*>())
            QVERIFY2(c->sizeHint().width() <= c->width(),
                     qPrintable(c->objectName() + ": " + c->currentText()));
        const QStringList hidden = testing::hiddenParts(&w);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QStringLiteral("; "))));
        // Compared with the size at first show, so no page may grow or shrink the window.
        QCOMPARE(w.size(), opened);
        // The x position of each field's value control, mapped to window coordinates, is collected
        // from every page. The set must end up with a single entry.
        for (const GroupField& f : t.pages[size_t(page)].fields)
            valueColumn << w.control(CONTROL_NAME(t.group, f.number, GroupControl::Field))
                               ->mapTo(&w, QPoint(0, 0))
                               .x();
    }
    QCOMPARE(valueColumn.size(), 1);
}

void TestGroupWindow::everyWindowBindsUnderEveryFirmware()
{
    for (int family : {FAMILY_JOV6600, FAMILY_WEZ6600}) {
        // Positions are walked from 0 until FAMILY_FIRMWARE returns false, so every firmware the
        // family lists is covered.
        for (int position = 0; FAMILY_FIRMWARE(family, position); ++position) {
            QVERIFY(selectDrive(family, family == FAMILY_JOV6600 ? 0 : 101, position));
            for (const GroupWindowTable& t : GROUP_WINDOW_TABLES()) {
                if (t.family != family)
                    continue;
                GroupWindow w(t);
                w.SHOW_GROUP();
                for (const GroupField& f : t.fields()) {
                    // The list number this field must bind to under the selected firmware. The
                    // field's "tag" property must hold it, and the title label must show
                    // TITLE_TEXT for that same number.
                    const int n = testing::listNumber(t.group, f.number);
                    QCOMPARE(w.control(CONTROL_NAME(t.group, f.number, GroupControl::Field))
                                 ->property("tag").toInt(), n);
                    QCOMPARE(labelText(w, CONTROL_NAME(t.group, f.number, GroupControl::Title)),
                             TITLE_TEXT(n));
                }
            }
        }
    }
}

void TestGroupWindow::bindingFindsControlsWhateverTheirCase()
{
    QVERIFY(selectDrive(FAMILY_JOV6600, 0, 4));
    GroupWindow g50(*GROUP_WINDOW_TABLE(FAMILY_JOV6600, "50"));
    // The label exists under the lower-case name "A50_54label" and is looked up below as
    // "A50_54Label", so both the binding and control() must match names whatever their case. The
    // same holds for "A01_16ext".
    QVERIFY(g50.findChild<QLabel*>("A50_54label"));
    g50.SHOW_GROUP();
    QCOMPARE(labelText(g50, "A50_54Label"), QStringLiteral("50.54 Sleep Frequency"));
    QCOMPARE(g50.control("A50_54")->property("tag").toInt(), testing::listNumber("50", 54));
    // The transmit button's tooltip carries the parameter's title.
    QCOMPARE(g50.control("A50_54TR")->toolTip(),
             QStringLiteral("Transmit Sleep Frequency setting to the drive"));

    QVERIFY(selectDrive(FAMILY_WEZ6600, 101));
    GroupWindow g01(*GROUP_WINDOW_TABLE(FAMILY_WEZ6600, "01"));
    QVERIFY(g01.findChild<QLabel*>("A01_16ext"));
    g01.SHOW_GROUP();
    // The unit label shows the unit text held in program memory.
    QCOMPARE(labelText(g01, "A01_16Ext"), param("01", 16).UnitText);
    QVERIFY(labelText(g01, "A01_09Label").startsWith("01.09 "));
}

void TestGroupWindow::showFillsAndHighlights()
{
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    auto w = shownWindow(FAMILY_JOV6600, "20", 5);
    QCOMPARE(w->windowTitle(), QStringLiteral("GROUP 20: Quick Start"));
    QCOMPARE(edit(*w, "A20_08")->text(), QStringLiteral("10.00"));
    // Transmit is disabled because init() left the port offline.
    QVERIFY(!w->findChild<QPushButton*>("Transmit")->isEnabled());
    // Only the highlighted row's label is red, and reject() takes the red away.
    QVERIFY(isRed(*w, "A20_05Label"));
    QVERIFY(!isRed(*w, "A20_04Label"));
    w->reject();
    QVERIFY(!isRed(*w, "A20_05Label"));

    QVERIFY(selectDrive(FAMILY_WEZ6600, 101));
    PORT_ONLINE = true;
    // This time the port is online, so Transmit is enabled, yet asking for highlight 6 in this
    // window colours no label.
    auto g00 = shownWindow(FAMILY_WEZ6600, "00", 6);
    QCOMPARE(g00->windowTitle(), QStringLiteral("GROUP 0: User"));
    QVERIFY(g00->findChild<QPushButton*>("Transmit")->isEnabled());
    for (QLabel* l : g00->findChildren<QLabel*>())
        QVERIFY(!l->styleSheet().contains("red"));
}

void TestGroupWindow::leavingAFieldClamps()
{
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    auto w = shownWindow(FAMILY_JOV6600, "20");
    // Focus moves only take effect in an active window. Without this wait, the focus change below
    // would not trigger the check.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QLineEdit* f = edit(*w, "A20_01");
    f->setFocus();
    f->selectAll();
    QTest::keyClicks(f, "999");
    // Nothing is clamped while typing. Moving the focus to 20.02 clamps 999 to the field's limit,
    // shown as 400.0, while program memory keeps 60.
    QCOMPARE(f->text(), QStringLiteral("999"));
    edit(*w, "A20_02")->setFocus();
    QCOMPARE(f->text(), QStringLiteral("400.0"));
    QCOMPARE(param("20", 1).Column[0], 60.0f);
}

void TestGroupWindow::typingAndPastingPassTheKeyFilter()
{
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    auto w = shownWindow(FAMILY_JOV6600, "20");
    QLineEdit* f = edit(*w, "A20_06");
    f->clear();
    // Letters and commas are dropped key by key, so "1a,5" leaves "15".
    QTest::keyClicks(f, "1a,5");
    QCOMPARE(f->text(), QStringLiteral("15"));
    f->clear();
    // The filter also acts on inserted text, so "2,5 Hz" becomes "25".
    f->insert(QStringLiteral("2,5 Hz"));  // what a paste inserts
    QCOMPARE(f->text(), QStringLiteral("25"));
}

// Alt+O while the cursor is still in a field with an out-of-range value.
void TestGroupWindow::okByKeyboardStoresTheCheckedValue()
{
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    auto w = shownWindow(FAMILY_JOV6600, "20");
    QLineEdit* f = edit(*w, "A20_01");
    f->selectAll();
    QTest::keyClicks(f, "999");
    // Ok applies the same clamp as leaving the field. So 400 reaches program memory instead of
    // 999, the window closes and PARAMS_MODIFIED is set.
    w->findChild<QPushButton*>("F3OK")->click();
    QVERIFY(!w->isVisible());
    QCOMPARE(param("20", 1).Column[0], 400.0f);
    QVERIFY(PARAMS_MODIFIED);
}

void TestGroupWindow::cancelAndEscapeDiscard()
{
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    // Runs once with the Cancel button and once with Escape. Both must close the window, keep 60
    // and leave PARAMS_MODIFIED clear.
    for (bool escape : {false, true}) {
        auto w = shownWindow(FAMILY_JOV6600, "20");
        QLineEdit* f = edit(*w, "A20_01");
        f->selectAll();
        QTest::keyClicks(f, "50");
        if (escape)
            QTest::keyClick(w.get(), Qt::Key_Escape);
        else
            w->findChild<QPushButton*>("ESCCANCEL")->click();
        QVERIFY(!w->isVisible());
        QCOMPARE(param("20", 1).Column[0], 60.0f);
        QVERIFY(!PARAMS_MODIFIED);
    }
}

void TestGroupWindow::pageButtonsDoNotWrap()
{
    QVERIFY(selectDrive(FAMILY_WEZ6600, 101));
    // The side buttons are named by the page they sit on, counting from 1.
    auto w = shownWindow(FAMILY_WEZ6600, "08");
    QTabWidget* tabs = w->pages();
    // Previous on the first page and Next on the last page leave the page as it is instead of
    // wrapping round.
    w->findChild<QToolButton*>("PreviousPage1")->click();
    QCOMPARE(tabs->currentIndex(), 0);
    w->findChild<QToolButton*>("NextPage1")->click();
    QCOMPARE(tabs->currentIndex(), 1);
    w->findChild<QToolButton*>("NextPage2")->click();
    QCOMPARE(tabs->currentIndex(), 1);
    w->findChild<QToolButton*>("PreviousPage2")->click();
    QCOMPARE(tabs->currentIndex(), 0);
    // The WEZ6600 group 09 window has no NextPage1 button at all.
    QVERIFY(!shownWindow(FAMILY_WEZ6600, "09")->findChild<QToolButton*>("NextPage1"));
}

// Group 50's fourteen captions stand in rows of page buttons that follow the page shown,
// however it was chosen.
void TestGroupWindow::captionRowsChoosePages()
{
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    auto w = shownWindow(FAMILY_JOV6600, "50");
    QTabWidget* tabs = w->pages();
    // Group 50 hides its tab bar and shows one PageButtonN per page, with N counting from 1 and
    // the tab's caption as its text.
    QVERIFY(!tabs->tabBar()->isVisible());
    QList<QToolButton*> buttons;
    for (int i = 0; i < tabs->count(); ++i) {
        buttons << w->findChild<QToolButton*>(QStringLiteral("PageButton%1").arg(i + 1));
        QVERIFY(buttons.last() && buttons.last()->isVisible());
        QCOMPARE(buttons.last()->text(), tabs->tabText(i));
    }
    // When the first button sits above the last one, the buttons wrap onto more than one row.
    QVERIFY(buttons.first()->y() < buttons.last()->y());  // more than one row
    // buttons[8] opens index 8. NextPage9, the Next button on that page, moves to index 9, and
    // only that page's button is then checked.
    QTest::mouseClick(buttons[8], Qt::LeftButton);
    QCOMPARE(tabs->currentIndex(), 8);
    w->findChild<QToolButton*>("NextPage9")->click();
    QCOMPARE(tabs->currentIndex(), 9);
    for (int i = 0; i < buttons.size(); ++i)
        QCOMPARE(buttons[i]->isChecked(), i == 9);
    // The page buttons take their enabled state from the tab widget.
    tabs->setEnabled(false);  // as while a transmit runs
    QVERIFY(!buttons[0]->isEnabled());
    tabs->setEnabled(true);
    QVERIFY(buttons[0]->isEnabled());
    // A group whose captions fit one row keeps its tabs.
    auto g40 = shownWindow(FAMILY_JOV6600, "40");
    QVERIFY(g40->pages()->tabBar()->isVisible());
    QVERIFY(!g40->findChild<QToolButton*>("PageButton1"));
}

void TestGroupWindow::openPageButtonStandsOut_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("dark");
    // For each of groups 30 and 50 there is one row with the default palette and one with a dark
    // palette.
    for (const char* group : {"30", "50"}) {
        QTest::newRow(qPrintable(QStringLiteral("group %1, default palette").arg(group))) << group << false;
        QTest::newRow(qPrintable(QStringLiteral("group %1, dark palette").arg(group))) << group << true;
    }
}

// Exactly the open page's button is checked after every way of changing the page, and
// it is drawn in the palette's selection colours, whichever the palette.
void TestGroupWindow::openPageButtonStandsOut()
{
    QFETCH(QString, group);
    QFETCH(bool, dark);
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    auto w = shownWindow(FAMILY_JOV6600, group);
    // The dark palette sets a dark window and dark buttons with a blue highlight, so the check
    // does not depend on the default colours.
    if (dark) {
        QPalette p;
        p.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
        p.setColor(QPalette::WindowText, Qt::white);
        p.setColor(QPalette::Button, QColor(0x40, 0x40, 0x40));
        p.setColor(QPalette::ButtonText, Qt::white);
        p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
        p.setColor(QPalette::HighlightedText, Qt::black);
        w->setPalette(p);
    }
    QTabWidget* tabs = w->pages();
    QList<QToolButton*> buttons;
    for (int i = 0; i < tabs->count(); ++i)
        buttons << w->findChild<QToolButton*>(QStringLiteral("PageButton%1").arg(i + 1));
    QVERIFY(!buttons.contains(nullptr));
    const auto openPageMarked = [&] {
        for (int i = 0; i < buttons.size(); ++i)
            if (buttons[i]->isChecked() != (i == tabs->currentIndex()))
                return false;
        return true;
    };
    // Takes the pixel three from the left edge at half height and compares it with the button's
    // Highlight colour.
    const auto drawnSelected = [&](QToolButton* b) {
        const QImage picture = b->grab().toImage();
        return picture.pixelColor(3, picture.height() / 2) == b->palette().color(QPalette::Highlight);
    };
    const QString suffix = QString::number(tabs->count());  // the side buttons of the last page
    // Buttons are clicked from last to first. After each click, the clicked button is drawn
    // selected and its right-hand neighbour is not; for the last button that neighbour wraps round
    // to button 0.
    for (int i = buttons.size() - 1; i >= 0; --i) {
        QTest::mouseClick(buttons[i], Qt::LeftButton);
        QCOMPARE(tabs->currentIndex(), i);
        QVERIFY(openPageMarked());
        QVERIFY(drawnSelected(buttons[i]));
        QVERIFY(!drawnSelected(buttons[(i + 1) % buttons.size()]));
    }
    // NextPage<i> sits on page i counted from 1, so clicking it opens index i.
    for (int i = 1; i < tabs->count(); ++i) {
        w->findChild<QToolButton*>(QStringLiteral("NextPage%1").arg(i))->click();
        QCOMPARE(tabs->currentIndex(), i);
        QVERIFY(openPageMarked());
    }
    // suffix is the page count, that is, the number of the last page, where the walk above ended.
    w->findChild<QToolButton*>(QStringLiteral("PreviousPage") + suffix)->click();
    QVERIFY(openPageMarked());
    // Setting the index directly must also move the mark.
    tabs->setCurrentIndex(0);  // as the editor turns to a highlighted parameter's page
    QVERIFY(openPageMarked());
    QVERIFY(drawnSelected(buttons[0]));
}

void TestGroupWindow::helpAndPrint()
{
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    auto w = shownWindow(FAMILY_JOV6600, "40");
    // The help button must emit helpRequested once, with "Drive_Parameters" as its first argument.
    QSignalSpy help(&editingEvents(), &EditingEvents::helpRequested);
    w->findChild<QToolButton*>("HELP3")->click();
    QCOMPARE(help.size(), 1);
    QCOMPARE(help.first().first().toString(), QStringLiteral("Drive_Parameters"));
    // The test machine has no printer.
    prompter->expect("The selected printer is currently unavailable.");
    // If the printer notice scripted above is not shown, cleanup() fails the case.
    w->findChild<QToolButton*>("Print2")->click();
}

// Group 20 shows the masters' values and takes only values the masters accept, so both
// hold the same; groups 50 and 60 update the quick-start copies after closing.
void TestGroupWindow::openerKeepsQuickStartAndMastersInStep()
{
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    // 50.04 is set to 70 in program memory before group 20 opens.
    param("50", 4).Column[0] = 70;
    whenModal([](GroupWindow& w) {
        QCOMPARE(edit(w, "A20_07")->text(), QStringLiteral("70.0"));
        edit(w, "A20_07")->selectAll();
        QTest::keyClicks(edit(w, "A20_07"), "45");
        // Ok raises the typed 45 to 50.0, a value the master accepts, and the field shows it.
        w.findChild<QPushButton*>("F3OK")->click();
        QCOMPARE(edit(w, "A20_07")->text(), QStringLiteral("50.0"));
    });
    // Runs the modal window. The queued step above types and presses Ok, and control returns here
    // once the window has closed.
    OPEN_GROUP_WINDOW(*GROUP_WINDOW_TABLE(FAMILY_JOV6600, "20"));
    // 20.07 and 50.04 both hold the accepted 50.
    QCOMPARE(param("20", 7).Column[0], 50.0f);
    QCOMPARE(param("50", 4).Column[0], 50.0f);

    whenModal([](GroupWindow& w) {
        edit(w, "A50_05")->selectAll();
        QTest::keyClicks(edit(w, "A50_05"), "55");
        w.findChild<QPushButton*>("F3OK")->click();
    });
    OPEN_GROUP_WINDOW(*GROUP_WINDOW_TABLE(FAMILY_JOV6600, "50"));
    // The 55 typed into 50.05 reaches the quick-start copy 20.01 after group 50 closes.
    QCOMPARE(param("20", 1).Column[0], 55.0f);
}

void TestGroupWindow::openerSelectsThePageOfTheHighlight()
{
    QVERIFY(selectDrive(FAMILY_WEZ6600, 101));
    int page = -1;
    bool red = false;
    whenModal([&](GroupWindow& w) {
        page = w.pages()->currentIndex();
        red = isRed(w, "A01_09label");
        w.reject();
    });
    // Opened with highlight 9 for group 01. The step records the page shown and whether the label
    // is red, then rejects the window so the call returns.
    OPEN_GROUP_WINDOW(*GROUP_WINDOW_TABLE(FAMILY_WEZ6600, "01"), 9);
    // 01.09 sits on page index 1, and the lower-case "label" name still finds its label.
    QCOMPARE(page, 1);
    QVERIFY(red);
}

// A row shown as "-" or disabled cannot be sent alone, and no row can while offline.
void TestGroupWindow::singleTransmitButtonsFollowTheirRowAndTheLine()
{
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    // 20.06 is excluded, 20.07 is advanced and 20.04 has InMethod[0] set to 0. These three rows'
    // buttons stay disabled both online and offline.
    param("20", 6).Excluded = 1;
    param("20", 7).Advanced = 1;
    param("20", 4).InMethod[0] = 0;
    for (bool online : {true, false}) {
        PORT_ONLINE = online;
        auto w = shownWindow(FAMILY_JOV6600, "20");
        // Transmit and the buttons of the ordinary rows 20.01 and 20.03 follow the line state.
        QCOMPARE(w->findChild<QPushButton*>("Transmit")->isEnabled(), online);
        QCOMPARE(w->control("A20_01TR")->isEnabled(), online);
        QCOMPARE(w->control("A20_03TR")->isEnabled(), online);
        for (const char* unavailable : {"A20_04TR", "A20_06TR", "A20_07TR"})
            QVERIFY2(!w->control(unavailable)->isEnabled(), unavailable);
    }
}

void TestGroupWindow::restoreKeepsWhatWasTyped_data()
{
    QTest::addColumn<bool>("wizard");
    QTest::newRow("group window") << false;
    QTest::newRow("quick-setup wizard") << true;
}

// Minimising and restoring: the window system hides and shows the window again.
void TestGroupWindow::restoreKeepsWhatWasTyped()
{
    QFETCH(bool, wizard);
    QVERIFY(selectDrive(FAMILY_JOV6600, 0));
    // Either window is held as a QDialog, so the hide and show events below go to the same kind of
    // object.
    std::unique_ptr<QDialog> window;
    QLineEdit* field = nullptr;
    if (wizard) {
        auto d = std::make_unique<QuickSetupDialog>(FAMILY_JOV6600);
        d->show();
        field = qobject_cast<QLineEdit*>(d->control("A20_01"));
        window = std::move(d);
    } else {
        auto w = shownWindow(FAMILY_JOV6600, "20");
        field = edit(*w, "A20_01");
        window = std::move(w);
    }
    QVERIFY(field);
    QCOMPARE(field->text(), QStringLiteral("60.0"));
    field->selectAll();
    QTest::keyClicks(field, "50");
    auto* wizardWindow = qobject_cast<QuickSetupDialog*>(window.get());
    // The wizard moves one page on, so the restore has to keep its step as well as the typed text.
    if (wizardWindow)
        wizardWindow->wizard().NextPageClick();

    QHideEvent hide;
    // Marked spontaneous, the events look as if they came from the window system, as when a window
    // is minimised and restored, rather than from hide() and show().
    QSpontaneKeyEvent::setSpontaneous(&hide);
    QApplication::sendEvent(window.get(), &hide);
    QShowEvent show;
    QSpontaneKeyEvent::setSpontaneous(&show);
    QApplication::sendEvent(window.get(), &show);

    // The typed "50" stays as typed, unformatted and not refilled from program memory, which keeps
    // 60. The wizard stays on step 1 and page 1.
    QCOMPARE(field->text(), QStringLiteral("50"));
    if (wizardWindow) {
        QCOMPARE(wizardWindow->wizard().step(), 1);
        QCOMPARE(wizardWindow->pages()->currentIndex(), 1);
    }
    QCOMPARE(param("20", 1).Column[0], 60.0f);
}

QTEST_MAIN(TestGroupWindow)
#include "tst_group_window.moc"
