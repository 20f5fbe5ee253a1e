#pragma once
// The program's running record of user commands and communication events.
// The main window shows it; everything that happens adds lines through LOG_EVENT.

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <functional>
#include <utility>

class EventLog : public QObject {
    Q_OBJECT
public:
    const QStringList& lines() const { return m_lines; }
    void append(const QString& line);
    void replaceAll(const QStringList& lines);
    void clear();

    // The clock that stamps lines; tests fix it.
    // Returns the clock it replaces.
    std::function<QDateTime()> installClock(std::function<QDateTime()> clock)
    {
        return std::exchange(m_clock, std::move(clock));
    }
    QDateTime now() const { return m_clock ? m_clock() : QDateTime::currentDateTime(); }

signals:
    void lineAdded(const QString& line);
    void reset();

private:
    QStringList m_lines;
    std::function<QDateTime()> m_clock;
};

EventLog& eventLog();

// "mm/dd/yyyy hh:mm:ss JOV6600 > text" (or WEZ6600 by DRIVE_FAMILY); the separators
// are always "/" and ":", whatever the desktop's locale. Another family logs nothing.
void LOG_EVENT(const QString& text);
// The same under `family`: a line about a drive of the other family names that one.
void LOG_EVENT(const QString& text, int family);
QString FORMAT_LOG_LINE(const QDateTime& when, int family, const QString& text);
// A message's text as one log line: backspaces and line breaks become blanks.
QString ONE_LOG_LINE(const QString& text);

// "Clear event log" (also at start): an empty log, then "Program Started".
void CLEAR_EVENT_LOG();
