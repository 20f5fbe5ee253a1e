#pragma once
// Puts "Visual setup" on the main window and runs the commands and searches the visual
// programming window asks for.

#include "editing/VisualCommands.h"
#include "shell/MainCommands.h"

class TMainForm;
class TVisu;

// The main window's command behind an item of the visual programming window.
MainCommand MAIN_COMMAND_OF(VisualCommand command);

void INSTALL_VISUAL_SETUP(TMainForm& form, TVisu& visual);
