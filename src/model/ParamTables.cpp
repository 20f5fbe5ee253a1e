/*
 * Holds the four global tables and builds them two ways. INITIALIZE_TABLES appends every record
 * once (buildFlag 0), while REBUILD_TABLES overwrites the same records in place (buildFlag 1).
 * Both paths feed definitions through ADD_PARAMETER and ADD_OSCILLOSCOPE_PARAMETER, which number
 * them from one shared counter and check each one, failing fatally on the first bad one. Each
 * build ends by emitting tablesRebuilt.
 */
#include "model/ParamTables.h"

#include "model/ModelEvents.h"

#include "model/DriveRatings.h"
#include "model/DriveSize.h"
#include "model/FirmwareList.h"
#include "model/FlashFile.h"
#include "model/OptionLists.h"
#include "model/vardrive.h"
#include "platform/Fatal.h"

ParamTable PARAM_LIST;
OscilloscopeTable OSCILLOSCOPE_LIST;
FirmwareTable FIRMWARE_LIST;
ModelTable MODEL_LIST;

namespace {

int listNumber = 0;
// Until INITIALIZE_TABLES sets this, flag-0 adds only consume a list number.
bool tablesInitialised = false;

void fail(const char* message, int listNo)
{
    platform::fatalError(QLatin1String(message) + QString::number(listNo));
}

// The limits are checked on the stored single-precision values, as the drive sees them.
bool outside(double value, float min, float max)
{
    // Example: min 0.1 is stored as float 0.10000000149. A double default of 0.1 would fall below
    // it, but rounded to float it equals min and passes.
    const double v = float(value);
    return v < double(min) || v > double(max);
}

}  // namespace

FirmwareBits allFirmware()
{
    return FirmwareBits().set();
}

// For position 3, bits 3 to 255 are set: the firmware at that position and every later one.
FirmwareBits firmwareFrom(int position)
{
    FirmwareBits bits;
    for (int i = position; i < int(bits.size()); ++i)
        bits.set(size_t(i));
    return bits;
}

void RESET_LIST_NUMBER()
{
    listNumber = 0;
}

bool TABLES_INITIALISED()
{
    return tablesInitialised;
}

namespace {

// The checks of one kind of table, in the order they are made.
struct Validation {
    const char* minNotBelowMax;
    const char* zeroScale;
    const char* negativeScale;  // nullptr: a negative scale is allowed
    const char* defaultOutside[4];
    int maxEditType;
    const char* editType;
};

constexpr Validation kParameterChecks = {
    "PARAMETER LIST ERROR MIN>=MAX LIST NO. :",
    "RANGE STEP LIST ERROR LIST NO. :",
    "RANGE STEP LIST ERROR LIST < 0 NO. :",
    {"DEFAULT VALUE VF not in Range LIST NO :", "DEFAULT VALUE PG not in Range LIST NO :",
     "DEFAULT VALUE FL not in Range LIST NO :", "DEFAULT VALUE FLPG not in Range LIST NO :"},
    int(EditType::Unsigned),
    "EDIT TYPE is not 0/1 LIST NO :",
};

// A negative scale marks the monitor list's "NOT USED" entries.
constexpr Validation kMonitorChecks = {
    "OSCILLOSCOPE LIST ERROR MIN>=MAX LIST NO. :",
    "OSCILLOSCOPE RANGE STEP LIST ERROR LIST NO. :",
    nullptr,
    {"OSCILLOSCOPE DEFAULT VALUE VF not in Range LIST NO :",
     "OSCILLOSCOPE DEFAULT VALUE PG not in Range LIST NO :",
     "OSCILLOSCOPE DEFAULT VALUE FL not in Range LIST NO :",
     "OSCILLOSCOPE DEFAULT VALUE FLPG not in Range LIST NO :"},
    15,
    "OSCILLOSCOPE EDIT TYPE is not of 0..15 LIST NO :",
};

// Makes the checks in field order, and each failure calls fail with list number n. Every
// comparison uses the float values the record will store.
void validate(const Validation& v, const ParamDefinition& d, int n)
{
    const float min = float(d.min), max = float(d.max);
    if (min >= max)
        fail(v.minNotBelowMax, n);
    if (float(d.scale) == 0)
        fail(v.zeroScale, n);
    if (v.negativeScale && float(d.scale) < 0)
        fail(v.negativeScale, n);
    for (int m = 0; m < 4; ++m)
        if (outside(d.defaults[size_t(m)], min, max))
            fail(v.defaultOutside[m], n);
    if (d.editType > v.maxEditType)
        fail(v.editType, n);
}

// The definition fields both tables keep.
void storeDefinition(PARAM_REC& r, int n, const ParamDefinition& d)
{
    r.ListNo = quint16(n);
    r.Group = d.group;
    r.Number = d.number;
    r.Address = d.address;
    r.Name = d.name.left(NAME_LENGTH);
    r.UnitText = d.unitText.left(UNIT_LENGTH);
    for (size_t m = 0; m < 4; ++m)
        r.Column[m] = float(d.defaults[m]);
    r.Min = float(d.min);
    r.Max = float(d.max);
    r.Scale = float(d.scale);
    r.InMethod = d.inMethod;
    r.EditType = EditType(d.editType);
    r.ExtraFlag = d.extraFlag;
    r.FirmwareSet = d.firmwareSet;
}

}  // namespace

void ADD_PARAMETER(int buildFlag, const ParamDefinition& d)
{
    const int n = ++listNumber;
    if (buildFlag == 0) {
        if (!tablesInitialised)
            return;
        if (++PARAM_COUNT > ParamTable::capacity)
            platform::fatalError(QStringLiteral("Maximum number of parameters exceeded!"));
        PARAM_LIST.append();
    }
    // Checked before the record is touched, so a bad definition stops the build before anything is
    // written.
    validate(kParameterChecks, d, n);
    // With buildFlag 1, record n must already exist from the first build, because operator[] uses
    // at().
    PARAM_REC& r = PARAM_LIST[n];
    // Read before storeDefinition overwrites the column, so Active keeps the value program memory
    // held for the current control method.
    if (buildFlag == 1)
        r.Active = r.Column[size_t(CONTROL_METHOD)];
    storeDefinition(r, n, d);
    r.RunChange = d.runChange;
    r.SizeDependent = d.sizeDependent;
    r.MotorDependent = d.motorDependent;
    r.Excluded = d.excluded;
    r.Advanced = d.advanced;
    r.Default = r.Column[size_t(CONTROL_METHOD)];
}

void ADD_OSCILLOSCOPE_PARAMETER(int buildFlag, const ParamDefinition& d)
{
    const int n = ++listNumber;
    if (buildFlag == 0) {
        if (!tablesInitialised)
            return;
        if (++OSCILLOSCOPE_COUNT > OscilloscopeTable::capacity)
            platform::fatalError(
                QStringLiteral("Maximum number of oscilloscope U1/U2 parameters exceeded!"));
        OSCILLOSCOPE_LIST.append();
    }
    validate(kMonitorChecks, d, n);
    storeDefinition(OSCILLOSCOPE_LIST[n], n, d);
}

void CLEAR_STRING_COUNTS(int buildFlag)
{
    // Only the first build zeroes the counts; a rebuild keeps the option lists it has.
    if (buildFlag != 0)
        return;
    for (PARAM_REC& r : PARAM_LIST)
        r.Strings.Count = 0;
}

void BUILD_STRING_LISTS()
{
    for (PARAM_REC& r : PARAM_LIST)
        DEFINE_STRING_LIST(r.Strings, r.Address, r.EditType);
}

void REBUILD_STRING_LISTS()
{
    for (PARAM_REC& r : PARAM_LIST) {
        // Each list is emptied first, unlike in BUILD_STRING_LISTS, which runs on the freshly
        // appended records of the first build.
        r.Strings.clear();
        DEFINE_STRING_LIST(r.Strings, r.Address, r.EditType);
    }
}

// Copies program memory for CONTROL_METHOD into the working value; STORE_ACTIVE_VALUES copies it
// back.
void LOAD_ACTIVE_VALUES()
{
    for (PARAM_REC& r : PARAM_LIST)
        r.Active = r.Column[size_t(CONTROL_METHOD)];
}

void STORE_ACTIVE_VALUES()
{
    for (PARAM_REC& r : PARAM_LIST)
        r.Column[size_t(CONTROL_METHOD)] = r.Active;
}

// tablesInitialised must be set before DEFINE_PARAMETER_LIST(0), or no record is appended. Ratings
// come first so IDRIVE is known to the monitor list. SCAN_FLASH_FILES follows DEFINE_FIRMWARE_LIST
// because it appends to FIRMWARE_LIST.
void INITIALIZE_TABLES()
{
    INIT_GLOBALS();
    PARAM_LIST.clear();
    OSCILLOSCOPE_LIST.clear();
    FIRMWARE_LIST.clear();
    MODEL_LIST.clear();
    RESET_LIST_NUMBER();
    tablesInitialised = true;
    SET_DRIVE_RATINGS();
    DEFINE_PARAMETER_LIST(0);
    CLEAR_STRING_COUNTS(0);
    BUILD_STRING_LISTS();
    DEFINE_OSCILLOSCOPE_LIST(0);
    DEFINE_FIRMWARE_LIST();
    DEFINE_MODEL_LIST();
    SCAN_FLASH_FILES();
    emit modelEvents().tablesRebuilt();
}

bool REBUILD_TABLES(bool withOptionLists)
{
    // A size outside the catalogue returns false before any table changes.
    if (!IS_CATALOGUE_SIZE(DRIVE_FAMILY, DRIVE_SIZE))
        return false;
    SET_DRIVE_RATINGS();
    DEFINE_PARAMETER_LIST(1);
    CLEAR_STRING_COUNTS(1);
    DEFINE_OSCILLOSCOPE_LIST(1);
    if (withOptionLists)
        REBUILD_STRING_LISTS();
    // Flash firmware keeps its own definitions through every rebuild, with placeholder
    // codes resolved for the ratings just set.
    const bool applied = APPLY_SELECTED_FLASH_FIRMWARE();
    // Emitted even when the flash definitions failed, because the tables were rebuilt either way.
    emit modelEvents().tablesRebuilt();
    return applied;
}
