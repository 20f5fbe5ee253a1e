// The readout, status and PID graph reports as the painter lays them out, on their own
// page and on the other orientation a printer set-up may choose: the longest texts they
// can carry stand whole, each in its box or column, over no other text.

#include "ReportLayout.h"
#include "StatusReportContent.h"

#include "model/TextFile.h"
#include "model/vardrive.h"
#include "monitoring/MonitorReadoutReport.h"
#include "monitoring/PidGraphReport.h"
#include "monitoring/StatusDiagnostics.h"
#include "monitoring/StatusReport.h"
#include "reports/PrintSeam.h"
#include "reports/ReportPainter.h"

#include <QTest>

Q_DECLARE_METATYPE(reports::ReportDocument)

namespace {

const QDateTime kWhen(QDate(2024, 3, 7), QTime(9, 5, 2));

// A flash file names its signals with up to 50 characters, and gives units of up to 10.
reports::ReportDocument readoutOfLongSignals(const QStringList& information = {
                                                 QStringLiteral("Pump 4, after the bearing change")})
{
    MonitorReadout r;
    r.signal = {QString(), QStringLiteral("Heat sink temperature of the power module (PT100)"),
                QStringLiteral("Estimated shaft torque at the motor coupling side"), QStringLiteral("Output Frequency")};
    r.value = {QString(), READOUT_VALUE_TEXT(-12345.6789, 4, QStringLiteral("degC/10 ms")),
               READOUT_VALUE_TEXT(1234.5, 1, QStringLiteral("Nm")), READOUT_VALUE_TEXT(50, 2, QStringLiteral("Hz"))};
    r.stale = {false, true, true, false};
    r.userInformation = information;
    r.footer = QStringLiteral("JOV6600 Programming Software for Windows");
    r.when = kWhen;
    return MONITOR_READOUT_DOCUMENT(r);
}

// Every status value at its largest: the elapsed-time rows hold five-digit days.
reports::ReportDocument statusAtItsLargest(int family)
{
    const StatusFamily& f = statusFamily(family);
    const StatusValues v = testing::statusValuesAtTheirLargest(f, 0x0003);
    const StatusReportContent content = testing::statusReportContent(f, v, kWhen);
    return STATUS_REPORT(f, content);
}

reports::ReportDocument pidGraph()
{
    QImage chart(PID_GRAPH_CHART_SIZE * PID_GRAPH_SHARPNESS, QImage::Format_RGB32);
    chart.setDevicePixelRatio(PID_GRAPH_SHARPNESS);
    chart.fill(Qt::white);
    return PID_GRAPH_DOCUMENT(chart, {{QStringLiteral("PID Set-point"), 0xFF0000}, {QStringLiteral("PID Feedback"), 0x0000FF}},
                              FAMILY_JOV6600, kWhen);
}

// A note as a technician types it into the report information: one paragraph of
// `length` characters, the last word perhaps cut where the memo ends.
QString typedNote(int length)
{
    const QStringList sentences{QStringLiteral("Readout taken after the bearing change on pump 4."),
                                QStringLiteral("Output current settled at 3.2 A within two minutes."),
                                QStringLiteral("DC bus steady."),
                                QStringLiteral("Repeat the readout after the next service and compare the heat sink "
                                               "temperature with this one."),
                                QStringLiteral("Motor cable shield checked at both ends.")};
    QString note;
    for (int i = 0; note.size() < length; ++i)
        note += sentences.at(i % sentences.size()) + u' ';
    return note.left(length).trimmed();
}

reports::ReportDocument readoutWithNotes(const QStringList& notes)
{
    MonitorReadout r;
    r.signal = {QString(), QStringLiteral("Output Frequency"), QStringLiteral("Output Current"),
                QStringLiteral("DC-Bus Voltage")};
    r.value = {QString(), READOUT_VALUE_TEXT(50, 2, QStringLiteral("Hz")), READOUT_VALUE_TEXT(3.2, 1, QStringLiteral("A")),
               READOUT_VALUE_TEXT(320, 0, QStringLiteral("V"))};
    r.userInformation = notes;
    r.footer = QStringLiteral("JOV6600 Programming Software for Windows");
    r.when = kWhen;
    return MONITOR_READOUT_DOCUMENT(r);
}

reports::ReportDocument statusWithNotes(int family, const QStringList& notes)
{
    const StatusFamily& f = statusFamily(family);
    StatusValues v;
    v.fill(0);
    v[1] = 0x0003;
    StatusReportContent content = testing::statusReportContent(f, v, kWhen);
    content.notes = notes;
    return STATUS_REPORT(f, content);
}

// The words of a note between its blanks and line breaks, without the control characters
// that have no printed form.
QString wordsAsTyped(const QString& note)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    static const QRegularExpression control(QStringLiteral("[\\x{0}-\\x{1f}\\x{7f}-\\x{9f}]"));
    QStringList words;
    for (QString word : note.split(space, Qt::SkipEmptyParts))
        if (!word.remove(control).isEmpty())
            words << word;
    return words.join(u' ');
}

// Every text a painter draws, page by page, with the room it takes.
QList<QList<testing::PlacedText>> paintedPages(const reports::ReportDocument& doc)
{
    const reports::ReportPainter painter(doc);
    QList<QList<testing::PlacedText>> pages;
    for (int page = 0; page < painter.pageCount(); ++page)
        pages << testing::placedTexts(painter, page);
    return pages;
}

// Each text as "page: (left, width) text".
QStringList described(const QList<QList<testing::PlacedText>>& pages)
{
    QStringList lines;
    for (int page = 0; page < pages.size(); ++page)
        for (const testing::PlacedText& t : pages.at(page))
            lines << QStringLiteral("%1: (%2, %3) %4").arg(page + 1).arg(t.box.left()).arg(t.box.width()).arg(t.text);
    return lines;
}

// The report as a job on the orientation it is not laid out on.
reports::ReportDocument turned(const reports::ReportDocument& doc)
{
    reports::PrintSettings settings;
    settings.orientation =
        doc.options.orientation == QPageLayout::Portrait ? QPageLayout::Landscape : QPageLayout::Portrait;
    return reports::ON_CHOSEN_PAGE(doc, settings);
}

// What the document's boxes and rows hold, each entry as one text.
QStringList documentTexts(const reports::ReportDocument& doc)
{
    QStringList texts;
    for (const reports::Block& block : doc.titleBand)
        for (const reports::Box& box : block.boxes)
            for (const QStringList& column : box.columns)
                texts << column;
    for (const QStringList& row : doc.rows)
        texts << row.join(u' ');
    texts.removeAll(QString());
    return texts;
}

}  // namespace

class TestMonitorReports : public QObject {
    Q_OBJECT

private slots:
    // First: it needs a process that has not yet printed the character that wakes the
    // symbol font.
    void sameNoteWrapsTheSameEveryTime();
    void longestTextsStandWhole_data();
    void longestTextsStandWhole();
    void longNotesWrapAtTheReportsType_data();
    void longNotesWrapAtTheReportsType();
    void readoutNoteGoesOnOverPages_data();
    void readoutNoteGoesOnOverPages();
};

// Notes read from an old file in the Windows code page, whose bytes above 127 decode as
// Latin-1, so that its euro signs, dashes and quotes are control characters, with a NUL,
// a CR without LF and tabs as well. Printed once, then after a note that holds a
// character only a symbol font has (which brings that font in), then again: both
// reports come out as before, line for line, and every word of the notes is there.
void TestMonitorReports::sameNoteWrapsTheSameEveryTime()
{
    QByteArray file;
    for (int i = 1; file.size() < 1500; ++i)
        file += QByteArrayLiteral("Spare fan ") + QByteArray::number(i) +
                QByteArrayLiteral(" at 40\x80 \x96 ordered\x85 DC bus steady, \x93repeat\x94 the readout\tat 50 Hz\r"
                                  "after warm-up\x00 of the motor\x92s bearings; ");
    const QString text = DECODE_FILE_TEXT(file);
    QVERIFY(text.contains(QChar(0x80)) && text.contains(QChar(0)) && text.contains(u'\r'));
    const QStringList notes{text, QString(), text.left(200)};
    const QList<reports::ReportDocument> docs{readoutWithNotes(notes), statusWithNotes(FAMILY_JOV6600, notes)};

    QList<QList<QList<testing::PlacedText>>> before;
    for (const reports::ReportDocument& doc : docs)
        before << paintedPages(doc);
    paintedPages(readoutWithNotes({QStringLiteral("Logo \uF8FF on the cover")}));
    for (int d = 0; d < docs.size(); ++d) {
        const QList<QList<testing::PlacedText>> again = paintedPages(docs.at(d));
        QCOMPARE(described(again), described(before.at(d)));
        const reports::ReportPainter painter(docs.at(d));
        for (int page = 0; page < painter.pageCount(); ++page) {
            const QString fault = testing::overprinted(again.at(page), docs.at(d));
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("page %1: ").arg(page + 1) + fault));
        }
        const QString words = testing::reportWords(painter, docs.at(d));
        for (const QString& note : {notes.first(), notes.last()})
            QVERIFY2(words.contains(wordsAsTyped(note)), qPrintable(wordsAsTyped(note) + "\n" + words));
    }
}

void TestMonitorReports::longestTextsStandWhole_data()
{
    QTest::addColumn<reports::ReportDocument>("doc");
    QTest::addColumn<QString>("longest");
    QTest::addColumn<int>("pages");
    QTest::newRow("readout, long signal names") << readoutOfLongSignals()
                                                << "SIGNAL: Heat sink temperature of the power module (PT100)" << 1;
    QTest::newRow("JOV6600 status") << statusAtItsLargest(FAMILY_JOV6600) << "During Run 65535 Day(s) 65535 Min."
                                    << 1;
    QTest::newRow("WEZ6600 status") << statusAtItsLargest(FAMILY_WEZ6600) << "Sixth Most Recent Fault Record ocA Over-current During Acceleration" << 1;
    QTest::newRow("PID graph") << pidGraph() << "PID Graph" << 1;
    QTest::newRow("readout, landscape") << turned(readoutOfLongSignals())
                                        << "SIGNAL: Heat sink temperature of the power module (PT100)" << 1;
    QTest::newRow("JOV6600 status, landscape") << turned(statusAtItsLargest(FAMILY_JOV6600))
                                               << "During Run 65535 Day(s) 65535 Min." << 1;
    QTest::newRow("WEZ6600 status, landscape")
        << turned(statusAtItsLargest(FAMILY_WEZ6600))
        << "Sixth Most Recent Fault Record ocA Over-current During Acceleration" << 1;
    QTest::newRow("PID graph, portrait") << turned(pidGraph()) << "PID Graph" << 1;
    // Report information that a portrait page still holds goes on to a second landscape page.
    QStringList information;
    for (int line = 1; line <= 40; ++line)
        information << QStringLiteral("Inspection note %1").arg(line);
    QTest::newRow("readout, long information") << readoutOfLongSignals(information) << "Inspection note 40" << 1;
    QTest::newRow("readout, long information, landscape")
        << turned(readoutOfLongSignals(information)) << "Inspection note 40" << 2;
}

// Every box entry and every row reads whole, on the pages expected, and no text runs over
// another or past the band.
void TestMonitorReports::longestTextsStandWhole()
{
    QFETCH(reports::ReportDocument, doc);
    QFETCH(QString, longest);
    QFETCH(int, pages);
    const reports::ReportPainter painter(doc);
    QCOMPARE(painter.pageCount(), pages);
    QString words;
    for (int page = 0; page < pages; ++page) {
        const QList<testing::PlacedText> texts = testing::placedTexts(painter, page);
        const QString fault = testing::overprinted(texts, doc);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("page %1: ").arg(page + 1) + fault));
        words += testing::pageWords(texts) + u' ';
    }
    QVERIFY2(words.contains(longest), qPrintable(words));
    for (const QString& text : documentTexts(doc))
        QVERIFY2(words.contains(text.simplified()), qPrintable(text));
}

void TestMonitorReports::longNotesWrapAtTheReportsType_data()
{
    QTest::addColumn<reports::ReportDocument>("doc");
    QTest::addColumn<QStringList>("notes");
    // The memo holds 1,600 characters at most: one paragraph of them, or a note of about
    // 200 characters and a longer one.
    const QStringList oneParagraph{typedNote(1600)};
    const QStringList shortAndLong{typedNote(200), QString(), typedNote(1398)};
    QTest::newRow("readout, one paragraph") << readoutWithNotes(oneParagraph) << oneParagraph;
    QTest::newRow("readout, short and long") << readoutWithNotes(shortAndLong) << shortAndLong;
    QTest::newRow("JOV6600 status") << statusWithNotes(FAMILY_JOV6600, shortAndLong) << shortAndLong;
    QTest::newRow("WEZ6600 status") << statusWithNotes(FAMILY_WEZ6600, oneParagraph) << oneParagraph;
}

// Each note goes on in more lines between the margins, in the report's 10 pt: no text is
// printed smaller, none runs off the paper or over another, and every word is there, in
// the order typed.
void TestMonitorReports::longNotesWrapAtTheReportsType()
{
    QFETCH(reports::ReportDocument, doc);
    QFETCH(QStringList, notes);
    const reports::ReportPainter painter(doc);
    const double memoPixels = std::round(10 * reports::DESIGN_DPI / 72.0);
    for (int page = 0; page < painter.pageCount(); ++page) {
        const QList<testing::PlacedText> texts = testing::placedTexts(painter, page);
        const QString fault = testing::overprinted(texts, doc);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("page %1: ").arg(page + 1) + fault));
        for (const testing::PlacedText& t : texts)
            QVERIFY2(t.pixelSize >= memoPixels, qPrintable(QStringLiteral("%1 px: %2").arg(t.pixelSize).arg(t.text)));
    }
    const QString words = testing::reportWords(painter, doc);
    QVERIFY2(words.contains(notes.join(u' ').simplified()), qPrintable(words));
}

void TestMonitorReports::readoutNoteGoesOnOverPages_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("firstNotePage");
    QTest::addColumn<int>("pages");
    // A line a short entry, 1,600 characters in all at most.
    QTest::newRow("below the boxes") << 40 << 0 << 1;
    QTest::newRow("on a page of its own") << 52 << 1 << 2;
    QTest::newRow("taller than a page") << 320 << 0 << 6;
}

// A note that no longer fits under the meters' boxes moves to the next page whole; one
// taller than a page begins under the boxes and goes on over the next pages. Each page
// keeps its footer, and each line of the note is printed once, in order.
void TestMonitorReports::readoutNoteGoesOnOverPages()
{
    QFETCH(int, lines);
    QFETCH(int, firstNotePage);
    QFETCH(int, pages);
    QStringList notes;
    for (int i = 0; i < lines; ++i)
        notes << QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0'));
    QVERIFY(notes.join(u'\n').size() <= 1600);
    const reports::ReportDocument doc = readoutWithNotes(notes);
    const reports::ReportPainter painter(doc);
    QCOMPARE(painter.pageCount(), pages);
    QStringList printed;
    int first = -1;
    for (int page = 0; page < painter.pageCount(); ++page) {
        const QList<testing::PlacedText> texts = testing::placedTexts(painter, page);
        const QString fault = testing::overprinted(texts, doc);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("page %1: ").arg(page + 1) + fault));
        QVERIFY(testing::pageWords(texts).contains(QStringLiteral("Date: 03/07/2024")));
        for (const testing::PlacedText& t : texts)
            if (notes.contains(t.text)) {
                printed << t.text;
                if (first < 0)
                    first = page;
            }
    }
    QCOMPARE(first, firstNotePage);
    QCOMPARE(printed, notes);
}

QTEST_MAIN(TestMonitorReports)
#include "tst_monitor_reports.moc"
