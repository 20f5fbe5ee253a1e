/*
 * Builds the Communications Setup window and links its controls to the widget-free functions of
 * SerialSetup. Values move only as whole SerialSetupFields: fields() reads the controls and
 * setFields() writes them. Show, Accept and Cancel all pass through these, so any change a
 * function makes to the fields is shown. Numeric fields are kept to digits by a validator and a
 * key filter, and they are range-checked when focus truly enters or leaves them. The RX and TX
 * lamps flash on link traffic only while a test runs. The dialog registers itself as the program's
 * setup opener for as long as it exists.
 */
#include "link/SerialSetupDialog.h"

#include "link/PortControl.h"
#include "model/vardrive.h"
#include "platform/Prompter.h"
#include "platform/ScreenFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLineEdit* digitField(int maxLength, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setMaxLength(maxLength);
    // Accepts digits only, including an empty text, so a field can be cleared; the range checks
    // then read it as 0.
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
    return field;
}

QLabel* lamp(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(28);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    // Without an auto-filled background, the green Window colour that flash sets would not be
    // painted.
    label->setAutoFillBackground(true);
    return label;
}

QHBoxLayout* withUnit(QWidget* field, const QString& unit)
{
    auto* row = new QHBoxLayout;
    row->addWidget(field);
    // An empty unit adds no label, as for the address.
    if (!unit.isEmpty())
        row->addWidget(new QLabel(unit));
    row->addStretch();
    return row;
}

}  // namespace

TSerialsetup::TSerialsetup(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Communications Setup"));

    Comport = new QComboBox(this);
    // Index i of the list is the port number that PORT_INDEX stores; each item shows its device
    // path as a tooltip.
    for (int i = 0; i < COM_PORT_COUNT; ++i) {
        Comport->addItem(COM_PORT_NAME(i));
        Comport->setItemData(i, COM_PORT_DEVICE(i), Qt::ToolTipRole);
    }
    DevicePath = new QLineEdit(this);
    DevicePath->setToolTip(QStringLiteral("A device path opened instead of the Com port"));
    BAUDR = new QComboBox(this);
    // The list follows the order of BAUD_RATES, so the current index is the stored BAUD_INDEX.
    for (qint32 baud : BAUD_RATES)
        BAUDR->addItem(QString::number(baud));
    PARITY = new QComboBox(this);
    PARITY->addItems({QStringLiteral("No Parity"), QStringLiteral("Odd Parity"),
                      QStringLiteral("Even Parity")});
    STOPBITS = new QComboBox(this);
    STOPBITS->addItems({QStringLiteral("1 Stop Bit"), QStringLiteral("2 Stop Bits")});
    // This box only shows the stop bits the parity implies; showStopBits sets it.
    STOPBITS->setEnabled(false);
    DATAFORMAT = new QComboBox(this);
    DATAFORMAT->addItems({QStringLiteral("8 Bits"), QStringLiteral("7 Bits")});
    DATAFORMAT->setEnabled(false);  // the drives talk 8 data bits only
    // Each length fits the largest allowed value: 3 digits for 254, 4 for 2000 and 3 for 100.
    Address = digitField(3, this);
    RESPONSE = digitField(4, this);
    TRANSMIT_DELAY = digitField(3, this);
    ECHOB = new QCheckBox(QStringLiteral("Echo back suppression (Check for RS422 converters)"), this);
    USB = new QCheckBox(QStringLiteral("Additional Converter (USB)"), this);

    TestCom = new QPushButton(QStringLiteral("&Test Communication"), this);
    PBAR1 = new QProgressBar(this);
    PBAR1->setRange(0, 100);
    RXLIGHT = lamp(QStringLiteral("RX"), this);
    TXLIGHT = lamp(QStringLiteral("TX"), this);
    ProtocolText = new QLabel(this);
    OkBtn = new QPushButton(QStringLiteral("&Accept"), this);
    CANCEL = new QPushButton(QStringLiteral("&Cancel"), this);
    HELP = new QPushButton(QStringLiteral("&Help"), this);
    // Enter accepts; the other buttons are pressed on purpose only.
    for (QPushButton* b : {TestCom, CANCEL, HELP})
        b->setAutoDefault(false);
    OkBtn->setDefault(true);

    auto* form = new QFormLayout;
    auto* portRow = new QHBoxLayout;
    portRow->addWidget(Comport);
    portRow->addWidget(new QLabel(QStringLiteral("or device:")));
    portRow->addWidget(DevicePath, 1);
    form->addRow(QStringLiteral("PC Communications Port"), portRow);
    form->addRow(QStringLiteral("Transmission Speed"), BAUDR);
    form->addRow(QStringLiteral("Parity"), PARITY);
    form->addRow(QStringLiteral("Stop Bits"), STOPBITS);
    form->addRow(QStringLiteral("Data Bits"), DATAFORMAT);
    form->addRow(QStringLiteral("RS485 Address"), withUnit(Address, {}));
    form->addRow(QStringLiteral("Response Delay:"), withUnit(RESPONSE, QStringLiteral("ms")));
    form->addRow(QStringLiteral("Send Delay:"), withUnit(TRANSMIT_DELAY, QStringLiteral("ms")));

    auto* protocol = new QGroupBox(QStringLiteral("Protocol Selection"), this);
    auto* protocolLayout = new QVBoxLayout(protocol);
    protocolLayout->addWidget(ProtocolText);

    auto* testRow = new QHBoxLayout;
    testRow->addWidget(TestCom);
    testRow->addWidget(PBAR1, 1);
    testRow->addWidget(RXLIGHT);
    testRow->addWidget(TXLIGHT);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(CANCEL);
    buttons->addWidget(HELP);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(ECHOB);
    layout->addWidget(USB);
    layout->addWidget(protocol);
    layout->addLayout(testRow);
    layout->addLayout(buttons);

    // The filter refuses non-digit keys and checks each field when focus changes.
    for (QLineEdit* field : {Address, RESPONSE, TRANSMIT_DELAY})
        field->installEventFilter(this);
    connect(Comport, &QComboBox::currentIndexChanged, this,
            [this](int i) { DevicePath->setPlaceholderText(COM_PORT_DEVICE(i)); });
    connect(PARITY, &QComboBox::currentIndexChanged, this, &TSerialsetup::showStopBits);
    // The Echo box changes ECHO_BACK at once. Echo suppression follows it only on show, Accept,
    // Cancel or Test.
    connect(ECHOB, &QCheckBox::clicked, this, [](bool checked) { ECHO_CLICKED(checked); });
    connect(USB, &QCheckBox::clicked, this, [] { USB_CLICKED(); });
    connect(TestCom, &QPushButton::clicked, this, &TSerialsetup::TestComClick);
    connect(OkBtn, &QPushButton::clicked, this, &TSerialsetup::OKBTNClick);
    connect(CANCEL, &QPushButton::clicked, this, &TSerialsetup::CANCELClick);
    connect(HELP, &QPushButton::clicked, this,
            [this] { emit helpRequested(QStringLiteral("Communication_Setup")); });
    connect(&linkStatus(), &LinkStatus::received, this, [this] { flash(RXLIGHT); });
    connect(&linkStatus(), &LinkStatus::transmitted, this, [this] { flash(TXLIGHT); });
    // Recorded so that changeEvent does not refill the fields when the user comes back from
    // another program.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s != Qt::ApplicationActive)
            m_leftApplication = true;
    });

    installSerialSetupOpener([this] {
        // Asking for the setup while it is already shown does nothing, so no second modal loop
        // starts.
        if (!isVisible())
            exec();
    });
    platform::FIT_FORM_TO_SCREEN(this);
    platform::setOpeningPlace(this, platform::OpeningPlace::ScreenCentre);
}

TSerialsetup::~TSerialsetup()
{
    // The opener is removed so that later requests cannot reach a destroyed dialog.
    installSerialSetupOpener({});
}

SerialSetupFields TSerialsetup::fields() const
{
    SerialSetupFields f;
    f.comPort = Comport->currentIndex();
    f.devicePath = DevicePath->text();
    f.baudIndex = BAUDR->currentIndex();
    f.parityIndex = PARITY->currentIndex();
    f.address = Address->text();
    f.responseDelay = RESPONSE->text();
    f.transmitDelay = TRANSMIT_DELAY->text();
    f.echo = ECHOB->isChecked();
    f.usb = USB->isChecked();
    return f;
}

void TSerialsetup::setFields(const SerialSetupFields& f)
{
    Comport->setCurrentIndex(f.comPort);
    DevicePath->setText(f.devicePath);
    // Setting an unchanged index emits no currentIndexChanged, so the placeholder is set here
    // rather than left to that signal.
    DevicePath->setPlaceholderText(COM_PORT_DEVICE(f.comPort));
    BAUDR->setCurrentIndex(f.baudIndex);
    PARITY->setCurrentIndex(f.parityIndex);
    Address->setText(f.address);
    RESPONSE->setText(f.responseDelay);
    TRANSMIT_DELAY->setText(f.transmitDelay);
    ECHOB->setChecked(f.echo);
    USB->setChecked(f.usb);
    // Index 0 is "8 Bits", the only format used.
    DATAFORMAT->setCurrentIndex(0);
    // This is called directly for the same reason as the placeholder: an unchanged parity index
    // sends no signal.
    showStopBits();
}

void TSerialsetup::showStopBits()
{
    // Parity 0 gives 2 stop bits, shown as index 1 ("2 Stop Bits"); odd or even parity gives 1
    // stop bit, shown as index 0.
    STOPBITS->setCurrentIndex(STOP_BITS_FOR_PARITY(PARITY->currentIndex()) == 2 ? 1 : 0);
}

void TSerialsetup::showEvent(QShowEvent* event)
{
    // Every showing starts from the stored settings, so values typed but not accepted last time
    // are gone.
    setFields(SETUP_SHOWN());
    ProtocolText->setText(DRIVE_FAMILY == FAMILY_WEZ6600
                              ? QStringLiteral("Program parameter 9-04 to 6,7 or 8.\n"
                                               "Drive parameters 9-00 to 9-04.")
                              : QStringLiteral("Program parameter 90.01 to 3, 4 or 5.\n"
                                               "Drive parameters 90.01 to 90.03."));
    PBAR1->setValue(0);
    QDialog::showEvent(event);
}

void TSerialsetup::changeEvent(QEvent* event)
{
    // Coming back from one of the program's own boxes shows the settings in force again,
    // so changes not applied are undone; coming back from another program does not.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) {
        if (!m_leftApplication)
            setFields(FIELDS_FROM_SETTINGS());
        // Cleared at every activation, so only the return from another program itself is skipped.
        m_leftApplication = false;
    }
    QDialog::changeEvent(event);
}

bool TSerialsetup::checkField(QLineEdit* field)
{
    QString text = field->text();
    const bool ok = field == Address    ? CHECK_ADDRESS_FIELD(text)
                    : field == RESPONSE ? CHECK_RESPONSE_FIELD(text)
                                        : CHECK_TRANSMIT_DELAY_FIELD(text);
    // The field gets the setting in force back only when its text was out of range.
    if (!ok)
        field->setText(text);
    return ok;
}

bool TSerialsetup::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // A printable non-digit key is swallowed with a beep before it reaches the field.
        // Backspace, the arrow keys and other keys with no printable text pass through.
        if (!text.isEmpty() && text.at(0).isPrint() && !text.at(0).isDigit()) {
            platform::prompter().beep();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        // Focus that moves only because a box opened or closed is no entering or leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The isVisible check keeps the range checks from warning while the dialog is not shown.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible())
            checkField(field);
    }
    return QDialog::eventFilter(watched, event);
}

void TSerialsetup::setButtonsEnabled(bool enabled)
{
    // Buttons are disabled during a test because window events are still handled while the reads
    // wait. Without this, a click on Accept, Cancel or Test would start new work while a request
    // runs.
    for (QPushButton* b : {OkBtn, CANCEL, HELP, TestCom})
        b->setEnabled(enabled);
}

void TSerialsetup::flash(QLabel* lamp)
{
    // Traffic outside a test leaves the lamps dark.
    if (!m_lampsOn)
        return;
    QPalette lit = lamp->palette();
    lit.setColor(QPalette::Window, Qt::green);
    lamp->setPalette(lit);
    // The lamp is the timer's context, so the reset is dropped if the lamp is gone. Otherwise the
    // default palette returns after 60 ms.
    QTimer::singleShot(60, lamp, [lamp] { lamp->setPalette(QPalette()); });
}

void TSerialsetup::OKBTNClick()
{
    SerialSetupFields f = fields();
    const bool close = ACCEPT_SETUP(f);
    // The fields are shown again before closing, because Accept may have replaced an out-of-range
    // address with the one in force.
    setFields(f);
    if (close)
        QDialog::accept();
}

void TSerialsetup::CANCELClick()
{
    SerialSetupFields f = fields();
    const bool close = CANCEL_SETUP(f);
    // Cancel refills the fields from the store, so they are shown again whether or not the dialog
    // closes.
    setFields(f);
    // QDialog::reject is called directly, because this class's own reject would run Cancel again.
    if (close)
        QDialog::reject();
}

void TSerialsetup::reject()
{
    CANCELClick();  // Escape and the close box cancel like the button
}

void TSerialsetup::TestComClick()
{
    setButtonsEnabled(false);
    m_lampsOn = true;
    // The count of good reads is not used here; the progress bar already shows it as 10 per read.
    TEST_COMMUNICATION(fields(), [this](int percent) { PBAR1->setValue(percent); });
    m_lampsOn = false;
    setButtonsEnabled(true);
}
