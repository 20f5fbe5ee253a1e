#include "model/SaveFailure.h"

#include "model/EventLog.h"
#include "platform/FileAccess.h"

#include <QDir>

QString SAVE_FAILURE_TEXT(const QString& headline, const QString& path)
{
    const QString reason = platform::LAST_FILE_FAULT();
    return headline + QStringLiteral("\r\r") + QDir::toNativeSeparators(path) +
           (reason.isEmpty() ? QString() : QStringLiteral("\r") + reason);
}

void SHOW_SAVE_FAILURE(const QString& headline, const QString& path, platform::PromptKind kind)
{
    const QString reason = platform::LAST_FILE_FAULT();
    // Only the log in memory: a failed save of the event log itself is logged like any
    // other failure and starts no further write.
    LOG_EVENT(ONE_LOG_LINE(QStringLiteral("File not saved: ") + QDir::toNativeSeparators(path) +
                           (reason.isEmpty() ? QString() : QStringLiteral(" (") + reason + u')')));
    platform::ask(kind, SAVE_FAILURE_TEXT(headline, path));
}
