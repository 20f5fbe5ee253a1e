/*
 * Binds the main window's drive commands to the DriveCommands functions. It fills the main form's
 * hooks, driveCommandHooks and the file-command hook, so those functions can open the drive setup
 * dialog, the memory overview, the quick-setup selection and the wizard. The lambdas hold raw
 * pointers to the form and the setup dialog. The drive hooks and the file write hook are emptied
 * when the form is destroyed.
 */
#include "shell/DriveMenu.h"

#include "editing/EditingEvents.h"
#include "editing/QuickSetupDialog.h"
#include "link/DriveSetupDialog.h"
#include "link/DriveScan.h"
#include "link/DriveSetupSelection.h"
#include "model/vardrive.h"
#include "shell/DriveCommands.h"
#include "shell/FileCommands.h"
#include "shell/MainForm.h"
#include "shell/QuickSetupSelectionDialog.h"

void INSTALL_DRIVE_COMMANDS(TMainForm& form, DriveSetupDialog& driveSetup)
{
    TMainForm* const f = &form;
    DriveSetupDialog* const setup = &driveSetup;

    f->setCommandHandler(MainCommand::GoOnlineOffline, [] { OLNClick(); });
    f->setCommandHandler(MainCommand::SerialSetup, [] { SerialSetup1Click(); });
    f->setCommandHandler(MainCommand::DriveSelection, [] { FlashIDSelection1Click(); });
    f->setCommandHandler(MainCommand::ReadAll, [] { Readsettingsfromdrive1Click(); });
    f->setCommandHandler(MainCommand::WriteAll, [] { Writesettingstodrive1Click(); });
    // Both commands run the same handler, so the two entries behave identically.
    f->setCommandHandler(MainCommand::WriteSettingsToDrive, [] { Writesettingstodrive1Click(); });
    f->setCommandHandler(MainCommand::QuickSetup, [] { QuickClick(); });

    MainFormHooks& hooks = f->hooks();
    hooks.showDriveSetup = [setup] { setup->exec(); };
    hooks.scanDrive = [] { return driveSetupSelection().scandriveprocedure(SCAN_RESULT_ONLY); };
    hooks.backupDriveToFile = [] { BACKUP_DRIVE_TO_FILE(); };

    DriveCommandHooks& drive = driveCommandHooks();
    drive.showDriveSetup = [setup] { setup->exec(); };
    // The overview runs only when the form currently offers that command.
    drive.showMemoryOverview = [f] {
        if (f->commandAvailable(MainCommand::OverviewMemory))
            f->runCommand(MainCommand::OverviewMemory);
    };
    drive.showQuickSetupSelection = [f] {
        TQSetupSelection selection(f);
        selection.exec();
        // The choice is read from the global QUICK_SETUP_CHOICE once the dialog has closed.
        return QUICK_SETUP_CHOICE;
    };
    drive.showQuickSetupWizard = [f] {
        // DRIVE_FAMILY is read at call time, after drive setup may have changed it.
        QuickSetupDialog wizard(DRIVE_FAMILY, f);
        wizard.exec();
    };
    // The wizard's "then write to the drive" and "then save to disk".
    QObject::connect(&editingEvents(), &EditingEvents::writeAllToDriveRequested, f,
                     [] { Writesettingstodrive1Click(); });
    QObject::connect(&editingEvents(), &EditingEvents::saveAsRequested, f,
                     [] { SaveDriveFile1Click(); });
    fileCommandHooks().WRITE_ALL_TO_DRIVE = WRITE_ALL_TO_DRIVE;

    // Emptying the hooks when the form goes makes later calls find empty hooks instead of pointers
    // to a destroyed form.
    QObject::connect(f, &QObject::destroyed, [] {
        driveCommandHooks() = {};
        fileCommandHooks().WRITE_ALL_TO_DRIVE = nullptr;
    });
}
