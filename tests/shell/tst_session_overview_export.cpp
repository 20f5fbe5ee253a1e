// A session on a drive through the main window's commands: Read all, then the overview of
// program memory, exported from its window as text, HTML and PDF. Each file must be there
// and whole, and the exports may not change program memory (the overview itself brings
// the quick-start copies up to date first).

#include "SessionCase.h"
#include "ReaderOutput.h"
#include "TestFiles.h"
#include "reports/ExportFormats.h"
#include "reports/OverviewWindow.h"

#include <QAction>
#include <QPlainTextEdit>

using reports::ExportFormat;
using testing::param;

namespace {

QList<float> columns()
{
    QList<float> values;
    for (const PARAM_REC& r : PARAM_LIST)
        values << r.Column[0];
    return values;
}

}  // namespace

Q_DECLARE_METATYPE(ExportFormat)

class TestSessionOverviewExport : public QObject, private testing::SessionCase {
    Q_OBJECT

private slots:
    void init() { beginSession(); }
    void cleanup() { endSession(); }

    void readOverviewAndExport_data()
    {
        QTest::addColumn<ExportFormat>("format");
        QTest::addColumn<QString>("name");
        QTest::newRow("text") << ExportFormat::Text << "overview.TXT";
        QTest::newRow("HTML") << ExportFormat::Html << "overview.HTM";
        QTest::newRow("PDF") << ExportFormat::Pdf << "overview.PDF";
    }
    void readOverviewAndExport()
    {
        QFETCH(ExportFormat, format);
        QFETCH(QString, name);
        // The drive holds another acceleration time (50.12) than its default.
        const QString accel = QStringLiteral("0x%1=1234").arg(param("50", 12).Address, 4, 16, QChar(u'0'));
        QVERIFY(onlineWithJov(13, {"--set", accel}));
        form->runCommand(MainCommand::ReadAll);
        QCOMPARE(param("50", 12).Column[0], 12.34f);
        QCOMPARE(DRIVE_SIZE, 13);
        QVERIFY(!COMM_BUSY);
        const QString path = filePath(name);
        QString shown, lastLine;
        QList<float> memory;
        prompter->expectFile(path);
        const bool opened = runWithModal<reports::TPRMVIEW1>(
            MainCommand::OverviewMemory, [&](reports::TPRMVIEW1* overview) {
                shown = overview->view()->toPlainText();
                memory = columns();
                const auto* info = &reports::EXPORT_FORMAT_INFO(format);
                auto* action = overview->findChild<QAction*>(QString::fromLatin1(info->handler));
                QVERIFY(action);
                action->trigger();
                overview->close();
            });
        QVERIFY(opened);
        const QStringList lines = shown.split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(lines.size() > 100);
        lastLine = lines.last().simplified();

        const QByteArray bytes = testing::fileContents(path);
        QVERIFY2(!bytes.isEmpty(), qPrintable(path));
        QString text;
        switch (format) {
        case ExportFormat::Text:
            text = QString::fromLatin1(bytes);
            break;
        case ExportFormat::Html:
            text = QString::fromUtf8(bytes);
            QVERIFY(text.trimmed().endsWith(QStringLiteral("</html>"), Qt::CaseInsensitive));
            break;
        default:
            QVERIFY(bytes.startsWith("%PDF"));
            QVERIFY(bytes.trimmed().endsWith("%%EOF"));
            text = testing::pdfText(path);
            break;
        }
        // Whole: the first parameter, the drive's value, and the overview's last line.
        QVERIFY2(text.contains(QStringLiteral("20.01")), qPrintable(text.left(2000)));
        QVERIFY(text.contains(QStringLiteral("12.34 sec.")));
        QVERIFY2(text.contains(lastLine.section(u' ', 0, 0)), qPrintable(lastLine));
        if (format != ExportFormat::Html)  // its cells stand apart
            QVERIFY2(text.simplified().contains(lastLine), qPrintable(lastLine));
        QCOMPARE(columns(), memory);
        QVERIFY(!COMM_BUSY);
    }
};

QTEST_MAIN(TestSessionOverviewExport)
#include "tst_session_overview_export.moc"
