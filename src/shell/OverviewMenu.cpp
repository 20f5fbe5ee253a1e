/*
 * Connects the overview commands to the main window. It registers a handler for each menu command
 * and fills overviewCommandHooks with lambdas that drive the overview window, the search dialog,
 * the drive setup and the serial setup. The window is reached through a pointer to the caller's
 * pointer, so once recreateOverview replaces it, later hooks and the caller see the new window.
 * The hooks are cleared when the main window is destroyed.
 */
#include "shell/OverviewMenu.h"

#include "shell/DriveCommands.h"
#include "shell/MainForm.h"
#include "shell/OverviewCommands.h"
#include "shell/SearchDialog.h"
#include "reports/OverviewWindow.h"

namespace {

void connectHelp(reports::TPRMVIEW1* window, TMainForm* form)
{
    // Each overview window, whether passed in or created here, forwards its help requests to
    // GetHelp.
    QObject::connect(window, &reports::TPRMVIEW1::helpRequested, form, &TMainForm::GetHelp);
}

reports::TPRMVIEW1* newOverview(TMainForm* form)
{
    auto* window = new reports::TPRMVIEW1(form);
    connectHelp(window, form);
    return window;
}

}  // namespace

void INSTALL_OVERVIEW_COMMANDS(TMainForm& form, TSearchIt& search, reports::TPRMVIEW1*& overview)
{
    TMainForm* const f = &form;
    TSearchIt* const dialog = &search;
    // The address of the caller's pointer is captured, not its value, so replacements stay
    // visible.
    reports::TPRMVIEW1** const window = &overview;
    if (overview)
        connectHelp(overview, f);
    else
        overview = newOverview(f);

    f->setCommandHandler(MainCommand::OverviewMemory, [] { MemorySettings1Click(); });
    f->setCommandHandler(MainCommand::ModifiedList, [] { SHOW_MODIFIED_PARAMETERS(); });
    f->setCommandHandler(MainCommand::Search, [] { searchClick(); });
    f->setCommandHandler(MainCommand::OverviewDrive, [] { DriveSettings1Click(); });
    f->setCommandHandler(MainCommand::CompareMemory, [] { Programsettingstodrive1Click(); });
    f->setCommandHandler(MainCommand::CompareFile, [] { CompareFiletodrive1Click(); });
    f->hooks().showSearchResults = [](const QString& text) { SHOW_SEARCH_RESULTS(text); };

    OverviewCommandHooks& hooks = overviewCommandHooks();
    hooks.showOverview = [window](int kind, const reports::OverviewRender& render) {
        (*window)->showRender(render);
        (*window)->Panel2_Comments(kind);
        // An empty render still updates the window's rows and caption, but the window is not
        // opened.
        if (!render.empty)
            (*window)->exec();
    };
    hooks.recreateOverview = [window, f] {
        // The old window is deleted first, then *window is updated, so the caller's pointer never
        // refers to the deleted window.
        delete *window;
        *window = newOverview(f);
    };
    hooks.showSearchDialog = [dialog] {
        dialog->exec();
        // SEARCH_CONFIRMED is read after exec returns; exec's own result is ignored.
        return SEARCH_CONFIRMED;
    };
    hooks.showDriveSetup = [f] {
        if (f->hooks().showDriveSetup)
            f->hooks().showDriveSetup();
    };
    hooks.serialSetup = [f] { f->runCommand(MainCommand::SerialSetup); };

    // Resets to default-constructed hooks, so later calls to the command functions find empty
    // hooks.
    QObject::connect(f, &QObject::destroyed, [] { overviewCommandHooks() = {}; });
}
