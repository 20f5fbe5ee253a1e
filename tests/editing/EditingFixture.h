#pragma once
// The parameter model of a chosen drive for the editing tests.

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

inline PARAM_REC& param(const QString& group, int number)
{
    return PARAM_LIST[listNumber(group, number)];
}

}  // namespace testing
