#pragma once
// What the "Communications Setup" dialog does, apart from its widgets: the fields it
// shows, their checks, and Accept, Cancel and Test communication.

#include <QString>
#include <functional>

struct SerialSetupFields {
    int comPort = 0;     // "Com1".."Com8"
    QString devicePath;  // typed beside the list; empty: the Com choice
    int baudIndex = 1;
    int parityIndex = 0;
    QString address;
    QString responseDelay;
    QString transmitDelay;
    bool echo = false;
    bool usb = false;
};

// The dialog is shown: the stored settings are read and shown.
SerialSetupFields SETUP_SHOWN();
// The settings in force, as the fields show them (each time the dialog is activated).
SerialSetupFields FIELDS_FROM_SETTINGS();

int STOP_BITS_FOR_PARITY(int parityIndex);  // 2 without parity, else 1

// Field checks when a field is entered or left: an out-of-range text gets a beep and a
// warning and is replaced by the setting in force. Return whether the text was in range.
bool CHECK_ADDRESS_FIELD(QString& text);
bool CHECK_RESPONSE_FIELD(QString& text);
bool CHECK_TRANSMIT_DELAY_FIELD(QString& text);

void ECHO_CLICKED(bool checked);
void USB_CLICKED();

// The delays, the port line and the reply watchdog from the fields; the port is reopened.
void APPLY_SETUP_FIELDS(const SerialSetupFields& fields);
// Accept and Cancel return whether the dialog closes; they may change the fields shown.
bool ACCEPT_SETUP(SerialSetupFields& fields);
bool CANCEL_SETUP(SerialSetupFields& fields);
// Reads register 0 ten times at the typed address, stopping at the first failure;
// `progress` gets 0, then 10 per good read. Returns the good reads.
int TEST_COMMUNICATION(const SerialSetupFields& fields, const std::function<void(int)>& progress);
