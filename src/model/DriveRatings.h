#pragma once
// Rated values of the selected drive size, from which size-dependent defaults and
// limits are taken at every build.

#include <QString>

extern float VMAX, VMIN, VNAME, FNAME, VMID, VLOW, VOUTMAX, IRATED, IDRIVE;
// DC-bus voltage range of the voltage class and the resolution of current settings; the
// limits that flash definitions name by placeholder codes.
extern float DCBUS_MIN, DCBUS_MAX, CURRENT_STEP;

// Recomputes the ratings from DRIVE_FAMILY and DRIVE_SIZE; the first step of every build.
void SET_DRIVE_RATINGS();
