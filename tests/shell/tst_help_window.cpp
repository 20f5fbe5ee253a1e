// The program's own help window on the pages that ship with the program: a topic opens by
// its keyword with no browser on the machine, links, back and forward walk the pages, and
// a modal window does not lock the help out.

#include "shell/Help.h"
#include "shell/HelpWindow.h"

#include "model/vardrive.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include <memory>

namespace {

QString pageName(const THelpWindow& help)
{
    return QFileInfo(help.browser()->source().toLocalFile()).fileName();
}

QString listedKeyword(const THelpWindow& help)
{
    const QListWidgetItem* item = help.topics()->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

// Clicks the first link whose text is `text`, as the user would.
void clickLink(THelpWindow& help, const QString& text)
{
    QTextBrowser* b = help.browser();
    const QTextCursor found = b->document()->find(text);
    QVERIFY2(!found.isNull(), qPrintable(text));
    QTextCursor inside(found);
    inside.setPosition(found.selectionStart() + 1);
    const QPoint at = b->cursorRect(inside).center();
    QVERIFY(!b->anchorAt(at).isEmpty());
    QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void topicOpensByKeyword_data();
    void topicOpensByKeyword();
    void linksBackAndForward();
    void opensAboveAModalWindow();
    void missingPageShowsNothing();

private:
    std::unique_ptr<THelpWindow> m_help;
    QList<QUrl> m_desktopOpened;
};

void TestHelpWindow::init()
{
    EXE_DIR = QDir::toNativeSeparators(QStringLiteral(HELP_PROGRAM_DIR));
    m_desktopOpened.clear();
    // No browser on this machine: the desktop opens nothing.
    installUrlOpener([this](const QUrl& url) {
        m_desktopOpened << url;
        return false;
    });
    m_help = std::make_unique<THelpWindow>();
    installHelpViewer([this](const QString& keyword) { return m_help->showTopic(keyword); });
}

void TestHelpWindow::cleanup()
{
    installHelpViewer(nullptr);
    installUrlOpener(nullptr);
    m_help.reset();
}

void TestHelpWindow::topicOpensByKeyword_data()
{
    QTest::addColumn<QString>("keyword");
    for (const QString& keyword : HELP_KEYWORDS())
        QTest::newRow(qPrintable(keyword)) << keyword;
}

void TestHelpWindow::topicOpensByKeyword()
{
    QFETCH(QString, keyword);
    GET_HELP(keyword);
    QVERIFY(m_help->isVisible());
    QCOMPARE(pageName(*m_help), keyword + QStringLiteral(".htm"));
    QVERIFY(m_help->browser()->toPlainText().size() > 200);
    QCOMPARE(listedKeyword(*m_help), keyword);
    QVERIFY(m_help->browser()->documentTitle().endsWith(m_help->topics()->currentItem()->text()));
    QCOMPARE(m_help->topics()->count(), int(HELP_KEYWORDS().size()));
    QVERIFY(m_desktopOpened.isEmpty());
}

void TestHelpWindow::linksBackAndForward()
{
    GET_HELP(QStringLiteral("contents"));
    QVERIFY(QTest::qWaitForWindowExposed(m_help.get()));
    QVERIFY(!m_help->backAction()->isEnabled());
    clickLink(*m_help, QStringLiteral("Monitor panel"));
    QCOMPARE(pageName(*m_help), QStringLiteral("MonitorPanel.htm"));
    QCOMPARE(listedKeyword(*m_help), QStringLiteral("MonitorPanel"));
    QVERIFY(m_help->backAction()->isEnabled());
    QVERIFY(!m_help->forwardAction()->isEnabled());

    m_help->backAction()->trigger();
    QCOMPARE(pageName(*m_help), QStringLiteral("contents.htm"));
    QCOMPARE(listedKeyword(*m_help), QStringLiteral("contents"));
    QVERIFY(m_help->forwardAction()->isEnabled());
    m_help->forwardAction()->trigger();
    QCOMPARE(pageName(*m_help), QStringLiteral("MonitorPanel.htm"));

    // A topic picked from the list.
    QListWidget* topics = m_help->topics();
    const int keypad = int(HELP_KEYWORDS().indexOf(QStringLiteral("Keypad")));
    QTest::mouseClick(topics->viewport(), Qt::LeftButton, {},
                      topics->visualItemRect(topics->item(keypad)).center());
    QCOMPARE(pageName(*m_help), QStringLiteral("Keypad.htm"));
    QVERIFY(m_desktopOpened.isEmpty());
}

// A modal window blocks every window outside it; help asked for from inside it must
// still take clicks and keys.
void TestHelpWindow::opensAboveAModalWindow()
{
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    QCOMPARE(QApplication::activeModalWidget(), &dialog);
    GET_HELP(QStringLiteral("setup"));
    QCOMPARE(QApplication::activeModalWidget(), m_help.get());
    GET_HELP(QStringLiteral("Keypad"));  // asked for again while it is up
    QCOMPARE(QApplication::activeModalWidget(), m_help.get());
    QCOMPARE(pageName(*m_help), QStringLiteral("Keypad.htm"));
    m_help->close();
    dialog.close();

    // Asked for from a window that is not modal, it does not block the program.
    GET_HELP(QStringLiteral("contents"));
    QCOMPARE(m_help->windowModality(), Qt::NonModal);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestHelpWindow::missingPageShowsNothing()
{
    QVERIFY(!m_help->showTopic(QStringLiteral("NoSuchTopic")));
    QVERIFY(!m_help->isVisible());
}

QTEST_MAIN(TestHelpWindow)
#include "tst_help_window.moc"
