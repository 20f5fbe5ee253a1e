// The shell's small dialogs (project and report information, search, quick-setup
// selection, about) and the File menu on the main window.

#include "ShellFixture.h"

#include "SaveFailureText.h"
#include "ScriptedPrompter.h"
#include "TestFiles.h"
#include "link/DriveScan.h"
#include "model/ProjectFile.h"
#include "shell/AboutBox.h"
#include "shell/FileHistory.h"
#include "shell/FileMenu.h"
#include "shell/InformationMemo.h"
#include "shell/MainForm.h"
#include "shell/Pictures.h"
#include "shell/ProjectInformation.h"
#include "shell/ProjectInformationDialog.h"
#include "shell/QuickSetupSelectionDialog.h"
#include "shell/ReportInformationDialog.h"
#include "shell/SearchDialog.h"
#include "shell/WelcomeScreen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using platform::Button;
using testing::fileContents;

namespace {

// The question a save asks before it writes a file. fileMenuOnMainWindow answers Yes to edit the
// project information on the way, or No to go straight to writing.
const QString kInfoQuestion = QStringLiteral(
    "Would you like to change or view the project information before saving this file?");

QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines;
}

// Acts on the modal dialog of type T as soon as it is up.
template <typename T>
class WhenShown {
public:
    // Polls every 5 ms for the active modal widget, and runs the action once, on the first widget
    // that casts to T. m_done stops it acting again if the dialog reappears. Construct it before
    // the call that opens the dialog, because that call blocks the test until the dialog closes.
    explicit WhenShown(std::function<void(T*)> act) : m_act(std::move(act))
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget()); dialog && !m_done) {
                m_done = true;
                m_act(dialog);
            }
        });
        m_poll.start();
    }
    // Lets the test check afterwards that the dialog really appeared and was handled, rather than
    // the command skipping it.
    bool done() const { return m_done; }

private:
    std::function<void(T*)> m_act;
    QTimer m_poll;
    bool m_done = false;
};

}  // namespace

class TestFileDialogs : public QObject {
    Q_OBJECT

private slots:
    void projectInformationAcceptAndCancel();
    void projectInformationViewOnly();
    void memoIsCutAt1600();
    void searchDialog();
    void oneEnterSearches_data();
    void oneEnterSearches();
    void quickSetupSelection_data();
    void quickSetupSelection();
    void aboutBox();
    void reportInformation();
    void fileMenuOnMainWindow();
};

// In editable mode, Accept stores into program memory with limits. A 70-character name or user
// becomes the first 60 characters, and 25 note lines become the first 20.
void TestFileDialogs::projectInformationAcceptAndCancel()
{
    ShellFixture fixture;
    CLEAR_PROJECT_INFORMATION();
    // With view-only off, the dialog offers Accept and Cancel and hides Close.
    PROJECT_INFO_VIEW_ONLY = false;
    TUserInformation dialog;

    dialog.show();
    QVERIFY(dialog.acceptButton()->isVisible());
    QVERIFY(dialog.cancelButton()->isVisible());
    QVERIFY(dialog.closeButton()->isHidden());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Project Information"));
    dialog.projectName()->setText(QString(70, u'n'));
    dialog.userName()->setText(QString(70, u'u'));
    dialog.userBlock()->setPlainText(numberedLines(25).join('\n'));
    dialog.acceptButton()->click();
    QVERIFY(dialog.isHidden());
    QVERIFY(!PROJECT_INFO_CANCELLED);
    QCOMPARE(PROJECT_NAME, QString(60, u'n'));
    QCOMPARE(PROJECT_USER_NAME, QString(60, u'u'));
    QCOMPARE(PROJECT_NOTE_TEXTS(), numberedLines(20));

    // Cancel after editing keeps program memory; the next showing shows what is stored.
    dialog.show();
    dialog.projectName()->setText(QStringLiteral("edited"));
    dialog.userBlock()->setPlainText(QStringLiteral("edited note"));
    // Escape acts as Cancel. It sets PROJECT_INFO_CANCELLED, and the stored name and notes keep
    // their accepted values.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isHidden());
    QVERIFY(PROJECT_INFO_CANCELLED);
    QCOMPARE(PROJECT_NAME, QString(60, u'n'));
    QCOMPARE(PROJECT_NOTES[0].Text, QStringLiteral("line 1"));
    dialog.show();
    // Showing the dialog again clears the cancelled flag and reloads the fields from memory, so
    // the "edited" text is gone.
    QVERIFY(!PROJECT_INFO_CANCELLED);
    QCOMPARE(dialog.projectName()->text(), QString(60, u'n'));
    QCOMPARE(dialog.userBlock()->toPlainText().split('\n'), numberedLines(20));
    dialog.cancelButton()->click();

    // A line longer than a project file keeps comes back wrapped, every character kept.
    dialog.show();
    // The line is 60 'a', a space and 30 'b', 91 characters in all. It comes back split after the
    // space, which stays at the end of the first line, and the 30 'b' move to the next line ahead
    // of "end".
    const QString longLine = QString(60, u'a') + u' ' + QString(30, u'b');
    dialog.userBlock()->setPlainText(longLine + QStringLiteral("\nend"));
    dialog.acceptButton()->click();
    dialog.show();
    // Only the first four lines are compared; the rest of the block is filler lines.
    QCOMPARE(dialog.userBlock()->toPlainText().split('\n').mid(0, 4),
             (QStringList{QString(60, u'a') + u' ', QString(30, u'b'), "end", ""}));
    dialog.cancelButton()->click();
}

// In view-only mode only Close is shown. The note block still takes edits, and Close writes them
// back while the name is left as stored.
void TestFileDialogs::projectInformationViewOnly()
{
    ShellFixture fixture;
    // The stored notes include an empty middle line, yet the block shows 20 lines, padded with
    // empty ones.
    STORE_PROJECT_INFORMATION(QStringLiteral("Pump"), QStringLiteral("Ann"), {"a", "", "c"});
    PROJECT_INFO_VIEW_ONLY = true;
    TUserInformation dialog;
    dialog.show();
    QVERIFY(dialog.acceptButton()->isHidden());
    QVERIFY(dialog.cancelButton()->isHidden());
    QVERIFY(dialog.closeButton()->isVisible());
    QVERIFY(!dialog.userBlock()->isReadOnly());
    // All 20 lines are shown, the empty ones too.
    QCOMPARE(dialog.userBlock()->toPlainText().split('\n').size(), 20);
    dialog.userBlock()->setPlainText(QStringLiteral("a\nb\nc"));
    dialog.closeButton()->click();
    QCOMPARE(PROJECT_NOTE_TEXTS().mid(0, 4), (QStringList{"a", "b", "c", ""}));
    QCOMPARE(PROJECT_NAME, QStringLiteral("Pump"));
    // Resets the shared flag so tests that follow start in editable mode.
    PROJECT_INFO_VIEW_ONLY = false;
}

// The memo caps its text at INFORMATION_MEMO_LENGTH both when set from code (2000 characters cut
// down) and when typed into. From 1599 characters, typing "yz" keeps only "y", so the cap here is
// 1600.
void TestFileDialogs::memoIsCutAt1600()
{
    InformationMemo memo;
    memo.setPlainText(QString(2000, u'x'));
    QCOMPARE(memo.toPlainText().size(), INFORMATION_MEMO_LENGTH);
    memo.setPlainText(QString(1599, u'x'));
    memo.moveCursor(QTextCursor::End);
    QTest::keyClicks(&memo, QStringLiteral("yz"));
    QCOMPARE(memo.toPlainText(), QString(1599, u'x') + u'y');
}

void TestFileDialogs::searchDialog()
{
    ShellFixture fixture;
    // The preloaded SEARCH_TEXT must appear in the box when shown, and showing clears
    // SEARCH_CONFIRMED.
    SEARCH_TEXT = QStringLiteral("PID");
    TSearchIt dialog;
    // The box comes with a fixed list of 26 words, from "%" to "V/f".
    QCOMPARE(dialog.searchBox()->count(), 26);
    QCOMPARE(dialog.searchBox()->itemText(0), QStringLiteral("%"));
    QCOMPARE(dialog.searchBox()->itemText(25), QStringLiteral("V/f"));

    dialog.show();
    QCOMPARE(dialog.searchBox()->currentText(), QStringLiteral("PID"));
    QVERIFY(!SEARCH_CONFIRMED);
    dialog.searchBox()->lineEdit()->setText(QStringLiteral("Motor cur"));
    // Return in the box's line edit confirms and closes the dialog, taking the typed text as it
    // stands.
    QTest::keyClick(dialog.searchBox()->lineEdit(), Qt::Key_Return);
    QVERIFY(dialog.isHidden());
    QVERIFY(SEARCH_CONFIRMED);
    QCOMPARE(SEARCH_TEXT, QStringLiteral("Motor cur"));
    QCOMPARE(dialog.searchBox()->count(), 26);  // typed text is not added to the words

    // Escape: unconfirmed, the last search text stays.
    dialog.show();
    QVERIFY(!SEARCH_CONFIRMED);
    QCOMPARE(dialog.searchBox()->currentText(), QStringLiteral("Motor cur"));
    dialog.searchBox()->lineEdit()->setText(QStringLiteral("Gain"));
    // Escape closes without confirming and leaves SEARCH_TEXT at the last confirmed search.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isHidden());
    QVERIFY(!SEARCH_CONFIRMED);
    QCOMPARE(SEARCH_TEXT, QStringLiteral("Motor cur"));

    dialog.show();
    // The Search button confirms like Return; the Close button below leaves the search
    // unconfirmed.
    dialog.searchButton()->click();
    QVERIFY(SEARCH_CONFIRMED);
    dialog.show();
    dialog.closeButton()->click();
    QVERIFY(!SEARCH_CONFIRMED);
}

// Each case runs twice, once on the welcome screen's search row and once on the search dialog. Row
// names are prefixed with "welcome: " or "dialog: " to keep them apart.
void TestFileDialogs::oneEnterSearches_data()
{
    QTest::addColumn<bool>("welcome");  // the welcome screen's search row, else the dialog
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("picked");  // a word taken from the box's list after typing
    QTest::addColumn<QString>("searched");
    for (bool welcome : {false, true}) {
        const QString where = welcome ? QStringLiteral("welcome: ") : QStringLiteral("dialog: ");
        // Returns the new row already holding the welcome column, so each line below streams only
        // typed, picked and searched.
        const auto row = [&](const char* name) -> QTestData& {
            return QTest::newRow(qPrintable(where + name)) << welcome;
        };
        // The start of a word of the list is searched as typed, not as that word.
        row("start of Acceleration") << "accel" << "" << "accel";
        row("start of Mode") << "mo" << "" << "mo";
        row("one letter") << "a" << "" << "a";
        row("start of Hz") << "h" << "" << "h";
        row("start of Offset") << "o" << "" << "o";
        row("start of Input") << "in" << "" << "in";
        row("start of Output") << "out" << "" << "out";
        row("a word in another case") << "motor" << "" << "motor";
        row("typed on past a word") << "Motor c" << "" << "Motor c";
        row("nothing like a word") << "xyz" << "" << "xyz";
        // The one row with a pick: after typing "mo", "Mode" is chosen from the popup, and that
        // word is what gets searched.
        row("a word picked from the list") << "mo" << "Mode" << "Mode";
    }
}

// Typed as the user types: the first Enter searches for exactly what was typed, or for the
// word picked from the list.
void TestFileDialogs::oneEnterSearches()
{
    QFETCH(bool, welcome);
    QFETCH(QString, typed);
    QFETCH(QString, picked);
    QFETCH(QString, searched);
    ShellFixture fixture;
    OPTION_RS1 = false;
    TSearchIt search;
    TWelc welcomeScreen;
    // Both widgets are built every time. The row chooses which one is driven, viewed as a QDialog
    // so show, isHidden and isVisible work the same for either.
    QDialog& dialog = welcome ? static_cast<QDialog&>(welcomeScreen) : search;
    QComboBox* box = welcome ? welcomeScreen.searchBox() : search.searchBox();
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Key clicks only land as typed once the window is active, so the test waits for that before
    // giving the box focus.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    box->setFocus();
    box->lineEdit()->clear();
    // Keys go to whatever widget really holds focus, as a user's keys would, not to the combo box
    // itself.
    QWidget* keyboard = QApplication::focusWidget();  // where the keys go
    QVERIFY(keyboard);
    QTest::keyClicks(keyboard, typed);
    // Proves that nothing completed the text while typing, e.g. "accel" stays "accel" rather than
    // becoming a listed word.
    QCOMPARE(box->lineEdit()->text(), typed);
    if (!picked.isEmpty()) {
        box->showPopup();
        QAbstractItemView* list = box->view();
        QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), 5000);
        list->setCurrentIndex(box->model()->index(box->findText(picked), 0));
        // Return on the open list only takes the word; the dialog must still be visible
        // afterwards.
        QTest::keyClick(list, Qt::Key_Return);  // takes the word, closes the list, searches not yet
        QTRY_VERIFY_WITH_TIMEOUT(!list->isVisible(), 5000);
        QVERIFY(dialog.isVisible());
        QCOMPARE(box->lineEdit()->text(), picked);
        // Focus can move when the popup closes, so the Enter that searches goes to the current
        // focus widget.
        keyboard = QApplication::focusWidget();
        QVERIFY(keyboard);
    }
    QTest::keyClick(keyboard, Qt::Key_Return);
    QVERIFY(dialog.isHidden());
    // The welcome screen records its choice in WELCOME_CHOICE and leaves the text in its box. The
    // dialog instead sets SEARCH_CONFIRMED and SEARCH_TEXT.
    if (welcome) {
        QCOMPARE(WELCOME_CHOICE, int(TWelc::Search));
        QCOMPARE(box->currentText(), searched);  // what the main window then searches for
    } else {
        QVERIFY(SEARCH_CONFIRMED);
        QCOMPARE(SEARCH_TEXT, searched);
    }
}

// The family number picks the main title, and family 5 falls back to the general one. Online gives
// choice 2, offline 1, and Cancel or Escape 0.
void TestFileDialogs::quickSetupSelection_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("button");  // "online", "offline", "cancel", "escape"
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("choice");
    QTest::newRow("JOV6600 online") << 0 << "online" << "Welcome to the JOV6600 configuration wizard" << 2;
    QTest::newRow("WEZ6600 offline") << 1 << "offline" << "Welcome to the WEZ6600 configuration wizard" << 1;
    QTest::newRow("other family, cancel") << 5 << "cancel" << "Welcome to the Quick Setup Configuration Wizard" << 0;
    QTest::newRow("escape") << 0 << "escape" << "Welcome to the JOV6600 configuration wizard" << 0;
}

void TestFileDialogs::quickSetupSelection()
{
    QFETCH(int, family);
    QFETCH(QString, button);
    QFETCH(QString, title);
    QFETCH(int, choice);
    ShellFixture fixture;
    DRIVE_FAMILY = family;
    // Preset to a non-zero value, so the check after show proves that showing resets the choice to
    // 0.
    QUICK_SETUP_CHOICE = 2;
    TQSetupSelection dialog;
    // The title bar has no close button, so only the three buttons or Escape can close the dialog.
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
    dialog.show();
    QCOMPARE(QUICK_SETUP_CHOICE, 0);
    QCOMPARE(dialog.mainTitle()->text(), title);
    if (button == "online")
        dialog.onlineButton()->click();
    else if (button == "offline")
        dialog.offlineButton()->click();
    else if (button == "cancel")
        dialog.cancelButton()->click();
    else
        QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isHidden());
    QCOMPARE(QUICK_SETUP_CHOICE, choice);
}

// The title is "About..." until shown, then the full program title. The version label and the link
// text are checked once the box is up.
void TestFileDialogs::aboutBox()
{
    TAboutBox box;
    QCOMPARE(box.windowTitle(), QStringLiteral("About..."));
    box.show();
    QCOMPARE(box.versionLabel()->text(), QStringLiteral("Version 1.00.00"));
    QCOMPARE(box.windowTitle(), QStringLiteral("About JOV6600/WEZ6600 Programming Software"));
    QVERIFY(box.webLink()->text().contains(QStringLiteral("https://www.orvikls.com")));
    // The splash's picture without "Loading...": the program has long been loaded.
    const QImage shown = box.findChild<QLabel*>(QStringLiteral("Picture"))->pixmap().toImage();
    QCOMPARE(shown, splashPicture(shown.size(), SplashState::Loaded).toImage());
    QVERIFY(shown != splashPicture(shown.size(), SplashState::Loading).toImage());
}

void TestFileDialogs::reportInformation()
{
    TUserInformation2 dialog;
    // Runs the same steps once through Accept and once through Cancel, calling each button getter
    // through a member-function pointer.
    for (QPushButton* (TUserInformation2::*button)() const :
         {&TUserInformation2::acceptButton, &TUserInformation2::cancelButton}) {
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Report Information"));
        QVERIFY(dialog.closeButton()->isHidden());
        dialog.userBlock()->appendPlainText(QStringLiteral("note"));
        (dialog.*button)()->click();
        QVERIFY(dialog.isHidden());
    }
    // The text carries over from one report to the next, whatever button was used.
    QCOMPARE(dialog.userBlock()->toPlainText(), QStringLiteral("note\nnote"));
}

// ScriptedPrompter answers message boxes and file prompts in the order they are expected.
// verifyAllShown then checks that every expected prompt really appeared.
void TestFileDialogs::fileMenuOnMainWindow()
{
    ShellFixture fixture;
    testing::ScriptedPrompter prompter;
    fixture.setSetup("PRG", "L60", "0");
    TMainForm form;
    // The dialog is parented to the form, which owns and deletes it. INSTALL_FILE_COMMANDS ties
    // the File commands to this dialog instance.
    auto* information = new TUserInformation(&form);
    INSTALL_FILE_COMMANDS(form, *information);
    form.show();
    // Stops the form's welcome timer so it cannot fire during the test.
    form.timer(QStringLiteral("WelcomeTimer"))->stop();
    for (MainCommand c : {MainCommand::New, MainCommand::Open, MainCommand::OpenBackup,
                          MainCommand::Save, MainCommand::SaveAs, MainCommand::ProjectInformation,
                          MainCommand::History1, MainCommand::History4, MainCommand::RestoreDefault,
                          MainCommand::FileToDrive, MainCommand::About})
        QVERIFY(form.commandAvailable(c));

    // Save as, with a look at the project information on the way.
    CLEAR_PROJECT_INFORMATION();
    const QString file = fixture.path(QStringLiteral("line4.JO6"));
    // The file prompt is answered without an extension, and the file written is the ".JO6" path
    // above.
    prompter.expectFile(fixture.path(QStringLiteral("line4")));
    prompter.expect(kInfoQuestion, Button::Yes);
    // Set up before runCommand, because Save As blocks in the modal dialog until the dialog is
    // accepted.
    WhenShown<TUserInformation> edit([](TUserInformation* dialog) {
        QVERIFY(dialog->acceptButton()->isVisible());
        dialog->projectName()->setText(QStringLiteral("[PARAMETERS JOV6600]"));
        dialog->acceptButton()->click();
    });
    form.runCommand(MainCommand::SaveAs);
    prompter.verifyAllShown();
    QVERIFY(edit.done());
    // A project name starting with "[" is stored under [PROJECT NAME] with a leading backslash, on
    // CRLF lines. Reopening the file below gives the name back without the backslash.
    QVERIFY(fileContents(file).contains("[PROJECT NAME]\r\n\\[PARAMETERS JOV6600]\r\n"));
    QCOMPARE(form.windowTitle(), QStringLiteral("JOV6600/WEZ6600 Programming Software: line4.JO6"));
    // After one save, the first history entry holds the full path and the second stays hidden.
    QAction* first = form.commandAction(MainCommand::History1);
    QVERIFY(first->isVisible());
    QCOMPARE(first->text(), file);
    QVERIFY(!form.commandAction(MainCommand::History2)->isVisible());

    // A rebuild of the tables keeps naming the file Save writes.
    prompter.expect(QStringLiteral("Restore program parameters to factory default values, are you sure?"),
                    Button::Yes);
    // A confirmed restore rebuilds the tables but must keep CURRENT_FILE and the caption naming
    // the saved file.
    form.runCommand(MainCommand::RestoreDefault);
    prompter.verifyAllShown();
    QCOMPARE(CURRENT_FILE, file);
    QCOMPARE(form.windowTitle(), QStringLiteral("JOV6600/WEZ6600 Programming Software: line4.JO6"));

    // Reopened from the history, after the plain caption of a new project.
    CURRENT_FILE.clear();
    form.setWindowTitle(QStringLiteral("JOV6600/WEZ6600 Programming Software"));
    // A value the file cannot hold, so the check below proves that opening from the history copies
    // the file's model index into SCANNED_MODEL_INDEX.
    SCANNED_MODEL_INDEX = 7;
    first->trigger();
    QCOMPARE(CURRENT_FILE, file);
    QCOMPARE(SCANNED_MODEL_INDEX, quint16(MODEL_INDEX));  // the drive setup window shows the file's
    QCOMPARE(PROJECT_NAME, QStringLiteral("[PARAMETERS JOV6600]"));
    QCOMPARE(form.windowTitle(), QStringLiteral("JOV6600/WEZ6600 Programming Software: line4.JO6"));

    // The end of the program waits for a save the user asked for.
    const QString end = QStringLiteral("End Program?");
    const QString save = QStringLiteral("Save JOV6600 active parameter settings?");
    // On close, Ok to the end question and Yes to saving lead to a file prompt. That prompt is
    // answered with an empty name, which cancels, and close returns false.
    prompter.expect(end, Button::Ok).expect(save, Button::Yes).expectFile(QString());
    QVERIFY(!form.close());
    // A file name far too long for the system. The overwrite prompt is answered Yes and the
    // information question No, so the save fails with the ENAMETOOLONG reason in the error text,
    // and the window stays open.
    const QString unsavable = fixture.path(QString(246, u'p') + QStringLiteral(".JO6"));
    QFile(unsavable).open(QIODevice::WriteOnly);
    prompter.expect(end, Button::Ok).expect(save, Button::Yes).expectFile(unsavable);
    prompter.expect(unsavable + " already exists!\rDo you want to replace it?", Button::Yes);
    prompter.expect(kInfoQuestion, Button::No)
        .expect(testing::saveFailureText(QStringLiteral("FILE ERROR!"), unsavable, testing::systemReason(ENAMETOOLONG)));
    QVERIFY(!form.close());
    QVERIFY(form.isVisible());
    // Saving over the existing file succeeds, so this time close returns true.
    prompter.expect(end, Button::Ok).expect(save, Button::Yes).expectFile(file);
    prompter.expect(file + " already exists!\rDo you want to replace it?", Button::Yes);
    prompter.expect(kInfoQuestion, Button::No);
    QVERIFY(form.close());
    prompter.verifyAllShown();
}

// QTEST_MAIN builds the application and runs each private slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestFileDialogs)
#include "tst_shell_filedialogs.moc"
