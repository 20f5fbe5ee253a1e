#pragma once
// The main window's commands that talk to the drive: going online and offline, serial and
// drive setup, reading the drive's settings into program memory, writing program memory
// to the drive, and the recovery backup of a drive.
//
// A read reaches program memory whole or not at all: a read that stops half-way, or is
// refused, leaves the selection and program memory as they were. A backup is written
// from the drive's values without touching program memory. A write never changes the
// program's selection.

#include <QString>
#include <functional>

struct DriveCommandHooks {
    std::function<void()> showDriveSetup;      // TCTRLMETH, modal
    std::function<void()> showMemoryOverview;  // TMainForm.MemorySettings1Click
    std::function<int()> showQuickSetupSelection;  // TQSetupSelection: QUICK_SETUP_CHOICE
    std::function<void()> showQuickSetupWizard;     // the selected family's wizard, modal
};
DriveCommandHooks& driveCommandHooks();

void OLNClick();
void SerialSetup1Click();
void FlashIDSelection1Click();
void Readsettingsfromdrive1Click();
void Writesettingstodrive1Click();
void WRITE_ALL_TO_DRIVE();
// "Quick setup": while offline the choice of setting up the connected drive or making a
// file, then the selected family's wizard.
void QuickClick();
// True when a backup file was written.
bool BACKUP_DRIVE_TO_FILE();

// The connected drive (as the last scan found it) becomes the program's selection.
// False, with the selection as it was, when the program does not know its firmware or
// size or cannot activate its flash firmware.
bool ADOPT_CONNECTED_DRIVE();
