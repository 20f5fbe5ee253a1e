#pragma once
// Telling the user why a file could not be saved. The old file stays as it was (the
// writers replace a file only once the new one is whole); what is said here is which file
// and the system's reason, so that a full disk or a missing right can be mended.

#include "platform/Prompter.h"

#include <QString>

// `headline`, then below it the file and the reason of the failed write
// (platform::LAST_FILE_FAULT), when the system gave one.
QString SAVE_FAILURE_TEXT(const QString& headline, const QString& path);
// Shows that text in a box of `kind` and adds one line about it to the event log.
void SHOW_SAVE_FAILURE(const QString& headline, const QString& path,
                       platform::PromptKind kind = platform::PromptKind::Warning);
