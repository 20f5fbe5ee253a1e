/*
 * Shows the state of a running list transfer in a small window that stays on top and does not
 * block the program. The state itself lives in the shared TransferStatus object. Its changed
 * signal makes the window reread the caption, bar position, parameter and value, and its show,
 * hide and raise requests drive the window. In return, the window reports the Abort button, the
 * user closing it and the application losing focus. After every show, move and resize it also
 * reports the screen area that an error report must leave visible.
 */
#include "link/StatusWindow.h"

#include "link/TransferStatus.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "platform/FormScaling.h"
#include "platform/ScreenFit.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kParameterMinimumWidth = 280;
}

TStatusWin::TStatusWin(QWidget* parent)
    : QDialog(parent),
      m_parameter(new QLabel),
      m_value(new QLabel),
      m_bar(new QProgressBar),
      m_picture(new QLabel),
      m_abort(new QPushButton(QStringLiteral("&Abort"))),
      m_form(new QFormLayout)
{
    setObjectName(QStringLiteral("TStatusWin"));
    setWindowTitle(QStringLiteral("Transfer Status"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(false);
    m_parameter->setObjectName(QStringLiteral("PINF"));
    m_value->setObjectName(QStringLiteral("PV"));
    m_bar->setObjectName(QStringLiteral("BAR2"));
    m_bar->setRange(0, 100);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setMinimumSize(120, 40);
    m_abort->setObjectName(QStringLiteral("Cancel"));
    m_abort->setToolTip(QStringLiteral("Abort transmission!"));
    // The window comes to the front during a transfer: Enter must not abort it.
    m_abort->setAutoDefault(false);

    m_form->addRow(QStringLiteral("Parameter:"), m_parameter);
    m_form->addRow(QStringLiteral("Value:"), m_value);
    m_form->addRow(QStringLiteral("Transfer completed:"), m_bar);
    auto* top = new QHBoxLayout;
    top->addWidget(m_picture);
    top->addLayout(m_form, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_abort);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // The fixed size constraint keeps the window at exactly the size its contents need.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_parameter->setMinimumWidth(kParameterMinimumWidth);

    TransferStatus& status = transferStatus();
    // Abort only signals the shared status object; stopping the transfer is left to it.
    connect(m_abort, &QPushButton::clicked, &status, &TransferStatus::abortPressed);
    connect(&status, &TransferStatus::changed, this, &TStatusWin::refresh);
    connect(&status, &TransferStatus::showRequested, this, &TStatusWin::showForTransfer);
    connect(&status, &TransferStatus::hideRequested, this, &QWidget::hide);
    connect(&status, &TransferStatus::raiseRequested, this, [this] {
        raise();
        activateWindow();
    });
    // Only the application losing the focus counts: the program's own message boxes
    // take the focus from this window while a transfer runs.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [](Qt::ApplicationState state) {
                if (state == Qt::ApplicationInactive)
                    transferStatus().applicationDeactivated();
            });
    platform::SCALE_FORM_TO_SCREEN(this);
    platform::setOpeningPlace(this, platform::OpeningPlace::ScreenCentre);
    // Filled at once so the window never shows empty labels.
    refresh();
}

void TStatusWin::refresh()
{
    const TransferStatus& status = transferStatus();
    setWindowTitle(status.caption());
    m_bar->setValue(status.barPosition());
    m_parameter->setText(status.parameterText());
    m_value->setText(status.valueText());
}

void TStatusWin::showForTransfer()
{
    refresh();
    show();
    raise();
    activateWindow();
    publishScreenArea();  // the frame is known once the window is up
}

// An error report during the transfer opens where the parameter and its value stay in
// sight: they tell which parameter the transfer was at.
void TStatusWin::publishScreenArea()
{
    const QRect frame = frameGeometry();
    // Starting from the frame top, bottom becomes the lowest screen row of the parameter and value
    // lines and their labels. For example, with the frame top at 200 and the value line's last row
    // at 260, the area spans rows 200 to 260 across the frame's width.
    int bottom = frame.top();
    for (QWidget* line : {static_cast<QWidget*>(m_parameter), static_cast<QWidget*>(m_value)}) {
        bottom = std::max(bottom, line->mapToGlobal(QPoint(0, line->height() - 1)).y());
        if (QWidget* label = m_form->labelForField(line))
            bottom = std::max(bottom, label->mapToGlobal(QPoint(0, label->height() - 1)).y());
    }
    transferStatus().setScreenArea(frame, QRect(QPoint(frame.left(), frame.top()),
                                                QPoint(frame.right(), bottom)));
}

void TStatusWin::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    // Republished after every move and resize so the area follows the window.
    publishScreenArea();
}

void TStatusWin::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    publishScreenArea();
}

void TStatusWin::showEvent(QShowEvent* event)
{
    m_picture->setText(FAMILY_NAME(DRIVE_FAMILY));
    // Room for the longest name of the tables: the window keeps its width while the
    // names change under a running transfer.
    int widest = kParameterMinimumWidth;
    // Entries 1 to PARAM_COUNT are measured, and the width never falls below 280.
    for (int i = 1; i <= PARAM_COUNT; ++i)
        widest = std::max(widest, m_parameter->fontMetrics().horizontalAdvance(PARAM_LIST[i].Name));
    m_parameter->setMinimumWidth(widest);
    // Activated here so the new minimum width sizes the window before it appears and before its
    // area is published.
    layout()->activate();
    QDialog::showEvent(event);
    publishScreenArea();
}

void TStatusWin::reject()
{
    // Escape or the close box only hides the window and tells the status object; the dialog is not
    // finished with a result.
    hide();
    transferStatus().closedByUser();
}
