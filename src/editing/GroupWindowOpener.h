#pragma once
// The one way a group window is opened, by the main window's group commands and by a
// double click in the parameter overview: create it, mark the highlighted parameter,
// bind it, select the page that holds that parameter, show it modally, free it.
// The JOV6600 quick-start group and its masters in groups 50 and 60 are kept in step
// around the windows that show either.

#include "editing/GroupTables.h"

class QWidget;

// `highlight` -1: no parameter is marked and the window opens on its first page.
void OPEN_GROUP_WINDOW(const GroupWindowTable& table, int highlight = -1,
                       QWidget* parent = nullptr);
