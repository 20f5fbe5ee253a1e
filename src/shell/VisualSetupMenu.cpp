/*
 * Maps each item of the visual programming window to the main window's command and connects the
 * two windows. kCommands is indexed by the VisualCommand value, and a compile-time check makes
 * sure it has one entry per command in enum order, so MAIN_COMMAND_OF is a plain array lookup.
 * INSTALL_VISUAL_SETUP sends the visual window's command and search requests to the main form and
 * sends family menu switches back. It also registers the main form's handler for the VisualSetup
 * command, which copies the availability of every mapped command onto the visual window before
 * calling its exec().
 */
#include "shell/VisualSetupMenu.h"

#include "editing/VisualWindow.h"
#include "model/EventLog.h"
#include "shell/MainForm.h"

namespace {

using V = VisualCommand;
using M = MainCommand;

// Entry i must hold the VisualCommand whose value is i. A new visual command therefore needs its
// pair inserted at the matching position, or the static_assert below stops the build.
constexpr std::pair<V, M> kCommands[] = {
    {V::GoOnlineOffline, M::GoOnlineOffline}, {V::New, M::New},
    {V::Open, M::Open},                       {V::Save, M::Save},
    {V::SaveAs, M::SaveAs},                   {V::ProjectInformation, M::ProjectInformation},
    {V::ProgramSetup, M::ProgramSetup},       {V::DriveSelection, M::DriveSelection},
    {V::SerialSetup, M::SerialSetup},         {V::ReadAll, M::ReadAll},
    {V::WriteAll, M::WriteAll},               {V::JovGroup20, M::JovGroup20},
    {V::JovGroup30, M::JovGroup30},           {V::JovGroup40, M::JovGroup40},
    {V::JovGroup50, M::JovGroup50},           {V::JovGroup60, M::JovGroup60},
    {V::JovGroup70, M::JovGroup70},           {V::JovGroup80, M::JovGroup80},
    {V::WezGroup00, M::WezGroup00},           {V::WezGroup01, M::WezGroup01},
    {V::WezGroup02, M::WezGroup02},           {V::WezGroup03, M::WezGroup03},
    {V::WezGroup04, M::WezGroup04},           {V::WezGroup05, M::WezGroup05},
    {V::WezGroup06, M::WezGroup06},           {V::WezGroup07, M::WezGroup07},
    {V::WezGroup08, M::WezGroup08},           {V::WezGroup09, M::WezGroup09},
    {V::ModifiedList, M::ModifiedList},       {V::Search, M::Search},
    {V::RestoreDefault, M::RestoreDefault},   {V::OverviewMemory, M::OverviewMemory},
    {V::OverviewDrive, M::OverviewDrive},     {V::CompareMemory, M::CompareMemory},
    {V::CompareFile, M::CompareFile},         {V::QuickSetup, M::QuickSetup},
    {V::Keypad, M::Keypad},                   {V::MonitorPanel, M::MonitorPanel},
    {V::Diagnostics, M::Diagnostics},         {V::AutoTuning, M::AutoTuning},
    {V::UserManual, M::UserManual},
};

// Evaluated at compile time. It is false when the table length differs from VISUAL_COMMAND_COUNT,
// or when an entry's visual command differs from its index: swapping the New and Open rows, for
// example, puts Open at index 1.
constexpr bool everyCommandOnce()
{
    if (std::size(kCommands) != size_t(VISUAL_COMMAND_COUNT))
        return false;
    for (size_t i = 0; i < std::size(kCommands); ++i)
        if (int(kCommands[i].first) != int(i))
            return false;
    return true;
}
static_assert(everyCommandOnce(), "kCommands must map every visual command in its order");

}  // namespace

MainCommand MAIN_COMMAND_OF(VisualCommand command)
{
    // Direct indexing by the enum value, so it is valid only for values below
    // VISUAL_COMMAND_COUNT, which the static_assert ties to the table length.
    return kCommands[size_t(command)].second;
}

void INSTALL_VISUAL_SETUP(TMainForm& form, TVisu& visual)
{
    TMainForm* const f = &form;
    TVisu* const v = &visual;
    // The requested item is translated through the table and run as the main window's command. f
    // is the context object, so the connection ends when either window is destroyed.
    QObject::connect(v, &TVisu::commandRequested, f,
                     [f](VisualCommand c) { f->runCommand(MAIN_COMMAND_OF(c)); });
    QObject::connect(v, &TVisu::searchRequested, f, &TMainForm::showSearchResults);
    QObject::connect(f, &TMainForm::familyMenusSwitched, v, &TVisu::showFamilyMenus);
    // Runs on each activation, so availability is read from the main form at that moment rather
    // than once at install time.
    f->setCommandHandler(MainCommand::VisualSetup, [f, v] {
        LOG_EVENT(QStringLiteral("Visual setup activated"));
        // Commands of later parts may have come since the last showing.
        for (const auto& [visualCommand, mainCommand] : kCommands)
            v->setCommandAvailable(visualCommand, f->commandAvailable(mainCommand));
        v->exec();
    });
}
