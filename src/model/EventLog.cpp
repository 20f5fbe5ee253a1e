/*
 * Keeps the event log's lines in one EventLog object and turns each new event into a line with a
 * time stamp and a family name. append and replaceAll tell any viewer through lineAdded or reset.
 */
#include "model/EventLog.h"

#include "model/vardrive.h"

#include <QLocale>

void EventLog::append(const QString& line)
{
    m_lines.append(line);
    emit lineAdded(line);
}

void EventLog::replaceAll(const QStringList& lines)
{
    m_lines = lines;
    emit reset();
}

void EventLog::clear()
{
    // Clearing goes through replaceAll, so viewers get one reset instead of a signal per line.
    replaceAll({});
}

EventLog& eventLog()
{
    static EventLog* log = new EventLog;  // lives for the whole run
    return *log;
}

QString FORMAT_LOG_LINE(const QDateTime& when, int family, const QString& text)
{
    const QString name = FAMILY_NAME(family);
    // A family with no name gives an empty line, and LOG_EVENT then adds nothing.
    if (name.isEmpty())
        return {};
    return QLocale::c().toString(when, QStringLiteral("MM/dd/yyyy HH:mm:ss")) + ' ' + name +
           QStringLiteral(" > ") + text;
}

QString ONE_LOG_LINE(const QString& text)
{
    QString line = text;
    for (QChar c : {QChar('\b'), QChar('\n'), QChar('\r')})
        line.replace(c, QChar(' '));
    return line;
}

void LOG_EVENT(const QString& text)
{
    LOG_EVENT(text, DRIVE_FAMILY);
}

void LOG_EVENT(const QString& text, int family)
{
    const QString line = FORMAT_LOG_LINE(eventLog().now(), family, text);
    if (!line.isEmpty())
        eventLog().append(line);
}

void CLEAR_EVENT_LOG()
{
    eventLog().clear();
    LOG_EVENT(QStringLiteral("Program Started"));
}
