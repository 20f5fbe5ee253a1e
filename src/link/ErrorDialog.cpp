/*
 * Builds the communication error report. The message's line endings are normalised to newlines,
 * the cause lines come from the category, and there are three buttons, with Ignore enabled only
 * when offered. While the transfer window is shown, the report is placed below that window's frame
 * area. SHOW_ERROR_DETECTED hands the report to platform::report and narrows the answer to Retry,
 * Ignore or Abort.
 */
#include "link/ErrorDialog.h"

#include "link/Frames.h"
#include "link/TransferStatus.h"

using platform::Button;

QStringList ERROR_CAUSES(int category)
{
    // An unknown category, including 0, gives the single line "-".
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

platform::Report ERROR_DETECTED_REPORT(const QString& message, int category, bool ignoreOffered)
{
    QString shown = message;
    // Replacing "\r\n" first means a CRLF pair becomes one newline rather than two.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
    platform::Report report;
    report.caption = QLatin1String(ERROR_DETECTED_CAPTION);
    report.header = QStringLiteral("Communication Error");
    report.sections = {{QStringLiteral("Error Message:"), shown},
                       {QStringLiteral("Possible Cause(s):"), ERROR_CAUSES(category).join('\n')}};
    report.buttons = {
        {Button::Retry, QStringLiteral("&Retry"), QStringLiteral("Send command again"), true},
        {Button::Ignore, QStringLiteral("&Ignore"), QStringLiteral("Ignore error and continue"),
         ignoreOffered},
        {Button::Abort, QStringLiteral("&Abort"), QStringLiteral("Abort transmission"), true},
    };
    // Pressing Esc answers Abort.
    report.escape = Button::Abort;
    // The transfer window's parameter line tells where a transfer stopped.
    if (const TransferStatus& status = transferStatus(); status.shown()) {
        report.below = status.frameArea();
        report.keepClear = status.readableArea();
    }
    return report;
}

QString ERROR_DETECTED_TEXT(const QString& message, int category)
{
    return ERROR_DETECTED_REPORT(message, category, false).text();
}

Button SHOW_ERROR_DETECTED(const QString& message, int category, bool ignoreOffered)
{
    const Button answer = platform::report(ERROR_DETECTED_REPORT(message, category, ignoreOffered));
    // A disabled Ignore, closing the dialog or any other answer all come back as Abort.
    if (answer == Button::Retry || (answer == Button::Ignore && ignoreOffered))
        return answer;
    return Button::Abort;
}
