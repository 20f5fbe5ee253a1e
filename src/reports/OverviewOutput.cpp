/*
 * Drives the overview's print, preview, printer set-up, Quick Print and export paths. The print
 * and export paths fill an OverviewReportSetup from the project globals and the last render mode,
 * build the report with OVERVIEW_REPORT and hand it to the preview, the printer, the printer
 * set-up or EXPORT_REPORT. Quick Print instead lays out the overview's text lines as a plain
 * Courier New document. PRINT_OVERVIEW refuses to run while OVERVIEW_PREVIEW_OPEN is set, and
 * otherwise hands that flag to a PreviewOpen guard for the rest of the call.
 */
#include "reports/OverviewOutput.h"

#include "model/EventLog.h"
#include "model/vardrive.h"
#include "platform/Prompter.h"
#include "platform/SaveRoad.h"
#include "reports/ReportPainter.h"
#include "reports/ReportExport.h"

#include <algorithm>

namespace reports {

QStringList PROJECT_NOTE_LINES()
{
    QStringList lines;
    for (const INFO_REC& note : PROJECT_NOTES)
        lines << note.Text;
    // Trailing notes that are empty or only blanks are dropped, while blank notes between written
    // ones stay. For example, notes "a", "", "b", " " give "a", "", "b".
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

void PRINT_OVERVIEW(PrintKind kind, OverviewRowSource& source, PrintSettings& settings)
{
    // A second print output is refused with a prompt while one is still showing.
    if (OVERVIEW_PREVIEW_OPEN) {
        platform::ask(platform::PromptKind::Information,
                      QStringLiteral("Close print preview window first!\r\rIf the preview window is not "
                                     "visible try moving the overview window."));
        return;
    }
    if (!PRINTER_CHECKS_PASS(settings))
        return;
    OverviewReportSetup setup;
    setup.renderMode = OVERVIEW_RENDER_MODE;
    setup.family = source.family();
    setup.printTitles = true;
    setup.projectName = PROJECT_NAME;
    setup.notes = PROJECT_NOTE_LINES();
    setup.when = eventLog().now();
    // The guard lives until the function returns, so it covers building the report and the
    // preview, print or set-up below.
    const PreviewOpen open(OVERVIEW_PREVIEW_OPEN);
    const ReportDocument document = OVERVIEW_REPORT(setup, source);
    // The log line is written only for a render mode that has texts; other modes still print, but
    // unlogged.
    if (const auto texts = OVERVIEW_REPORT_TEXTS(setup.renderMode, setup.family))
        LOG_EVENT(texts->printLog, setup.family);
    switch (kind) {
    case PrintKind::Preview:
        reportPrinter().preview(document, settings);
        break;
    case PrintKind::Print:
        PRINT_PREVIEWED_REPORT(document, settings);
        break;
    case PrintKind::PrinterSetup:
        PRINTER_SETUP(settings, &document);
        break;
    }
}

void QUICK_PRINT_OVERVIEW(const QStringList& lines, PrintSettings& settings)
{
    if (!PRINTER_CHECKS_PASS(settings))
        return;
    ReportDocument document = ON_CHOSEN_PAGE(
        PLAIN_TEXT_DOCUMENT(QStringLiteral("Overview"), lines, QStringLiteral("Courier New"), 10), settings);
    // The lines run to 125 characters (a comparison line with a long option text): the
    // type gets smaller, down to 6 points, until the longest line fits across the paper.
    const auto longest = std::max_element(lines.cbegin(), lines.cend(),
                                          [](const QString& a, const QString& b) { return a.size() < b.size(); });
    // Each pass lowers the detail type by one point, judged on the line with the most characters.
    // An empty list skips the loop, and a 10-point start stops at 6 even if that line still
    // overflows the band.
    while (longest != lines.cend() && document.detailStyle.pointSize > 6 &&
           TEXT_WIDTH(*longest, document.detailStyle) > document.bandWidth())
        --document.detailStyle.pointSize;
    PRINT_PREVIEWED_REPORT(document, settings);
}

QString EXPORT_OVERVIEW(ExportFormat format, OverviewRowSource& source)
{
    const ExportFormatInfo& info = EXPORT_FORMAT_INFO(format);
    const int mode = OVERVIEW_RENDER_MODE;
    const int family = source.family();
    ExportJob job;
    job.format = format;
    // The proposal already has the export's extension, so it passes without the warning.
    job.proposedName = platform::PROPOSED_SAVE_NAME(
        CURRENT_FILE, PROJECT_NAME,
        family == FAMILY_WEZ6600 ? QStringLiteral("WEZPROJECT") : QStringLiteral("JOVPROJECT"),
        QString::fromLatin1(info.extension).toLower());
    job.extensionWarning = QStringLiteral(
        "The Extension specified does not match the export file extension, the program will "
        "automatically update the specified extension to the correct export extension.");
    job.failureText = QStringLiteral("An error occurred exporting the overview!");
    // Mode and family are copied now, so a later render cannot change what this export writes.
    // Source and info are captured by reference and must outlive the job's build call.
    job.build = [&source, mode, family, &info] {
        OverviewReportSetup setup;
        setup.renderMode = mode;
        setup.family = family;
        setup.printTitles = info.printTitles;
        setup.when = eventLog().now();
        // An export shows the design caption "Project:" and no user information.
        return OVERVIEW_REPORT(setup, source);
    };
    // A mode without texts gives an empty log line.
    job.logLine = [mode, family](const QString& file) {
        const auto texts = OVERVIEW_REPORT_TEXTS(mode, family);
        return texts ? texts->exportLog + file : QString();
    };
    job.logFamily = family;
    return EXPORT_REPORT(job);
}

}  // namespace reports
