/*
 * Wires the main window and the project information dialog to the file commands. Menu commands
 * call the command functions, and the form's hooks, the history menu callbacks, the file command
 * hooks and the project-information callback are pointed at this form and dialog. The destroyed
 * connection clears those callbacks so that no command later reaches a deleted form or dialog.
 */
#include "shell/FileMenu.h"

#include "link/DriveScan.h"
#include "model/ProjectFile.h"
#include "model/vardrive.h"
#include "shell/AboutBox.h"
#include "shell/FileCommands.h"
#include "shell/FileHistory.h"
#include "shell/MainForm.h"
#include "shell/ProjectInformation.h"
#include "shell/ProjectInformationDialog.h"

void INSTALL_FILE_COMMANDS(TMainForm& form, TUserInformation& projectInformation)
{
    TMainForm* const f = &form;
    TUserInformation* const info = &projectInformation;

    f->setCommandHandler(MainCommand::New, [] { NewClick(); });
    f->setCommandHandler(MainCommand::Open, [] { LoadDrivefile1Click(); });
    f->setCommandHandler(MainCommand::OpenBackup, [] { LoadBackupfile1Click(); });
    f->setCommandHandler(MainCommand::Save, [] { SaveFileClick(); });
    f->setCommandHandler(MainCommand::SaveAs, [] { SaveDriveFile1Click(); });
    f->setCommandHandler(MainCommand::ProjectInformation, [] { UserInformation1Click(); });
    f->setCommandHandler(MainCommand::RestoreDefault, [] { RestoreDefaultClick(); });
    f->setCommandHandler(MainCommand::FileToDrive, [] { Filetodrive2Click(); });
    f->setCommandHandler(MainCommand::About, [f] { About1Click(f); });
    const MainCommand history[] = {MainCommand::History1, MainCommand::History2,
                                   MainCommand::History3, MainCommand::History4};
    for (int entry = 1; entry <= 4; ++entry)
        f->setCommandHandler(history[entry - 1], [entry] { OPEN_HISTORY_ENTRY(entry); });

    MainFormHooks& hooks = f->hooks();
    hooks.openProjectFileByName = [](const QString& name) { OPEN_PROJECT_FILE_BY_NAME(name); };
    hooks.refreshFileHistory = REFRESH_FILE_HISTORY;
    hooks.saveProjectAs = SaveDriveFile1Click;
    setFileHistoryMenu({[f] { f->HIDE_HISTORY_ITEMS(); },
                        [f](int item, const QString& caption) { f->SHOW_HISTORY_ITEM(item, caption); }});

    FileCommandHooks& files = fileCommandHooks();
    // Runs the dialog modally through exec; callers set PROJECT_INFO_VIEW_ONLY first.
    files.showProjectInformation = [info] { info->exec(); };
    files.loadProjectInfoDialog = [info] { info->LOAD_PROJECT_INFO_DIALOG(); };
    files.showDriveSetup = [f] {
        // Looked up at each call, so a drive setup hook set after installation is still used.
        if (f->hooks().showDriveSetup)
            f->hooks().showDriveSetup();
    };
    files.serialSetup = [f] { f->runCommand(MainCommand::SerialSetup); };
    files.writeSettingsToDrive = [f] { f->runCommand(MainCommand::WriteAll); };
    // The overview after a load is an extra: without it the load is complete all the same.
    files.showMemoryOverview = [f] {
        // Checked first, so a load never runs an overview command the form does not offer.
        if (f->commandAvailable(MainCommand::OverviewMemory))
            f->runCommand(MainCommand::OverviewMemory);
    };
    // The drive setup window shows a loaded file's model and firmware as its choices.
    files.selectionAdopted = [] {
        SCANNED_FIRMWARE_INDEX = quint16(FIRMWARE_INDEX);
        SCANNED_MODEL_INDEX = quint16(MODEL_INDEX);
    };
    files.mainCaption = [f] { return f->windowTitle(); };
    files.setMainCaption = [f](const QString& caption) { f->setWindowTitle(caption); };
    // The writer's "change or view" question opens the dialog for editing.
    setProjectInformationDialog([info] {
        // Editable and modal; the result is true unless the user cancelled the dialog.
        PROJECT_INFO_VIEW_ONLY = false;
        info->exec();
        return !PROJECT_INFO_CANCELLED;
    });

    // After this, every run() of these hooks is skipped and the history refresh shows nothing.
    QObject::connect(f, &QObject::destroyed, [] {
        FileCommandHooks& files = fileCommandHooks();
        files.showProjectInformation = nullptr;
        files.loadProjectInfoDialog = nullptr;
        files.showDriveSetup = nullptr;
        files.serialSetup = nullptr;
        files.writeSettingsToDrive = nullptr;
        files.showMemoryOverview = nullptr;
        files.selectionAdopted = nullptr;
        files.mainCaption = nullptr;
        files.setMainCaption = nullptr;
        // An empty menu makes REFRESH_FILE_HISTORY skip both hiding and showing.
        setFileHistoryMenu({});
        setProjectInformationDialog(nullptr);
    });
}
