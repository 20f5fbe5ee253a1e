/*
 * Sends prints, printer checks, the set-up dialog and page ranges through the installed
 * ReportPrinter, or through a printer that is never available and refuses everything while none is
 * installed. Paper and orientation the user has not picked stay empty in PrintSettings: dialogs
 * open on a copy filled from the report's page, and keptChoices empties again any value handed
 * back unchanged. PRINT_JOB turns the 1-based page choices into a 0-based range on a layout of the
 * chosen page, and PRINT_REPORT reuses that layout for the page count it reports when the range
 * misses the report. The readiness checks end in offerAnotherPrinter, which shows the print dialog
 * and returns false, so the current print stops.
 */
#include "reports/PrintSeam.h"

#include "platform/Prompter.h"
#include "reports/ReportPainter.h"

#include <algorithm>

namespace reports {
namespace {

// Answers while no printer is installed: never available or ready, its dialogs leave the settings
// untouched, and its set-up and print fail.
class NoPrinter final : public ReportPrinter {
public:
    bool available() override { return false; }
    bool ready(const QString&) override { return false; }
    void choosePrinter(PrintSettings&) override {}
    bool setup(PrintSettings&) override { return false; }
    bool print(const PrintJob&) override { return false; }
    void preview(const ReportDocument&, PrintSettings&) override {}
};

NoPrinter noPrinter;
// Not owned here: installReportPrinter only swaps this pointer, so an installed printer must
// outlive its installation.
ReportPrinter* current = nullptr;

// The dialog opens on the window's choices; what was not chosen yet it shows as `page`.
PrintSettings shownSettings(const PrintSettings& settings, const ReportOptions& page)
{
    PrintSettings shown = settings;
    shown.paper = settings.paper.value_or(page.paper);
    shown.orientation = settings.orientation.value_or(page.orientation);
    return shown;
}

// A paper or orientation the dialog only showed, as the report had it, is no choice: each
// report keeps its own page (the PID graph its landscape one) until the user picks another.
PrintSettings keptChoices(const PrintSettings& before, const PrintSettings& shown, const PrintSettings& chosen)
{
    PrintSettings kept = chosen;
    // Example: nothing chosen before and the report is on A4, so the dialog shows A4. If the user
    // leaves A4, the value is emptied and the next report keeps its own page. If the user picks
    // Letter, Letter is kept.
    if (!before.paper && chosen.paper == shown.paper)
        kept.paper.reset();
    if (!before.orientation && chosen.orientation == shown.orientation)
        kept.orientation.reset();
    return kept;
}

bool offerAnotherPrinter(ReportPrinter& printer, PrintSettings& settings, const QString& text)
{
    // Where nothing was chosen, the dialog shows the ReportOptions defaults (Letter, portrait).
    // The false result abandons this print; the user presses Print again with the new choice.
    platform::ask(platform::PromptKind::Information, text);
    const PrintSettings shown = shownSettings(settings, ReportOptions{});
    PrintSettings chosen = shown;
    printer.choosePrinter(chosen);
    settings = keptChoices(settings, shown, chosen);
    return false;
}

}  // namespace

ReportDocument ON_CHOSEN_PAGE(ReportDocument document, const PrintSettings& settings)
{
    document.options.paper = settings.paper.value_or(document.options.paper);
    document.options.orientation = settings.orientation.value_or(document.options.orientation);
    return document;
}

std::optional<PrintJob> PRINT_JOB(const ReportDocument& document, const PrintSettings& settings, SharedLayout layout)
{
    // firstPage 0 and lastPage -1 mean every page, so without a chosen range no layout is needed.
    PrintJob job{ON_CHOSEN_PAGE(document, settings), settings, 0, -1, std::move(layout)};
    if (settings.fromPage <= 0 && settings.toPage <= 0)
        return job;
    // The pages are those of the job's own layout: another page holds other rows.
    if (!job.layout)
        job.layout = std::make_shared<const ReportPainter>(job.document);
    const int pages = job.layout->pageCount();
    job.firstPage = std::max(0, settings.fromPage - 1);
    // Example: from 3 to 10 on a 5-page layout gives firstPage 2 and lastPage min(10, 5) - 1 = 4.
    // From 7 gives firstPage 6, which is more than 4, so there is no job.
    job.lastPage = (settings.toPage > 0 ? std::min(settings.toPage, pages) : pages) - 1;
    if (job.firstPage > job.lastPage)
        return std::nullopt;
    return job;
}

ReportPrinter& reportPrinter()
{
    return current ? *current : noPrinter;
}

ReportPrinter* installReportPrinter(ReportPrinter* printer)
{
    ReportPrinter* previous = current;
    current = printer;
    return previous;
}

bool PRINTER_CHECKS_PASS(PrintSettings& settings)
{
    ReportPrinter& printer = reportPrinter();
    if (!printer.available()) {
        platform::warn(QString::fromLatin1(NO_PRINTER_TEXT));
        return false;
    }
    // The short-circuit asks readiness only of an available printer. A printer that is not ready
    // gets the dialog, and printing stops.
    return printer.ready(settings.printerName) ||
           offerAnotherPrinter(printer, settings, QString::fromLatin1(PRINTER_NOT_READY_TEXT));
}

bool PRINTER_READY_OR_CHOSEN(PrintSettings& settings, const QString& notReadyText)
{
    ReportPrinter& printer = reportPrinter();
    // Unlike PRINTER_CHECKS_PASS, a missing printer gets no warning of its own, only the same text
    // and dialog.
    return (printer.available() && printer.ready(settings.printerName)) ||
           offerAnotherPrinter(printer, settings, notReadyText);
}

bool PRINTER_SETUP(PrintSettings& settings, const ReportDocument* document)
{
    // Without a document, the dialog shows the ReportOptions defaults.
    const PrintSettings shown = shownSettings(settings, document ? document->options : ReportOptions{});
    PrintSettings chosen = shown;
    if (!reportPrinter().setup(chosen))
        return false;
    settings = keptChoices(settings, shown, chosen);
    return true;
}

bool PRINT_REPORT(const ReportDocument& document, const PrintSettings& settings, SharedLayout layout)
{
    // Chosen pages are counted on the layout that prints them, and told from it.
    if (!layout && (settings.fromPage > 0 || settings.toPage > 0))
        layout = std::make_shared<const ReportPainter>(ON_CHOSEN_PAGE(document, settings));
    if (const std::optional<PrintJob> job = PRINT_JOB(document, settings, layout))
        return reportPrinter().print(*job);
    const int pages = layout->pageCount();
    platform::ask(platform::PromptKind::Information,
                  QStringLiteral("The pages chosen in the printer setup are not in this report, which has %1. "
                                 "Nothing was printed.")
                      .arg(pages == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(pages)));
    // A range outside the report is told to the user but is no failure, so the result is true.
    return true;
}

void PRINT_PREVIEWED_REPORT(const ReportDocument& document, const PrintSettings& settings, SharedLayout layout)
{
    // PRINT_REPORT returns true for an out-of-range selection too, so that case also skips the
    // error message.
    if (reportPrinter().available() && PRINT_REPORT(document, settings, std::move(layout)))
        return;
    platform::ask(platform::PromptKind::Error,
                  QStringLiteral("An error occurred during printing of the report!\r"
                                 "Your default printer might not be available at this time.\r"
                                 "Please install or select another printer inside the control panel."));
}

bool CHOSEN_PRINTER_READY(PrintSettings& settings)
{
    ReportPrinter& printer = reportPrinter();
    // Without a default printer the Print button says so itself.
    if (settings.printerName.isEmpty() || !printer.available() || printer.ready(settings.printerName))
        return true;
    return offerAnotherPrinter(printer, settings, QString::fromLatin1(PRINTER_NOT_READY_TEXT));
}

}  // namespace reports
