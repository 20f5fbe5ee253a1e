#pragma once
// The desktop's printer behind the print seam: the default printer, Qt's print
// dialog and the report preview.

#include "reports/PrintSeam.h"

#include <memory>

class QPrinter;
class QWidget;

namespace reports {

class DesktopReportPrinter final : public ReportPrinter {
public:
    explicit DesktopReportPrinter(QWidget* parent = nullptr);
    ~DesktopReportPrinter() override;

    bool available() override;
    bool ready() override;
    void choosePrinter() override;
    bool setup() override;
    bool print(const ReportDocument& document) override;
    void preview(const ReportDocument& document) override;

private:
    QPrinter& printer();
    QWidget* m_parent;
    std::unique_ptr<QPrinter> m_printer;
};

// The busy message shown while an export runs ("Export to PDF File in progress...").
class ExportBusyMessage;
// Creates the busy message, owned by `owner` (the main window); it follows reportEvents()
// as long as its owner lives.
void INSTALL_EXPORT_BUSY_MESSAGE(QWidget* owner);

}  // namespace reports
