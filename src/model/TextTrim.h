#pragma once
// Blank trimming shared by the readers of project, flash and monitor setup files.
// Only the blank character counts: a tab or another white-space character is kept,
// because the file formats treat it as part of the text.

#include <QString>

// Removes the trailing blanks, in place.
void TRIM_RIGHT(QString& text);
// Removes the leading blanks, in place; a text of blanks only becomes empty.
void TRIM_LEFT(QString& text);
// Removes every blank, in place.
void REMOVE_SPACES(QString& text);
