/*
 * Builds the modal drive setup window over a DriveSetupSelection, which holds the choices and runs
 * the scan. The window forwards user actions to the selection and redraws from its choices
 * whenever it signals changed. Scan, Accept and Cancel call the selection's click handlers, and
 * Accept closes the window only when the selection agrees. Each refresh refills the rating and
 * firmware lists for the chosen family and disables the controls while the selection is busy.
 */
#include "link/DriveSetupDialog.h"

#include "link/DriveSetupSelection.h"
#include "model/vardrive.h"
#include "platform/FormScaling.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <utility>

namespace {

// Backspace in the product type must not clear the choice.
class ProductTypeBox : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    // Backspace is dropped before QComboBox sees it; every other key goes to the base class.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() != Qt::Key_Backspace)
            QComboBox::keyPressEvent(event);
    }
};

// Buttons are never auto-default, so a button that gets focus does not become the one Enter
// presses.
QPushButton* button(const QString& text, const QString& hint)
{
    auto* b = new QPushButton(text);
    b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

DriveSetupDialog::DriveSetupDialog(DriveSetupSelection& selection, QWidget* parent)
    : QDialog(parent), m_selection(selection)
{
    DriveSetupSelection::CHECK_CHOICE_LISTS();
    setObjectName(QStringLiteral("TCTRLMETH"));
    setWindowTitle(QStringLiteral("Drive Setup Selection"));
    setModal(true);

    m_modelType = new ProductTypeBox;
    // The row is used as the family: the activated row is passed to setFamily, and refresh sets
    // the row from the family.
    m_modelType->addItems({QStringLiteral("JOV6600"), QStringLiteral("WEZ6600")});
    m_modelType->setToolTip(QStringLiteral("Select Product Type"));
    m_driveType = new QComboBox;
    m_driveType->setToolTip(QStringLiteral("Select drive rating"));
    m_driveType->setMaxVisibleItems(12);
    m_flashNo = new QComboBox;
    m_flashNo->setToolTip(QStringLiteral("Select internal software"));
    m_flashNo->setMaxVisibleItems(8);
    m_picture = new QLabel;
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setMinimumSize(120, 60);

    auto* manual = new QGroupBox(QStringLiteral("Manual Selection (Online or Offline)"));
    auto* manualText = new QLabel(QStringLiteral(
        "Select Product, Model, Voltage, Power Rating and Firmware version then press Accept "
        "to confirm selection."));
    manualText->setWordWrap(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Product Type"), m_modelType);
    form->addRow(QStringLiteral("Drive Rating"), m_driveType);
    form->addRow(QStringLiteral("Firmware Version"), m_flashNo);
    auto* manualLayout = new QVBoxLayout(manual);
    manualLayout->addWidget(manualText);
    manualLayout->addLayout(form);
    manualLayout->addWidget(m_picture);

    auto* automatic = new QGroupBox(QStringLiteral("Automatic Selection (Online only)"));
    auto* automaticText = new QLabel(QStringLiteral(
        "Click on the Scan Drive button and the software will determine the model of the drive "
        "currently connected to your computer. Press Accept to confirm."));
    automaticText->setWordWrap(true);
    m_scan = button(QStringLiteral("&Scan Drive"), QStringLiteral("Scan drive..."));
    auto* automaticLayout = new QVBoxLayout(automatic);
    automaticLayout->addWidget(automaticText);
    automaticLayout->addWidget(m_scan);

    m_help = button(QStringLiteral("&help"), QString());
    m_cancel = button(QStringLiteral("&Cancel"), QStringLiteral("Discard changes"));
    m_accept = button(QStringLiteral("&Accept"), QStringLiteral("Accept drive setup"));
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(m_help, QDialogButtonBox::HelpRole);
    buttons->addButton(m_cancel, QDialogButtonBox::RejectRole);
    buttons->addButton(m_accept, QDialogButtonBox::AcceptRole);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(manual);
    layout->addWidget(automatic);
    layout->addWidget(buttons);
    // Tab follows the buttons as they stand, left to right.
    setTabOrder(m_scan, m_accept);
    setTabOrder(m_accept, m_cancel);
    setTabOrder(m_cancel, m_help);

    // activated fires only on a user's choice, not on refresh's setCurrentIndex calls, so
    // redrawing does not feed back into the selection.
    connect(m_modelType, &QComboBox::activated, this,
            [this](int family) { m_selection.setFamily(family); });
    connect(m_driveType, &QComboBox::activated, this,
            [this](int position) { m_selection.setModel(position); });
    connect(m_flashNo, &QComboBox::activated, this,
            [this](int position) { m_selection.setFirmware(position); });
    connect(m_scan, &QPushButton::clicked, this, [this] { m_selection.SCANDRIVEClick(); });
    // The window stays open when CTRLOKClick returns false.
    connect(m_accept, &QPushButton::clicked, this, [this] {
        if (m_selection.CTRLOKClick())
            accept();
    });
    // Cancel goes through the overridden reject, so the selection's cancel runs just as it does
    // for Escape.
    connect(m_cancel, &QPushButton::clicked, this, &DriveSetupDialog::reject);
    connect(m_help, &QPushButton::clicked, this,
            [this] { emit helpRequested(QStringLiteral("Selecting_drive_type")); });
    connect(&m_selection, &DriveSetupSelection::changed, this, &DriveSetupDialog::refresh);
    // The lists are as wide as the longest name of either family, so a rating is read
    // whole and the window keeps one size whichever family it shows.
    for (const auto& [list, names] :
         {std::pair{m_driveType, &DriveSetupSelection::modelNames},
          std::pair{m_flashNo, &DriveSetupSelection::firmwareNames}}) {
        // Both families' names are added, the list is fixed at the width they need, and then it is
        // emptied; refresh later fills it with one family's names.
        list->addItems(names(FAMILY_JOV6600) + names(FAMILY_WEZ6600));
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        list->setFixedWidth(list->sizeHint().width());
        list->clear();
    }
    platform::SCALE_FORM_TO_SCREEN(this);
}

void DriveSetupDialog::showEvent(QShowEvent* event)
{
    m_selection.show();
    // A non-spontaneous show is one the program made, not a window-system restore; only those
    // reset the size.
    if (!event->spontaneous())
        adjustSize();  // every opening at the same size
    QDialog::showEvent(event);
}

void DriveSetupDialog::reject()
{
    // The selection's cancel runs before the dialog closes, on every path that rejects.
    m_selection.CANCELClick();
    QDialog::reject();
}

void DriveSetupDialog::refresh()
{
    // Stops a second refresh from running inside the first, e.g. when a call below makes the
    // selection signal changed again.
    if (m_refreshing)
        return;
    m_refreshing = true;
    const DriveSetupChoices& c = m_selection.choices();
    m_modelType->setCurrentIndex(c.family);
    // Clearing resets the current row, so each position is set only after its list is refilled.
    m_driveType->clear();
    m_driveType->addItems(DriveSetupSelection::modelNames(c.family));
    m_driveType->setCurrentIndex(c.model);
    m_flashNo->clear();
    m_flashNo->addItems(DriveSetupSelection::firmwareNames(c.family));
    m_flashNo->setCurrentIndex(c.firmware);
    m_picture->setText(FAMILY_NAME(c.family));
    // While the selection is busy, every control except the firmware list is disabled; the
    // firmware list follows firmwareChoiceEnabled alone.
    const bool idle = !m_selection.busy();
    for (QWidget* w : {static_cast<QWidget*>(m_modelType), static_cast<QWidget*>(m_driveType),
                       static_cast<QWidget*>(m_scan), static_cast<QWidget*>(m_help),
                       static_cast<QWidget*>(m_cancel), static_cast<QWidget*>(m_accept)})
        w->setEnabled(idle);
    m_flashNo->setEnabled(m_selection.firmwareChoiceEnabled());
    m_refreshing = false;
}
