#pragma once
// The one way out to a printer. Every print, printer dialog and report preview goes
// through the installed ReportPrinter; the desktop one is installed at start, tests
// install their own, so no test ever opens a printer.

#include "reports/ReportDocument.h"

namespace reports {

class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;
    virtual bool available() = 0;      // a default printer is installed
    virtual bool ready() = 0;          // it can take a job now
    virtual void choosePrinter() = 0;  // the print dialog, so that another printer can be chosen
    // The printer set-up dialog (printer, copies, pages, orientation); false: cancelled.
    virtual bool setup() = 0;
    virtual bool print(const ReportDocument& document) = 0;  // false: the job failed
    // The report preview, modal: returns when the user closed it.
    virtual void preview(const ReportDocument& document) = 0;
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
// can be chosen; a missing printer is never asked whether it is ready. True when printing
// may go on.
bool PRINTER_READY_OR_CHOSEN(const QString& notReadyText = QString::fromLatin1(PRINTER_NOT_READY_TEXT));

// The checks before any print: a missing printer is reported (asking a missing printer
// whether it is ready used to end the program), a printer that is not ready is
// reported and the print dialog offered. True when printing may go on.
bool PRINTER_CHECKS_PASS();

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

// The Print button of every report preview: prints only when a default printer is
// available, else says why nothing was printed.
void PRINT_PREVIEWED_REPORT(const ReportDocument& document);

}  // namespace reports
