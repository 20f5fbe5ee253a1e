#pragma once
// Which drive the program talks to: the port, the station address, and the family,
// firmware and size the drive reported when it was last recognised on that line. A stop
// owed to a drive is owed to one such drive, and goes to no other.

#include <QString>
#include <optional>

struct DriveOnLine {
    QString port;        // the device path
    int station = 0;
    int family = -1;
    int firmware = -1;   // the drive's own number; -1: not known
    int size = -1;
};

// "JOV6600 JOV001#0-2 (230V 1ph/3ph 1.0HP), firmware 1.00, at station address 1 on
// /dev/ttyUSB0", for the messages that name a drive.
QString DRIVE_ON_LINE_TEXT(const DriveOnLine& drive);

// As far as the program can tell, `found` is the drive `owedTo` names: the same port,
// station, family and size, and the same firmware where both are known.
bool IS_SAME_DRIVE(const DriveOnLine& owedTo, const DriveOnLine& found);

// The drive on the line as the program knows it now: the drive recognised on this port
// and station since the port was opened; before any recognition, the program's selection
// (family, size, and firmware where the selection names the drive's own number).
DriveOnLine DRIVE_ON_LINE();

// Reads the family, firmware and size of the drive at the station in force, paced as the
// recognition is, without the error dialog. Nothing: no drive answered. An answer counts
// as a recognition.
std::optional<DriveOnLine> READ_DRIVE_ON_LINE_QUIET();

// What a recognition found on the line; the link tells the windows through
// linkStatus().driveRecognised.
void NOTE_DRIVE_RECOGNISED(int family, int firmware, int size);
