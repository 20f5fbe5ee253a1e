#pragma once
// The desktop's printer behind the print seam: the default printer, Qt's print
// dialog and the report preview.

#include "reports/PrintSeam.h"

class QPrinter;
class QWidget;

namespace reports {

class DesktopReportPrinter final : public ReportPrinter {
public:
    bool available() override;
    bool ready(const QString& printerName) override;
    void choosePrinter(PrintSettings& settings) override;
    bool setup(PrintSettings& settings) override;
    bool print(const PrintJob& job) override;
    void preview(const ReportDocument& document, PrintSettings& settings) override;
};

// A window's choices on a printer, as the dialog opens on them and a job prints with them.
// False when the printer cannot take the paper.
bool APPLY_PRINT_SETTINGS(QPrinter& printer, const PrintSettings& settings);
// The choices a printer holds after the dialog; `shown`: what the dialog opened on.
PrintSettings PRINT_SETTINGS_OF(const QPrinter& printer, const PrintSettings& shown);

// The busy message shown while an export runs ("Export to PDF File in progress...").
class ExportBusyMessage;
// Creates the busy message, owned by `owner` (the main window); it follows reportEvents()
// as long as its owner lives.
void INSTALL_EXPORT_BUSY_MESSAGE(QWidget* owner);

}  // namespace reports
