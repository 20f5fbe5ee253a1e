// The save road: proposed names, the extension check, the replace question.

#include "ScriptedPrompter.h"
#include "platform/SaveRoad.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using platform::Button;

namespace {

// The scripted prompter in roadWarnsAndReplaces expects this same text, so a warning shown by the
// save road can be matched to the one pdfRoad sets.
const QString kWarning = QStringLiteral("wrong extension");

// Builds the road each save test starts from: the extension is upper-case ".PDF" and is compared
// without regard to case. Because of that, in fixedName a lower-case ".pdf" only warns once a row
// switches the road to case-sensitive.
platform::SaveRoad pdfRoad()
{
    platform::SaveRoad road;
    road.caption = QStringLiteral("Export overview to a PDF File");
    road.filters = {QStringLiteral("PDF Files (*.PDF)")};
    road.extension = QStringLiteral(".PDF");
    road.extensionCase = Qt::CaseInsensitive;
    road.extensionWarning = kWarning;
    return road;
}

}  // namespace

class TestSaveRoad : public QObject {
    Q_OBJECT

private slots:
    void proposal_data();
    void proposal();
    void fixedName_data();
    void fixedName();
    void roadCancelled();
    void roadWarnsAndReplaces_data();
    void roadWarnsAndReplaces();
};

void TestSaveRoad::proposal_data()
{
    QTest::addColumn<QString>("currentFile");
    QTest::addColumn<QString>("projectName");
    QTest::addColumn<QString>("proposed");
    // A current file wins over the project name: its folder is kept and its extension is swapped
    // for the one given. Without one, the project name is used, with separators turned into
    // underscores. Points stay unless they end a known extension. A name left with nothing usable
    // falls back to "JOVPROJECT".
    QTest::newRow("current file, folder kept") << "/p/pump.JO6" << "Pump" << "/p/pump.pdf";
    QTest::newRow("current backup file") << "/p/site.W6B" << "" << "/p/site.pdf";
    QTest::newRow("project name") << "" << "Pump station" << "Pump station.pdf";
    QTest::newRow("a point is no extension") << "" << "Pump 1.5kW" << "Pump 1.5kW.pdf";
    QTest::newRow("version number") << "" << "Line v2.1" << "Line v2.1.pdf";
    QTest::newRow("slash is no folder") << "" << "Line 2/3" << "Line 2_3.pdf";
    QTest::newRow("backslash and colon") << "" << "C:\\x" << "C__x.pdf";
    QTest::newRow("known extension in the name") << "" << "pump.JO6" << "pump.pdf";
    QTest::newRow("only separators") << "" << "/" << "_.pdf";
    QTest::newRow("only dots") << "" << "..." << "JOVPROJECT.pdf";
    QTest::newRow("nothing") << "" << "" << "JOVPROJECT.pdf";
}

void TestSaveRoad::proposal()
{
    QFETCH(QString, currentFile);
    QFETCH(QString, projectName);
    QFETCH(QString, proposed);
    // The third argument is the fallback name and the fourth is the extension appended to whatever
    // name is proposed.
    QCOMPARE(platform::PROPOSED_SAVE_NAME(currentFile, projectName, "JOVPROJECT", ".pdf"), proposed);
}

void TestSaveRoad::fixedName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("warned");
    // Every written name ends in the road's ".PDF", even when an accepted ".pdf" was typed. A
    // warning comes from another extension, a trailing dot, or lower case on a case-sensitive
    // road. A point inside the name or in a folder is not taken as an extension.
    QTest::newRow("no extension") << "/d/report" << false << "/d/report.PDF" << false;
    QTest::newRow("upper case") << "/d/report.PDF" << false << "/d/report.PDF" << false;
    QTest::newRow("lower case passes the export") << "/d/report.pdf" << false << "/d/report.PDF" << false;
    QTest::newRow("lower case warns the event log") << "/d/report.pdf" << true << "/d/report.PDF" << true;
    QTest::newRow("other document") << "/d/report.doc" << false << "/d/report.PDF" << true;
    QTest::newRow("point inside the name") << "/d/Pump 1.5kW" << false << "/d/Pump 1.5kW.PDF" << false;
    QTest::newRow("point in the folder") << "/d/v1.2/report" << false << "/d/v1.2/report.PDF" << false;
    QTest::newRow("trailing dot") << "/d/report." << false << "/d/report.PDF" << true;
}

void TestSaveRoad::fixedName()
{
    QFETCH(QString, chosen);
    QFETCH(bool, caseSensitive);
    QFETCH(QString, written);
    QFETCH(bool, warned);
    platform::SaveRoad road = pdfRoad();
    road.extensionCase = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // The flag starts at the opposite of the expected value. The comparison below then passes only
    // if FIXED_SAVE_NAME really writes it, not if it leaves it untouched.
    bool warn = !warned;
    QCOMPARE(platform::FIXED_SAVE_NAME(chosen, road, &warn), written);
    QCOMPARE(warn, warned);
}

void TestSaveRoad::roadCancelled()
{
    testing::ScriptedPrompter prompter;
    // An empty answer to the file dialog makes it look cancelled, so CHOOSE_SAVE_FILE gives back
    // an empty string.
    prompter.expectFile({});
    QCOMPARE(platform::CHOOSE_SAVE_FILE(pdfRoad(), "Pump.pdf"), QString());
    prompter.verifyAllShown();
    // The recorded request shows the dialog was opened for saving with the road's caption and
    // filters, and with the proposed name passed through unchanged.
    const platform::FileRequest& r = prompter.fileRequests().first();
    QCOMPARE(r.mode, platform::FileRequest::Mode::Save);
    QCOMPARE(r.caption, QStringLiteral("Export overview to a PDF File"));
    QCOMPARE(r.filters, QStringList{"PDF Files (*.PDF)"});
    QCOMPARE(r.fileName, QStringLiteral("Pump.pdf"));
}

void TestSaveRoad::roadWarnsAndReplaces_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("warned");
    QTest::addColumn<bool>("chosen");
    // The answer is used only when the file exists. The chosen flag says whether the result is the
    // target path or an empty string.
    QTest::newRow("new file") << "a.pdf" << false << int(Button::None) << false << true;
    QTest::newRow("new file, other extension") << "a.doc" << false << int(Button::None) << true << true;
    QTest::newRow("replace: yes") << "a.PDF" << true << int(Button::Yes) << false << true;
    QTest::newRow("replace: no") << "a.PDF" << true << int(Button::No) << false << false;
    QTest::newRow("warned, then replace: no") << "a.txt" << true << int(Button::No) << true << false;
}

void TestSaveRoad::roadWarnsAndReplaces()
{
    QFETCH(QString, typed);
    QFETCH(bool, exists);
    QFETCH(int, answer);
    QFETCH(bool, warned);
    QFETCH(bool, chosen);
    QTemporaryDir dir;
    // Every typed name becomes this path once the road fixes its extension; for example, "a.txt"
    // becomes "a.PDF". So both the existence check and the replace question name it.
    const QString target = dir.filePath("a.PDF");
    if (exists) {
        QFile f(target);
        // Opening for writing creates an empty file, and f closes it at the end of the scope.
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    testing::ScriptedPrompter prompter;
    prompter.expectFile(dir.filePath(typed));
    // Expectations are added in the order the road should show them: the extension warning first,
    // then the replace question.
    if (warned)
        prompter.expect(kWarning);
    if (exists)
        prompter.expect(target + " already exists!\rDo you want to replace it?", Button(answer));
    // Answering No to the replace question makes the road return an empty string instead of the
    // target.
    QCOMPARE(platform::CHOOSE_SAVE_FILE(pdfRoad(), "a.pdf"), chosen ? target : QString());
    prompter.verifyAllShown();
}

QTEST_GUILESS_MAIN(TestSaveRoad)
#include "tst_saveroad.moc"
