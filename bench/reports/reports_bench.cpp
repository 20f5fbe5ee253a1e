// Time and peak memory of the largest overview's exports.
//
// Builds a comparison-like report of 137 parameters over seven groups (three columns,
// about 150 rows, three Letter pages) and exports it as PDF and as BMP images, each
// several times, and prints the median time of each. Memory: the process's peak resident
// size is read before and after the first PDF and the first image export (fonts and
// image plugins load then), and again after an image export of a report ten times as
// long. The images are drawn one page at a time, so the long report adds nothing: the
// growth stays near one page image (816 x 1056 x 4 bytes), never one per page.
//
//   QT_QPA_PLATFORM=offscreen build/bench/reports/reports_bench [output folder]

#include "PeakMemory.h"

#include "reports/ExportFormats.h"
#include "reports/OverviewReport.h"
#include "reports/ReportPainter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

class ComparisonRows final : public reports::OverviewRowSource {
public:
    explicit ComparisonRows(int parameters = 137) : m_parameters(parameters) {}
    QList<reports::OverviewRow> reportRows(int) override
    {
        using reports::OverviewRow;
        QList<OverviewRow> rows;
        for (const char* text : {"Program Drive Type: JOV013#0-4 (460V 3ph 20HP)", "Firmware Version: 1.03", "",
                                 "Drive Type: JOV013#0-4 (460V 3ph 20HP)", "Firmware Version: 1.03", ""}) {
            OverviewRow r;
            r.kind = OverviewRow::Kind::Heading;
            r.text = QString::fromLatin1(text);
            rows << r;
        }
        const int groups[] = {20, 30, 40, 50, 60, 70, 80};
        for (int i = 0; i < m_parameters; ++i) {
            OverviewRow r;
            r.group = groups[i * 7 / m_parameters];
            const int number = i % 60 + 1;
            r.designation = QStringLiteral("%1.%2 ").arg(r.group).arg(number, 2, 10, QChar('0'));
            r.name = QStringLiteral("Acceleration time of the motor %1").arg(i);
            r.setting = QString::number(i * 0.25, 'f', 2) + QStringLiteral(" s");
            r.driveSetting = QString::number(i * 0.5, 'f', 2) + QStringLiteral(" s");
            rows << r;
        }
        return rows;
    }
    bool matchesSearch(const QString&) override { return true; }
    int family() const override { return 0; }

private:
    int m_parameters;
};

reports::ReportDocument comparison(int parameters)
{
    ComparisonRows rows(parameters);
    reports::OverviewReportSetup setup;
    setup.renderMode = 2;
    setup.printTitles = false;
    setup.when = QDateTime::currentDateTime();
    return reports::OVERVIEW_REPORT(setup, rows);
}

struct Result {
    double medianMs = 0;
    long peakGrowthKb = 0;
};

Result measure(reports::ExportFormat format, const reports::ReportDocument& doc, const QString& folder, int runs)
{
    const QString name = folder + QStringLiteral("/overview") +
                         QString::fromLatin1(reports::EXPORT_FORMAT_INFO(format).extension);
    QList<double> times;
    const long before = peakKilobytes();
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        reports::StagedFiles files(name);
        if (!reports::EXPORTER(format).write(doc, files) || !files.commit())
            return {-1, 0};
        times << double(timer.nsecsElapsed()) / 1e6;
    }
    std::sort(times.begin(), times.end());
    return {times.at(times.size() / 2), peakKilobytes() - before};
}

}  // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    QDir().mkpath(folder);

    const reports::ReportDocument doc = comparison(137);
    const reports::ReportDocument longDoc = comparison(1370);
    QTextStream out(stdout);
    out << "rows " << doc.rows.size() << ", pages " << reports::ReportPainter(doc).pageCount()
        << "; one page image " << 816 * 1056 * 4 / 1024 << " kB\n";

    const Result firstPdf = measure(reports::ExportFormat::Pdf, doc, folder, 1);
    const Result firstBmp = measure(reports::ExportFormat::Bmp, doc, folder, 1);
    const Result longBmp = measure(reports::ExportFormat::Bmp, longDoc, folder, 1);
    out << "peak growth: first PDF " << firstPdf.peakGrowthKb << " kB, first BMP " << firstBmp.peakGrowthKb
        << " kB, then BMP of " << reports::ReportPainter(longDoc).pageCount() << " pages "
        << longBmp.peakGrowthKb << " kB more\n";

    out << "export  median ms (9 runs)\n";
    bool ok = longBmp.medianMs >= 0;
    for (reports::ExportFormat f : {reports::ExportFormat::Pdf, reports::ExportFormat::Bmp, reports::ExportFormat::Jpeg,
                                    reports::ExportFormat::Gif, reports::ExportFormat::Emf, reports::ExportFormat::Xls}) {
        const Result r = measure(f, doc, folder, 9);
        ok = ok && r.medianMs >= 0 && r.medianMs < 1000;
        out << QString::fromLatin1(reports::EXPORT_FORMAT_INFO(f).extension).mid(1).leftJustified(6)
            << QString::number(r.medianMs, 'f', 1).rightJustified(11) << '\n';
    }
    return ok ? 0 : 1;
}
