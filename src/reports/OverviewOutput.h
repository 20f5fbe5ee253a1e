#pragma once
// The overview's print, preview, printer set-up, Quick Print and exports.

#include "reports/ExportFormats.h"
#include "reports/OverviewReport.h"
#include "reports/PrintSeam.h"

namespace reports {

enum class PrintKind { Preview = 0, Print = 1, PrinterSetup = 2 };

// "Print / Preview", "Full Printout Parameter, Project..", "&Setup Printer"; `settings`:
// the overview window's printer choices.
void PRINT_OVERVIEW(PrintKind kind, OverviewRowSource& source, PrintSettings& settings);
// "Quick Print (Parameters only)": the overview's text as it stands, in Courier New.
void QUICK_PRINT_OVERVIEW(const QStringList& lines, PrintSettings& settings);
// The eleven export commands. Returns the written file, or an empty text.
QString EXPORT_OVERVIEW(ExportFormat format, OverviewRowSource& source);

// The project notes as the report's user information: the note lines up to the last
// one that holds text.
QStringList PROJECT_NOTE_LINES();

}  // namespace reports
