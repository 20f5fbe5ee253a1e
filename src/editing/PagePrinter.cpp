#include "editing/PagePrinter.h"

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

PagePrinter* installPagePrinter(PagePrinter* printer)
{
    PagePrinter* previous = installed;
    installed = printer;
    return previous;
}
