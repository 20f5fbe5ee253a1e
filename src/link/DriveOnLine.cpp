/*
 * Keeps the one drive most recently recognised, tagged with the port session it was read in, and
 * builds the texts that name a drive or its place. NOTE_DRIVE_RECOGNISED replaces that record and
 * signals the windows. DRIVE_ON_LINE returns the record only while the port session, device and
 * station still match. Otherwise it returns an unread drive at the current place.
 */
#include "link/DriveOnLine.h"

#include "link/PortControl.h"
#include "model/DriveSize.h"
#include "model/FirmwareList.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"

#include <optional>

namespace {

struct Recognition {
    DriveOnLine drive;
    int portSession = 0;
};

// A function-local static created on first use; it holds at most one recognition, and each new one
// replaces the last.
std::optional<Recognition>& lastRecognition()
{
    static std::optional<Recognition> recognition;
    return recognition;
}

}  // namespace

QString DRIVE_PLACE_TEXT(const DriveOnLine& drive)
{
    const QString text = QStringLiteral("at station address ") + QString::number(drive.station);
    // With no port device the text stops at the station, e.g. "at station address 3".
    return drive.port.isEmpty() ? text : text + QStringLiteral(" on ") + drive.port;
}

QString DRIVE_ON_LINE_TEXT(const DriveOnLine& drive)
{
    if (!drive.read())
        return QStringLiteral("drive ") + DRIVE_PLACE_TEXT(drive);
    QString text = FAMILY_NAME(drive.family);
    const QString model = MODEL_TEXT(drive.family, drive.size);
    if (!model.isEmpty())
        text += u' ' + model;
    if (drive.firmware >= 0)
        text += QStringLiteral(", firmware ") + FIRMWARE_SHORT_TEXT(drive.family, quint32(drive.firmware));
    return text + QStringLiteral(", ") + DRIVE_PLACE_TEXT(drive);
}

bool IS_SAME_DRIVE(const DriveOnLine& owedTo, const DriveOnLine& found)
{
    // read() is required on both sides, so two drives never read never compare equal, even at the
    // same port and station.
    return owedTo.read() && found.read() && owedTo.port == found.port && owedTo.station == found.station &&
           owedTo.family == found.family && owedTo.size == found.size && owedTo.firmware == found.firmware;
}

DriveOnLine DRIVE_ON_LINE()
{
    const QString port = portLine().device;
    const int station = SLAVE_ADDRESS;
    const std::optional<Recognition>& last = lastRecognition();
    // A reopened port has a new session number, so a drive recognised before it is no longer
    // returned, even on the same device and station.
    if (last && last->portSession == PORT_SESSION() && last->drive.port == port && last->drive.station == station)
        return last->drive;
    DriveOnLine unread;
    unread.port = port;
    unread.station = station;
    return unread;
}

QString DRIVE_READING_TEXT(const DriveReading& reading)
{
    switch (reading.answer) {
    case DriveReading::Answer::Recognised: break;
    case DriveReading::Answer::NoAnswer:
        return QStringLiteral("no drive answers ") + DRIVE_PLACE_TEXT(reading.drive);
    case DriveReading::Answer::NotRecognised:
        return QStringLiteral("a drive answers ") + DRIVE_PLACE_TEXT(reading.drive) +
               QStringLiteral(", but it could not be recognised");
    }
    return {};
}

void NOTE_DRIVE_RECOGNISED(int family, int firmware, int size)
{
    const DriveOnLine drive{portLine().device, int(SLAVE_ADDRESS), family, firmware, size};
    lastRecognition() = Recognition{drive, PORT_SESSION()};
    emit linkStatus().driveRecognised(drive);
}
