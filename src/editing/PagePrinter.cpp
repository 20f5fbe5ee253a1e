/*
 * Prints a window page. PRINT_PAGE warns when no printer is available; otherwise it hands the page
 * to an installed PagePrinter or, when none is installed, to a desktop printer that asks through
 * the print dialog and scales the page's rendering to the paper.
 */
#include "editing/PagePrinter.h"

#include "platform/Printer.h"
#include "platform/Prompter.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

namespace {

class DesktopPagePrinter final : public PagePrinter {
public:
    bool print(QWidget* page) override
    {
        m_cancelled = false;
        QPrinter printer;
        QPrintDialog dialog(&printer, page);
        if (dialog.exec() != QDialog::Accepted) {
            m_cancelled = true;
            return false;
        }
        QPainter painter;
        if (!painter.begin(&printer))
            return false;
        const QRect area = painter.viewport();
        // Fits the page while keeping its shape: a 600 by 400 page on a 4800 by 6000 area becomes
        // 4800 by 3200.
        const QSize size = page->size().scaled(area.size(), Qt::KeepAspectRatio);
        painter.setViewport(area.x(), area.y(), size.width(), size.height());
        painter.setWindow(page->rect());
        page->render(&painter);
        return painter.end();
    }
    bool lastCancelled() const override { return m_cancelled; }

private:
    bool m_cancelled = false;
};

PagePrinter* installed = nullptr;

}  // namespace

PagePrinter& pagePrinter()
{
    static DesktopPagePrinter desktop;
    return installed ? *installed : desktop;
}

// Returns the previous printer so a caller can put it back; installing nullptr brings back the
// desktop printer.
PagePrinter* installPagePrinter(PagePrinter* printer)
{
    PagePrinter* previous = installed;
    installed = printer;
    return previous;
}

void PRINT_PAGE(QWidget* page)
{
    const QString unavailable = QStringLiteral("The selected printer is currently unavailable.");
    if (!platform::PRINTER_AVAILABLE()) {
        platform::warn(unavailable);
        return;
    }
    PagePrinter& printer = pagePrinter();
    // A cancelled dialog also returns false, so lastCancelled keeps a cancel from raising the
    // warning.
    if (!printer.print(page) && !printer.lastCancelled())
        platform::warn(unavailable);
}
