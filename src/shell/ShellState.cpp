/*
 * Defines the program-wide shell globals with their starting values and the fatal handler for
 * uncaught exceptions.
 */
#include "shell/ShellState.h"

#include "model/vardrive.h"
#include "platform/Fatal.h"

QString SEARCH_TEXT;
int WELCOME_CHOICE = 0;
bool WARNING_CONFIRMED = false;
int MENU_FAMILY_SHOWN = -1;
bool LOW_COLOUR_SCREEN = false;
QString MANUAL_PDF, WIRING_PDF;
bool AUTO_UPDATE_MESSAGES = false;

void BDVEXEP(const QString& message)
{
    // Start-up is marked as not done before the fatal error box is shown.
    STARTUP_DONE = false;
    platform::fatalError(QStringLiteral("EXCEPTION ERROR : ") + message +
                         QStringLiteral(" Program Aborted!"));
}
