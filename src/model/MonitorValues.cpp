/*
 * Builds OSCILLOSCOPE_LIST, the U1 monitor values, from one constant row table per drive family.
 * Each row is converted to a ParamDefinition and passed through ADD_OSCILLOSCOPE_PARAMETER in
 * table order, so row i becomes list number i. Both tables hold 16 rows; the WEZ6600 one is padded
 * with rows that no firmware has, which keeps the two lists the same length. A family other than
 * these two adds nothing.
 */
#include "model/DriveRatings.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"

namespace {

struct MonitorValue {
    quint16 number;
    quint16 address;
    const char* name;
    const char* unit;
    double max;  // negative: the drive's rated current
    double scale;
    int kind;
    double defaultValue;
    bool exists;
};

// Sentinel for max, compared exactly in toDefinition. It turns into IDRIVE, so the current limit
// follows the drive size that SET_DRIVE_RATINGS set before this list is built.
constexpr double kRatedCurrent = -1;

// The scale of -1 passes only because the monitor checks allow a negative scale. Min 0, max 3 and
// default 1 satisfy the remaining checks.
constexpr MonitorValue kNotUsed = {0, 0x0000, "NOT USED", "", 3, -1, 0, 1, true};

constexpr MonitorValue kJov[] = {
    kNotUsed,
    {11, 0x070A, "Reference Frequency", "Hz", 400, 10, 4, 0, true},
    {12, 0x070B, "Output Frequency", "Hz", 400, 10, 4, 0, true},
    {13, 0x070C, "Output Current", "A", kRatedCurrent, 10, 3, 0, true},
    {16, 0x070F, "Output Voltage", "V", 480, 10, 6, 0, true},
    {17, 0x0710, "Drive Temperature", "C", 80, 10, 0, 0, true},
    {18, 0x0711, "DC Bus Voltage", "V", 800, 10, 0, 1, true},
    {19, 0x0712, "Status of multi-step", "", 9999, 1, 0, 1, true},
    {20, 0x0713, "Status of PLC Time", "", 65535, 1, 0, 1, true},
    {21, 0x0714, "Status of Counter", "", 65535, 1, 0, 1, true},
    {22, 0x0715, "PID Feedback Signal", "Hz", 400, 10, 4, 0, true},
    {23, 0x0716, "PID Setpoint", "Hz", 400, 10, 4, 0, true},
    {24, 0x060A, "Elapsed Time (Run) Day", "Days", 65535, 1, 0, 1, true},
    {24, 0x060B, "Elapsed Time (Run) Min", "Min.", 65535, 1, 0, 1, true},
    {24, 0x060C, "Elapsed Time (Power) Day", "Days", 65535, 1, 0, 1, true},
    {24, 0x060D, "Elapsed Time (Power) Min", "Min.", 65535, 1, 0, 1, true},
};

// Same as kNotUsed except that exists is false, which gives an empty firmware set.
constexpr MonitorValue kWezUnused = {0, 0x0000, "NOT USED", "", 3, -1, 0, 1, false};

// Time of PLC Operation follows its neighbours at 0x2109, the register the drive's
// status list gives it.
constexpr MonitorValue kWez[] = {
    kNotUsed,
    {11, 0x2102, "Reference Frequency", "Hz", 400, 100, 4, 0, true},
    {12, 0x2103, "Output Frequency", "Hz", 400, 100, 4, 0, true},
    {13, 0x2104, "Output Current", "A", 10, 10, 3, 0, true},
    {18, 0x2105, "DC Bus Voltage", "V", 400, 1, 0, 1, true},
    {16, 0x2106, "Output Voltage", "V", 240, 1, 6, 0, true},
    {19, 0x2107, "Step Number Multi-Step", "", 9999, 1, 0, 1, true},
    {20, 0x2108, "Step Number PLC", "", 65535, 1, 0, 1, true},
    {21, 0x2109, "Time of PLC Operation", "", 65535, 1, 0, 1, true},
    kWezUnused, kWezUnused, kWezUnused, kWezUnused, kWezUnused, kWezUnused, kWezUnused,
};

ParamDefinition toDefinition(const MonitorValue& m)
{
    ParamDefinition d;
    d.group = QStringLiteral("U1");
    d.number = m.number;
    d.address = m.address;
    d.name = QLatin1String(m.name);
    d.unitText = QLatin1String(m.unit);
    // All four control-method columns get the same default.
    d.defaults.fill(m.defaultValue);
    d.min = 0;
    d.max = m.max == kRatedCurrent ? double(IDRIVE) : m.max;
    d.scale = m.scale;
    d.editType = m.kind;
    d.firmwareSet = m.exists ? allFirmware() : FirmwareBits();
    return d;
}

}  // namespace

// RESET_LIST_NUMBER restarts the counter that ADD_PARAMETER left at the parameter count, so the
// first monitor row is list number 1. buildFlag 0 appends rows; buildFlag 1 overwrites the
// existing rows in place.
void DEFINE_OSCILLOSCOPE_LIST(int buildFlag)
{
    RESET_LIST_NUMBER();
    if (DRIVE_FAMILY == FAMILY_JOV6600) {
        for (const MonitorValue& m : kJov)
            ADD_OSCILLOSCOPE_PARAMETER(buildFlag, toDefinition(m));
    } else if (DRIVE_FAMILY == FAMILY_WEZ6600) {
        for (const MonitorValue& m : kWez)
            ADD_OSCILLOSCOPE_PARAMETER(buildFlag, toDefinition(m));
    }
}
