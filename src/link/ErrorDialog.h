#pragma once
// The "Error Detected" dialog: the failure, its possible causes, Retry / Abort and, where
// the failure allows it, Ignore. It is a report of the prompter, so tests answer it like
// any other box.

#include "platform/Prompter.h"

#include <QString>
#include <QStringList>

inline constexpr const char* ERROR_DETECTED_CAPTION = "Error Detected";

QStringList ERROR_CAUSES(int category);
// The window's contents: the message, the causes of the category, and Retry, Ignore
// (disabled where it is not offered) and Abort, which Esc and the close box press. While
// the transfer window is up, it opens below that window's parameter and value lines.
platform::Report ERROR_DETECTED_REPORT(const QString& message, int category, bool ignoreOffered);
// Its plain text, as tests and a console see it.
QString ERROR_DETECTED_TEXT(const QString& message, int category);
// Retry, Ignore, or Abort (also when the dialog is closed).
platform::Button SHOW_ERROR_DETECTED(const QString& message, int category, bool ignoreOffered);
