#pragma once
// Puts the File menu's commands, the file history and "About" on the main window, and
// gives the file commands the windows they open.

class TMainForm;
class TUserInformation;

void INSTALL_FILE_COMMANDS(TMainForm& form, TUserInformation& projectInformation);
