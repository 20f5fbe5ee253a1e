#pragma once
// The report preview every report of the program is shown in: one page at a time,
// page buttons, Print (only with a default printer) and the printer set-up.

#include "reports/ReportDocument.h"
#include "reports/ReportPainter.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace reports {

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(const ReportDocument& document, QWidget* parent = nullptr);

    int page() const { return m_page; }
    void showPage(int page);
    QLabel* pageView() const { return m_view; }
    QLabel* pageCaption() const { return m_caption; }

    void PrintClick();
    void PrinterSetupClick();

private:
    QPushButton* addButton(const QString& name, const QString& text);

    ReportDocument m_document;
    ReportPainter m_painter;
    int m_page = 0;
    QLabel* m_view;
    QLabel* m_caption;
};

}  // namespace reports
