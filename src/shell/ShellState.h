#pragma once
// Program-wide state of the shell: the main window, its dialogs and the commands that
// other parts of the program share with it.

#include <QString>

inline const QString PROGRAM_VERSION = QStringLiteral("1.00.00");
inline const QString MAIN_CAPTION = QStringLiteral("JOV6600/WEZ6600 Programming Software");

extern QString SEARCH_TEXT;          // last parameter search; FHIS/SF
extern int WELCOME_CHOICE;           // what the welcome screen was left with, 0..7
extern bool WARNING_CONFIRMED;       // the keypad warning was answered "&Yes"
extern int MENU_FAMILY_SHOWN;        // family whose menus are visible; -1 none yet
extern bool LOW_COLOUR_SCREEN;       // fewer than 16 bits per pixel
extern QString MANUAL_PDF, WIRING_PDF;  // PDF/MANUAL and PDF/WIRING, kept as read
extern bool AUTO_UPDATE_MESSAGES;    // the running update check may show its results

// The application's handler for exceptions nothing else caught: an error box
// "EXCEPTION ERROR : " + message + " Program Aborted!", then the program ends.
[[noreturn]] void BDVEXEP(const QString& message);
