#pragma once
// Which drive the program talks to: the port, the station address, and the family,
// firmware and size the drive reported when it was last recognised on that line. A stop
// owed to a drive is owed to one such drive, and goes to no other. Only what the program
// read from the line counts: the selection in program memory never stands in for it.

#include <QString>

struct DriveOnLine {
    QString port;        // the device path
    int station = 0;
    int family = -1;     // -1: the program has not read which drive it is
    int firmware = -1;   // the drive's own number; -1: not known
    int size = -1;

    bool read() const { return family >= 0; }
};

// "JOV6600 JOV001#0-2 (230V 1ph/3ph 1.0HP), firmware 1.00, at station address 1 on
// /dev/ttyUSB0", for the messages that name a drive; a drive never read is named by its
// station and port alone.
QString DRIVE_ON_LINE_TEXT(const DriveOnLine& drive);
// "at station address 1 on /dev/ttyUSB0"
QString DRIVE_PLACE_TEXT(const DriveOnLine& drive);

// `found` is the drive `owedTo` names: both read from the line, with the same port,
// station, family, size and firmware. A drive never read is the same as no drive found.
bool IS_SAME_DRIVE(const DriveOnLine& owedTo, const DriveOnLine& found);

// The drive recognised on this port and station since the port was opened; one not read
// (read() false) when there was no recognition there.
DriveOnLine DRIVE_ON_LINE();

// What the program's own quiet identity reads found at the station in force.
struct DriveReading {
    enum class Answer {
        Recognised,     // `drive` holds it
        NoAnswer,       // nothing answered, or the port went meanwhile
        NotRecognised,  // a drive told its family, but not its firmware or size
    };
    Answer answer = Answer::NoAnswer;
    DriveOnLine drive;  // the place is filled in whatever the answer
};

// "no drive answers at station address 1 on /dev/ttyUSB0", or "a drive answers at ...,
// but it could not be recognised"; empty for a recognised drive.
QString DRIVE_READING_TEXT(const DriveReading& reading);

// Reads the family, firmware and size of the drive at the station in force, paced as the
// recognition is, without the error dialog, and sending nothing once the port is gone. A
// recognised drive counts as a recognition.
DriveReading READ_DRIVE_ON_LINE_QUIET();

// What a recognition found on the line; the link tells the windows through
// linkStatus().driveRecognised.
void NOTE_DRIVE_RECOGNISED(int family, int firmware, int size);
