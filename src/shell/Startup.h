#pragma once
// What the program does between its first window and the user's first command:
// the start-up file, the settings the main window restores, which screen comes
// first, and the start-up questions.

#include <QString>
#include <QStringList>
#include <functional>

inline constexpr int WELCOME_DELAY_MS = 250;
inline constexpr int QUESTIONS_DELAY_MS = 500;
inline constexpr int UPDATE_CHECK_DELAY_MS = 3000;

inline const QString DRIVE_CONNECTED_QUESTION = QStringLiteral(
    "Is your drive connected to this computer?\r\rMake sure the following has been done:\r\r"
    "* Serial Cable connected to RJ11 of the drive\r"
    "* Main power supply connected and turned ON (L1,L2,N or L1,L2,L3)\r"
    "* Serial parameters setup correctly");
inline const QString BACKUP_QUESTION = QStringLiteral(
    "Would you like to make a backup copy of your active drive parameter settings?\r\r"
    "A backup file is recommended for easy drive recovery.");

// The command line's parameters joined with single blanks: a path with blanks that
// the shell split arrives whole.
QString JOIN_STARTUP_ARGUMENTS(const QStringList& parameters);
// Sets STARTUP_FILE from the parameters and STARTUP_FILE_EXISTS from the disk.
void SET_STARTUP_FILE(const QStringList& parameters);
// STARTUP_FILE names an existing file.
bool STARTUP_FILE_PRESENT();

// The settings the main window restores when it is first shown (RS1, the search text,
// the file history, the product and firmware switches, the manual names, the layout
// switches), and the install path and version it records.
void LOAD_MAIN_SETTINGS();
// The product at start: firmware by L1/L9, family from ID1, its first size; then the
// parameter model is rebuilt for it.
void SELECT_STARTUP_PRODUCT();
// Written when the program ends.
void SAVE_EXIT_SETTINGS();

enum class StartScreen { StartupFile, Welcome, StartupQuestions, Nothing };
struct StartChoice {
    StartScreen screen = StartScreen::Nothing;
    int delayMs = 0;
};
// From STARTUP_FILE_EXISTS, RS1 and L4; schedules each choice at most once per run
// (STARTUP_CHOICE_DONE).
StartChoice DECIDE_START();

// The commands the start-up questions chain; each comes from the main window.
struct StartupQuestionCommands {
    std::function<void()> serialSetup;
    std::function<void()> showDriveSetup;
    std::function<bool()> scanDrive;  // true: a drive answered
    std::function<void()> backupDrive;
    std::function<void()> quickSetup;
    std::function<void()> visualSetup;
    std::function<void()> updateStatusBar;
};
void RUN_STARTUP_QUESTIONS(const StartupQuestionCommands& commands);

// The family whose menus must now be shown, or -1 when the menus stay as they are
// (the family has not changed since the last call, or it is not a known family).
int FAMILY_MENUS_TO_SHOW();
