/*
 * Builds the modal report dialog from a Report: a red header, bold section titles over wrapped
 * plain text, and a right-aligned row of buttons with their hints as tooltips. A click stores its
 * Button as the answer and closes the dialog; Esc and the close box go through reject and give the
 * escape button. When shown, the dialog places itself centred on the screen's available area, or
 * under the watched area with positionUnder.
 */
#include "platform/ReportWindow.h"

#include "platform/FormScaling.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {
namespace {

constexpr int kGapToWatchedWindow = 8;

// The top-left corner of a window of `size` that opens under `below` and leaves
// `keepClear` readable, within `screen` (see Report).
QPoint positionUnder(QSize size, const QRect& screen, const QRect& below, const QRect& keepClear)
{
    // Centres on the watched area horizontally, clamped into the screen; the max pins a window
    // wider than the screen to the left edge.
    const int x = std::clamp(below.center().x() - size.width() / 2, screen.left(),
                             std::max(screen.left(), screen.right() + 1 - size.width()));
    // QRect's bottom is the last row, hence the +1. A screen with bottom 1079 and a window 300
    // high gives lowest = 780; an area ending at 499 gives underWindow = 508, which fits, so the
    // window opens at 508.
    const int lowest = screen.bottom() + 1 - size.height();
    const int underWindow = below.bottom() + 1 + kGapToWatchedWindow;
    if (underWindow <= lowest)
        return {x, underWindow};
    // Otherwise as low as the screen allows, when that still starts below keepClear.
    if (lowest > keepClear.bottom())
        return {x, lowest};
    // Then above keepClear with the same gap; failing that, a window taller than the screen is
    // pinned to the top and may cover keepClear.
    const int aboveKept = keepClear.top() - kGapToWatchedWindow - size.height();
    if (aboveKept >= screen.top())
        return {x, aboveKept};
    return {x, std::max(screen.top(), lowest)};
}

}  // namespace

// Without a valid keepClear the whole watched area is kept readable.
ReportWindow::ReportWindow(const Report& report, QWidget* parent)
    : QDialog(parent),
      m_escape(report.escape),
      m_answer(report.escape),
      m_below(report.below),
      m_keepClear(report.keepClear.isValid() ? report.keepClear : report.below)
{
    setWindowTitle(report.caption);
    setModal(true);

    m_header = new QLabel(report.header);
    m_header->setObjectName(QStringLiteral("header"));
    m_header->setAlignment(Qt::AlignCenter);
    m_header->setAutoFillBackground(true);
    QPalette palette = m_header->palette();
    palette.setColor(QPalette::Window, Qt::red);
    palette.setColor(QPalette::WindowText, Qt::white);
    m_header->setPalette(palette);
    QFont bold = m_header->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    m_header->setFont(bold);
    m_header->setMargin(8);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_header);
    for (const ReportSection& section : report.sections) {
        auto* title = new QLabel(section.title);
        QFont titleFont = title->font();
        titleFont.setBold(true);
        title->setFont(titleFont);
        auto* text = new QLabel(section.text);
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setIndent(12);
        layout->addWidget(title);
        layout->addWidget(text);
        m_titles.append(title);
    }
    layout->addStretch();

    auto* row = new QHBoxLayout;
    row->addStretch();
    for (const ReportButton& b : report.buttons) {
        auto* button = new QPushButton(b.text);
        button->setToolTip(b.hint);
        button->setEnabled(b.enabled);
        button->setAutoDefault(false);  // Enter presses nothing by itself
        const Button which = b.button;
        connect(button, &QPushButton::clicked, this, [this, which] {
            m_answer = which;
            done(QDialog::Accepted);
        });
        row->addWidget(button);
        m_buttons.insert(which, button);
    }
    layout->addLayout(row);
    // Scaled before the size is fixed, so the fixed size follows the scaled layout, at least 460
    // wide.
    SCALE_FORM_TO_SCREEN(this);
    setFixedSize(sizeHint().expandedTo(QSize(460, 0)));
}

// Esc and the close box end here; the answer is reset to the escape button.
void ReportWindow::reject()
{
    m_answer = m_escape;
    QDialog::reject();
}

void ReportWindow::showEvent(QShowEvent* event)
{
    // Centred on the screen, not on whichever window happens to be active; or under the
    // window the report is about.
    const QScreen* s = m_below.isValid() ? QGuiApplication::screenAt(m_below.center()) : nullptr;
    // Falls back to the dialog's own screen, then the primary one; with neither, the position is
    // left as it is.
    if (!s)
        s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (s) {
        const QRect area = s->availableGeometry();
        move(m_below.isValid()
                 ? positionUnder(size(), area, m_below, m_keepClear)
                 : QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), area).topLeft());
    }
    QDialog::showEvent(event);
}

}  // namespace platform
