// Help pages, shown by the program's help viewer, and user manuals, opened through the desktop.

#include "ShellFixture.h"

#include "ScriptedPrompter.h"
#include "shell/Help.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QUrl>

// Qt Test object whose private slots each run as one test. Qt Test calls init before each of them
// and cleanup after each, so every test starts with a fresh opener and ends with all hooks reset.
class TestShellHelp : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyKeywordHasAPage();
    void helpOpensTopicPage();
    void missingHelpPageReported();
    void manual_data();
    void manual();

private:
    // Every URL handed to the desktop opener that init installs, in call order. The help-page
    // tests require it to stay empty, and manual() compares it with the one file a row expects.
    QList<QUrl> m_opened;
    // Value the installed opener returns. manual() sets it per row so that the desktop can report
    // that it failed to open the file.
    bool m_openWorks = true;
};

// Clears the record and the flag before each test, then installs an opener that records the URL
// and answers with m_openWorks. The lambda captures this, so it always reads the current flag.
void TestShellHelp::init()
{
    m_opened.clear();
    m_openWorks = true;
    installUrlOpener([this](const QUrl& url) {
        m_opened << url;
        return m_openWorks;
    });
}

// Installs nullptr for all three hooks after each test. The help-viewer and PDF-check lambdas
// capture a finished test's locals by reference or by value, and nullptr means none of them is
// left behind.
void TestShellHelp::cleanup()
{
    installUrlOpener(nullptr);
    installHelpViewer(nullptr);
    installPdfViewerCheck(nullptr);
}

// For each keyword in HELP_KEYWORDS, <keyword>.htm must exist under HELP_SOURCE_DIR, must open,
// and must hold an <h1> and more than 300 bytes. The keyword is the failure message, so a failure
// names the page.
void TestShellHelp::everyKeywordHasAPage()
{
    const QDir help(QStringLiteral(HELP_SOURCE_DIR));
    for (const QString& keyword : HELP_KEYWORDS()) {
        QFile page(help.filePath(keyword + QStringLiteral(".htm")));
        QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(keyword));
        const QByteArray html = page.readAll();
        QVERIFY2(html.contains("<h1>") && html.size() > 300, qPrintable(keyword));
    }
}

// The page goes to the program's own viewer by its keyword, never to the desktop.
void TestShellHelp::helpOpensTopicPage()
{
    ShellFixture fixture;
    testing::ScriptedPrompter prompter;
    EXE_DIR = QDir::toNativeSeparators(fixture.path(QStringLiteral("program")));
    QDir().mkpath(fixture.path(QStringLiteral("program/help")));
    // An empty file is enough, because the viewer hook receives the keyword and not the file's
    // contents.
    QFile(fixture.path(QStringLiteral("program/help/setup.htm"))).open(QIODevice::WriteOnly);
    QStringList shown;
    bool viewerWorks = true;
    installHelpViewer([&](const QString& keyword) {
        shown << keyword;
        return viewerWorks;
    });
    GET_HELP(QStringLiteral("setup"));
    QCOMPARE(shown, QStringList{QStringLiteral("setup")});
    // The second call has the viewer report failure, so the program must show the error with the
    // page's native path.
    viewerWorks = false;
    prompter.expect(QStringLiteral("The help page could not be opened: ") +
                    QDir::toNativeSeparators(fixture.path(QStringLiteral("program/help/setup.htm"))));
    GET_HELP(QStringLiteral("setup"));
    prompter.verifyAllShown();
    // Neither call may fall back to the desktop opener.
    QVERIFY(m_opened.isEmpty());
}

void TestShellHelp::missingHelpPageReported()
{
    ShellFixture fixture;
    testing::ScriptedPrompter prompter;
    // No help folder is created and no viewer is installed, so the page is missing. The expected
    // message still uses native separators although EXE_DIR is given unconverted.
    EXE_DIR = fixture.path(QStringLiteral("program"));
    prompter.expect(QStringLiteral("Help topic not found: ") +
                    QDir::toNativeSeparators(fixture.path(QStringLiteral("program/help/Keypad.htm"))));
    GET_HELP(QStringLiteral("Keypad"));
    prompter.verifyAllShown();
    QVERIFY(m_opened.isEmpty());
}

// Rows for OPEN_USER_MANUAL. family picks which manual name is looked for, present is the file
// created in the program folder, message is the prompt expected (empty for none), and opened is
// the file the desktop opener must receive (empty for none).
void TestShellHelp::manual_data()
{
    QTest::addColumn<bool>("viewer");
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("present");  // manual file in the program folder
    QTest::addColumn<bool>("openWorks");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("opened");

    // The same message serves both the missing-viewer row and the refused-open row.
    const QString noViewer = QStringLiteral("This option requires a PDF viewer to be installed on your PC.");
    // Without a viewer the file is not even looked for.
    QTest::newRow("no viewer") << false << 0 << "" << true << noViewer << "";
    QTest::newRow("manual missing") << true << 0 << "" << true << "PDF File not found!" << "";
    // A family 1 program looks only for its own manual, so family 0's file beside it still gives
    // "not found".
    QTest::newRow("other family's manual only") << true << 1 << "JOV6600M.PDF" << true << "PDF File not found!" << "";
    QTest::newRow("JOV6600") << true << 0 << "JOV6600M.PDF" << true << "" << "JOV6600M.PDF";
    QTest::newRow("WEZ6600") << true << 1 << "WEZ6600M.PDF" << true << "" << "WEZ6600M.PDF";
    // The opener is called with the file but returns false. The row therefore expects the
    // no-viewer message and, per the log check below, no log line.
    QTest::newRow("viewer refuses") << true << 0 << "JOV6600M.PDF" << false << noViewer << "JOV6600M.PDF";
}

void TestShellHelp::manual()
{
    QFETCH(bool, viewer);
    QFETCH(int, family);
    QFETCH(QString, present);
    QFETCH(bool, openWorks);
    QFETCH(QString, message);
    QFETCH(QString, opened);
    ShellFixture fixture;
    testing::ScriptedPrompter prompter;
    EXE_DIR = QDir::toNativeSeparators(fixture.path(QStringLiteral("program")));
    // The folder is created even when no file is, so the file's absence alone drives the "not
    // found" rows.
    QDir().mkpath(fixture.path(QStringLiteral("program")));
    if (!present.isEmpty())
        QFile(fixture.path(QStringLiteral("program/") + present)).open(QIODevice::WriteOnly);
    installPdfViewerCheck([viewer] { return viewer; });
    m_openWorks = openWorks;
    // Selects which family's manual name OPEN_USER_MANUAL looks for.
    DRIVE_FAMILY = family;
    if (!message.isEmpty())
        prompter.expect(message);
    OPEN_USER_MANUAL();
    prompter.verifyAllShown();
    const QString path = fixture.path(QStringLiteral("program/") + opened);
    // The opener must get exactly one local-file URL for the expected manual, or nothing at all.
    QCOMPARE(m_opened, opened.isEmpty() ? QList<QUrl>{} : QList<QUrl>{QUrl::fromLocalFile(path)});
    // The log tells of an opened manual only.
    const QStringList expectedLog =
        opened.isEmpty() || !openWorks
            ? QStringList{}
            : QStringList{QStringLiteral("03/07/2024 09:05:02 ") + FAMILY_NAME(family) +
                          QStringLiteral(" > PDF File opened: ") + QDir::toNativeSeparators(path)};
    // The log line holds the family name and the native path. It is written only when a file was
    // handed over and the opener reported success.
    QCOMPARE(eventLog().lines(), expectedLog);
}

QTEST_GUILESS_MAIN(TestShellHelp)
#include "tst_shell_help.moc"
