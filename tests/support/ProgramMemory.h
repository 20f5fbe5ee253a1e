#pragma once
// Program memory as tests set it up and look into it: a parameter by group and number,
// the tables of a chosen drive, and a drive that holds what program memory holds.

#include "model/ParamTables.h"
#include "model/ParameterValues.h"
#include "model/ReceivedValues.h"
#include "model/vardrive.h"

#include <QString>

namespace testing {

// A parameter the test names must exist: a missing one ends the test run at once rather
// than reading or writing list entry 0.
inline PARAM_REC& param(const QString& group, int number)
{
    const int n = FIND_PARAMETER(group, number);
    if (n == 0)
        qFatal("no parameter %s.%d", qPrintable(group), number);
    return PARAM_LIST[n];
}

// Program memory of the family and size at that firmware, its first model, every value
// at its default. False when the tables cannot be built.
inline bool selectTables(int family, int size, int firmwareIndex, quint16 firmware)
{
    DRIVE_FAMILY = family;
    DRIVE_SIZE = size;
    FIRMWARE_INDEX = firmwareIndex;
    FIRMWARE_VERSION = firmware;
    MODEL_INDEX = 0;
    return REBUILD_TABLES();
}

// As after reading the whole drive when it holds what program memory holds.
inline void driveHoldsProgramMemory()
{
    CLEAR_RECEIVED_MARKS();
    for (int n = 1; n <= PARAM_COUNT; ++n) {
        PARAM_LIST[n].Active = PARAM_LIST[n].Column[0];
        MARK_RECEIVED(n);
    }
}

}  // namespace testing
