/*
 * Runs the main window's parameter overview commands. Each builds an OverviewRender from program
 * memory, from the drive's settings, or from a file compared with the drive. It then passes the
 * render to present, which notes it and hands it to the showOverview hook. Code that reads drive
 * or file values into program memory first captures the state, with KeptProgramState or
 * ProgramMemorySnapshot, and restores it before any window opens. compareWithDrive is shared by
 * both comparison commands; its CompareEnd tells the caller whether rows were made, the command
 * stopped, or the drive setup should follow. The user interface is reached only through
 * overviewCommandHooks, whose members may be empty.
 */
#include "shell/OverviewCommands.h"

#include "link/CommBusy.h"
#include "link/DriveCheck.h"
#include "link/DriveScan.h"
#include "link/DriveSetupSelection.h"
#include "link/Transfer.h"
#include "model/EventLog.h"
#include "model/ProgramMemorySnapshot.h"
#include "model/ProjectFile.h"
#include "model/QuickStartPairs.h"
#include "model/vardrive.h"
#include "platform/Prompter.h"
#include "shell/DriveCommands.h"
#include "shell/FileCommands.h"
#include "shell/ShellState.h"
#include "shell/StatusBar.h"

using platform::Button;
using platform::PromptKind;
using reports::OverviewRender;

// The header declares it extern, so this namespace-scope const gets external linkage. It opens the
// message given when the scanned drive's family differs from DRIVE_FAMILY.
const QString COMPARE_PRODUCT_TYPE_LEAD = QStringLiteral(
    "Parameters can only be compared to a drive from the same product type. The product type "
    "currently selected in this program is the ");
// The counterpart used by CompareFiletodrive1Click when the file's FILE_FAMILY differs from
// DRIVE_FAMILY.
const QString COMPARE_FILE_PRODUCT_TYPE_LEAD = QStringLiteral(
    "Only files from the same product type can be compared!  The product type currently "
    "selected in this program is the ");

namespace {

// Shared by both comparison commands when PORT_ONLINE is false.
const QString kCompareOffline =
    QStringLiteral("You are currently OFFLINE, please go ONLINE to compare drive parameters.");

void information(const QString& text)
{
    // The answer of the prompt is ignored; the box only informs.
    platform::ask(PromptKind::Information, text);
}

void run(const std::function<void()>& hook)
{
    // The hooks are empty until INSTALL_OVERVIEW_COMMANDS fills them, and again after the main
    // window is destroyed, so an empty hook turns the call into a no-op.
    if (hook)
        hook();
}

void present(int kind, const OverviewRender& render)
{
    // The render is noted before the hook is checked, so it is recorded even when no window is
    // installed.
    reports::NOTE_OVERVIEW_RENDER(render);
    if (overviewCommandHooks().showOverview)
        overviewCommandHooks().showOverview(kind, render);
}

QString address()
{
    // SLAVE_ADDRESS as decimal text, appended to the event log entries.
    return QString::number(SLAVE_ADDRESS);
}

bool scanDrive()
{
    // A false result ends the calling command, which then refreshes the status bar.
    return driveSetupSelection().scandriveprocedure(SCAN_RESULT_ONLY);
}

// Everything a comparison with a file puts back: program memory with the selection and
// the caption, the project information, the flags and the file Save writes to.
class KeptProgramState {
public:
    // The globals are copied here, so the object must be constructed before anything changes
    // program memory, the project information or CURRENT_FILE.
    KeptProgramState()
        : m_name(PROJECT_NAME), m_user(PROJECT_USER_NAME), m_notes(PROJECT_NOTES),
          m_infoLines(INFO_LINE_COUNT), m_modified(PARAMS_MODIFIED), m_groupChanged(GROUP_CHANGED),
          m_file(CURRENT_FILE), m_scannedFirmwareIndex(SCANNED_FIRMWARE_INDEX),
          m_scannedModelIndex(SCANNED_MODEL_INDEX)
    {
    }
    // Callers hold a const instance, so restore is const; every exit path after the capture calls
    // it.
    void restore() const
    {
        m_memory.restore();
        PROJECT_NAME = m_name;
        PROJECT_USER_NAME = m_user;
        PROJECT_NOTES = m_notes;
        INFO_LINE_COUNT = m_infoLines;
        PARAMS_MODIFIED = m_modified;
        GROUP_CHANGED = m_groupChanged;
        CURRENT_FILE = m_file;
        SCANNED_FIRMWARE_INDEX = m_scannedFirmwareIndex;
        SCANNED_MODEL_INDEX = m_scannedModelIndex;
    }

private:
    SavedProgramMemory m_memory;
    QString m_name, m_user;
    std::array<INFO_REC, PROJECT_NOTE_LINES> m_notes;
    int m_infoLines;
    bool m_modified, m_groupChanged;
    QString m_file;
    quint16 m_scannedFirmwareIndex, m_scannedModelIndex;
};

// Compared means the render was filled; DriveSetup lets the caller open the drive setup; Stopped
// ends the command without a window.
enum class CompareEnd { Compared, Stopped, DriveSetup };

// Scans and checks the drive against the selection in force, reads its settings and
// makes the comparison rows. Program memory is as it was afterwards.
CompareEnd compareWithDrive(OverviewRender& render)
{
    if (!scanDrive()) {
        UPDATE_STATUS_BAR();
        return CompareEnd::Stopped;
    }
    if (SCANNED_FAMILY != DRIVE_FAMILY) {
        information(PRODUCT_TYPE_MESSAGE(COMPARE_PRODUCT_TYPE_LEAD, DRIVE_FAMILY, SCANNED_FAMILY));
        return CompareEnd::Stopped;
    }
    // The firmware is checked only without OPTION_STANDARD_SOFTWARE. With FIRMWARE_VERSION 10, a
    // scan of 250 stops, 8 warns and returns DriveSetup, and 12 asks whether to proceed.
    if (!OPTION_STANDARD_SOFTWARE && SCANNED_FIRMWARE != FIRMWARE_VERSION) {
        if (SCANNED_FIRMWARE < 0 || SCANNED_FIRMWARE > 200) {
            platform::warn(USE_DRIVE_SETUP_MESSAGE);
            return CompareEnd::Stopped;
        }
        if (SCANNED_FIRMWARE <= FIRMWARE_VERSION) {
            platform::warn(USE_DRIVE_SETUP_MESSAGE);
            return CompareEnd::DriveSetup;
        }
        if (platform::ask(PromptKind::Warning,
                          QStringLiteral("Firmware Version does not match Firmware Version selected in "
                                         "Program! Proceed anyway?"),
                          Button::Yes | Button::No) != Button::Yes)
            return CompareEnd::DriveSetup;
    }
    // Only Yes proceeds; Abort or closing the box stops the comparison.
    if (SCANNED_SIZE != DRIVE_SIZE &&
        platform::ask(PromptKind::Confirmation,
                      QStringLiteral("Drive Type does not match Drive Type Selected in Program!, Proceed? "),
                      Button::Yes | Button::Abort) != Button::Yes)
        return CompareEnd::Stopped;

    // The snapshot is taken before RECEIVE_ALL overwrites program memory with the drive's values,
    // and it is restored on both paths below.
    const ProgramMemorySnapshot before;
    if (!RECEIVE_ALL(SCANNED_CONTROL_METHOD)) {
        before.restore();
        UPDATE_STATUS_BAR();
        return CompareEnd::Stopped;
    }
    LOG_EVENT(QStringLiteral("Compare settings to drive, address: ") + address());
    // The rows are made while program memory holds what RECEIVE_ALL read, before the snapshot is
    // put back.
    render = reports::COMPARE_PROGRAM_TO_DRIVE(PARAM_LIST, CONTROL_METHOD, DRIVE_SIZE, SCANNED_SIZE,
                                               SCANNED_FIRMWARE);
    before.restore();
    return CompareEnd::Compared;
}

void showComparison(const OverviewRender& render)
{
    reports::NOTE_OVERVIEW_RENDER(render);
    // With zero differences the render is only noted and no window opens.
    if (render.differences > 0)
        present(3, render);
}

}  // namespace

OverviewCommandHooks& overviewCommandHooks()
{
    // Created on first use; OverviewMenu resets it to empty hooks when the main window is
    // destroyed.
    static OverviewCommandHooks hooks;
    return hooks;
}

void MemorySettings1Click()
{
    // The copy and the mode are set before the busy check, so they take effect even when the
    // command returns early.
    COPY_MASTERS_TO_QUICK_START();
    OVERVIEW_MODE = 0;
    if (IS_COMM_BUSY())
        return;
    present(1, reports::VIEWPARAMETERTABLE(PARAM_LIST, CONTROL_METHOD, 0, DRIVE_SIZE));
}

void SHOW_MODIFIED_PARAMETERS()
{
    OVERVIEW_MODE = 5;
    if (IS_COMM_BUSY())
        return;
    // The window is recreated before present, so the list opens in a fresh overview window.
    run(overviewCommandHooks().recreateOverview);
    present(4, reports::VIEWPARAMETERTABLE_DEFAULT(PARAM_LIST, CONTROL_METHOD, DRIVE_SIZE));
}

void searchClick()
{
    // Without a dialog hook, or when the dialog is not confirmed, no search runs.
    if (overviewCommandHooks().showSearchDialog && overviewCommandHooks().showSearchDialog())
        SearchForIt();
}

void SearchForIt()
{
    // SEARCH_TEXT is read as the dialog left it; the search is logged before it is shown.
    LOG_EVENT(QStringLiteral("Parameter Search for \"") + SEARCH_TEXT + u'"');
    SHOW_SEARCH_RESULTS(SEARCH_TEXT);
}

void SHOW_SEARCH_RESULTS(const QString& text)
{
    // The text and mode are stored even when a drive command is busy and nothing is shown.
    OVERVIEW_SEARCH_TEXT = text;
    OVERVIEW_MODE = 9;
    if (IS_COMM_BUSY())
        return;
    present(9, reports::VIEWPARAMETERTABLE(PARAM_LIST, CONTROL_METHOD, 9, DRIVE_SIZE, text));
}

void DriveSettings1Click()
{
    OVERVIEW_MODE = 1;
    if (IS_COMM_BUSY())
        return;
    // Going online does not continue the command: the user is asked to choose it again, and it
    // returns either way.
    if (!PORT_ONLINE) {
        if (platform::ask(PromptKind::Confirmation,
                          QStringLiteral("You are currently OFFLINE!, would you like to go ONLINE?"),
                          Button::Yes | Button::No) == Button::Yes) {
            run(overviewCommandHooks().serialSetup);
            if (PORT_ONLINE)
                information(QStringLiteral("Please select option again to view/print parameter list."));
        }
        UPDATE_STATUS_BAR();
        return;
    }
    if (!scanDrive()) {
        UPDATE_STATUS_BAR();
        return;
    }
    // The drive's parameters are listed under the drive's own selection, which is taken
    // only while they are read; program memory is put back whatever happens.
    const KeptProgramState before;
    // Adoption is skipped only when family, firmware and size all match the selection.
    const bool sameDrive = SCANNED_FAMILY == DRIVE_FAMILY && SCANNED_FIRMWARE == FIRMWARE_VERSION &&
                           SCANNED_SIZE == DRIVE_SIZE;
    // If adoption is refused or fails, the captured state is put back and nothing is shown.
    if (!sameDrive && !ADOPT_CONNECTED_DRIVE()) {
        before.restore();
        return;
    }
    // The render is optional, so that a failed receive still restores the state but shows no
    // window.
    std::optional<OverviewRender> render;
    if (RECEIVE_ALL(SCANNED_CONTROL_METHOD)) {
        LOG_EVENT(QStringLiteral("View drive settings, address: ") + address());
        render = reports::VIEWPARAMETERTABLE(PARAM_LIST, CONTROL_METHOD, 1, DRIVE_SIZE);
    }
    // Restored before present, so the modal window opens with the program's own state back in
    // place.
    before.restore();
    if (render)
        present(2, *render);
    UPDATE_STATUS_BAR();
}

void Programsettingstodrive1Click()
{
    if (IS_COMM_BUSY())
        return;
    if (!PORT_ONLINE) {
        information(kCompareOffline);
        return;
    }
    COMPARE_DRIVE_TO_MEMORY();
}

void COMPARE_DRIVE_TO_MEMORY()
{
    // The mode is set before the comparison, whatever its outcome.
    OVERVIEW_MODE = 2;
    OverviewRender render;
    switch (compareWithDrive(render)) {
    case CompareEnd::Compared:
        showComparison(render);
        break;
    case CompareEnd::DriveSetup:
        run(overviewCommandHooks().showDriveSetup);
        break;
    case CompareEnd::Stopped:
        break;
    }
    // The status bar is refreshed after each of the three outcomes.
    UPDATE_STATUS_BAR();
}

void CompareFiletodrive1Click()
{
    if (IS_COMM_BUSY())
        return;
    // The family selects the dialog caption and the file filter; any family other than
    // FAMILY_WEZ6600 gets the other pair.
    const bool wez = DRIVE_FAMILY == FAMILY_WEZ6600;
    platform::FileRequest request;
    request.mode = platform::FileRequest::Mode::Open;
    request.caption = wez ? QStringLiteral("Open WEZ6600 File") : QStringLiteral("Open JOV6600 File");
    request.filters = {wez ? QStringLiteral("WEZ6600 Program Files (*.WE6)")
                           : QStringLiteral("JOV6600 Program Files (*.JO6)")};
    const QString name = platform::prompter().chooseFile(request);
    // An empty name means the file dialog was cancelled.
    if (name.isEmpty())
        return;
    PROJECT_FILE_HEADER file;
    if (!READ_PROJECT_FILE(name, file)) {
        UPDATE_STATUS_BAR();
        return;
    }
    // The family is checked before the port, so a file of the wrong family is reported even while
    // offline.
    if (file.FILE_FAMILY != DRIVE_FAMILY) {
        information(PRODUCT_TYPE_MESSAGE(COMPARE_FILE_PRODUCT_TYPE_LEAD, DRIVE_FAMILY, file.FILE_FAMILY));
        return;
    }
    if (!PORT_ONLINE) {
        information(kCompareOffline);
        return;
    }
    // The file is compared from a staged copy of program memory; the program's own
    // settings, its project and the file Save writes to stay as they are.
    OVERVIEW_MODE = 2;
    // Captured after the file was read and checked but before STAGE_PROJECT_FILE writes it into
    // program memory.
    const KeptProgramState before;
    OverviewRender render;
    CompareEnd end = CompareEnd::Stopped;
    // If staging fails, end stays Stopped and only the restore follows.
    if (STAGE_PROJECT_FILE(file))
        end = compareWithDrive(render);
    before.restore();
    // The drive setup would show the program's selection, not the file's: a firmware
    // that differs from the file's has been told and ends the comparison.
    if (end == CompareEnd::Compared)
        showComparison(render);
    UPDATE_STATUS_BAR();
}
