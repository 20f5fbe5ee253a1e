#pragma once
// The one way out to a printer. Every print, printer dialog and report preview goes
// through the installed ReportPrinter; the desktop one is installed at start, tests
// install their own, so no test ever opens a printer.

#include "reports/ReportDocument.h"

#include <memory>
#include <optional>

namespace reports {

class ReportPainter;

// What the printer dialog chose. Each window that prints keeps its own, so that its next
// jobs print as last chosen there, and the dialog opens on those choices again.
struct PrintSettings {
    QString printerName;  // empty: the default printer
    QString outputFile;   // the dialog's "print to file" (PDF) instead of a printer
    int copies = 1;
    int fromPage = 0;  // 1-based; 0: from the first page
    int toPage = 0;    // 0: to the last page
    // Not chosen (the dialog only showed them): the paper and orientation each report is
    // laid out on.
    std::optional<QPageSize::PageSizeId> paper;
    std::optional<QPageLayout::Orientation> orientation;

    bool operator==(const PrintSettings&) const = default;
};

// A report as it goes to the printer: laid out on the chosen paper and orientation,
// with the chosen printer and copies, and the pages it prints.
struct PrintJob {
    ReportDocument document;
    PrintSettings settings;
    int firstPage = 0;  // 0-based, of `document` as laid out
    int lastPage = -1;  // -1: to the last page
    // `document` laid out, where its pages had to be counted: the printer need not lay it
    // out again (a long log takes a while).
    std::shared_ptr<const ReportPainter> layout;
};

// `document` on the chosen paper and orientation.
ReportDocument ON_CHOSEN_PAGE(ReportDocument document, const PrintSettings& settings);
// The job that prints `document` as `settings` chose; nothing when the chosen pages are
// not in the report. `layout`, when given, is `document` already laid out on the chosen
// paper and orientation (a preview's): it is not laid out again.
using SharedLayout = std::shared_ptr<const ReportPainter>;
std::optional<PrintJob> PRINT_JOB(const ReportDocument& document, const PrintSettings& settings,
                                  SharedLayout layout = {});

class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;
    virtual bool available() = 0;  // a default printer is installed
    // The printer a window chose (empty: the default one) is installed and can take a job
    // now. A chosen printer that has been taken away is not ready: its jobs would go to
    // the default printer without a word.
    virtual bool ready(const QString& printerName) = 0;
    // The print dialog, so that another printer can be chosen; it opens on `settings`
    // and leaves the choices in them.
    virtual void choosePrinter(PrintSettings& settings) = 0;
    // The printer set-up dialog (printer, copies, pages, orientation), opened on `settings`,
    // whose paper and orientation are given. Accepted: the choices are left in `settings`;
    // cancelled: false, `settings` as they were.
    virtual bool setup(PrintSettings& settings) = 0;
    virtual bool print(const PrintJob& job) = 0;  // false: the job failed
    // The report preview, modal: returns when the user closed it. Its printer set-up and
    // Print use and keep `settings`.
    virtual void preview(const ReportDocument& document, PrintSettings& settings) = 0;
};

ReportPrinter& reportPrinter();
// Installs a printer and returns the previous one (nullptr: none; then no printer is available).
ReportPrinter* installReportPrinter(ReportPrinter* printer);

inline const char* const NO_PRINTER_TEXT = "NO DEFAULT PRINTER INSTALLED! UNABLE TO GENERATE A PREVIEW.";
inline const char* const PRINTER_NOT_READY_TEXT =
    "The printer you are trying to use is currently not available.\rSelect available printer in next the window "
    "and press \"Print\" button again.";

// The check before a report that asks only whether the printer is ready: no printer at
// all and a printer not ready get `notReadyText` and the print dialog, so that a printer
// can be chosen into `settings`; a missing printer is never asked whether it is ready.
// True when printing may go on.
bool PRINTER_READY_OR_CHOSEN(PrintSettings& settings,
                             const QString& notReadyText = QString::fromLatin1(PRINTER_NOT_READY_TEXT));

// The checks before any print: a missing printer is reported (asking a missing printer
// whether it is ready used to end the program), a printer that is not ready is
// reported and the print dialog offered. True when printing may go on.
bool PRINTER_CHECKS_PASS(PrintSettings& settings);

// "Printer setup" of a window that keeps `settings`. Where nothing was chosen yet the dialog
// shows the paper and orientation `document` is laid out on; without a report at hand,
// those every report starts from (Letter, portrait). False: cancelled.
bool PRINTER_SETUP(PrintSettings& settings, const ReportDocument* document = nullptr);

// Raises a window's "preview open" flag for as long as it lives, so that the flag is down
// again however the output ends.
class PreviewOpen {
public:
    explicit PreviewOpen(bool& flag) : m_flag(flag) { m_flag = true; }
    ~PreviewOpen() { m_flag = false; }
    PreviewOpen(const PreviewOpen&) = delete;
    PreviewOpen& operator=(const PreviewOpen&) = delete;

private:
    bool& m_flag;
};

// Prints `document` as `settings` chose. Chosen pages that the report does not reach are
// told and nothing is printed, which is no failure. False: the printer failed the job.
bool PRINT_REPORT(const ReportDocument& document, const PrintSettings& settings, SharedLayout layout = {});

// The Print button of every report preview: prints only when a default printer is
// available, else says why nothing was printed.
void PRINT_PREVIEWED_REPORT(const ReportDocument& document, const PrintSettings& settings,
                            SharedLayout layout = {});

// Before a preview's Print, which asks the default printer nothing more: a printer chosen
// in `settings` that is not ready (taken away since it was chosen) gets PRINTER_NOT_READY_TEXT
// and the print dialog, as before a report. True when printing may go on.
bool CHOSEN_PRINTER_READY(PrintSettings& settings);

}  // namespace reports
