#pragma once
// The seventeen parameter group commands of the main window, and the reading of one
// group from the drive behind the "Read Parameters" drop-down.

#include "editing/GroupTables.h"

class TMainForm;

// Logs "Parameter GROUP 20: Quick Start activated" ("WEZ Parameter ..." for WEZ6600),
// then, unless the link is busy, opens the group's window.
void RUN_GROUP_COMMAND(const GroupWindowTable& table, TMainForm* parent = nullptr);
// Reads the group's parameters from the connected drive into program memory. Only a
// drive that is the program's selection is read; a read that stops changes nothing.
void READ_GROUP_FROM_DRIVE(const GroupWindowTable& table);

void INSTALL_GROUP_COMMANDS(TMainForm& form);
