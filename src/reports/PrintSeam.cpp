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

bool offerAnotherPrinter(ReportPrinter& printer, const QString& text)
{
    platform::ask(platform::PromptKind::Information, text);
    printer.choosePrinter();
    return false;
}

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
    return printer.ready() || offerAnotherPrinter(printer, QString::fromLatin1(PRINTER_NOT_READY_TEXT));
}

bool PRINTER_READY_OR_CHOSEN(const QString& notReadyText)
{
    ReportPrinter& printer = reportPrinter();
    return (printer.available() && printer.ready()) || offerAnotherPrinter(printer, notReadyText);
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
