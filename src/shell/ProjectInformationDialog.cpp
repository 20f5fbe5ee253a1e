/*
 * Shows and edits the project information held in program memory. Each opening that the program
 * starts resets PROJECT_INFO_CANCELLED and loads the fields from memory. PROJECT_INFO_VIEW_ONLY
 * then decides whether Accept and Cancel show, or Close alone. Accept and Close both store the
 * fields back, while Cancel, Escape and the close box store nothing and set
 * PROJECT_INFO_CANCELLED.
 */
#include "shell/ProjectInformationDialog.h"

#include "model/vardrive.h"
#include "platform/FormScaling.h"
#include "platform/ScreenFit.h"
#include "shell/InformationMemo.h"
#include "shell/ProjectInformation.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

QPushButton* button(const char* name, const QString& text, const QString& hint)
{
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    return b;
}

}  // namespace

TUserInformation::TUserInformation(QWidget* parent)
    : QDialog(parent),
      m_projectName(new QLineEdit),
      m_userName(new QLineEdit),
      m_userBlock(new InformationMemo),
      m_accept(button("F3OK", QStringLiteral("&Accept"), QStringLiteral("Accept user information"))),
      m_cancel(button("ESCCANCEL", QStringLiteral("&Cancel"), QStringLiteral("Discard changes"))),
      m_close(button("CloseB", QStringLiteral("&Close"), QStringLiteral("Close user information screen")))
{
    setObjectName(QStringLiteral("TUserInformation"));
    setWindowTitle(QStringLiteral("Project Information"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    m_projectName->setObjectName(QStringLiteral("ProjectName"));
    m_userName->setObjectName(QStringLiteral("username"));
    // Limits what can be typed; STORE_PROJECT_INFORMATION still cuts names that are set any other
    // way.
    m_projectName->setMaxLength(PROJECT_TEXT_LENGTH);
    m_userName->setMaxLength(PROJECT_TEXT_LENGTH);

    connect(m_accept, &QPushButton::clicked, this, &TUserInformation::storeAndClose);
    // Close stores as well, so in view-only mode the fields are written back just as on Accept.
    connect(m_close, &QPushButton::clicked, this, &TUserInformation::storeAndClose);
    connect(m_cancel, &QPushButton::clicked, this, &TUserInformation::reject);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Project Name:")), 0, 0);
    fields->addWidget(m_projectName, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("User Name:")), 1, 0);
    fields->addWidget(m_userName, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_accept);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(new QLabel(QStringLiteral("Additional Information:")));
    layout->addWidget(m_userBlock, 1);
    layout->addLayout(buttons);
    resize(480, 420);
    platform::SCALE_FORM_TO_SCREEN(this, 96);
    platform::setOpeningPlace(this, platform::OpeningPlace::ScreenCentre);
}

void TUserInformation::LOAD_PROJECT_INFO_DIALOG()
{
    // The notes become one text with a line per note, which STORE_PROJECT_INFO_DIALOG splits again
    // at each line break.
    m_userBlock->setPlainText(PROJECT_NOTE_TEXTS().join(u'\n'));
    m_projectName->setText(PROJECT_NAME);
    m_userName->setText(PROJECT_USER_NAME);
}

void TUserInformation::STORE_PROJECT_INFO_DIALOG()
{
    STORE_PROJECT_INFORMATION(m_projectName->text(), m_userName->text(),
                              m_userBlock->toPlainText().split(u'\n'));
}

void TUserInformation::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        // Reset on every opening, so a Cancel from an earlier opening does not carry over; only
        // reject sets it again.
        PROJECT_INFO_CANCELLED = false;
        LOAD_PROJECT_INFO_DIALOG();
        m_accept->setVisible(!PROJECT_INFO_VIEW_ONLY);
        m_cancel->setVisible(!PROJECT_INFO_VIEW_ONLY);
        m_close->setVisible(PROJECT_INFO_VIEW_ONLY);
        // The default button follows the visible set, so Enter presses Accept normally and Close
        // in view-only mode.
        m_accept->setDefault(!PROJECT_INFO_VIEW_ONLY);
        m_close->setDefault(PROJECT_INFO_VIEW_ONLY);
        m_projectName->setFocus();
    }
    QDialog::showEvent(event);
}

void TUserInformation::storeAndClose()
{
    STORE_PROJECT_INFO_DIALOG();
    // accept() leaves PROJECT_INFO_CANCELLED false, as the opening set it.
    accept();
}

void TUserInformation::reject()
{
    // Set before closing, so the flag is already true by the time the dialog has closed.
    PROJECT_INFO_CANCELLED = true;
    QDialog::reject();
}
