#pragma once
// The main window's commands that open the parameter overview: program memory, the
// modified parameters, the parameter search, the drive's parameters, and the comparison of
// program memory (or of a file) with the connected drive.
//
// None of them changes program memory, the selection or CURRENT_FILE: the drive's values
// and a compared file are read into program memory only for as long as the overview rows
// are made from them, and everything is put back before the window opens. The window then
// shows those rows, whatever happens to program memory or the drive later.

#include "reports/OverviewRows.h"

#include <functional>

struct OverviewCommandHooks {
    // Shows `render` in the overview window (modally) under the caption of `kind`
    // (Panel2_Comments), unless the render has nothing to show.
    std::function<void(int kind, const reports::OverviewRender& render)> showOverview;
    // The modified-parameter list opens a new overview window.
    std::function<void()> recreateOverview;
    // TSearchIt, modal: true when it was left with "&Search" (SEARCH_CONFIRMED).
    std::function<bool()> showSearchDialog;
    std::function<void()> showDriveSetup;  // TCTRLMETH, modal
    std::function<void()> serialSetup;     // TMainForm.SerialSetup1Click
};
OverviewCommandHooks& overviewCommandHooks();

// "Overview parameter settings program memory" (TMainForm.MemorySettings1Click).
void MemorySettings1Click();
// "Modified parameter list".
void SHOW_MODIFIED_PARAMETERS();
// "Search for parameters": the search dialog, then the search.
void searchClick();
// Logs the search of SEARCH_TEXT and shows its results.
void SearchForIt();
// The parameters that match `text` ("+" between terms); the welcome screen's search and
// the visual programming window use it too.
void SHOW_SEARCH_RESULTS(const QString& text);
// "Overview parameters in the drive".
void DriveSettings1Click();
// "Compare drive settings to memory".
void Programsettingstodrive1Click();
void COMPARE_DRIVE_TO_MEMORY();
// "Compare drive settings to file": the file against the connected drive.
void CompareFiletodrive1Click();

// "Only files from the same product type can be compared!  ..." and its two siblings.
extern const QString COMPARE_PRODUCT_TYPE_LEAD;
extern const QString COMPARE_FILE_PRODUCT_TYPE_LEAD;
