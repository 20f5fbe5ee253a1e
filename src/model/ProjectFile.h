#pragma once
// Project files (*.JO6 / *.WE6) and drive backups (*.J6B / *.W6B): one line-oriented text
// format that holds program memory together with the project information.
//
// A file is read in two steps so that a refused file changes nothing:
//  1. READ_PROJECT_FILE reads and checks the whole file into a PROJECT_FILE_HEADER
//     (family, model, firmware, project information, and the values as written).
//     Program memory, the selection and the project information stay as they are.
//  2. Once the caller has adopted the file's family, size and firmware and rebuilt the
//     tables, APPLY_PROJECT_VALUES checks the values against the rebuilt table. Only when
//     every line was let pass do they become the table's active values, and the file's
//     project information the current one. The caller then copies the active values into
//     the value column (COPY_RECEIVED_TO_COLUMN); when it returns false the caller puts
//     back the selection and tables it had before its rebuild.

#include "model/DriveSize.h"
#include "model/ParamRec.h"
#include "model/vardrive.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>

// One parameter line of a file: designation and value as written.
struct PROJECT_FILE_VALUE {
    QString Group;        // the two group characters
    quint16 Number = 0;
    QString Designation;  // "20-01", as the file spells it
    double Value = 0;
    int LineNo = 0;
};

// What a read found in a file; filled only when the whole file was accepted.
struct PROJECT_FILE_HEADER {
    int FILE_FAMILY = -1;
    int FILE_DRIVE_SIZE = UNKNOWN_SIZE;
    quint32 FILE_FIRMWARE_VERSION = 0;
    int FILE_CONTROL_MODE = 99;  // 0 V/F, 1 vector; 99 when the file names none
    bool FIRMWARE_SEEN = false;
    bool DRIVE_TYPE_SEEN = false;
    bool CONTROL_MODE_SEEN = false;
    QString PROJECT_NAME;
    QString PROJECT_USER_NAME;
    std::array<INFO_REC, PROJECT_NOTE_LINES> PROJECT_NOTES;
    int INFO_LINE_COUNT = 0;  // note lines the file holds, at most 20
    QList<PROJECT_FILE_VALUE> Values;
};

// Note lines read from the last file that was loaded (at most 20).
extern int INFO_LINE_COUNT;

// Larger files are refused unread; a project file holds a few hundred short lines.
inline constexpr qint64 PROJECT_FILE_MAX_BYTES = 1024 * 1024;

// Reads and checks `fileName` (the header pass). Every fault is reported through the
// prompter; a malformed line asks whether to go on. True when the file was read to its
// end with both the firmware number and the model code; only then is `file` filled.
bool READ_PROJECT_FILE(const QString& fileName, PROJECT_FILE_HEADER& file);

// The values pass: every entry of `table` starts from its definition default, then takes
// the file's value (out of range: its minimum, after a warning). Cancel at any question
// returns false with `table` and the project information untouched. On success sets the
// active values, PROJECT_NAME, PROJECT_USER_NAME, PROJECT_NOTES and INFO_LINE_COUNT.
bool APPLY_PROJECT_VALUES(const PROJECT_FILE_HEADER& file, ParamTable& table);

// Writes program memory for the current selection (DRIVE_FAMILY, DRIVE_SIZE,
// FIRMWARE_VERSION, CONTROL_METHOD, FIRMWARE_INDEX) from `table`. First asks whether to
// see the project information; Yes opens the dialog installed below. The project sections
// follow the parameters when the dialog was accepted or the project information holds
// something, so that a re-save keeps a project's name and notes while a project without
// any ends with its parameters. The file is replaced only by a complete write: on any
// failure the user is told, the old file stays as it was and the result is false.
bool WRITE_PROJECT_FILE(const ParamTable& table, const QString& fileName);

// The project information dialog the writer opens when the user asks to see it (modal;
// it stores into the project information and returns true on Accept). None installed:
// nothing opens.
void setProjectInformationDialog(std::function<bool()> showDialog);

// The note lines as a file keeps them: a line longer than PROJECT_NOTE_LENGTH is wrapped
// into several (after its last blank within the length, else at the length), so no text
// is cut on reading; lines after the PROJECT_NOTE_LINES-th are dropped.
std::array<INFO_REC, PROJECT_NOTE_LINES> PROJECT_NOTES_FROM_LINES(const QStringList& lines);
