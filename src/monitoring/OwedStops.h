#pragma once
// A stop the technician asked for (the keypad's STOP, the auto-tuning's stop) that the
// drive has not taken yet. It is owed to the drive on the line when it was asked for and
// goes to no other. Once the port has been closed under it (lost, or the program went
// OFFLINE), it waits until the drive on the line is recognised again, by a drive scan or
// by the program's own identity reads, and may go only if that is its drive. Another
// drive gets nothing: the stop is given up, and the user is told which drive it was owed
// to and that its motor may still be running. Otherwise only the user gives a stop up.
//
// The keypad and the tuning send their own frames; this is where they ask whether and
// when a stop may go.

#include "link/DriveOnLine.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

struct OwedStopTexts {
    QString lead;   // begins every message and event-log line: "Keypad: "
    QString stop;   // "the STOP command"
    QString check;  // what to check in the drive it was owed to; may be empty
};

class OwedStop : public QObject {
    Q_OBJECT
public:
    explicit OwedStop(OwedStopTexts texts, QObject* parent = nullptr);
    ~OwedStop() override;

    // Owed from now on to the drive on the line, as far as the program can tell; a stop
    // owed already keeps the drive it is owed to.
    void owe();
    // The drive took it, or nothing is owed any more.
    void settle();

    bool owed() const { return m_owed; }
    const DriveOnLine& drive() const { return m_drive; }
    // Owed, the port open, and the line the one it was owed on, or its drive recognised on
    // the line since the port opened.
    bool mayGo() const;
    // Owed, but its drive is not known to be on the line.
    bool waitsForItsDrive() const { return m_owed && !mayGo(); }

    // Ending the program with the stop owed: the question, and the give-up once it ends.
    QString endQuestion() const;
    void giveUpAtEnd();

signals:
    // Its drive was recognised on the line again: the stop may go now.
    void driveFound();
    // Given up (another drive on the line, or the program ends); told and logged already.
    void givenUp();

private:
    friend class OwedStops;
    void judge(const DriveOnLine& found);
    void tellNoDriveAnswers();
    void giveUp(const QString& message, bool tell);
    QString owedToText() const;

    OwedStopTexts m_texts;
    bool m_owed = false;
    DriveOnLine m_drive;
    int m_portSession = 0;      // the opening of the port under which it may go
    int m_toldNoDrive = -1;     // the opening under which "no drive answers" was told
};

// Every stop owed, and the program's own recognition of the drive on the line for those
// that wait for theirs.
class OwedStops : public QObject {
    Q_OBJECT
public:
    OwedStops();
    QList<OwedStop*> owed() const;
    // Reads which drive is on the line when a stop waits for its drive; the caller holds
    // the line. No drive answering is told once for each opening of the port.
    void identifyDriveOnLine();

private:
    friend class OwedStop;
    bool anyWaits() const;
    void identifyWhenLineFree();

    QList<OwedStop*> m_stops;
    QTimer m_identify;
};

OwedStops& owedStops();
