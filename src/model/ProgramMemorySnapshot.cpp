/*
 * Construction captures every global that a selection switch or rebuild touches, and restore
 * writes them all back; restore is const and may be repeated. The ratings use one pointer array in
 * both directions, so a rating's slot in m_ratings is its position in kRatings.
 */
#include "model/ProgramMemorySnapshot.h"

#include "model/DriveRatings.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"

namespace {

float* const kRatings[] = {&VMAX,    &VMIN,   &VNAME,  &VMID,      &VLOW,      &VOUTMAX,
                           &IRATED,  &IDRIVE, &FNAME,  &DCBUS_MIN, &DCBUS_MAX, &CURRENT_STEP};

// Record by record while the sizes agree, so the records stay where they are.
template <typename Table>
void restoreTable(Table& table, const Table& saved)
{
    // A table of another size is replaced whole; a table of the same size is overwritten record by
    // record, 1-based.
    if (table.size() != saved.size()) {
        table = saved;
        return;
    }
    for (int n = 1; n <= table.size(); ++n)
        table[n] = saved[n];
}

}  // namespace

ProgramMemorySnapshot::ProgramMemorySnapshot()
    : m_family(DRIVE_FAMILY), m_size(DRIVE_SIZE), m_controlMethod(CONTROL_METHOD),
      m_firmwareIndex(FIRMWARE_INDEX), m_modelIndex(MODEL_INDEX),
      m_firmwareVersion(FIRMWARE_VERSION), m_standardSoftware(OPTION_STANDARD_SOFTWARE),
      m_transparentSoftware(OPTION_TRANSPARENT_SOFTWARE), m_params(PARAM_LIST),
      m_monitors(OSCILLOSCOPE_LIST), m_serialMax(SERIAL_REFERENCE_MAX),
      m_serialMin(SERIAL_REFERENCE_MIN), m_serialStep(SERIAL_REFERENCE_STEP),
      m_serialLimits(SERIAL_LIMITS_GIVEN), m_serialUnit(SERIAL_REFERENCE_UNIT)
{
    // Ties the pointer list to the array length, so adding a rating without growing m_ratings
    // fails to compile.
    static_assert(std::size(kRatings) == std::tuple_size_v<decltype(m_ratings)>);
    for (size_t i = 0; i < m_ratings.size(); ++i)
        m_ratings[i] = *kRatings[i];
}

void ProgramMemorySnapshot::restore() const
{
    DRIVE_FAMILY = m_family;
    DRIVE_SIZE = m_size;
    CONTROL_METHOD = m_controlMethod;
    FIRMWARE_INDEX = m_firmwareIndex;
    MODEL_INDEX = m_modelIndex;
    FIRMWARE_VERSION = m_firmwareVersion;
    OPTION_STANDARD_SOFTWARE = m_standardSoftware;
    OPTION_TRANSPARENT_SOFTWARE = m_transparentSoftware;
    restoreTable(PARAM_LIST, m_params);
    restoreTable(OSCILLOSCOPE_LIST, m_monitors);
    for (size_t i = 0; i < m_ratings.size(); ++i)
        *kRatings[i] = m_ratings[i];
    SERIAL_REFERENCE_MAX = m_serialMax;
    SERIAL_REFERENCE_MIN = m_serialMin;
    SERIAL_REFERENCE_STEP = m_serialStep;
    SERIAL_LIMITS_GIVEN = m_serialLimits;
    SERIAL_REFERENCE_UNIT = m_serialUnit;
}
