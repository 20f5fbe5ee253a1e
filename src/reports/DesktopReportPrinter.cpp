#include "reports/DesktopReportPrinter.h"

#include "platform/Printer.h"
#include "reports/ReportExport.h"
#include "reports/ReportPainter.h"
#include "reports/ReportPreview.h"

#include <QApplication>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

namespace reports {

DesktopReportPrinter::DesktopReportPrinter(QWidget* parent) : m_parent(parent)
{
    // The program keeps this printer to its end; the printer system is let go while the
    // application still runs.
    if (qApp)
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [this] { m_printer.reset(); });
}

DesktopReportPrinter::~DesktopReportPrinter() = default;

QPrinter& DesktopReportPrinter::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

bool DesktopReportPrinter::available()
{
    return platform::PRINTER_AVAILABLE();
}

bool DesktopReportPrinter::ready()
{
    return platform::PRINTER_READY();
}

void DesktopReportPrinter::choosePrinter()
{
    QPrintDialog dialog(&printer(), m_parent);
    dialog.exec();
}

bool DesktopReportPrinter::setup()
{
    QPrintDialog dialog(&printer(), m_parent);
    return dialog.exec() == QDialog::Accepted;
}

bool DesktopReportPrinter::print(const ReportDocument& document)
{
    QPrinter& p = printer();
    p.setFullPage(true);  // the report keeps its own margins
    p.setPageLayout(QPageLayout(QPageSize(document.options.paper), document.options.orientation,
                                QMarginsF(0, 0, 0, 0)));
    p.setDocName(document.title);
    // The set-up dialog may have chosen a range of pages (1-based; 0: all of them).
    const bool range = p.printRange() == QPrinter::PageRange && p.fromPage() > 0;
    return ReportPainter(document).paintAll(p, range ? p.fromPage() - 1 : 0, range ? p.toPage() - 1 : -1) &&
           p.printerState() != QPrinter::Error;
}

void DesktopReportPrinter::preview(const ReportDocument& document)
{
    ReportPreview preview(document, m_parent ? m_parent : QApplication::activeWindow());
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
