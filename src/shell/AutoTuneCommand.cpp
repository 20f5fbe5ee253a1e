/*
 * Puts "Motor Auto Tuning" on the main window: families other than JOV6600 get a notice, a running
 * drive command makes it return at once, and otherwise the tuning window opens modally.
 */
#include "shell/AutoTuneCommand.h"

#include "link/CommBusy.h"
#include "model/vardrive.h"
#include "monitoring/AutoTuneWindow.h"
#include "platform/Prompter.h"
#include "shell/MainForm.h"

const char* const AUTOTUNE_NOT_AVAILABLE = "Motor Auto Tuning is not available for the selected drive.";

void AutotuneClick(AutoTuneWindow& window)
{
    if (DRIVE_FAMILY != FAMILY_JOV6600) {
        platform::ask(platform::PromptKind::Information, QString::fromLatin1(AUTOTUNE_NOT_AVAILABLE));
        return;
    }
    if (IS_COMM_BUSY())
        return;
    // The window's offline form follows the port state at the moment it opens.
    PANEL_OFFLINE = !PORT_ONLINE;
    window.exec();
}

void INSTALL_AUTOTUNE_COMMAND(TMainForm& form, AutoTuneWindow& window)
{
    form.setCommandHandler(MainCommand::AutoTuning, [&window] { AutotuneClick(window); });
}
