/*
 * Builds the modal terminal dialog: three caption and value rows in a grid, above a pair of
 * buttons pushed to the right, in a frame sized to its content. The caller fills the three value
 * labels, runs exec() and then reads TERMINAL_CHANGE_REQUESTED. The change button sets that flag
 * and accepts. The close button, Escape and the close box all clear it and reject. showEvent
 * clears it again on every showing, so an answer from an earlier run cannot carry into the next
 * one.
 */
#include "editing/TerminalDialog.h"

#include "platform/FormScaling.h"
#include "platform/ScreenFit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Value labels show their text literally, because of the plain text format, so characters that
// look like markup in a terminal text are not interpreted.
QLabel* valueLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setStyleSheet(QStringLiteral("color: navy;"));
    label->setTextFormat(Qt::PlainText);
    // The texts bring their own line breaks; the dialog takes the width of the longest line.
    return label;
}

QPushButton* button(const char* name, const char* text, const char* hint, QWidget* parent)
{
    auto* b = new QPushButton(QLatin1String(text), parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(QLatin1String(hint));
    b->setAutoDefault(false);  // Enter chooses neither way out
    return b;
}

}  // namespace

TDlg1::TDlg1(QWidget* parent)
    : QDialog(parent),
      TERMINALTEXT(valueLabel("TERMINALTEXT", this)),
      TERMINALPROGRAMMEDFOR(valueLabel("TERMINALPROGRAMMEDFOR", this)),
      TERMINALDESCRIPTION(valueLabel("TERMINALDESCRIPTION", this)),
      PRGBUTTON(button("PRGBUTTON", "&Change setting ", "Go to parameter table", this)),
      F3OK(button("F3OK", "&Close", "Close dialog window and return to visual setup screen", this))
{
    setObjectName(QStringLiteral("TDlg1"));
    setWindowTitle(QStringLiteral("Visual Setup"));
    setModal(true);

    auto* texts = new QGridLayout;
    const std::pair<const char*, QLabel*> rows[] = {{"Terminal: ", TERMINALTEXT},
                                                    {"Programmed for: ", TERMINALPROGRAMMEDFOR},
                                                    {"Description:", TERMINALDESCRIPTION}};
    int row = 0;
    for (const auto& [caption, value] : rows) {
        texts->addWidget(new QLabel(QLatin1String(caption), this), row, 0, Qt::AlignTop);
        // row++ advances only after the value is placed, so each caption and its value share a
        // row: 0, 1, then 2.
        texts->addWidget(value, row++, 1, Qt::AlignTop);
    }
    // Only the value column takes spare width, so the captions keep their natural width.
    texts->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(PRGBUTTON);
    buttons->addWidget(F3OK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(texts);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // A fixed frame that fits each terminal's texts: never cut, never stretched apart.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(PRGBUTTON, &QPushButton::clicked, this, &TDlg1::PRGBUTTONClick);
    connect(F3OK, &QPushButton::clicked, this, &TDlg1::OKCLOSE);

    texts->setColumnMinimumWidth(1, 320);
    texts->setVerticalSpacing(10);
    platform::SCALE_FORM_TO_SCREEN(this);
    platform::setOpeningPlace(this, platform::OpeningPlace::ScreenCentre);
}

void TDlg1::set_Header(const QString& caption)
{
    setWindowTitle(caption);
}

void TDlg1::showEvent(QShowEvent* event)
{
    // Cleared before the base handler runs, so a repeated exec() never starts with the previous
    // answer.
    TERMINAL_CHANGE_REQUESTED = false;
    QDialog::showEvent(event);
}

void TDlg1::PRGBUTTONClick()
{
    TERMINAL_CHANGE_REQUESTED = true;
    // The flag is set before accept(), so it is already true when exec() returns to the caller.
    accept();
}

void TDlg1::OKCLOSE()
{
    TERMINAL_CHANGE_REQUESTED = false;
    // This calls the base reject directly, because the overridden reject() calls OKCLOSE and would
    // recurse without end.
    QDialog::reject();
}

// Escape and the close box leave as "&Close" does.
void TDlg1::reject()
{
    OKCLOSE();
}
