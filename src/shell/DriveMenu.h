#pragma once
// Puts the drive commands on the main window and gives them the windows they open.

class TMainForm;
class DriveSetupDialog;

void INSTALL_DRIVE_COMMANDS(TMainForm& form, DriveSetupDialog& driveSetup);
