// Time of printing long lines against the same characters in short ones.
//
// Lays out and paints into a PDF (600 dpi, every page, the bytes dropped) an event log,
// as "Print event log contents" prints it (Courier 10 on Letter), of one line of 8,000,
// 64,000 and 1,000,000 characters (words of five letters), and of the same characters in
// lines of 80; then notes (one block of a report's title band) of 64,000, 640,000 and
// 6,400,000 characters in lines of 80 beside the same lines as log rows; then a log of
// 16 MB, the most the program opens, of ordinary log lines. For each it prints the
// layout's and the painting's time, the time per character and, for a long line or the
// notes, its time per character over that of the short lines or the rows: the goal is at
// most 2 at every size. It also prints how much the process's peak resident size grew
// while the 16 MB log was printed.
//
//   QT_QPA_PLATFORM=offscreen build/bench/reports/wrap_bench

#include "PeakMemory.h"

#include "reports/ReportDocument.h"
#include "reports/ReportPainter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QIODevice>
#include <QPdfWriter>
#include <QTextStream>

#include <algorithm>

namespace {

// Takes the PDF's bytes and keeps none: thousands of pages are printed, not stored.
class Discard final : public QIODevice {
protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 length) override { return length; }
};

QString fiveLetterWords(qsizetype characters)
{
    const char* const words[] = {"alpha", "bravo", "delta", "eagle", "flame", "grape", "house", "index"};
    QString text;
    text.reserve(characters + 6);
    for (int i = 0; text.size() < characters; ++i)
        text += QLatin1String(words[i % 8]) + u' ';
    text.truncate(characters);
    return text;
}

QStringList inLinesOf(const QString& text, qsizetype length)
{
    QStringList lines;
    for (qsizetype from = 0; from < text.size(); from += length)
        lines << text.mid(from, length);
    return lines;
}

// Lines as the program logs them, of the lengths they have, 16 MB with their line ends.
QStringList ordinaryLog()
{
    const char* const events[] = {"Program Started",
                                  "Communication port COM1 opened at 19200 baud",
                                  "Parameter 20.01 written: 60.00 Hz",
                                  "Drive JOV013#0-4 (460V 3ph 20HP) recognised, firmware 1.03",
                                  "All parameters received from the drive",
                                  "Overview parameter settings print preview",
                                  "Monitor panel opened"};
    QStringList lines;
    qint64 bytes = 0;
    for (int i = 0; bytes < 16 * 1024 * 1024; ++i) {
        const QString line = QStringLiteral("03/14/2024 10:%1:%2 JOV6600 > ")
                                 .arg(i / 60 % 60, 2, 10, QChar('0'))
                                 .arg(i % 60, 2, 10, QChar('0')) +
                             QLatin1String(events[i % 7]);
        bytes += line.size() + 1;
        lines << line;
    }
    return lines;
}

struct Timing {
    double layoutMs = 0;
    double paintMs = 0;
    int pages = 0;
    double totalMs() const { return layoutMs + paintMs; }
};

// `lines` as an event log prints them: a row each.
reports::ReportDocument eventLogDocument(const QStringList& lines)
{
    return reports::PLAIN_TEXT_DOCUMENT(QStringLiteral("Event log"), lines, QStringLiteral("Courier"), 10);
}

// `lines` as the notes the technician adds to a report: one block of the title band.
reports::ReportDocument notesDocument(const QStringList& lines)
{
    reports::ReportDocument doc;
    doc.title = QStringLiteral("Notes");
    doc.ruleUnderCaptions = false;
    doc.titleBand = {reports::Block::memo(lines, reports::TextStyle{QStringLiteral("Arial"), 10, false})};
    return doc;
}

using DocumentOf = reports::ReportDocument (*)(const QStringList&);

Timing print(const QStringList& lines, DocumentOf documentOf = eventLogDocument)
{
    const reports::ReportDocument doc = documentOf(lines);
    Timing t;
    QElapsedTimer timer;
    timer.start();
    const reports::ReportPainter painter(doc);
    t.layoutMs = double(timer.nsecsElapsed()) / 1e6;
    t.pages = painter.pageCount();
    Discard bytes;
    bytes.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&bytes);
    pdf.setResolution(600);
    pdf.setPageLayout(QPageLayout(QPageSize(doc.options.paper), doc.options.orientation, QMarginsF(0, 0, 0, 0)));
    timer.restart();
    if (!painter.paintAll(pdf))
        t.pages = -1;
    t.paintMs = double(timer.nsecsElapsed()) / 1e6;
    return t;
}

// The run of median total time.
Timing medianOf(const QStringList& lines, int runs, DocumentOf documentOf = eventLogDocument)
{
    QList<Timing> timings;
    for (int i = 0; i < runs; ++i)
        timings << print(lines, documentOf);
    std::sort(timings.begin(), timings.end(),
              [](const Timing& a, const Timing& b) { return a.totalMs() < b.totalMs(); });
    return timings.at(timings.size() / 2);
}

}  // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    const auto row = [&](const QString& what, qsizetype characters, const Timing& t) {
        const double nsPerCharacter = t.totalMs() * 1e6 / double(characters);
        out << what.leftJustified(22) << QString::number(characters).rightJustified(11)
            << QString::number(t.pages).rightJustified(7) << QString::number(t.layoutMs, 'f', 1).rightJustified(11)
            << QString::number(t.paintMs, 'f', 1).rightJustified(11)
            << QString::number(nsPerCharacter, 'f', 1).rightJustified(10);
        return nsPerCharacter;
    };
    out << "text                   characters  pages  layout ms   paint ms   ns/char  long/short\n";
    bool ok = true;
    for (const qsizetype characters : {qsizetype(8000), qsizetype(64000), qsizetype(1000000)}) {
        const QString text = fiveLetterWords(characters);
        const int runs = characters > 100000 ? 3 : 5;
        const Timing longLine = medianOf({text}, runs);
        const Timing shortLines = medianOf(inLinesOf(text, 80), runs);
        const double perLong = row(QStringLiteral("one line"), characters, longLine);
        out << '\n';
        const double perShort = row(QStringLiteral("lines of 80"), characters, shortLines);
        const double ratio = perLong / perShort;
        out << QString::number(ratio, 'f', 2).rightJustified(12) << '\n';
        ok = ok && longLine.pages > 0 && shortLines.pages > 0 && ratio <= 2;
    }
    // Notes are one block however long: a page of them costs as much wherever it stands.
    for (const qsizetype characters : {qsizetype(64000), qsizetype(640000), qsizetype(6400000)}) {
        const QStringList lines = inLinesOf(fiveLetterWords(characters), 80);
        const int runs = characters > 1000000 ? 1 : 3;
        const double perNote = row(QStringLiteral("notes, lines of 80"), characters, medianOf(lines, runs, notesDocument));
        out << '\n';
        const double perRow = row(QStringLiteral("rows, lines of 80"), characters, medianOf(lines, runs));
        const double ratio = perNote / perRow;
        out << QString::number(ratio, 'f', 2).rightJustified(12) << '\n';
        ok = ok && ratio <= 2;
    }
    const QStringList log = ordinaryLog();
    qsizetype characters = 0;
    for (const QString& line : log)
        characters += line.size();
    const long before = peakKilobytes();
    const Timing logTiming = print(log);
    const long growth = peakKilobytes() - before;
    row(QStringLiteral("16 MB log, %1 lines").arg(log.size()), characters, logTiming);
    out << "\npeak growth while printing the 16 MB log: " << growth / 1024 << " MB\n";
    ok = ok && logTiming.pages > 0;
    return ok ? 0 : 1;
}
