#pragma once
// Monitor setup files (*.J6M of the JOV6600 panel, *.W6M of the WEZ6600 panel): the four
// meters' signals and kinds, in the section layout of the project files. Exactly 25 lines,
// each ended by CR LF.
//
// Reading is checked before anything is applied: READ_MONITOR_SETUP reads the whole file
// and reports every fault itself; the panel reads it twice (check, then apply) and then
// CHECK_MONITOR_SETUP makes sure that the file was made for this family and firmware and
// that every signal number is one the panel's selectors hold.

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

// What differs between the two panels' files.
struct MonitorSetupWords {
    int family;
    QString signalHeader;   // "[MONITOR SIGNALS JOV6600]"
    QString extension;      // ".J6M"
    QString filter;         // "JOV6600 Monitor Files (*.J6M)"
    QString saveCaption;    // "Save JOV6600 Monitor Files"
    QString defaultBase;    // "JOVPROJECT"
    QString reportFooter;   // "JOV6600 Programming Software for Windows" and the notice
};
const MonitorSetupWords& monitorSetupWords(int family);

inline constexpr int MONITOR_SETUP_LINES = 25;
inline constexpr int MONITOR_METERS = 4;
// A setup file holds 25 short lines; anything much larger is no setup file.
inline constexpr qint64 MONITOR_SETUP_MAX_BYTES = 64 * 1024;

// The panel's state a file keeps (meters 1 to 4 at [1]..[4]).
struct MonitorSetup {
    std::array<QString, MONITOR_METERS + 1> signalText;
    std::array<int, MONITOR_METERS + 1> signalIndex{};  // 0-based item of the selector
    std::array<int, MONITOR_METERS + 1> meterKind{};
    int driveFamily = 0;
    int driveSize = 0;
    quint16 firmware = 0;
};

// What a read found; the numbers as written (S1..S4, M1..M4).
struct MonitorSetupRead {
    bool firmwareSeen = false;
    bool driveTypeSeen = false;
    bool signalsSeen = false;
    bool metersSeen = false;
    int driveSize = 0;
    quint32 firmware = 0;
    std::array<double, MONITOR_METERS + 1> signal{};
    std::array<double, MONITOR_METERS + 1> meter{};
};

extern const QString MONITOR_SETUP_EXTENSION_WARNING;
extern const QString MONITOR_SETUP_UNKNOWN_DRIVE;

// The 25 lines, dated `date`.
QStringList MONITOR_SETUP_LINES_OF(const MonitorSetup& setup, const MonitorSetupWords& words, const QDate& date);

// Writes the file in one piece (the old file stays whole when the write fails). A drive
// size that the catalogue does not hold has no model code; such a file could not be read
// back, so it is refused with a message. False after telling the user.
bool WRITE_MONITOR_SETUP(const QString& fileName, const MonitorSetup& setup, const MonitorSetupWords& words);

// Reads and checks the whole file. True when it had firmware, drive type and signals and
// no fault; every fault has been shown. `mode` (0 check, 1 apply) changes nothing here.
bool READ_MONITOR_SETUP(const QString& fileName, const MonitorSetupWords& words, int mode, MonitorSetupRead& read);

// The file fits the panel: its drive type is of the panel's family, its firmware is the
// program's, and each signal number is an item of selectors holding `signalCount` items.
// Otherwise a message, and false.
bool CHECK_MONITOR_SETUP(const MonitorSetupRead& read, const MonitorSetupWords& words, quint16 firmware,
                         int signalCount);

// The meter kind a file gives meter n, or -1 when it leaves the meter as it is.
int MONITOR_SETUP_METER_KIND(const MonitorSetupRead& read, int meter);
