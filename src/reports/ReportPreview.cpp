/*
 * A dialog that previews a report page by page before it is printed. It lays the source document
 * out on the paper and orientation held in the shared print settings, and keeps a ReportPainter
 * over that layout. Only the page being shown is drawn, into an image. Buttons page through the
 * report, print it, open printer setup or close the dialog. When the settings change through
 * printer setup or a print dialog, the document is laid out again and the current page is redrawn,
 * clamped to the new page count.
 */
#include "reports/ReportPreview.h"

#include "platform/ScreenFit.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace reports {

ReportPreview::ReportPreview(const ReportDocument& document, PrintSettings& settings, QWidget* parent)
    : QDialog(parent),
      m_source(document),
      m_settings(settings),
      m_view(new QLabel),
      m_caption(new QLabel)
{
    // The layout must come first, because the window title reads m_document and showPage below
    // reads m_painter.
    layOutOnChosenPage();
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral("Print Preview - ") + m_document.title);
    m_view->setObjectName(QStringLiteral("PageView"));
    m_caption->setObjectName(QStringLiteral("PageCaption"));

    auto* bar = new QHBoxLayout;
    const struct {
        const char* name;
        const char* text;
        std::function<void()> click;
    } buttons[] = {
        {"FirstPage", "|<", [this] { showPage(0); }},
        {"PreviousPage", "<", [this] { showPage(m_page - 1); }},
        {"NextPage", ">", [this] { showPage(m_page + 1); }},
        {"LastPage", ">|", [this] { showPage(m_painter->pageCount() - 1); }},
        {"PrintButton", "&Print", [this] { PrintClick(); }},
        {"PrinterSetupButton", "Printer &setup", [this] { PrinterSetupClick(); }},
        {"CloseButton", "&Close", [this] { accept(); }},
    };
    for (const auto& b : buttons) {
        QPushButton* button = addButton(QLatin1String(b.name), QLatin1String(b.text));
        connect(button, &QPushButton::clicked, this, b.click);
        bar->addWidget(button);
        // The page caption and a stretch follow the last-page button, so the print, setup and
        // close buttons sit apart at the right.
        if (QLatin1String(b.name) == QLatin1String("LastPage")) {
            bar->addWidget(m_caption);
            bar->addStretch();
        }
    }
    auto* scroll = new QScrollArea;
    scroll->setWidget(m_view);
    // Not resizing the label keeps it at the image's size, so a large page scrolls rather than
    // shrinks.
    scroll->setWidgetResizable(false);
    scroll->setAlignment(Qt::AlignHCenter);
    scroll->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll, 1);
    // A small screen gets a smaller window, so that its buttons and title bar stay on it.
    resize(900, 800);
    platform::FIT_FORM_TO_SCREEN(this);
    showPage(0);
}

QPushButton* ReportPreview::addButton(const QString& name, const QString& text)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

void ReportPreview::showPage(int page)
{
    const int count = m_painter->pageCount();
    // Clamping keeps the arrows in range: on page 0, "<" asks for -1 and stays at 0. With no pages
    // the index is 0 and the caption reads "Page 0 of 0".
    m_page = std::clamp(page, 0, std::max(0, count - 1));
    m_caption->setText(QStringLiteral("Page %1 of %2").arg(count ? m_page + 1 : 0).arg(count));
    // Only the page on the screen is drawn.
    QImage image(m_painter->pageSize().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    if (count > 0) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        m_painter->paintPage(painter, m_page);
    }
    m_view->setPixmap(QPixmap::fromImage(image));
    m_view->resize(image.size());
}

void ReportPreview::layOutOnChosenPage()
{
    m_painter.reset();
    // Each layout starts again from m_source, so repeated changes of paper start from the source
    // document rather than the previous layout.
    m_document = ON_CHOSEN_PAGE(m_source, m_settings);
    m_painter = std::make_shared<const ReportPainter>(m_document);
}

void ReportPreview::PrintClick()
{
    if (!CHOSEN_PRINTER_READY(m_settings)) {
        // The print dialog that came instead may have chosen another paper or orientation.
        const bool samePage =
            m_settings.paper.value_or(m_source.options.paper) == m_document.options.paper &&
            m_settings.orientation.value_or(m_source.options.orientation) == m_document.options.orientation;
        // Only a changed paper or orientation calls for a new layout. Either way nothing is
        // printed on this path.
        if (!samePage) {
            layOutOnChosenPage();
            showPage(m_page);
        }
        return;
    }
    // The settings are those the pages shown were laid out on.
    PRINT_PREVIEWED_REPORT(m_source, m_settings, m_painter);
}

void ReportPreview::PrinterSetupClick()
{
    // When PRINTER_SETUP returns false, the current layout and page stay as they are.
    if (!PRINTER_SETUP(m_settings, &m_source))
        return;
    layOutOnChosenPage();
    showPage(m_page);
}

}  // namespace reports
