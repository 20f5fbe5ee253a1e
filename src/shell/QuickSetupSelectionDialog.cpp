/*
 * Asks whether the quick setup runs online or offline, and leaves the answer in QUICK_SETUP_CHOICE
 * for the caller. Each opening that the program starts resets the choice to QUICK_SETUP_CANCEL and
 * sets the title from DRIVE_FAMILY. Online and Offline store their value and accept. Every other
 * way out goes through reject, which stores QUICK_SETUP_CANCEL.
 */
#include "shell/QuickSetupSelectionDialog.h"

#include "model/vardrive.h"
#include "platform/FormScaling.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

// Holds the last answer until the next opening resets it.
int QUICK_SETUP_CHOICE = QUICK_SETUP_CANCEL;

namespace {

const QString kDesignTitle = QStringLiteral("Welcome to the Quick Setup Configuration Wizard");

QPushButton* button(const char* name, const QString& text, const QString& hint)
{
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    // No button turns default on focus and none is set as default, so Enter presses none of them.
    b->setAutoDefault(false);
    return b;
}

QLabel* boldLabel(const QString& text)
{
    auto* label = new QLabel(text);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

}  // namespace

TQSetupSelection::TQSetupSelection(QWidget* parent)
    : QDialog(parent),
      m_mainTitle(boldLabel(kDesignTitle)),
      m_online(button("OnlineButton", QStringLiteral("&Online"), QStringLiteral("Setup Drive Online"))),
      m_offline(button("OfflineButton", QStringLiteral("O&ffline"),
                       QStringLiteral("Create quick setup file offline"))),
      m_cancel(button("CancelButton", QStringLiteral("&Cancel"),
                      QStringLiteral("Exit Quick Setup Selection")))
{
    setObjectName(QStringLiteral("TQSetupSelection"));
    setWindowTitle(QStringLiteral("Quick Setup Selection"));
    // No close box: the buttons are the only ways out (and Escape, as "&Cancel").
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    // The white window colour shows only because the background is filled automatically.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    m_mainTitle->setObjectName(QStringLiteral("MainTitle"));

    // Both routes pass through choose, which records the value before accept() closes the dialog.
    connect(m_online, &QPushButton::clicked, this, [this] { choose(QUICK_SETUP_ONLINE); });
    connect(m_offline, &QPushButton::clicked, this, [this] { choose(QUICK_SETUP_OFFLINE); });
    connect(m_cancel, &QPushButton::clicked, this, &TQSetupSelection::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_mainTitle);
    for (const char* line :
         {"The wizard allows you to setup your drive in less than one minute by using",
          " easy predefined steps. After completing the quick setup you have a choice",
          "of saving the data entered to disk, transmitting the data to the drive or",
          " updating the programs parameter table."})
        layout->addWidget(new QLabel(QString::fromLatin1(line)));
    auto* choices = new QGridLayout;
    choices->addWidget(boldLabel(QStringLiteral("Online")), 0, 0);
    choices->addWidget(
        new QLabel(QStringLiteral("Click ONLINE to configure the drive currently connected to this computer.")),
        1, 0);
    choices->addWidget(m_online, 1, 1);
    choices->addWidget(boldLabel(QStringLiteral("Offline")), 2, 0);
    choices->addWidget(
        new QLabel(QStringLiteral(
            "Click on OFFLINE to create a quick setup file to download to the drive at a later time.")),
        3, 0);
    choices->addWidget(m_offline, 3, 1);
    layout->addLayout(choices);
    layout->addWidget(m_cancel, 0, Qt::AlignRight);
    resize(560, 300);
    platform::SCALE_FORM_TO_SCREEN(this, 96);
}

void TQSetupSelection::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        QUICK_SETUP_CHOICE = QUICK_SETUP_CANCEL;
        // For any other family the title keeps the text it had: the design title on a first
        // opening, or the last family title.
        if (DRIVE_FAMILY == FAMILY_JOV6600)
            m_mainTitle->setText(QStringLiteral("Welcome to the JOV6600 configuration wizard"));
        else if (DRIVE_FAMILY == FAMILY_WEZ6600)
            m_mainTitle->setText(QStringLiteral("Welcome to the WEZ6600 configuration wizard"));
    }
    QDialog::showEvent(event);
}

void TQSetupSelection::choose(int choice)
{
    QUICK_SETUP_CHOICE = choice;
    // The choice is stored before accept(), so it is already set when the dialog closes.
    accept();
}

void TQSetupSelection::reject()
{
    // Escape and Cancel both land here, and the cancel value replaces any answer left from before.
    QUICK_SETUP_CHOICE = QUICK_SETUP_CANCEL;
    QDialog::reject();
}
