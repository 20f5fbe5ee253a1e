/*
 * A warning that must be answered before the keypad takes control of the drive. confirmKeypad
 * skips the dialog entirely when OPTION_OPERATOR_WARNING is off; otherwise it runs the dialog and
 * returns WARNING_CONFIRMED. showEvent resets that flag to false on every program-made showing,
 * and only the Yes button sets it. Every way of closing passes through done, which turns the check
 * box into OPTION_OPERATOR_WARNING and saves it, so a ticked box switches the warning off for next
 * time whatever the answer.
 */
#include "shell/WarningDialog.h"

#include "model/vardrive.h"
#include "platform/FormScaling.h"
#include "platform/ScreenFit.h"
#include "shell/Pictures.h"
#include "platform/Settings.h"
#include "shell/ShellState.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TWarning::TWarning(QWidget* parent)
    : QDialog(parent), m_showDialog(new QCheckBox(QStringLiteral("Don't display this warning next time")))
{
    setObjectName(QStringLiteral("TWarning"));
    setWindowTitle(QStringLiteral("Warning"));
    setModal(true);
    // Giving CustomizeWindowHint with only the title hint leaves the title bar without a close
    // button, so the dialog is left by Yes, Cancel or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowStaysOnTopHint);

    auto* shape = new QLabel;
    shape->setPixmap(warningPicture(48));
    auto* text = new QLabel(QStringLiteral("Make sure it is safe to control the drive with this program."));
    text->setWordWrap(true);
    QFont bold = text->font();
    bold.setBold(true);
    text->setFont(bold);
    m_showDialog->setObjectName(QStringLiteral("ShowDialog"));

    auto* yes = new QPushButton(QStringLiteral("&Yes"));
    yes->setObjectName(QStringLiteral("YesButton"));
    yes->setToolTip(QStringLiteral("Continue to keypad operation."));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"));
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setToolTip(QStringLiteral("Cancel operation"));
    // Enter never confirms control of the drive by accident.
    yes->setAutoDefault(false);
    cancel->setAutoDefault(false);
    // The flag is set before accept(), so confirmKeypad sees true once exec() returns; accept()
    // passes through the overridden done() on the way.
    connect(yes, &QPushButton::clicked, this, [this] {
        WARNING_CONFIRMED = true;
        accept();
    });
    // Cancel leaves WARNING_CONFIRMED at the false that showEvent set.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(shape, 0, Qt::AlignTop);
    top->addWidget(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yes);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_showDialog);
    layout->addLayout(buttons);
    resize(380, 150);
    platform::SCALE_FORM_TO_SCREEN(this, 96);
    platform::setOpeningPlace(this, platform::OpeningPlace::ScreenCentre);
}

bool TWarning::confirmKeypad()
{
    // With the warning switched off, the keypad opens without asking and WARNING_CONFIRMED is not
    // touched.
    if (!OPTION_OPERATOR_WARNING)
        return true;
    exec();
    // The answer comes from the global flag, not from exec()'s return code, so closing with Escape
    // counts as not confirmed.
    return WARNING_CONFIRMED;
}

void TWarning::showEvent(QShowEvent* event)
{
    // Only shows made by the program reset the state. Spontaneous show events from the window
    // system, such as restoring a minimised window, keep the user's current tick and answer.
    if (!event->spontaneous()) {
        // A ticked box means the warning is off, so the box shows the inverse of the option.
        m_showDialog->setChecked(!OPTION_OPERATOR_WARNING);
        WARNING_CONFIRMED = false;
    }
    QDialog::showEvent(event);
}

void TWarning::done(int result)
{
    // "&Yes", "&Cancel" and Escape all take the check box's answer.
    OPTION_OPERATOR_WARNING = !m_showDialog->isChecked();
    // Written on every close, so the setting survives a restart: option L28 lives in section PRG
    // of the setup settings.
    platform::SettingsStore setup(platform::kSetupKey);
    setup.writeBool(QStringLiteral("PRG"), QStringLiteral("L28"), OPTION_OPERATOR_WARNING);
    setup.flush();
    QDialog::done(result);
}
