#include "link/ErrorDialog.h"

#include "link/Frames.h"

using platform::Button;

QStringList ERROR_CAUSES(int category)
{
    switch (category) {
    case CAUSE_NO_REPLY:
        return {QStringLiteral("Communication cable not connected or wired incorrectly"),
                QStringLiteral("Incorrect address selection"),
                QStringLiteral("Drive not turned ON or Firmware Version does not support parameter"),
                QStringLiteral("Serial converter not connected or wired incorrectly")};
    case CAUSE_BAD_REPLY:
        return {QStringLiteral("Communication cable wired incorrectly"),
                QStringLiteral("Transmission speed set incorrectly"),
                QStringLiteral("Echo suppression not activated"),
                QStringLiteral("Transmission wires shorted or bad connection")};
    case CAUSE_DRIVE_REFUSED:
        return {QStringLiteral("Drive prohibits register write-in"),
                QStringLiteral("Register value is out of range"),
                QStringLiteral("Register value falls outside range of other parameter"),
                QStringLiteral("e.g. Max. frequency < register value sent to the drive")};
    default:
        return {QStringLiteral("-")};
    }
}

QString ERROR_DETECTED_TEXT(const QString& message, int category)
{
    QString shown = message;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
    return QStringLiteral("Communication Error\n\nError Message:\n") + shown +
           QStringLiteral("\n\nPossible Cause(s):\n") + ERROR_CAUSES(category).join('\n');
}

Button SHOW_ERROR_DETECTED(const QString& message, int category, bool ignoreOffered)
{
    platform::Buttons buttons = Button::Retry | Button::Abort;
    if (ignoreOffered)
        buttons |= Button::Ignore;
    const Button answer =
        platform::ask(platform::PromptKind::Error, ERROR_DETECTED_TEXT(message, category), buttons,
                      QLatin1String(ERROR_DETECTED_CAPTION));
    if (answer == Button::Retry || (answer == Button::Ignore && ignoreOffered))
        return answer;
    return Button::Abort;
}
