#pragma once
// The parameter model of a chosen drive for the editing tests.

#include "ProgramMemory.h"
#include "model/FirmwareList.h"
#include "model/ParamTables.h"
#include "model/ParameterValues.h"
#include "model/vardrive.h"

#include <QTest>

namespace testing {

// Builds the tables once, then selects the drive and rebuilds them: every value back to
// its default, the group windows' fill switched on, no confirmations asked.
inline bool selectDrive(int family, int size, int firmwareIndex = 0)
{
    if (!TABLES_INITIALISED())
        INITIALIZE_TABLES();
    DRIVE_FAMILY = family;
    DRIVE_SIZE = size;
    FIRMWARE_INDEX = firmwareIndex;
    const FIRMWARE_REC* firmware = FAMILY_FIRMWARE(family, firmwareIndex);
    FIRMWARE_VERSION = firmware ? quint16(firmware->Code) : 0;
    CONTROL_METHOD = 0;
    STARTUP_DONE = true;
    OPTION_CONFIRM_PROGRAM_CHANGE = false;
    OPTION_CONFIRM_DRIVE_CHANGE = false;
    OPTION_ADVANCED_PARAMETERS = false;
    PARAMS_MODIFIED = GROUP_CHANGED = false;
    return REBUILD_TABLES();
}

inline int listNumber(const QString& group, int number)
{
    return FIND_PARAMETER(group, number);
}

// A flash definition with a number the editors do not know: the last entry of the group
// is renumbered to play it (nothing when the number exists). False when the group is empty.
inline bool renumberLastOfGroup(const QString& group, int number)
{
    int last = 0;
    for (int n = 1; n <= PARAM_COUNT; ++n)
        if (PARAM_LIST[n].Group == group)
            last = n;
    if (last == 0)
        return false;
    if (listNumber(group, number) == 0)
        PARAM_LIST[last].Number = quint16(number);
    return true;
}

}  // namespace testing
