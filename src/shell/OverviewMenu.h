#pragma once
// Puts the overview commands on the main window and gives them the overview window and
// the search dialog.

class TMainForm;
class TSearchIt;
namespace reports {
class TPRMVIEW1;
}

// `overview` is the long-lived window; the modified-parameter list replaces it with a new
// one, which the pointer then holds.
void INSTALL_OVERVIEW_COMMANDS(TMainForm& form, TSearchIt& search, reports::TPRMVIEW1*& overview);
