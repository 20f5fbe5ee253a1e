#pragma once
// The File menu's history of the last four project files (FILE_HISTORY, model/vardrive.h;
// entry 1 the most recent), kept in the setup key as FHIS/H1 .. H4 and shown as the items
// "Reopen file 1" .. "Reopen file 4" with the full path as caption.

#include <QString>
#include <functional>

// Puts `name` first and moves the others down (the fourth drops out), stores the
// history and refreshes the menu.
void ADD_TO_FILE_HISTORY(const QString& name);

// Empties every later repetition of an earlier entry (nothing moves up), then shows each
// entry whose file exists and whose name does not begin with "*" in its own item.
void REFRESH_FILE_HISTORY();

// The main window's history items; the refresh hides them all, then shows item 1..4.
struct FileHistoryMenu {
    std::function<void()> hideAll;
    std::function<void(int item, const QString& caption)> showItem;
};
void setFileHistoryMenu(FileHistoryMenu menu);
