#include "reports/PrintSeam.h"

#include "platform/Prompter.h"

namespace reports {
namespace {

class NoPrinter final : public ReportPrinter {
public:
    bool available() override { return false; }
    bool ready() override { return false; }
    void choosePrinter() override {}
    bool setup() override { return false; }
    bool print(const ReportDocument&) override { return false; }
    void preview(const ReportDocument&) override {}
};

NoPrinter noPrinter;
ReportPrinter* current = nullptr;

}  // namespace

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

bool PRINTER_CHECKS_PASS()
{
    ReportPrinter& printer = reportPrinter();
    if (!printer.available()) {
        platform::warn(QString::fromLatin1(NO_PRINTER_TEXT));
        return false;
    }
    if (!printer.ready()) {
        platform::ask(platform::PromptKind::Information,
                      QStringLiteral("The printer you are trying to use is currently not available.\r"
                                     "Select available printer in next the window and press \"Print\" "
                                     "button again."));
        printer.choosePrinter();
        return false;
    }
    return true;
}

void PRINT_PREVIEWED_REPORT(const ReportDocument& document)
{
    ReportPrinter& printer = reportPrinter();
    if (printer.available() && printer.print(document))
        return;
    platform::ask(platform::PromptKind::Error,
                  QStringLiteral("An error occurred during printing of the report!\r"
                                 "Your default printer might not be available at this time.\r"
                                 "Please install or select another printer inside the control panel."));
}

}  // namespace reports
