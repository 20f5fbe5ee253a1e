// The overview commands on the main window: their menu items and keys, the search dialog
// (F5) and the welcome screen's search into the overview window, the program-memory view
// and the modified list, which opens a new window each time.

#include "EventLogTexts.h"
#include "ScriptedPrompter.h"
#include "ShellFixture.h"
#include "reports/OverviewWindow.h"
#include "shell/MainForm.h"
#include "shell/OverviewMenu.h"
#include "shell/SearchDialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using reports::TPRMVIEW1;
using testing::loggedTexts;

namespace {

// Answers the modal windows a command opens: the search dialog with `searchFor`, set or
// typed key by key and ended with Enter, the overview by noting its caption and lines and
// closing it.
class ModalAnswers : public QObject {
public:
    // Set writes the text and clicks the button. Typed sends each key and then Return, which
    // passes through the combo box's own typing.
    enum class Entry { Set, Typed };
    // Polling starts at once, every 10 ms. The ticks then run inside the modal loop the command
    // opens, so the answers come while runCommand is still blocked.
    explicit ModalAnswers(QString searchFor = {}, Entry entry = Entry::Set)
        : m_searchFor(std::move(searchFor)), m_entry(entry)
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, this, [this] { answer(); });
        m_poll.start();
    }
    // One entry per overview window answered, in order: its caption, its block count, and its
    // plain text.
    QStringList captions;
    QList<int> lineCounts;
    QStringList texts;

private:
    // On each tick, the active modal is the search dialog, an overview, or something else.
    // Anything else, such as a message box, is left to the ScriptedPrompter.
    void answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* search = qobject_cast<TSearchIt*>(modal)) {
            if (m_entry == Entry::Typed) {
                // The field is cleared first, so the typed keys alone make up the search text.
                search->searchBox()->lineEdit()->clear();
                QTest::keyClicks(search->searchBox()->lineEdit(), m_searchFor);
                QTest::keyClick(search->searchBox()->lineEdit(), Qt::Key_Return);
            } else {
                search->searchBox()->setEditText(m_searchFor);
                search->searchButton()->click();
            }
        } else if (auto* overview = qobject_cast<TPRMVIEW1*>(modal)) {
            captions << overview->windowTitle();
            lineCounts << overview->view()->document()->blockCount();
            texts << overview->view()->toPlainText();
            // Rejecting ends the overview's modal loop, which lets the command return.
            overview->reject();
        }
    }
    QString m_searchFor;
    Entry m_entry;
    QTimer m_poll;
};

}  // namespace

class TestOverviewMenu : public QObject {
    Q_OBJECT

    std::unique_ptr<ShellFixture> fixture;
    std::unique_ptr<TMainForm> form;
    TSearchIt* search = nullptr;
    // Handed by reference to INSTALL_OVERVIEW_COMMANDS. The modified-list command sets it to the
    // window it creates.
    TPRMVIEW1* overview = nullptr;

private slots:
    void init()
    {
        fixture = std::make_unique<ShellFixture>();
        form = std::make_unique<TMainForm>();
        // Owned by the form, so resetting the form also destroys it.
        search = new TSearchIt(form.get());
        overview = nullptr;
        INSTALL_OVERVIEW_COMMANDS(*form, *search, overview);
        OPTION_ADVANCED_PARAMETERS = false;
    }
    // The form goes before the fixture, so its windows are gone before the fixture's state is.
    void cleanup()
    {
        form.reset();
        fixture.reset();
    }

    // All six overview commands must exist and be enabled. The two view commands differ only by
    // Alt in their keys.
    void commandsAreOnTheMenus()
    {
        for (MainCommand c : {MainCommand::OverviewMemory, MainCommand::ModifiedList, MainCommand::Search,
                              MainCommand::OverviewDrive, MainCommand::CompareMemory, MainCommand::CompareFile}) {
            QVERIFY(form->commandAvailable(c));
            QVERIFY(form->commandAction(c)->isEnabled());
        }
        QCOMPARE(form->commandAction(MainCommand::OverviewMemory)->shortcut(), QKeySequence("Ctrl+V"));
        QCOMPARE(form->commandAction(MainCommand::OverviewDrive)->shortcut(), QKeySequence("Ctrl+Alt+V"));
    }

    void programMemoryOverview()
    {
        testing::ScriptedPrompter prompter;
        ModalAnswers answers;
        form->runCommand(MainCommand::OverviewMemory);
        QCOMPARE(answers.captions, QStringList{"Active Parameters: Program Memory"});
        // The block count of the shown text must equal OVERVIEW_LINE_COUNT.
        QCOMPARE(answers.lineCounts, QList<int>{128});
        QCOMPARE(OVERVIEW_LINE_COUNT, 128);
        QCOMPARE(loggedTexts(), QStringList{"Overview activated: Active Parameters Program Memory"});
    }

    void searchDialogIntoOverview()
    {
        testing::ScriptedPrompter prompter;
        // "+" joins terms in one search. Here the result is 2 lines.
        ModalAnswers answers(QStringLiteral("20.0+Acc"));
        form->runCommand(MainCommand::Search);
        QCOMPARE(SEARCH_TEXT, QStringLiteral("20.0+Acc"));
        QCOMPARE(answers.captions, QStringList{"Search results"});
        QCOMPARE(answers.lineCounts, QList<int>{2});  // GROUP 20 and 20.08
        QCOMPARE(loggedTexts(),
                 (QStringList{"Parameter Search for \"20.0+Acc\"", "Overview activated: Search results"}));
    }

    // Typed into the search dialog, the start of a word of its list is searched as typed.
    void typedSearchIsNotCompleted()
    {
        testing::ScriptedPrompter prompter;
        ModalAnswers answers(QStringLiteral("accel"), ModalAnswers::Entry::Typed);
        form->runCommand(MainCommand::Search);
        QCOMPARE(SEARCH_TEXT, QStringLiteral("accel"));
        QCOMPARE(answers.texts.size(), 1);
        QStringList numbers;
        for (const QString& line : answers.texts.first().split(u'\n')) {
            // Lines that start with a parameter number (two digits, dot, two digits, after
            // optional spaces) are the hits. Each must contain "accel" in any case. Eight hits,
            // 50.16 and 50.20 among them, show the text was searched as typed.
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^\\s*(\\d\\d\\.\\d\\d)")).match(line);
            if (m.hasMatch()) {
                QVERIFY2(line.contains(QStringLiteral("accel"), Qt::CaseInsensitive), qPrintable(line));
                numbers << m.captured(1);
            }
        }
        QVERIFY2(numbers.contains(QStringLiteral("50.16")), qPrintable(numbers.join(u' ')));
        QVERIFY(numbers.contains(QStringLiteral("50.20")));
        QCOMPARE(numbers.size(), 8);
    }

    void welcomeSearchWithoutResult()
    {
        testing::ScriptedPrompter prompter;
        prompter.expect(QStringLiteral("No parameters were found that match your search criteria!"));
        ModalAnswers answers;
        // The welcome screen's search with no match shows the message and opens no window, leaving
        // OVERVIEW_EMPTY set. A matching search then opens "Search results".
        form->hooks().showSearchResults(QStringLiteral("xyzzy"));
        QVERIFY(answers.captions.isEmpty());
        QVERIFY(OVERVIEW_EMPTY);
        prompter.verifyAllShown();

        form->hooks().showSearchResults(QStringLiteral("hz+accel"));
        QCOMPARE(answers.captions, QStringList{"Search results"});
    }

    void modifiedListOpensANewWindow()
    {
        testing::ScriptedPrompter prompter;
        // overview starts null here, so a window found later must have been made by the command.
        const QPointer<TPRMVIEW1> first = overview;
        prompter.expect(QStringLiteral("There are no modified parameters."));
        ModalAnswers answers;
        form->runCommand(MainCommand::ModifiedList);
        QVERIFY(answers.captions.isEmpty());
        QVERIFY(first.isNull());
        QVERIFY(overview);
        prompter.verifyAllShown();

        // Record 10's program value is set to its maximum, making it the only modified parameter.
        // The list then has 2 lines.
        PARAM_LIST[10].Column[0] = PARAM_LIST[10].Max;
        form->runCommand(MainCommand::ModifiedList);
        QCOMPARE(answers.captions, QStringList{"Modified Parameters: Program Memory"});
        QCOMPARE(answers.lineCounts, QList<int>{2});
    }
};

// QTEST_MAIN supplies main with the application object. The .moc include builds the Q_OBJECT class
// declared in this file.
QTEST_MAIN(TestOverviewMenu)
#include "tst_overview_menu.moc"
