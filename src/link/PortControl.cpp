/*
 * Owns the serial port's state: which transport object is used, whether the port is open and
 * online, and a session counter increased on each successful open. serialTransport() picks the
 * installed transport or a lazily made default, and connects its readyRead and lost signals once
 * per object. OPEN_PORT and CLOSE_PORT set PORT_OPEN and PORT_ONLINE and announce the change
 * through linkStatus(). A port loss is latched in lossPending and acted on once by
 * HANDLE_PORT_LOSS.
 */
#include "link/PortControl.h"

#include "link/QtSerialTransport.h"
#include "link/Requests.h"
#include "model/vardrive.h"
#include "platform/Prompter.h"
#include "platform/Waits.h"
#include "model/EventLog.h"

#include <QList>
#include <QTimer>

#include <utility>

bool PORT_OPEN = false;
bool ONLINE_AT_SETUP_SHOW = false;
QString PORT_DEVICE_PATH;

namespace {

SerialTransport* installedTransport = nullptr;
// Records which transport the connections in wiring belong to, so wire() does not connect the same
// object twice.
SerialTransport* wiredTransport = nullptr;
QList<QMetaObject::Connection> wiring;
bool lossPending = false;
int portSession = 0;
bool openingForTest = false;
// This is compared with portSession, so reopening the port ends the test state.
int testSession = -1;  // the opening made for a test
SerialSetupOpener setupOpener;

SerialTransport& defaultTransport()
{
    static QtSerialTransport* transport = new QtSerialTransport;  // lives for the whole run
    return *transport;
}

void onLost()
{
    // A loss while the port is closed, or a second lost signal before handling, is ignored, so the
    // user gets one warning.
    if (!PORT_OPEN || lossPending)
        return;
    lossPending = true;
    // A waiting request ends its wait and handles the loss itself; otherwise it is
    // handled once the port's own signal has returned.
    if (!REQUEST_PENDING())
        QTimer::singleShot(0, &linkStatus(), &HANDLE_PORT_LOSS);
}

void wire(SerialTransport& transport)
{
    if (wiredTransport == &transport)
        return;
    // The old connections are dropped so that a previous transport no longer feeds
    // RECEIVE_AVAILABLE_BYTES.
    for (const QMetaObject::Connection& c : std::as_const(wiring))
        QObject::disconnect(c);
    wiring = {
        QObject::connect(&transport, &SerialTransport::readyRead, &transport,
                         [&transport] { RECEIVE_AVAILABLE_BYTES(transport); }),
        QObject::connect(&transport, &SerialTransport::lost, &transport, &onLost),
    };
    wiredTransport = &transport;
}

}  // namespace

QString COM_PORT_NAME(int index)
{
    // Indexes are zero-based: 0 gives "Com1".
    return QStringLiteral("Com") + QString::number(index + 1);
}

QString COM_PORT_DEVICE(int index)
{
    // Out-of-range indexes are clamped first. Indexes 0-3 map to /dev/ttyS0-3 and higher ones to
    // ttyUSB from 0, so index 5 gives /dev/ttyUSB1.
    const int i = qBound(0, index, COM_PORT_COUNT - 1);
    return i < 4 ? QStringLiteral("/dev/ttyS") + QString::number(i)
                 : QStringLiteral("/dev/ttyUSB") + QString::number(i - 4);
}

QString PORT_DEVICE_FOR(int comIndex, const QString& typedPath)
{
    const QString typed = typedPath.trimmed();
    // A path of only whitespace counts as empty and falls back to the Com index.
    return typed.isEmpty() ? COM_PORT_DEVICE(comIndex) : typed;
}

PortLine& portLine()
{
    static PortLine line;
    return line;
}

PortLine PORT_LINE_FROM_SETTINGS()
{
    PortLine line;
    line.device = PORT_DEVICE_FOR(PORT_INDEX, PORT_DEVICE_PATH);
    // BAUD_INDEX is clamped to 0-3 before indexing BAUD_RATES.
    line.baud = BAUD_RATES[qBound(0, int(BAUD_INDEX), 3)];
    line.parityIndex = PARITY_INDEX;
    line.stopBits = STOP_BITS;
    line.dataBits = DATA_BITS;
    return line;
}

int PORT_SESSION()
{
    return portSession;
}

bool PORT_UNDER_TEST()
{
    return PORT_OPEN && testSession == portSession;
}

PortTestOpening::PortTestOpening()
{
    // Any OPEN_PORT during this object's lifetime marks its session as a test opening.
    openingForTest = true;
}

PortTestOpening::~PortTestOpening()
{
    openingForTest = false;
}

bool NETWORK_NOT_SCANNED()
{
    return CONNECTION_TYPE != 0 && PORT_ONLINE && !NETWORK_SCANNED;
}

bool OPEN_PORT()
{
    // The state is reset before the attempt, so a failed open leaves the port closed, offline and
    // with no pending loss.
    PORT_OPEN = false;
    lossPending = false;
    FORGET_LINE_HISTORY();
    SerialTransport& transport = serialTransport();
    if (transport.open(portLine())) {
        ++portSession;
        if (openingForTest)
            testSession = portSession;
        PORT_OPEN = true;
        transport.setDtr(true);
        PORT_ONLINE = true;
    } else {
        PORT_ONLINE = false;
        platform::warn(QStringLiteral("Unable to open the selected Communication port!"));
    }
    if (PORT_ONLINE)
        SHOW_ONLINE();
    else
        SHOW_OFFLINE();
    return PORT_OPEN;
}

void CLOSE_PORT()
{
    NETWORK_SCANNED = false;
    // NETWORK_SCANNED is cleared first, so after a reopen NETWORK_NOT_SCANNED is true again for
    // non-zero connection types.
    serialTransport().close();
    PORT_OPEN = false;
    PORT_ONLINE = false;
    SHOW_OFFLINE();
}

void SHOW_ONLINE()
{
    LOG_EVENT(QStringLiteral("Communication ONLINE"));
    emit linkStatus().onlineChanged(true);
}

void SHOW_OFFLINE()
{
    LOG_EVENT(QStringLiteral("Communication OFFLINE"));
    emit linkStatus().onlineChanged(false);
}

void SHOW_SERIAL_SETUP()
{
    if (setupOpener)
        setupOpener();
}

SerialSetupOpener installSerialSetupOpener(SerialSetupOpener opener)
{
    // The previous opener is returned so the caller can put it back.
    return std::exchange(setupOpener, std::move(opener));
}

LinkStatus& linkStatus()
{
    static LinkStatus* status = new LinkStatus;  // lives for the whole run
    return *status;
}

SerialTransport& serialTransport()
{
    SerialTransport& transport = installedTransport ? *installedTransport : defaultTransport();
    wire(transport);
    return transport;
}

SerialTransport* installSerialTransport(SerialTransport* transport)
{
    SerialTransport* previous = installedTransport;
    installedTransport = transport;
    wiredTransport = nullptr;  // a new object may sit where a freed one was
    // The new transport is wired at once rather than on first use.
    serialTransport();
    return previous;
}

bool PORT_LOSS_PENDING()
{
    return lossPending;
}

void HANDLE_PORT_LOSS()
{
    // Only the first call after a loss acts: it closes the port if still open and shows the
    // warning.
    if (!lossPending)
        return;
    lossPending = false;
    if (PORT_OPEN)
        CLOSE_PORT();
    platform::beepAndWarn(QStringLiteral("Communication port lost, communication OFFLINE!"));
}
