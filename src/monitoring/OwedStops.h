#pragma once
// A stop the technician asked for (the keypad's STOP, the auto-tuning's stop) that the
// drive has not taken yet, and for the tuning the way back that follows it. Both are
// owed to the drive the program read from the line when the stop was asked for, and go
// to no other. Whenever that drive may have been replaced (the port was closed under
// it, or a try went unanswered) it must be read again, quietly, before anything more
// goes: its drive gets the stop; another drive gets nothing, the stop is given up and the
// user is told which drive it was owed to and that its motor may still be running; no
// answer leaves it owed, told once. A port opened only to test a line decides nothing.
//
// The keypad and the tuning send their own frames; this is where they ask whether and
// when a stop may go.

#include "link/DriveOnLine.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

struct OwedStopTexts {
    QString lead;      // begins every message and event-log line: "Keypad: "
    QString stop;      // "the STOP command"
    QString check;     // what to check in the drive it was owed to; may be empty
    QString followUp;  // what goes to the same drive after the stop; empty: nothing
};

class OwedStop : public QObject {
    Q_OBJECT
public:
    explicit OwedStop(OwedStopTexts texts, QObject* parent = nullptr);
    ~OwedStop() override;

    // Owed from now on to the drive read on the line; a stop owed already, or one whose
    // follow-up is owed, keeps the drive it is owed to.
    void owe();
    // The drive took the stop: its follow-up, if it has one, is owed to the same drive.
    void stopTaken();
    // Nothing is owed any more.
    void settle();
    // A try went unanswered while the port stayed open: the drive there may have been
    // replaced, so it counts as unknown until it is read again.
    void missed();

    // The stop itself is owed.
    bool owed() const { return m_owed; }
    // The stop or its follow-up is owed.
    bool bound() const { return m_owed || m_followUp; }
    const DriveOnLine& drive() const { return m_drive; }
    // Bound, and its drive known to be on the line under this opening of the port.
    bool mayGo() const;
    bool waitsForItsDrive() const { return bound() && !mayGo(); }

    // Ending the program with the stop or its follow-up owed: the question, and the give-up
    // once it ends.
    QString endQuestion() const;
    void giveUpAtEnd();

signals:
    // Its drive was recognised on the line again: what is owed may go now.
    void driveFound();
    // Given up (another drive on the line, a drive never read, or the program ends); told
    // and logged already.
    void givenUp();

private:
    friend class OwedStops;
    void judge(const DriveOnLine& found);
    void tellNotFound(const DriveReading& reading);
    void giveUp(const QString& message, bool tell);
    bool mayBeJudged() const;
    bool readyToJudge();
    QString what() const;
    QString owedToText() const;
    QString neverReadText() const;

    OwedStopTexts m_texts;
    bool m_owed = false;
    bool m_followUp = false;
    DriveOnLine m_drive;
    int m_portSession = 0;       // the opening of the port under which it may go
    int m_toldNotFound = -1;     // the opening under which "no drive answers" was told
};

// Every stop owed, the program's own recognition of the drive on the line for those that
// wait for theirs, and what they tell.
class OwedStops : public QObject {
    Q_OBJECT
public:
    OwedStops();
    // Every stop, or follow-up of one, still owed.
    QList<OwedStop*> owed() const;
    // Reads which drive is on the line when a stop waits for its drive; the caller holds
    // the line. Not finding it is told once for each opening of the port.
    void identifyDriveOnLine();

private:
    friend class OwedStop;
    bool anyWaits() const;
    void identifyWhenLineFree();
    // Told once no box waits for its answer: never over the questions of going ONLINE.
    void tell(const QString& text);
    void tellWhatWaits();

    QList<OwedStop*> m_stops;
    QTimer m_identify;
    QTimer m_tell;
    QStringList m_toTell;
};

OwedStops& owedStops();
