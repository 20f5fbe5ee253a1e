/*
 * Builds the text shown when a write to or read from the drive stops early, and gives it to the
 * user twice: as a warning with a beep and as one event-log line. The write text picks its second
 * line from how many parameters were written and whether input terminals were left at 0. It then
 * adds the mixed-set and terminal lines where they apply, with all lines joined by carriage
 * returns.
 */
#include "link/UnfinishedTransfer.h"

#include "model/EventLog.h"
#include "platform/Prompter.h"

namespace {

void tell(const QString& text)
{
    // ONE_LOG_LINE turns the carriage returns between the lines into blanks, so the log gets one
    // line while the warning box keeps its line breaks.
    LOG_EVENT(ONE_LOG_LINE(text));
    platform::beepAndWarn(text);
}

QString unfinishedWriteText(const UnfinishedWrite& write)
{
    QStringList lines = {QStringLiteral("The write to the drive was not completed.")};
    if (write.written == 1)
        lines.append(QStringLiteral("1 parameter was written: %1.").arg(write.lastWritten));
    else if (write.written > 1)
        lines.append(QStringLiteral("%1 parameters were written; the last one written was %2.")
                         .arg(QString::number(write.written), write.lastWritten));
    else if (write.terminalsAtZero.isEmpty())
        lines.append(QStringLiteral("No parameter was written: the drive keeps the settings it "
                                    "had."));
    else
        lines.append(QStringLiteral("No parameter was written from program memory."));
    // With nothing written but terminals left at 0, this line still appears, because zeroing the
    // terminals already changed the drive.
    if (write.written > 0 || !write.terminalsAtZero.isEmpty())
        lines.append(QStringLiteral("The drive now holds a mixed set: some of its settings are "
                                    "new, the others are as they were."));
    if (!write.terminalsAtZero.isEmpty())
        lines.append(TERMINALS_LEFT_AT_ZERO_TEXT(write.terminalsAtZero));
    return lines.join('\r');
}

QString unfinishedReadText()
{
    return QStringLiteral("The read from the drive was not completed.\rProgram memory was left "
                          "as it was: none of the values read were taken over.");
}

}  // namespace

QString TERMINALS_LEFT_AT_ZERO_TEXT(const QStringList& terminals)
{
    return QStringLiteral("The transfer ended before these input terminals were written again; "
                          "they are left at 0 in the drive:") +
           '\r' + terminals.join('\r');
}

void REPORT_UNFINISHED_WRITE(const UnfinishedWrite& write)
{
    tell(unfinishedWriteText(write));
}

void REPORT_UNFINISHED_READ()
{
    tell(unfinishedReadText());
}
