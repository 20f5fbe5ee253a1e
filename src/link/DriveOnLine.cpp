#include "link/DriveOnLine.h"

#include "link/PortControl.h"
#include "model/DriveSize.h"
#include "model/FirmwareList.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"

namespace {

struct Recognition {
    DriveOnLine drive;
    int portSession = 0;
};

std::optional<Recognition>& lastRecognition()
{
    static std::optional<Recognition> recognition;
    return recognition;
}

// The selection names the drive's own firmware number unless it is the generic standard
// firmware, or the standard software takes any drive as its own.
int selectedDriveFirmware()
{
    if (OPTION_STANDARD_SOFTWARE || FIRMWARE_VERSION == 0)
        return -1;
    return int(FIRMWARE_VERSION);
}

}  // namespace

QString DRIVE_ON_LINE_TEXT(const DriveOnLine& drive)
{
    QString text = FAMILY_NAME(drive.family);
    const QString model = MODEL_TEXT(drive.family, drive.size);
    if (!model.isEmpty())
        text += u' ' + model;
    if (drive.firmware >= 0)
        text += QStringLiteral(", firmware ") + FIRMWARE_TEXT(drive.family, quint32(drive.firmware));
    text += QStringLiteral(", at station address ") + QString::number(drive.station);
    return drive.port.isEmpty() ? text : text + QStringLiteral(" on ") + drive.port;
}

bool IS_SAME_DRIVE(const DriveOnLine& owedTo, const DriveOnLine& found)
{
    const bool firmwareAgrees = owedTo.firmware < 0 || found.firmware < 0 || owedTo.firmware == found.firmware;
    return owedTo.port == found.port && owedTo.station == found.station && owedTo.family == found.family &&
           owedTo.size == found.size && firmwareAgrees;
}

DriveOnLine DRIVE_ON_LINE()
{
    const QString port = portLine().device;
    const int station = SLAVE_ADDRESS;
    const std::optional<Recognition>& last = lastRecognition();
    if (last && last->portSession == PORT_SESSION() && last->drive.port == port && last->drive.station == station)
        return last->drive;
    return {port, station, int(DRIVE_FAMILY), selectedDriveFirmware(), int(DRIVE_SIZE)};
}

void NOTE_DRIVE_RECOGNISED(int family, int firmware, int size)
{
    const DriveOnLine drive{portLine().device, int(SLAVE_ADDRESS), family, firmware, size};
    lastRecognition() = Recognition{drive, PORT_SESSION()};
    emit linkStatus().driveRecognised(drive);
}
