#pragma once
// The serial port: which device, opening and closing it (going ONLINE / OFFLINE), the
// stored serial settings, and the signals through which windows follow the link without
// the link knowing them.

#include "link/DriveOnLine.h"
#include "link/SerialTransport.h"

#include <QObject>
#include <QString>
#include <functional>

// The port is open. PORT_ONLINE (model/vardrive.h) says the same to the rest of the program.
extern bool PORT_OPEN;
// PORT_ONLINE as it was when the communications setup was last shown.
extern bool ONLINE_AT_SETUP_SHOW;
// A device path typed in the communications setup; empty: the "Com" choice is used.
extern QString PORT_DEVICE_PATH;

// "Com1".."Com8" stand for these devices, in this fixed order.
inline constexpr int COM_PORT_COUNT = 8;
QString COM_PORT_NAME(int index);    // "Com1"..
QString COM_PORT_DEVICE(int index);  // /dev/ttyS0..3, then /dev/ttyUSB0..3
// The device a Com choice and a typed path stand for together.
QString PORT_DEVICE_FOR(int comIndex, const QString& typedPath);

inline constexpr qint32 BAUD_RATES[] = {4800, 9600, 19200, 38400};

// What the port is opened with: set when the communications setup applies its fields.
PortLine& portLine();
// The port line of the settings in force.
PortLine PORT_LINE_FROM_SETTINGS();

// Opens the port on portLine(); goes ONLINE, or warns and stays OFFLINE. Returns PORT_OPEN.
bool OPEN_PORT();
void CLOSE_PORT();
// Counts the openings of the port: what was learned of the line under one number says
// nothing of the line under the next.
int PORT_SESSION();
// The port is open for the communications setup's "Test communication" only: trying a
// line is not the program going ONLINE on it, so nothing is judged or sent on its own.
bool PORT_UNDER_TEST();
// While it lives, an opening of the port is such a test.
class PortTestOpening {
public:
    PortTestOpening();
    ~PortTestOpening();
    PortTestOpening(const PortTestOpening&) = delete;
    PortTestOpening& operator=(const PortTestOpening&) = delete;
};
// Network mode (connection type 1 or 2) online before a network scan: the panels, the
// keypads and the tuning stay idle, and nothing is sent on the program's own.
bool NETWORK_NOT_SCANNED();
// Tell the windows (and the event log) the ONLINE / OFFLINE state.
void SHOW_ONLINE();
void SHOW_OFFLINE();

// The serial settings in the settings store (key "SOFTWARE\ORVIKLS\JOVWEZ6600\COM\SETTINGS",
// section "SETUP"); Load_baud also gives the reply watchdog its interval.
void Load_baud();
void Save_baud();

// Shows the communications setup modally; the setup window installs itself here.
void SHOW_SERIAL_SETUP();
using SerialSetupOpener = std::function<void()>;
SerialSetupOpener installSerialSetupOpener(SerialSetupOpener opener);

// Follows the link for the windows: the ONLINE / OFFLINE look of their buttons and the
// receive / transmit lamps.
class LinkStatus : public QObject {
    Q_OBJECT
signals:
    void onlineChanged(bool online);
    // A recognition (the drive scan, or the program's own identity reads) found this drive
    // on the line.
    void driveRecognised(const DriveOnLine& drive);
    void received();
    void transmitted();
};
LinkStatus& linkStatus();

// The line in use; tests install a scripted one (nullptr: the serial port again).
SerialTransport& serialTransport();
SerialTransport* installSerialTransport(SerialTransport* transport);

// A lost port (unplugged adapter): the running request ends at once; the program goes
// OFFLINE and says so once.
bool PORT_LOSS_PENDING();
void HANDLE_PORT_LOSS();
