#include "model/DriveRatings.h"

#include "model/vardrive.h"

float VMAX, VMIN, VNAME, FNAME, VMID, VLOW, VOUTMAX, IRATED, IDRIVE;
float DCBUS_MIN, DCBUS_MAX, CURRENT_STEP;

namespace {

struct RatedCurrent {
    int size;
    float amperes;
};

constexpr RatedCurrent kJovRatedCurrents[] = {
    {0, 2.5f},  {1, 5.0f},  {2, 7.0f},  {3, 10.0f}, {4, 17.0f},  {5, 25.0f},  {8, 3.0f}, {9, 4.0f},
    {10, 5.0f}, {11, 8.2f}, {12, 13.0f}, {13, 18.0f}, {20, 1.6f}, {21, 2.5f}, {22, 4.2f},
};

void setVoltageClass(bool is460)
{
    VMAX = is460 ? 510 : 255;
    VMIN = 10;
    VNAME = is460 ? 460 : 230;
    FNAME = 60;
    VMID = is460 ? 20 : 10;
    VLOW = is460 ? 20 : 10;
    VOUTMAX = is460 ? 510 : 255;
    // From the low-voltage trip level to the over-voltage stall level of the class; the
    // 460 V bus runs at twice the 230 V one (the 115 V models double their input).
    DCBUS_MIN = is460 ? 320 : 160;
    DCBUS_MAX = is460 ? 820 : 410;
    // Current settings and readouts of every model are kept in tenths of an ampere.
    CURRENT_STEP = 0.1f;
}

}  // namespace

void SET_DRIVE_RATINGS()
{
    if (DRIVE_FAMILY == FAMILY_JOV6600) {
        const VoltageClass c = JOV_VOLTAGE_CLASS(DRIVE_SIZE);
        setVoltageClass(c != VoltageClass::Jov230 && c != VoltageClass::Jov230Compact);
        IRATED = 1.9f;
        for (const RatedCurrent& r : kJovRatedCurrents)
            if (r.size == DRIVE_SIZE)
                IRATED = IDRIVE = r.amperes;
    } else if (DRIVE_FAMILY == FAMILY_WEZ6600) {
        setVoltageClass(false);
        IRATED = 1.9f;
        IDRIVE = 2.5f;
    }
}

VoltageClass JOV_VOLTAGE_CLASS(int size)
{
    if (size >= 0 && size <= 5)
        return VoltageClass::Jov230;
    if (size >= 8 && size <= 13)
        return VoltageClass::Jov460;
    if (size >= 20 && size <= 22)
        return VoltageClass::Jov230Compact;
    return VoltageClass::Unknown;
}

bool SAME_VOLTAGE_CLASS(int size, int otherSize)
{
    const VoltageClass c = JOV_VOLTAGE_CLASS(size);
    return c != VoltageClass::Unknown && c == JOV_VOLTAGE_CLASS(otherSize);
}
