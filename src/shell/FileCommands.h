#pragma once
// The File menu's commands on project files and program memory: open a project file, a
// recovery backup, a file of the history or of the command line, open a file and write
// it to the drive, save and save as, start a new project, restore the factory defaults,
// edit the project information.
//
// A file reaches program memory whole or not at all: it is read and checked first, then
// the selection is switched to the file's and the tables rebuilt, then its values are
// checked against them. A file refused at any step leaves the selection, program memory,
// the project information and CURRENT_FILE as they were. A save changes the modified
// flag, CURRENT_FILE, the caption, the event log and the history only once the file has
// been written.

#include "model/ProgramMemorySnapshot.h"
#include "model/ProjectFile.h"

#include <QString>
#include <functional>

// What the commands need from the windows and from the drive commands. A hook that is
// not set is skipped, except WRITE_ALL_TO_DRIVE, without which "Open parameter file and
// write to drive" says it is not available before it loads anything.
struct FileCommandHooks {
    std::function<void()> showProjectInformation;  // TUserInformation, modal
    std::function<void()> loadProjectInfoDialog;   // LOAD_PROJECT_INFO_DIALOG
    std::function<void()> showDriveSetup;          // TCTRLMETH, modal
    std::function<void()> serialSetup;             // TMainForm.SerialSetup1Click
    std::function<void()> writeSettingsToDrive;    // TMainForm.Writesettingstodrive1Click
    std::function<void()> WRITE_ALL_TO_DRIVE;      // program memory to the connected drive
    std::function<void()> showMemoryOverview;      // TMainForm.MemorySettings1Click
    std::function<void()> selectionAdopted;        // a loaded file's selection is in force
    std::function<QString()> mainCaption;
    std::function<void(const QString&)> setMainCaption;
};
FileCommandHooks& fileCommandHooks();

// Program memory, the selection and the main window's caption as they were, so that a
// load or a read that is refused later leaves the program as it found it.
class SavedProgramMemory {
public:
    SavedProgramMemory();
    void restore() const;

private:
    ProgramMemorySnapshot m_model;
    QString m_caption;
};

// "Open... ": true when a file was loaded.
bool LoadDrivefile1Click();
// "Open backup": the backup becomes program memory but not the target of Save.
bool LoadBackupfile1Click();
// Opens a project file without a dialog: the history and the command line's file.
bool OPEN_PROJECT_FILE_BY_NAME(const QString& fileName);
// "Open parameter file and write to drive" (files of the selected family only).
bool Filetodrive2Click();
// The file's selection and values become program memory, read by the same staged
// reader, for a caller that puts program memory back afterwards (the comparison with a
// file). Nothing else changes: not CURRENT_FILE, the modified flag, the history, the event
// log or the caption. False, with the selection and tables as they were, when the file is
// refused (after saying why). The project information takes the file's.
bool STAGE_PROJECT_FILE(const PROJECT_FILE_HEADER& file);
// "Save as...": true when the file was written.
bool SaveDriveFile1Click();
// "Save": to CURRENT_FILE when it exists and is a file of the selected family (a drive
// command may have switched the family since), else "Save as...".
bool SaveFileClick();
// Before program memory is replaced: with unsaved changes, asks whether to save them
// first. False when the user cancelled or the save did not happen: stop then.
bool OFFER_SAVE_MODIFIED();
// "New": offers to save modified settings first and stops when they were not saved.
void NewClick();
// "Restore program parameters to factory default".
void RestoreDefaultClick();
// "&Project information".
void UserInformation1Click();
// "Reopen file 1" .. "Reopen file 4" (HIS1Click .. HIS4Click).
void OPEN_HISTORY_ENTRY(int entry);

// "Save JOV6600 active parameter settings?" or the WEZ6600 question, by DRIVE_FAMILY.
QString SAVE_SETTINGS_QUESTION();
// The main window's caption while a file is loaded: the program's name and the file's.
QString PROJECT_CAPTION(const QString& fileName);
// The caption after a rebuild of the tables: it names CURRENT_FILE, the file Save
// writes, whenever there is one.
QString CURRENT_FILE_CAPTION();
// The file's values (now the active values) become the value column of CONTROL_METHOD,
// for the parameters the file names; the others keep the defaults of the rebuild.
void copyFileValuesToColumn(const PROJECT_FILE_HEADER& file);
