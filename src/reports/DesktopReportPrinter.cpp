#include "reports/DesktopReportPrinter.h"

#include "platform/Printer.h"
#include "platform/Prompter.h"
#include "platform/WindowInFront.h"
#include "reports/ReportExport.h"
#include "reports/ReportPainter.h"
#include "reports/ReportPreview.h"

#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

#include <algorithm>

namespace reports {

bool APPLY_PRINT_SETTINGS(QPrinter& printer, const PrintSettings& settings)
{
    if (!settings.outputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(settings.outputFile);
    } else if (!settings.printerName.isEmpty()) {
        printer.setPrinterName(settings.printerName);
    }
    printer.setCopyCount(std::max(1, settings.copies));
    if (settings.fromPage > 0 && settings.toPage >= settings.fromPage) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(settings.fromPage, settings.toPage);
    } else {
        printer.setPrintRange(QPrinter::AllPages);
    }
    printer.setFullPage(true);  // the report keeps its own margins
    const ReportOptions page;
    const QPageSize paper(settings.paper.value_or(page.paper));
    const QPageLayout::Orientation orientation = settings.orientation.value_or(page.orientation);
    // A printer whose description has printable margins (most real ones, driverless ones
    // too) refuses a layout with narrower margins and stays on its own paper: the paper and
    // the orientation go first on their own, and the layout then takes the margins the
    // printer gave for them. The full page leaves the painter's origin at the paper's
    // corner: the report prints where it does on any other printer, inside its own margins.
    printer.setPageOrientation(orientation);
    printer.setPageSize(paper);
    // The size alone is taken whatever the paper; the layout passes only on a paper the
    // printer takes.
    QPageLayout layout(paper, orientation, printer.pageLayout().minimumMargins(), printer.pageLayout().units());
    layout.setMode(QPageLayout::FullPageMode);
    return printer.setPageLayout(layout);
}

PrintSettings PRINT_SETTINGS_OF(const QPrinter& printer, const PrintSettings& shown)
{
    PrintSettings settings;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        settings.outputFile = printer.outputFileName();
    else
        settings.printerName = printer.printerName();
    settings.copies = std::max(1, printer.copyCount());
    if (printer.printRange() == QPrinter::PageRange) {
        settings.fromPage = printer.fromPage();
        settings.toPage = printer.toPage();
    }
    const QPageLayout layout = printer.pageLayout();
    // A paper of the user's own measures has no name the report knows: the report stays
    // on the paper the dialog showed.
    const QPageSize::PageSizeId paper = layout.pageSize().id();
    settings.paper = paper == QPageSize::Custom ? shown.paper : paper;
    settings.orientation = layout.orientation();
    return settings;
}

bool DesktopReportPrinter::available()
{
    return platform::PRINTER_AVAILABLE();
}

bool DesktopReportPrinter::ready(const QString& printerName)
{
    return platform::PRINTER_READY(printerName);
}

void DesktopReportPrinter::choosePrinter(PrintSettings& settings)
{
    setup(settings);
}

// Each dialog and each job has a printer of its own, made from the window's choices: the
// printer system is let go as soon as they end.
bool DesktopReportPrinter::setup(PrintSettings& settings)
{
    QPrinter printer(QPrinter::HighResolution);
    // A paper the printer cannot take is no matter here: the dialog offers those it takes.
    APPLY_PRINT_SETTINGS(printer, settings);
    QPrintDialog dialog(&printer, platform::windowInFront());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings = PRINT_SETTINGS_OF(printer, settings);
    return true;
}

bool DesktopReportPrinter::print(const PrintJob& job)
{
    QPrinter printer(QPrinter::HighResolution);
    PrintSettings settings = job.settings;
    settings.paper = job.document.options.paper;
    settings.orientation = job.document.options.orientation;
    settings.fromPage = settings.toPage = 0;  // the job paints only its own pages
    // A paper the printer cannot take is told before anything prints, and it is no failure
    // of the job: the box after a failed job would send the user looking for another printer.
    if (!APPLY_PRINT_SETTINGS(printer, settings)) {
        platform::ask(platform::PromptKind::Information,
                      QStringLiteral("The printer \"%1\" cannot print on %2 paper. Nothing was printed.\r"
                                     "Choose another paper or another printer in the printer setup and print again.")
                          .arg(printer.printerName(), QPageSize(job.document.options.paper).name()));
        return true;
    }
    printer.setDocName(job.document.title);
    // A printer that cannot make copies itself (a PDF file) gets them one after another.
    int copies = 1;
    if (!printer.supportsMultipleCopies()) {
        copies = printer.copyCount();
        printer.setCopyCount(1);
    }
    const std::shared_ptr<const ReportPainter> layout =
        job.layout ? job.layout : std::make_shared<const ReportPainter>(job.document);
    return layout->paintAll(printer, job.firstPage, job.lastPage, copies) && printer.printerState() != QPrinter::Error;
}

void DesktopReportPrinter::preview(const ReportDocument& document, PrintSettings& settings)
{
    ReportPreview preview(document, settings, platform::windowInFront());
    preview.exec();
}

class ExportBusyMessage : public QWidget {
public:
    explicit ExportBusyMessage(QWidget* owner)
        : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_label(new QLabel)
    {
        setObjectName(QStringLiteral("TWinV2"));
        m_label->setObjectName(QStringLiteral("Label1"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_label);
        QObject::connect(&reportEvents(), &ReportEvents::busy, this, [this](const QString& text) {
            m_label->setText(text);
            show();
            repaint();
        });
        QObject::connect(&reportEvents(), &ReportEvents::idle, this, &QWidget::close);
    }

private:
    QLabel* m_label;
};

void INSTALL_EXPORT_BUSY_MESSAGE(QWidget* owner)
{
    new ExportBusyMessage(owner);
}

}  // namespace reports
