/*
 * Start-up steps for the main window. They record the command-line file, load and save settings,
 * pick the first product, choose the first screen and chain the start-up questions through
 * commands the window supplies. The work passes through shared globals, and DECIDE_START and
 * FAMILY_MENUS_TO_SHOW remember earlier calls through STARTUP_CHOICE_DONE and MENU_FAMILY_SHOWN.
 */
#include "shell/Startup.h"

#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "platform/Prompter.h"
#include "shell/ProgramOptions.h"
#include "platform/Settings.h"
#include "shell/ShellState.h"
#include "shell/StatusBar.h"

#include <QFileInfo>

namespace {

const QString kPrg = QStringLiteral("PRG");
const QString kHistory = QStringLiteral("FHIS");

bool askYes(const QString& text)
{
    return platform::ask(platform::PromptKind::Confirmation, text,
                         platform::Button::Yes | platform::Button::No) == platform::Button::Yes;
}

}  // namespace

QString JOIN_STARTUP_ARGUMENTS(const QStringList& parameters)
{
    // For example, {"My", "Drive.prg"} gives "My Drive.prg", and no parameters give an empty
    // string.
    return parameters.join(' ');
}

bool STARTUP_FILE_PRESENT()
{
    return !STARTUP_FILE.isEmpty() && QFileInfo(STARTUP_FILE).isFile();
}

void SET_STARTUP_FILE(const QStringList& parameters)
{
    // Cleared first, so the flag is never left set from an earlier file.
    STARTUP_FILE_EXISTS = false;
    STARTUP_FILE = JOIN_STARTUP_ARGUMENTS(parameters);
    STARTUP_FILE_EXISTS = STARTUP_FILE_PRESENT();
}

void LOAD_MAIN_SETTINGS()
{
    platform::SettingsStore setup(platform::kSetupKey);
    OPTION_RS1 = setup.readBool(kPrg, QStringLiteral("RS1"), true);
    SEARCH_TEXT = setup.readString(kHistory, QStringLiteral("SF"));
    setup.writeString(QStringLiteral("PROGRAM"), QStringLiteral("INSTALLPATH"), EXE_DIR);
    setup.writeString(QStringLiteral("PROGRAM"), QStringLiteral("VERSION"), PROGRAM_VERSION);
    for (int i = 0; i < int(FILE_HISTORY.size()); ++i)
        FILE_HISTORY[size_t(i)] = setup.readString(kHistory, QStringLiteral("H%1").arg(i + 1));
    // The stored family goes through validStartupFamily before use.
    DRIVE_FAMILY = validStartupFamily(setup.readInteger(kPrg, QStringLiteral("ID1"), 0));
    OPTION_STANDARD_SOFTWARE = setup.readBool(kPrg, QStringLiteral("L1"), true);
    OPTION_TRANSPARENT_SOFTWARE = setup.readBool(kPrg, QStringLiteral("L9"), false);
    MANUAL_PDF = setup.readString(QStringLiteral("PDF"), QStringLiteral("MANUAL"),
                                  QStringLiteral("JOV6600M.PDF"));
    WIRING_PDF = setup.readString(QStringLiteral("PDF"), QStringLiteral("WIRING"),
                                  QStringLiteral("JOV6600W.PDF"));
    OPTION_SHOW_LIST_MENU = setup.readBool(kPrg, QStringLiteral("L10"), false);
    OPTION_SHOW_EVENT_LOG = setup.readBool(kPrg, QStringLiteral("L11"), false);
    setup.flush();
}

void SELECT_STARTUP_PRODUCT()
{
    // The transparent firmware is chosen only when both L1 and L9 are on; otherwise index and
    // version are 0.
    const bool transparent = OPTION_STANDARD_SOFTWARE && OPTION_TRANSPARENT_SOFTWARE;
    FIRMWARE_INDEX = transparent ? 1 : 0;
    FIRMWARE_VERSION = transparent ? 1 : 0;
    DRIVE_FAMILY = validStartupFamily(OPTION_STARTUP_FAMILY);
    DRIVE_SIZE = DRIVE_FAMILY == FAMILY_WEZ6600 ? 101 : 0;
    MODEL_INDEX = 0;
    PARAMS_MODIFIED = false;
    // The tables are rebuilt before the status bar update, so the panels describe the new
    // selection.
    REBUILD_TABLES();
    UPDATE_STATUS_BAR();
}

void SAVE_EXIT_SETTINGS()
{
    platform::SettingsStore setup(platform::kSetupKey);
    setup.writeString(kHistory, QStringLiteral("SF"), SEARCH_TEXT);
    setup.flush();
}

StartChoice DECIDE_START()
{
    // A file that is present opens at once, unless RS1 is on. With RS1 on, the welcome screen is
    // always chosen.
    if (STARTUP_FILE_EXISTS && !OPTION_RS1)
        return {StartScreen::StartupFile, 0};
    if (!OPTION_WELCOME_SCREEN && !OPTION_RS1) {
        // With the welcome screen off, the questions are scheduled once after 500 ms; later calls
        // return Nothing.
        if (STARTUP_CHOICE_DONE)
            return {StartScreen::Nothing, 0};
        STARTUP_CHOICE_DONE = true;
        return {StartScreen::StartupQuestions, QUESTIONS_DELAY_MS};
    }
    STARTUP_CHOICE_DONE = true;
    return {StartScreen::Welcome, WELCOME_DELAY_MS};
}

void RUN_STARTUP_QUESTIONS(const StartupQuestionCommands& run)
{
    // The drive checks run only when the questions are on and the first answer is Yes; the scan
    // needs no automatic scan and connection type 0.
    if (OPTION_STARTUP_QUESTIONS && askYes(DRIVE_CONNECTED_QUESTION)) {
        run.serialSetup();
        if (!OPTION_AUTO_SCAN_ONLINE && CONNECTION_TYPE == 0) {
            if (!askYes(DRIVE_CONNECTED_QUESTION))
                run.showDriveSetup();
            else if (!run.scanDrive())
                run.showDriveSetup();
            else if (OPTION_BACKUP_AFTER_ONLINE && askYes(BACKUP_QUESTION))
                run.backupDrive();
        }
    }
    run.updateStatusBar();
    // The setup screens are offered only for connection type 0 or after a network scan; visual
    // setup first skips the questions.
    if (CONNECTION_TYPE == 0 || NETWORK_SCANNED) {
        if (OPTION_VISUAL_SETUP_FIRST)
            run.visualSetup();
        else if (OPTION_STARTUP_QUESTIONS) {
            // The question names JOV6600 whichever family is selected.
            if (askYes(QStringLiteral("Open the JOV6600 Quick setup screen?")))
                run.quickSetup();
            else if (askYes(QStringLiteral("Open visual setup screen?")))
                run.visualSetup();
        }
    }
    run.updateStatusBar();
}

int FAMILY_MENUS_TO_SHOW()
{
    // For example, with JOV6600 the first call returns JOV6600 and the next returns -1 until the
    // family changes. An unknown family is stored too and gives -1.
    if (DRIVE_FAMILY == MENU_FAMILY_SHOWN)
        return -1;
    MENU_FAMILY_SHOWN = DRIVE_FAMILY;
    return (DRIVE_FAMILY == FAMILY_JOV6600 || DRIVE_FAMILY == FAMILY_WEZ6600) ? DRIVE_FAMILY : -1;
}
