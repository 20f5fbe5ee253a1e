/*
 * Runs the File menu's project-file commands over shared program state: each picks a file through
 * the platform prompter, loads it through loadProjectFile, and reaches windows only through the
 * hooks of fileCommandHooks. The loaders differ only by their LoadRules row. loadProjectFile reads
 * the header, derives a FileSelection, snapshots program memory, adopts the selection, activates
 * firmware and applies values, and it restores the snapshot on any failure after adoption.
 * STAGE_PROJECT_FILE runs the same middle steps without touching CURRENT_FILE, the modified flag
 * or the caption. Saves update the flag, CURRENT_FILE, the log and the caption only after the
 * write succeeded.
 */
#include "shell/FileCommands.h"
#include "link/CommBusy.h"

#include "model/DriveRatings.h"
#include "model/DriveSize.h"
#include "model/FirmwareList.h"
#include "model/FlashFile.h"
#include "model/ParamTables.h"
#include "model/ParameterValues.h"
#include "model/ProgramMemorySnapshot.h"
#include "model/ReceivedValues.h"
#include "model/vardrive.h"
#include "platform/Prompter.h"
#include "platform/SaveRoad.h"
#include "model/EventLog.h"
#include "shell/FileHistory.h"
#include "shell/ProjectInformation.h"
#include "shell/ShellState.h"
#include "shell/StatusBar.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

using platform::Button;
using platform::FileRequest;
using platform::PromptKind;

// ---- the file kinds --------------------------------------------------------------------

struct FamilyFiles {
    const char* extension;  // of project files
    const char* filter;
    const char* openCaption;
    const char* saveCaption;
    const char* defaultName;
};

constexpr FamilyFiles kFamilyFiles[] = {
    {"JO6", "JOV6600 Program Files (*.JO6)", "Open JOV6600 File", "Save JOV6600 File",
     "JOVPROJECT.JO6"},
    {"WE6", "WEZ6600 Program Files (*.WE6)", "Open WEZ6600 File", "Save WEZ6600 File",
     "WEZPROJECT.WE6"},
};

const FamilyFiles& familyFiles()
{
    // Index 1 only when the selected family is WEZ6600; any other family value gets the JOV6600
    // row.
    return kFamilyFiles[DRIVE_FAMILY == FAMILY_WEZ6600 ? 1 : 0];
}

const QString kProjectFilter = QStringLiteral("JOV/WEZ Program Files (*.JO6 *.WE6)");
const QString kBackupFilter = QStringLiteral("JOV/WEZ6600 Recovery Backup Files (*.J6B *.W6B)");

// The firmware number that a program started with the transparent software writes.
constexpr quint32 TRANSPARENT_FIRMWARE = 1;
constexpr int TRANSPARENT_FIRMWARE_INDEX = 1;

// How the loaders differ; everything else is the one load sequence below.
enum class ProjectLoad { Open, Backup, ByName, ToDrive };

// Every difference between the loaders comes from these flags; apart from them, loadProjectFile
// looks at the kind only for ToDrive's family check.
struct LoadRules {
    ProjectLoad kind;
    bool takesStandardFirmware;  // firmware 0 / 1 switch the standard / transparent software
    bool logsOpen;               // "Open File: "
    bool clearsModified;
    bool becomesCurrentFile;     // otherwise CURRENT_FILE is cleared, so Save cannot write
                                 // this file's contents over the project opened before
};

// Open and ByName behave alike; Backup loads but leaves PARAMS_MODIFIED as it was and clears
// CURRENT_FILE; ToDrive skips the firmware switching and the log entry and also clears
// CURRENT_FILE.
constexpr LoadRules kLoads[] = {
    {ProjectLoad::Open, true, true, true, true},
    {ProjectLoad::Backup, true, true, false, false},
    {ProjectLoad::ByName, true, true, true, true},
    {ProjectLoad::ToDrive, false, false, true, false},
};

const LoadRules& rulesOf(ProjectLoad kind)
{
    for (const LoadRules& r : kLoads)
        if (r.kind == kind)
            return r;
    // Every ProjectLoad value has a row, so this fallback is reached only for a value outside the
    // enumeration.
    return kLoads[0];
}

// HeaderRefused is the header reader refusing the file and Refused is any later check; only
// OPEN_PROJECT_FILE_BY_NAME treats the two differently.
enum class LoadResult { Loaded, HeaderRefused, Refused };

// ---- small helpers ---------------------------------------------------------------------

void information(const QString& text)
{
    platform::ask(PromptKind::Information, text);
}

bool askYes(const QString& text, PromptKind kind = PromptKind::Confirmation)
{
    // Any answer other than Yes counts as No.
    return platform::ask(kind, text, Button::Yes | Button::No) == Button::Yes;
}

void run(const std::function<void()>& hook)
{
    // Unset hooks are skipped, so the commands still run with no windows attached.
    if (hook)
        hook();
}

QString chooseFile(FileRequest::Mode mode, const QString& caption, const QString& filter,
                   const QString& proposed = {})
{
    FileRequest request;
    request.mode = mode;
    request.caption = caption;
    request.fileName = proposed;
    request.filters = {filter};
    return platform::prompter().chooseFile(request);
}

void showCaption(const QString& caption)
{
    if (fileCommandHooks().setMainCaption)
        fileCommandHooks().setMainCaption(caption);
}

bool isExistingFile(const QString& name)
{
    // An empty name, a folder or a missing path all count as no file.
    return !name.isEmpty() && QFileInfo(name).isFile();
}

// ---- the file's selection --------------------------------------------------------------

struct FileSelection {
    int family = FAMILY_JOV6600;
    int size = 0;
    int modelIndex = 0;
    int firmwareIndex = 0;
    quint16 firmwareVersion = 0;
    // Left empty unless the firmware number selects a software, and adopt then keeps the current
    // options.
    std::optional<bool> standardSoftware, transparentSoftware;
};

std::optional<FileSelection> selectionOf(const PROJECT_FILE_HEADER& file, const LoadRules& rules)
{
    FileSelection s;
    s.family = file.FILE_FAMILY;
    s.size = file.FILE_DRIVE_SIZE;
    const quint32 firmware = file.FILE_FIRMWARE_VERSION;

    // Stays -1 when no selection fits; both warnings below end the load before anything is
    // adopted.
    int firmwareIndex = -1;
    // Example: an Open of a file written with firmware 1 selects list entry 1 and turns both
    // software options on, while the same file loaded ToDrive skips this branch and is looked up
    // by number like any other.
    if (rules.takesStandardFirmware && firmware == TRANSPARENT_FIRMWARE) {
        // Written while the transparent software was selected: no list entry has this
        // number, the selection is the one the program starts with for that software.
        if (FAMILY_FIRMWARE(s.family, TRANSPARENT_FIRMWARE_INDEX)) {
            firmwareIndex = TRANSPARENT_FIRMWARE_INDEX;
            s.standardSoftware = true;
            s.transparentSoftware = true;
        }
    } else {
        // Firmware 0 takes the first list entry with that number, any other number the last one.
        firmwareIndex = FAMILY_FIRMWARE_POSITION(s.family, firmware,
                                                 firmware == 0 ? Match::First : Match::Last);
        // With standard switching, firmware 0 always means list entry 0 with the standard software
        // on and the transparent one off.
        if (firmwareIndex >= 0 && rules.takesStandardFirmware && firmware == 0) {
            firmwareIndex = 0;
            s.standardSoftware = true;
            s.transparentSoftware = false;
        }
    }
    if (firmwareIndex < 0) {
        platform::warn(QStringLiteral("Firmware Version NOT SUPPORTED by PROGRAM!"));
        return std::nullopt;
    }
    s.firmwareIndex = firmwareIndex;
    s.firmwareVersion = quint16(firmware);

    // The model is checked after the firmware, so a file with both unsupported reports only the
    // firmware.
    s.modelIndex = FAMILY_MODEL_POSITION(s.family, s.size);
    if (s.modelIndex < 0) {
        platform::warn(QStringLiteral("DRIVE TYPE NOT SUPPORTED by PROGRAM!"));
        return std::nullopt;
    }
    return s;
}

void adopt(const FileSelection& s)
{
    // Only the global selection values change here; the caller must snapshot program memory before
    // this call, because restore() is the only way back.
    DRIVE_FAMILY = s.family;
    DRIVE_SIZE = s.size;
    MODEL_INDEX = s.modelIndex;
    FIRMWARE_INDEX = s.firmwareIndex;
    FIRMWARE_VERSION = s.firmwareVersion;
    if (s.standardSoftware)
        OPTION_STANDARD_SOFTWARE = *s.standardSoftware;
    if (s.transparentSoftware)
        OPTION_TRANSPARENT_SOFTWARE = *s.transparentSoftware;
}

QString otherFamilyFileMessage(int fileFamily)
{
    return QStringLiteral("Only files from the same product type can be written to the drive!  "
                          "The product type currently selected in this program is the ") +
           FAMILY_NAME(DRIVE_FAMILY) + QStringLiteral(" and the file is a ") +
           FAMILY_NAME(fileFamily) +
           QStringLiteral(" file. Please use the drive selection function to change the "
                          "product type to the ") +
           FAMILY_NAME(fileFamily) + QStringLiteral(" before using this function.");
}

// ---- the load sequence -----------------------------------------------------------------

LoadResult loadProjectFile(const LoadRules& rules, const QString& name)
{
    PROJECT_FILE_HEADER file;
    // A refused header returns before anything was snapshotted or adopted, so nothing needs
    // restoring.
    if (!READ_PROJECT_FILE(name, file)) {
        UPDATE_STATUS_BAR();
        return LoadResult::HeaderRefused;
    }
    // Writing to the drive accepts only files of the selected family; the message names both
    // families.
    if (rules.kind == ProjectLoad::ToDrive && file.FILE_FAMILY != DRIVE_FAMILY) {
        information(otherFamilyFileMessage(file.FILE_FAMILY));
        UPDATE_STATUS_BAR();
        return LoadResult::Refused;
    }
    const std::optional<FileSelection> selection = selectionOf(file, rules);
    if (!selection)
        return LoadResult::Refused;

    // Taken before adopt so that restore() also puts back the selection, the tables and the
    // caption.
    const SavedProgramMemory before;
    adopt(*selection);
    if (!ACTIVATE_FLASH_FIRMWARE()) {
        platform::warn(QStringLiteral("NOT POSSIBLE TO ACTIVATE SELECTED FLASH FILE!"));
        before.restore();
        return LoadResult::Refused;
    }
    if (!APPLY_PROJECT_VALUES(file, PARAM_LIST)) {
        before.restore();
        return LoadResult::Refused;
    }
    // Runs only after the values were applied, so the column is never filled from a refused file.
    copyFileValuesToColumn(file);

    if (rules.clearsModified)
        PARAMS_MODIFIED = false;
    // Backup and ToDrive clear CURRENT_FILE, so a later Save goes through Save as instead of
    // overwriting the project opened before.
    CURRENT_FILE = rules.becomesCurrentFile ? name : QString();
    // The hooks run only after every check passed, so the windows never see a refused file's
    // selection.
    run(fileCommandHooks().selectionAdopted);
    if (rules.logsOpen)
        LOG_EVENT(QStringLiteral("Open File: ") + name);
    run(fileCommandHooks().loadProjectInfoDialog);
    showCaption(PROJECT_CAPTION(name));
    UPDATE_STATUS_BAR();
    return LoadResult::Loaded;
}

}  // namespace

bool STAGE_PROJECT_FILE(const PROJECT_FILE_HEADER& file)
{
    // The file is compared as it is: no standard-software switching.
    constexpr LoadRules compare{ProjectLoad::ToDrive, false, false, false, false};
    const std::optional<FileSelection> selection = selectionOf(file, compare);
    if (!selection)
        return false;
    // Restored on refusal, so the selection and tables are as they were whenever false is
    // returned.
    const ProgramMemorySnapshot before;
    adopt(*selection);
    if (!ACTIVATE_FLASH_FIRMWARE()) {
        platform::warn(QStringLiteral("NOT POSSIBLE TO ACTIVATE SELECTED FLASH FILE!"));
        before.restore();
        return false;
    }
    if (!APPLY_PROJECT_VALUES(file, PARAM_LIST)) {
        before.restore();
        return false;
    }
    copyFileValuesToColumn(file);
    return true;
}

namespace {

// The project information of a file that has some, shown for reading. False when the
// link has become busy: the command ends there.
bool showProjectInformationAfterLoad()
{
    // Returns true without showing anything when the option is off or the file brought no
    // information lines.
    if (!OPTION_INFO_AFTER_LOAD || INFO_LINE_COUNT <= 0)
        return true;
    // Set before the busy check, so the flag ends up view-only even when the dialog is not shown.
    PROJECT_INFO_VIEW_ONLY = true;
    if (IS_COMM_BUSY())
        return false;
    run(fileCommandHooks().showProjectInformation);
    return true;
}

void showOverviewAfterLoad()
{
    if (OPTION_OVERVIEW_AFTER_LOAD)
        run(fileCommandHooks().showMemoryOverview);
}

// Goes online through the communications setup; true when the port is now open.
bool goOnline()
{
    run(fileCommandHooks().serialSetup);
    // The setup hook may leave the port closed; only PORT_ONLINE tells.
    return PORT_ONLINE;
}

// Where the extension of the name's last part begins (its dot); -1 when it has none.
qsizetype extensionDot(const QString& name)
{
    // Only a dot after the last slash or backslash counts: for C:\a.b\file the result is -1, and
    // for proj.we6 it is 4.
    const qsizetype folderEnd = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > folderEnd ? dot : -1;
}

bool hasFamilyExtension(const QString& name)
{
    const qsizetype dot = extensionDot(name);
    // Compared without case, so PROJ.jo6 matches the JOV6600 extension JO6.
    return dot >= 0 &&
           name.mid(dot + 1).compare(QLatin1String(familyFiles().extension), Qt::CaseInsensitive) == 0;
}

// The name with its extension, if any, replaced by the family's project extension.
QString withFamilyExtension(const QString& name)
{
    const qsizetype dot = extensionDot(name);
    // Example with JOV6600 selected: a/b.txt becomes a/b.JO6, and a.b/c becomes a.b/c.JO6.
    return (dot >= 0 ? name.left(dot) : name) + u'.' + QLatin1String(familyFiles().extension);
}


}  // namespace

SavedProgramMemory::SavedProgramMemory()
{
    // Captures the caption now, before adopt and the rebuild change it.
    if (fileCommandHooks().mainCaption)
        m_caption = fileCommandHooks().mainCaption();
}

void SavedProgramMemory::restore() const
{
    m_model.restore();
    // The rebuild set the program's plain caption.
    if (fileCommandHooks().mainCaption && fileCommandHooks().setMainCaption)
        fileCommandHooks().setMainCaption(m_caption);
    UPDATE_STATUS_BAR();
}

FileCommandHooks& fileCommandHooks()
{
    // Created on first use and shared by every command; unset members are skipped by run().
    static FileCommandHooks hooks;
    return hooks;
}

QString SAVE_SETTINGS_QUESTION()
{
    return DRIVE_FAMILY == FAMILY_WEZ6600
               ? QStringLiteral("Save WEZ6600 active parameter settings?")
               : QStringLiteral("Save JOV6600 active parameter settings?");
}

QString PROJECT_CAPTION(const QString& fileName)
{
    return MAIN_CAPTION + QStringLiteral(": ") + QFileInfo(fileName).fileName();
}

QString CURRENT_FILE_CAPTION()
{
    // With no current file the caption is MAIN_CAPTION alone; otherwise it names only the file
    // part, so C:/p/x.JO6 gives MAIN_CAPTION followed by ": x.JO6".
    return CURRENT_FILE.isEmpty() ? MAIN_CAPTION : PROJECT_CAPTION(CURRENT_FILE);
}

void copyFileValuesToColumn(const PROJECT_FILE_HEADER& file)
{
    // Marks are cleared first so that only this file's parameters reach the column.
    CLEAR_RECEIVED_MARKS();
    // FIND_PARAMETER gives 0 when no further match exists, and each search resumes after the last
    // match, so a group and number listed more than once in PARAM_LIST marks every occurrence.
    for (const PROJECT_FILE_VALUE& v : file.Values)
        for (int n = FIND_PARAMETER(v.Group, v.Number); n != 0;
             n = FIND_PARAMETER(v.Group, v.Number, PARAM_LIST, n + 1))
            MARK_RECEIVED(n);
    COPY_RECEIVED_TO_COLUMN();
}

bool LoadDrivefile1Click()
{
    if (IS_COMM_BUSY())
        return false;
    const QString name = chooseFile(FileRequest::Mode::Open, QStringLiteral("Open JOV6600 File"),
                                    kProjectFilter);
    if (name.isEmpty() || loadProjectFile(rulesOf(ProjectLoad::Open), name) != LoadResult::Loaded)
        return false;
    // Only Open and the by-name path through it add to the history; a backup never does.
    ADD_TO_FILE_HISTORY(name);
    // A busy link ends the command after the load but still reports success, skipping the
    // overview.
    if (showProjectInformationAfterLoad())
        showOverviewAfterLoad();
    return true;
}

bool LoadBackupfile1Click()
{
    if (IS_COMM_BUSY())
        return false;
    const QString name = chooseFile(FileRequest::Mode::Open,
                                    QStringLiteral("Open JOV6600 Backup File"), kBackupFilter);
    // The backup never becomes CURRENT_FILE and is not added to the history.
    if (name.isEmpty() || loadProjectFile(rulesOf(ProjectLoad::Backup), name) != LoadResult::Loaded)
        return false;
    if (!showProjectInformationAfterLoad())
        return true;
    showOverviewAfterLoad();
    // The download needs the port: when offline it goes through the serial setup, and the write
    // runs only if the port is then open.
    if (askYes(QStringLiteral("Would you like to download the backup parameters to the drive?")) &&
        (PORT_ONLINE || goOnline()))
        run(fileCommandHooks().writeSettingsToDrive);
    return true;
}

bool OPEN_PROJECT_FILE_BY_NAME(const QString& fileName)
{
    if (IS_COMM_BUSY())
        return false;
    if (!isExistingFile(fileName)) {
        information(QStringLiteral("The file you are trying to load does not exist!"));
        return false;
    }
    const LoadResult result = loadProjectFile(rulesOf(ProjectLoad::ByName), fileName);
    if (result == LoadResult::Refused)
        return false;
    // The command line's file opens without its project information, once.
    const bool startupFile = STARTUP_FILE_EXISTS;
    STARTUP_FILE_EXISTS = false;
    // A header refusal still shows the overview and returns false; a loaded startup file skips the
    // information and goes straight to the overview.
    if (result == LoadResult::Loaded && !startupFile && !showProjectInformationAfterLoad())
        return true;
    showOverviewAfterLoad();
    return result == LoadResult::Loaded;
}

bool Filetodrive2Click()
{
    if (IS_COMM_BUSY())
        return false;
    // Checked before the port and the file, so nothing loads when the writer is missing.
    if (!fileCommandHooks().WRITE_ALL_TO_DRIVE) {
        information(QStringLiteral("\"Write all parameters (Program Memory -> Drive)\" is not "
                                   "available in this version of the program."));
        return false;
    }
    // Even after going online the command stops here; the user must choose it again.
    if (!PORT_ONLINE) {
        if (askYes(QStringLiteral("You are currently OFFLINE!, would you like to go ONLINE?")) &&
            goOnline())
            information(QStringLiteral(
                "Please select option again to write all the parameters to the drive."));
        return false;
    }
    const FamilyFiles& f = familyFiles();
    const QString name = chooseFile(FileRequest::Mode::Open, QLatin1String(f.openCaption),
                                    QLatin1String(f.filter));
    // The ToDrive load clears CURRENT_FILE and PARAMS_MODIFIED but logs nothing; the write then
    // sends program memory as loaded.
    if (name.isEmpty() ||
        loadProjectFile(rulesOf(ProjectLoad::ToDrive), name) != LoadResult::Loaded)
        return false;
    fileCommandHooks().WRITE_ALL_TO_DRIVE();
    return true;
}

bool SaveDriveFile1Click()
{
    if (IS_COMM_BUSY())
        return false;
    const FamilyFiles& f = familyFiles();
    const QString extension = u'.' + QLatin1String(f.extension);
    platform::SaveRoad road;
    road.caption = QLatin1String(f.saveCaption);
    road.filters = {QLatin1String(f.filter)};
    road.extension = extension;
    road.extensionCase = Qt::CaseInsensitive;
    road.extensionWarning = QStringLiteral(
        "The Extension specified does not match the program's file extension, the program "
        "will automatically update the specified extension to the correct extension.");
    // A current file of the other family is proposed under this family's extension.
    const QString name = platform::CHOOSE_SAVE_FILE(
        road, platform::PROPOSED_SAVE_NAME(CURRENT_FILE, PROJECT_NAME,
                                           platform::STRIP_KNOWN_EXTENSION(QLatin1String(f.defaultName)),
                                           extension));
    // With no name chosen nothing has been written or changed.
    if (name.isEmpty())
        return false;
    if (!WRITE_PROJECT_FILE(PARAM_LIST, name))
        return false;
    // Everything from here runs only after a successful write; a failed write leaves the modified
    // flag and CURRENT_FILE as they were.
    PARAMS_MODIFIED = false;
    CURRENT_FILE = name;
    UPDATE_STATUS_BAR();
    LOG_EVENT(QStringLiteral("Save File: ") + name);
    showCaption(PROJECT_CAPTION(name));
    ADD_TO_FILE_HISTORY(name);
    return true;
}

bool SaveFileClick()
{
    // Falls back to Save as when there is no current file, it no longer exists, or its extension
    // belongs to the other family.
    if (!isExistingFile(CURRENT_FILE) || !hasFamilyExtension(CURRENT_FILE))
        return SaveDriveFile1Click();
    if (!WRITE_PROJECT_FILE(PARAM_LIST, CURRENT_FILE))
        return false;
    PARAMS_MODIFIED = false;
    // Unlike Save as, this leaves the history and the status bar as they were.
    LOG_EVENT(QStringLiteral("File Saved: ") + CURRENT_FILE);
    showCaption(PROJECT_CAPTION(CURRENT_FILE));
    return true;
}

bool OFFER_SAVE_MODIFIED()
{
    if (!PARAMS_MODIFIED)
        return true;
    switch (platform::ask(PromptKind::Confirmation, SAVE_SETTINGS_QUESTION(),
                          Button::Yes | Button::No | Button::Abort)) {
    case Button::Yes: return SaveDriveFile1Click();  // what the user keeps must be on disk
    case Button::No: return true;
    // Abort, and any other answer, tells the caller to stop.
    default: return false;
    }
}

void NewClick()
{
    if (IS_COMM_BUSY())
        return;
    if (!OFFER_SAVE_MODIFIED())
        return;
    // Cleared also after No, as the user chose not to keep the changes.
    PARAMS_MODIFIED = false;
    // Forgotten before the rebuild, whose caption then no longer names it.
    CURRENT_FILE.clear();
    REBUILD_TABLES(false);
    CLEAR_PROJECT_INFORMATION();
    PROJECT_INFO_VIEW_ONLY = false;
    // Shown editable, since view-only was just cleared; the drive setup follows only when the
    // dialog was not cancelled.
    run(fileCommandHooks().showProjectInformation);
    if (!PROJECT_INFO_CANCELLED)
        run(fileCommandHooks().showDriveSetup);
    UPDATE_STATUS_BAR();
}

void RestoreDefaultClick()
{
    if (IS_COMM_BUSY())
        return;
    if (!askYes(QStringLiteral("Restore program parameters to factory default values, are you sure?")))
        return;
    LOG_EVENT(QStringLiteral("Parameters restored to factory default values"));
    PARAMS_MODIFIED = false;
    REBUILD_TABLES(false);
    UPDATE_STATUS_BAR();
    // The download is offered only while online; there is no offer to go online here.
    if (PORT_ONLINE && askYes(QStringLiteral("Would you like to download default parameters to the drive?")))
        run(fileCommandHooks().writeSettingsToDrive);
}

void UserInformation1Click()
{
    // Cleared before the busy check, so the flag is reset even when the dialog does not open.
    PROJECT_INFO_VIEW_ONLY = false;
    if (IS_COMM_BUSY())
        return;
    run(fileCommandHooks().showProjectInformation);
}

void OPEN_HISTORY_ENTRY(int entry)
{
    // Entries are 1-based; numbers outside the history do nothing.
    if (entry < 1 || entry > int(FILE_HISTORY.size()))
        return;
    const QString name = FILE_HISTORY[size_t(entry - 1)];
    // A missing file is reported here, so OPEN_PROJECT_FILE_BY_NAME's own missing-file message is
    // not reached from the history.
    if (isExistingFile(name))
        OPEN_PROJECT_FILE_BY_NAME(name);
    else
        platform::ask(PromptKind::Error, QStringLiteral("File does not exist!"));
}
