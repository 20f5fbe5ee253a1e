/*
 * Turns the setup dialog's field texts into the serial settings in force, and turns the settings
 * back into field texts. SETUP_SHOWN reloads the stored settings and notes whether the link was
 * online. Accept copies the checked fields into the globals, reopens the port through
 * APPLY_SETUP_FIELDS and saves them. Cancel reloads the stored settings and reopens the port with
 * them only if the link was online when the dialog was shown; otherwise it closes a port that a
 * test opened. Test communication applies the typed fields and reads register 0 at the typed
 * address.
 */
#include "link/SerialSetup.h"

#include "link/PortControl.h"
#include "link/Requests.h"
#include "model/vardrive.h"
#include "platform/Prompter.h"
#include "platform/Waits.h"
#include "model/EventLog.h"

#include <QLocale>

namespace {

constexpr int TEST_READS = 10;
constexpr quint16 TEST_REGISTER = 0x0000;
constexpr int DELAY_FALLBACK = 10;

// An empty or malformed field counts as 0.
int fieldValue(const QString& text)
{
    bool ok = false;
    // The C locale reads the text the same way under any system locale. An empty text, blanks or
    // "12a" all give 0, which the address check then rejects because its range starts at 1.
    const int value = QLocale::c().toInt(text.trimmed(), &ok);
    return ok ? value : 0;
}

bool inRange(int value, int min, int max)
{
    return value >= min && value <= max;
}

bool checkField(QString& text, int min, int max, const char* warning, int current)
{
    // On failure the text is replaced by the setting in force, so a caller that writes it back
    // shows that value. For example, address "300" with SLAVE_ADDRESS 5 becomes "5".
    if (inRange(fieldValue(text), min, max))
        return true;
    platform::beepAndWarn(QLatin1String(warning));
    text = QString::number(current);
    return false;
}

void commonSettingsAfterShow()
{
    // Stop and data bits are not taken from the store as shown: they follow the parity and the
    // fixed 8-bit format. The connection type and medium are forced to 0.
    STOP_BITS = quint16(STOP_BITS_FOR_PARITY(PARITY_INDEX));
    DATA_BITS = 8;
    CONNECTION_TYPE = 0;
    CONNECTION_MEDIUM = 0;
    ECHO_SUPPRESSION = ECHO_BACK;
}

// Accept's first three steps, also run by Cancel to reopen the stored settings. False
// when the user keeps the dialog open after the port failed to open.
bool takeFieldsAndOpen(SerialSetupFields& fields)
{
    if (!CHECK_ADDRESS_FIELD(fields.address))
        return true;  // nothing else is taken; the dialog closes with the old settings
    // Indices are clamped rather than checked, so an index outside the lists never reaches the
    // port line.
    BAUD_INDEX = quint16(qBound(0, fields.baudIndex, 3));
    SLAVE_ADDRESS = quint16(fieldValue(fields.address));
    USB_CONVERTER = fields.usb;
    ECHO_BACK = fields.echo;
    PARITY_INDEX = quint16(qBound(0, fields.parityIndex, 2));
    PORT_INDEX = quint16(qBound(0, fields.comPort, 7));
    PORT_DEVICE_PATH = fields.devicePath.trimmed();
    STOP_BITS = quint16(STOP_BITS_FOR_PARITY(PARITY_INDEX));
    DATA_BITS = 8;
    // Every global above is set before the port is reopened; APPLY_SETUP_FIELDS then builds the
    // port line from the fields themselves.
    APPLY_SETUP_FIELDS(fields);
    if (PORT_OPEN)
        return true;
    const platform::Button answer =
        platform::ask(platform::PromptKind::Error, QStringLiteral("Communication port not opened!, Ignore?"),
                      platform::Button::Yes | platform::Button::No);
    // No keeps the dialog open so another port can be chosen; Yes accepts the settings with the
    // link offline.
    if (answer != platform::Button::Yes)
        return false;
    LOG_EVENT(QStringLiteral("Communication OFFLINE, Invalid communication port selected"));
    return true;
}

void finishSetup()
{
    CONNECTION_TYPE = 0;
    CONNECTION_MEDIUM = 0;
    ECHO_SUPPRESSION = ECHO_BACK;
    if (PORT_OPEN)
        LOG_EVENT(QStringLiteral("Communication ONLINE"));
}

}  // namespace

int STOP_BITS_FOR_PARITY(int parityIndex)
{
    // Parity index 0 (none) gives 2 stop bits, and 1 (odd) or 2 (even) gives 1. Either way a
    // character is 11 bits long: 1+8+0+2 or 1+8+1+1.
    return parityIndex == 0 ? 2 : 1;
}

SerialSetupFields FIELDS_FROM_SETTINGS()
{
    SerialSetupFields f;
    f.comPort = PORT_INDEX;
    f.devicePath = PORT_DEVICE_PATH;
    f.baudIndex = BAUD_INDEX;
    f.parityIndex = PARITY_INDEX;
    f.address = QString::number(SLAVE_ADDRESS);
    f.responseDelay = QString::number(RESPONSE_DELAY);
    f.transmitDelay = QString::number(TRANSMISSION_DELAY);
    f.echo = ECHO_BACK;
    f.usb = USB_CONVERTER;
    return f;
}

SerialSetupFields SETUP_SHOWN()
{
    // The stored settings are shown, not values left unapplied from an earlier showing.
    // ONLINE_AT_SETUP_SHOW later decides what Cancel restores.
    Load_baud();
    commonSettingsAfterShow();
    ONLINE_AT_SETUP_SHOW = PORT_ONLINE;
    return FIELDS_FROM_SETTINGS();
}

bool CHECK_ADDRESS_FIELD(QString& text)
{
    return checkField(text, 1, 254, "Address ranges from 1 - MAX_INVERTER_NETWORK", SLAVE_ADDRESS);
}

bool CHECK_RESPONSE_FIELD(QString& text)
{
    return checkField(text, 5, 2000, "Response delay range 5 - 2000 ms", RESPONSE_DELAY);
}

bool CHECK_TRANSMIT_DELAY_FIELD(QString& text)
{
    return checkField(text, 0, 100, "Transmission delay range 0 - 100 ms", TRANSMISSION_DELAY);
}

void ECHO_CLICKED(bool checked)
{
    ECHO_BACK = checked;
}

void USB_CLICKED()
{
    // This only empties the port's buffers in both directions; the converter choice itself is
    // taken by Accept or Test.
    if (!PORT_OPEN)
        return;
    serialTransport().discardInput();
    serialTransport().discardOutput();
}

void APPLY_SETUP_FIELDS(const SerialSetupFields& fields)
{
    const int response = fieldValue(fields.responseDelay);
    // A response text of "3000", "4" or an empty field gives 10.
    RESPONSE_DELAY = inRange(response, 5, 2000) ? response : DELAY_FALLBACK;
    const int transmit = fieldValue(fields.transmitDelay);
    // The empty check is needed because an empty text reads as 0, which is in range. So "" gives
    // 10, "0" gives 0 and "150" gives 10.
    TRANSMISSION_DELAY = inRange(transmit, 0, 100) && !fields.transmitDelay.trimmed().isEmpty()
                             ? transmit
                             : DELAY_FALLBACK;
    PortLine& line = portLine();
    line.device = PORT_DEVICE_FOR(fields.comPort, fields.devicePath);
    line.baud = BAUD_RATES[qBound(0, fields.baudIndex, 3)];
    line.parityIndex = qBound(0, fields.parityIndex, 2);
    line.stopBits = STOP_BITS_FOR_PARITY(line.parityIndex);
    line.dataBits = 8;
    platform::setWatchdogInterval(RESPONSE_DELAY);
    // The port is closed and reopened even when nothing changed, so the new line settings always
    // take effect.
    if (PORT_OPEN) {
        CLOSE_PORT();
        platform::WAIT_DELAY_TICKS(20);  // let the driver let go of the device
    }
    OPEN_PORT();
}

bool ACCEPT_SETUP(SerialSetupFields& fields)
{
    if (!takeFieldsAndOpen(fields))
        return false;
    finishSetup();
    // Saving comes last, after the port has opened or the user has chosen to go on offline.
    Save_baud();
    return true;
}

bool CANCEL_SETUP(SerialSetupFields& fields)
{
    // Discards the typed fields and any globals that a Test or the Echo box changed, by refilling
    // the fields from the store.
    Load_baud();
    fields = FIELDS_FROM_SETTINGS();
    DATA_BITS = 8;
    CONNECTION_TYPE = 0;
    CONNECTION_MEDIUM = 0;
    ECHO_SUPPRESSION = ECHO_BACK;
    if (ONLINE_AT_SETUP_SHOW) {
        if (!takeFieldsAndOpen(fields))
            return false;
        if (PORT_OPEN)
            serialTransport().setRs485(!USB_CONVERTER);
        finishSetup();
    } else if (PORT_OPEN) {
        CLOSE_PORT();  // a test opened it
    }
    return true;
}

int TEST_COMMUNICATION(const SerialSetupFields& fields, const std::function<void(int)>& progress)
{
    progress(0);
    USB_CONVERTER = fields.usb;
    ECHO_BACK = fields.echo;
    ECHO_SUPPRESSION = ECHO_BACK;
    {
        // Held only while the fields are applied, so it covers the port reopening but not the
        // reads that follow.
        PortTestOpening test;
        APPLY_SETUP_FIELDS(fields);
    }
    int good = 0;
    if (!PORT_OPEN)
        return good;
    // The typed address is used, not SLAVE_ADDRESS, so a station can be tried before it is
    // accepted. An empty field gives address 0.
    const quint8 address = quint8(fieldValue(fields.address));
    for (int i = 1; i <= TEST_READS; ++i) {
        quint16 value = 0;
        // READ_REGISTER may retry and show its error dialog; the loop stops at the first read that
        // ends false. For example, if reads 1 to 4 succeed and read 5 fails, progress stops at 40
        // and 4 is returned.
        if (!READ_REGISTER(address, TEST_REGISTER, value))
            break;
        good = i;
        progress(i * 10);
    }
    return good;
}
