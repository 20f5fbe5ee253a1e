#pragma once
// The project information in program memory (PROJECT_NAME, PROJECT_USER_NAME and
// PROJECT_NOTES, model/vardrive.h) as the project information dialog edits it: a name and
// a user name of at most 60 characters and 20 note lines.

#include <QString>
#include <QStringList>

extern bool PROJECT_INFO_CANCELLED;  // the dialog was left with "&Cancel"
extern bool PROJECT_INFO_VIEW_ONLY;  // the dialog shows only "&Close"

// The 20 note lines, empty ones included, as the dialog's memo shows them.
QStringList PROJECT_NOTE_TEXTS();
// Takes the dialog's fields: the names cut to 60 characters, the first 20 memo lines,
// a line longer than a file keeps wrapped into several.
void STORE_PROJECT_INFORMATION(const QString& projectName, const QString& userName,
                               const QStringList& noteLines);
// A new project has no name, user or notes.
void CLEAR_PROJECT_INFORMATION();
