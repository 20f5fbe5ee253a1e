#pragma once
// The three status panels of the main window: connection, drive model, firmware.
// Anything that changes the port state or the drive selection calls UPDATE_STATUS_BAR;
// the main window shows the texts once it exists.

#include <QString>
#include <functional>

struct StatusBarTexts {
    QString connection;  // " ONLINE" / " OFFLINE"
    QString model;       // " JOV6600: " + model description
    QString firmware;    // " FIRMWARE: STD" / " FIRMWARE: 1.00"
    bool online = false;
};

// The texts for PORT_ONLINE, DRIVE_FAMILY, DRIVE_SIZE and FIRMWARE_VERSION.
StatusBarTexts STATUS_BAR_TEXTS();

void UPDATE_STATUS_BAR();
// Returns the sink it replaces.
std::function<void(const StatusBarTexts&)> installStatusBarSink(
    std::function<void(const StatusBarTexts&)> sink);
