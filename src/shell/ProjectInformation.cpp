/*
 * Moves the project name, user name and notes between the dialog's fields and program memory,
 * cutting both names to PROJECT_TEXT_LENGTH characters.
 */
#include "shell/ProjectInformation.h"

#include "model/ProjectFile.h"
#include "model/vardrive.h"

bool PROJECT_INFO_CANCELLED = false;
bool PROJECT_INFO_VIEW_ONLY = false;

QStringList PROJECT_NOTE_TEXTS()
{
    QStringList lines;
    for (const INFO_REC& note : PROJECT_NOTES)
        lines.append(note.Text);
    return lines;
}

void STORE_PROJECT_INFORMATION(const QString& projectName, const QString& userName,
                               const QStringList& noteLines)
{
    PROJECT_NOTES = PROJECT_NOTES_FROM_LINES(noteLines);
    PROJECT_NAME = projectName.left(PROJECT_TEXT_LENGTH);
    PROJECT_USER_NAME = userName.left(PROJECT_TEXT_LENGTH);
}

void CLEAR_PROJECT_INFORMATION()
{
    // Passes empty inputs, so the same cutting and note building apply as on storing.
    STORE_PROJECT_INFORMATION({}, {}, {});
}
