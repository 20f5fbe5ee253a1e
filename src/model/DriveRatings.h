#pragma once
// Rated values of the selected drive size, from which size-dependent defaults and
// limits are taken at every build.

#include <QString>

extern float VMAX, VMIN, VNAME, FNAME, VMID, VLOW, VOUTMAX, IRATED, IDRIVE;
// DC-bus voltage range of the voltage class and the resolution of current settings; the
// limits that flash definitions name by placeholder codes.
extern float DCBUS_MIN, DCBUS_MAX, CURRENT_STEP;

// Recomputes the ratings from DRIVE_FAMILY and DRIVE_SIZE; the first step of every build.
// A JOV6600 size takes the 460 V ratings unless JOV_VOLTAGE_CLASS puts it in a 230 V class.
void SET_DRIVE_RATINGS();

// The voltage class of a JOV6600 size code, by its model code's ending.
enum class VoltageClass {
    Unknown,        // any other size (and every WEZ6600 size)
    Jov230,         // sizes 0..5, JOV...-2
    Jov460,         // sizes 8..13, JOV...-4
    Jov230Compact,  // sizes 20..22, JOV...-1: 230 V ratings, but motor settings of their own
};
VoltageClass JOV_VOLTAGE_CLASS(int size);
// Two sizes whose motor settings carry over: both of one known class. A size of unknown
// class shares motor settings with none, not even with itself.
bool SAME_VOLTAGE_CLASS(int size, int otherSize);
