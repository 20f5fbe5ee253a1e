#pragma once
// The report preview every report of the program is shown in: one page at a time,
// page buttons, Print (only with a default printer) and the printer set-up. The set-up's
// choices are those of the window that opened the preview: its Print and that window's
// next jobs print with them, and the preview shows the pages as they print.

#include "reports/PrintSeam.h"
#include "reports/ReportPainter.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;

namespace reports {

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(const ReportDocument& document, PrintSettings& settings, QWidget* parent = nullptr);

    int page() const { return m_page; }
    void showPage(int page);
    QLabel* pageView() const { return m_view; }
    QLabel* pageCaption() const { return m_caption; }

    void PrintClick();
    void PrinterSetupClick();

private:
    QPushButton* addButton(const QString& name, const QString& text);
    void layOutOnChosenPage();

    const ReportDocument m_source;  // as the report laid itself out
    PrintSettings& m_settings;
    ReportDocument m_document;  // on the paper and orientation the set-up chose
    SharedLayout m_painter;  // m_document laid out: what the pages show is what prints
    int m_page = 0;
    QLabel* m_view;
    QLabel* m_caption;
};

}  // namespace reports
