/*
 * Turns two fixed tables of drive parameters, one per drive family, into ParamDefinition records
 * and hands them in order to ADD_PARAMETER. A JOV6600 row may give its default, minimum or maximum
 * as a Rated: a factor, optionally tied to a rating kind. Rated::value() multiplies that factor by
 * the global rating of the same name at the moment it is called. The same row therefore yields
 * different limits for each drive size, provided the ratings are set before DEFINE_PARAMETER_LIST
 * runs. DEFINE_PARAMETER_LIST restarts the list numbering, walks the current family's table and
 * passes buildFlag straight through, so an in-place rebuild overwrites records in the same order
 * the first build added them.
 */
#include "model/ParameterDefinitions.h"

#include "model/DriveRatings.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"

// Resolves a Rated against the drive ratings that are current at the moment of the call; nothing
// is cached. With Rating::None the factor itself is the result. Otherwise the factor scales the
// named global, so Rated{Rating::IDRIVE, 1.2} with IDRIVE at 10 gives 12.
double Rated::value() const
{
    // The switch has no default, so an enum value not listed here falls through to the
    // plain-factor return below.
    switch (rating) {
    case Rating::None: return factor;
    // Motor Nameplate Frequency and Maximum Output Frequency both default to Rated{Rating::FNAME,
    // 1}, so both follow FNAME exactly.
    case Rating::FNAME: return factor * FNAME;
    case Rating::VNAME: return factor * VNAME;
    case Rating::VMIN: return factor * VMIN;
    case Rating::VMAX: return factor * VMAX;
    // IRATED feeds the defaults of the motor current rows, while the limits on those rows use
    // IDRIVE. The default and the range can therefore move independently when the size changes.
    case Rating::IRATED: return factor * IRATED;
    // For example, Motor Rated Current has min Rated{IDRIVE, 0.3} and max Rated{IDRIVE, 1.2}; with
    // IDRIVE at 10 the range resolves to 3 to 12.
    case Rating::IDRIVE: return factor * IDRIVE;
    case Rating::VMID: return factor * VMID;
    case Rating::VLOW: return factor * VLOW;
    case Rating::VOUTMAX: return factor * VOUTMAX;
    }
    // Reached only for a rating value outside the cases above; the factor is then used as a plain
    // number, the same as Rating::None.
    return factor;
}

namespace {

// group, number, register, name, unit, default, min, max, scale, edit type, firmware,
// run change, size dependent, motor dependent, not under FLPG
constexpr BuiltInParameter kJov[] = {
    {"20", 1, 0x0000, "Motor Nameplate Frequency", "Hz", Rated{Rating::FNAME, 1}, Rated{0.1}, Rated{400}, 10, 0, Firmware::All, 0, 0, 0, 0},
    {"20", 2, 0x0001, "Motor Nameplate Voltage", "V.", Rated{Rating::VNAME, 1}, Rated{Rating::VMIN, 1}, Rated{Rating::VMAX, 1}, 10, 0, Firmware::All, 0, 1, 0, 0},
    {"20", 3, 0x0002, "Source of Master Frequency", "", Rated{1}, Rated{0}, Rated{4}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"20", 4, 0x0003, "Source of Operation Command", "", Rated{0}, Rated{0}, Rated{4}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"20", 5, 0x0004, "Motor Rated Current", "A.", Rated{Rating::IRATED, 1}, Rated{Rating::IDRIVE, 0.3}, Rated{Rating::IDRIVE, 1.2}, 10, 0, Firmware::All, 1, 1, 1, 0},
    {"20", 6, 0x0005, "Minimum Output Frequency", "Hz", Rated{1.5}, Rated{0}, Rated{20}, 10, 0, Firmware::All, 0, 0, 0, 0},
    {"20", 7, 0x0006, "Maximum Output Frequency", "Hz", Rated{Rating::FNAME, 1}, Rated{40}, Rated{400}, 10, 0, Firmware::All, 0, 0, 0, 0},
    {"20", 8, 0x0007, "Acceleration Time 1", "sec.", Rated{10}, Rated{0.01}, Rated{600}, 100, 0, Firmware::All, 1, 0, 0, 0},
    {"20", 9, 0x0008, "Deceleration Time 1", "sec.", Rated{10}, Rated{0.01}, Rated{600}, 100, 0, Firmware::All, 1, 0, 0, 0},
    {"30", 1, 0x0100, "Minimum reference value (0-10V)", "V.", Rated{0}, Rated{0}, Rated{10}, 10, 0, Firmware::All, 0, 0, 0, 0},
    {"30", 2, 0x0101, "Maximum reference value (0-10V)", "V.", Rated{10}, Rated{0}, Rated{10}, 10, 0, Firmware::All, 0, 0, 0, 0},
    {"30", 3, 0x0102, "Invert reference signal (0-10V)", "", Rated{0}, Rated{0}, Rated{1}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"30", 4, 0x0103, "Minimum reference value (4-20mA)", "mA", Rated{4}, Rated{4}, Rated{20}, 10, 0, Firmware::All, 0, 0, 0, 0},
    {"30", 5, 0x0104, "Maximum reference value (4-20mA)", "mA", Rated{20}, Rated{0}, Rated{20}, 10, 0, Firmware::All, 0, 0, 0, 0},
    {"30", 6, 0x0105, "Invert reference signal (4-20mA)", "", Rated{0}, Rated{0}, Rated{1}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"30", 7, 0x0106, "Potentiometer Offset", "%", Rated{0}, Rated{0}, Rated{100}, 10, 0, Firmware::All, 1, 0, 0, 0},
    {"30", 8, 0x0107, "Potentiometer Bias Polarity", "", Rated{0}, Rated{0}, Rated{1}, 1, 1, Firmware::All, 1, 0, 0, 0},
    {"30", 9, 0x0108, "Potentiometer Slope", "%", Rated{100}, Rated{0.1}, Rated{300}, 10, 0, Firmware::All, 1, 0, 0, 0},
    {"30", 10, 0x0109, "Potentiometer Direction", "", Rated{0}, Rated{0}, Rated{1}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"30", 11, 0x010A, "Digital Input Terminal DI1,DI2", "", Rated{2}, Rated{1}, Rated{3}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"30", 12, 0x010B, "Digital Input Terminal DI3", "", Rated{5}, Rated{0}, Rated{28}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"30", 13, 0x010C, "Digital Input Terminal DI4", "", Rated{6}, Rated{0}, Rated{28}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"30", 14, 0x010D, "Digital Input Terminal DI5", "", Rated{7}, Rated{0}, Rated{28}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"30", 15, 0x010E, "Digital Input Terminal DI6", "", Rated{3}, Rated{0}, Rated{28}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"30", 16, 0x010F, "Final Count Value", "", Rated{0}, Rated{0}, Rated{9999}, 1, 0, Firmware::All, 1, 0, 0, 0},
    {"30", 17, 0x0110, "Intermediate Count Value", "", Rated{0}, Rated{0}, Rated{9999}, 1, 0, Firmware::All, 1, 0, 0, 0},
    {"30", 18, 0x0111, "1st Preset Speed", "Hz", Rated{0}, Rated{0}, Rated{400}, 10, 0, Firmware::All, 1, 0, 0, 0},
    {"30", 19, 0x0112, "2nd Preset Speed", "Hz", Rated{0}, Rated{0}, Rated{400}, 10, 0, Firmware::All, 1, 0, 0, 0},
    {"30", 20, 0x0113, "3rd Preset Speed", "Hz", Rated{0}, Rated{0}, Rated{400}, 10, 0, Firmware::All, 1, 0, 0, 0},
    {"30", 21, 0x0114, "4th Preset Speed", "Hz", Rated{0}, Rated{0}, Rated{400}, 10, 0, Firmware::All, 1, 0, 0, 0},
    {"30", 22, 0x0115, "5th Preset Speed", "Hz", Rated{0}, Rated{0}, Rated{400}, 10, 0, Firmware::All, 1, 0, 0, 0},
    {"30", 23, 0x0116, "6th Preset Speed", "Hz", Rated{0}, Rated{0}, Rated{400}, 10, 0, Firmware::All, 1, 0, 0, 0},
    {"30", 24, 0x0117, "7th Preset Speed", "Hz", Rated{0}, Rated{0}, Rated{400}, 10, 0, Firmware::All, 1, 0, 0, 0},
    {"30", 25, 0x0118, "Display Hz or %", "", Rated{0}, Rated{0}, Rated{1}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"30", 26, 0x0119, "Extension Input DI7", "", Rated{0}, Rated{0}, Rated{28}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"30", 27, 0x011A, "Extension Input DI8", "", Rated{0}, Rated{0}, Rated{28}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"40", 1, 0x0200, "Analog Output Signal", "", Rated{0}, Rated{0}, Rated{3}, 1, 1, Firmware::All, 1, 0, 0, 0},
    {"40", 2, 0x0201, "Analog Output Gain", "%", Rated{100}, Rated{0}, Rated{200}, 1, 0, Firmware::All, 1, 0, 0, 0},
    {"40", 3, 0x0202, "Digital Output Terminal 1 (DO1-DCM)", "", Rated{2}, Rated{0}, Rated{23}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"40", 4, 0x0203, "Relay Output Terminal (RO1,RO2,RO3)", "", Rated{3}, Rated{0}, Rated{23}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"40", 5, 0x0204, "Desired Frequency Attained", "Hz", Rated{0}, Rated{0}, Rated{400}, 10, 0, Firmware::All, 1, 0, 0, 0},
    {"40", 6, 0x0205, "Digital Output Terminal (R04,RO5,RO6)", "", Rated{0}, Rated{0}, Rated{23}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"40", 7, 0x0206, "Digital Output Terminal (RO7,RO8,RO8)", "", Rated{0}, Rated{0}, Rated{23}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"50", 1, 0x0300, "Source of Master Frequency", "", Rated{1}, Rated{0}, Rated{4}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"50", 2, 0x0301, "Source of Operation Command", "", Rated{0}, Rated{0}, Rated{4}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"50", 3, 0x0302, "Stop Methods", "", Rated{0}, Rated{0}, Rated{1}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"50", 4, 0x0303, "Maximum Output Frequency (M)", "Hz", Rated{Rating::FNAME, 1}, Rated{50}, Rated{400}, 10, 0, Firmware::All, 0, 0, 0, 0},
    {"50", 5, 0x0304, "Motor Nameplate Frequency (M)", "Hz", Rated{Rating::FNAME, 1}, Rated{20}, Rated{400}, 10, 0, Firmware::All, 0, 0, 0, 0},
    {"50", 6, 0x0305, "Motor Nameplate Voltage (M)", "V.", Rated{Rating::VNAME, 1}, Rated{Rating::VMIN, 1}, Rated{Rating::VMAX, 1}, 10, 0, Firmware::All, 0, 1, 0, 0},
    {"50", 7, 0x0306, "Mid-point Frequency (M)", "Hz", Rated{1.5}, Rated{0.1}, Rated{400}, 10, 0, Firmware::All, 0, 0, 0, 0},
    {"50", 8, 0x0307, "Mid-point Voltage (M)", "V.", Rated{Rating::VMID, 1}, Rated{0}, Rated{Rating::VOUTMAX, 1}, 10, 0, Firmware::All, 0, 1, 0, 0},
    {"50", 9, 0x0308, "Minimum Output Frequency (M)", "Hz", Rated{1.5}, Rated{0}, Rated{20}, 10, 0, Firmware::All, 0, 0, 0, 0},
    {"50", 10, 0x0309, "Minimum Output Voltage (M)", "V.", Rated{Rating::VLOW, 1}, Rated{0.1}, Rated{Rating::VOUTMAX, 1}, 10, 0, Firmware::All, 0, 1, 1, 0},
    {"50", 11, 0x030A, "Sensorless Vector (M)", "", Rated{0}, Rated{0}, Rated{1}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"50", 12, 0x030B, "Acceleration Time 1", "sec.", Rated{10}, Rated{0.01}, Rated{600}, 100, 0, Firmware::All, 1, 0, 0, 0},
    {"50", 13, 0x030C, "Deceleration Time 1", "sec.", Rated{10}, Rated{0.01}, Rated{600}, 100, 0, Firmware::All, 1, 0, 0, 0},
    {"50", 14, 0x030D, "Acceleration Time 2", "sec.", Rated{10}, Rated{0.01}, Rated{600}, 100, 0, Firmware::All, 1, 0, 0, 0},
    {"50", 15, 0x030E, "Deceleration Time 2", "sec.", Rated{10}, Rated{0.01}, Rated{600}, 100, 0, Firmware::All, 1, 0, 0, 0},
    {"50", 16, 0x030F, "Transition Point for Accel 1 to Accel", "Hz", Rated{0}, Rated{0}, Rated{400}, 10, 0, Firmware::All, 0, 0, 0, 0},
    {"50", 17, 0x0310, "Transition Point for Decel 1 to Decel 2", "Hz", Rated{0}, Rated{0}, Rated{400}, 10, 0, Firmware::All, 0, 0, 0, 0},
    {"50", 18, 0x0311, "Acceleration S-curve", "", Rated{0}, Rated{0}, Rated{7}, 1, 0, Firmware::All, 0, 0, 0, 0},
    {"50", 19, 0x0312, "Deceleration S-curve", "", Rated{0}, Rated{0}, Rated{7}, 1, 0, Firmware::All, 0, 0, 0, 0},
    {"50", 20, 0x0313, "Jog Accel/Decel Time", "sec.", Rated{1}, Rated{0.01}, Rated{600}, 100, 0, Firmware::All, 1, 0, 0, 0},
    {"50", 21, 0x0314, "Jog Frequency", "Hz", Rated{6}, Rated{0.1}, Rated{400}, 10, 0, Firmware::All, 1, 0, 0, 0},
    {"50", 22, 0x0315, "Reserve Operation Enable", "", Rated{0}, Rated{0}, Rated{1}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"50", 23, 0x0316, "Momentary Power Loss", "", Rated{0}, Rated{0}, Rated{2}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"50", 24, 0x0317, "Maximum Allowable Power Loss Time", "sec.", Rated{2}, Rated{0.3}, Rated{5}, 10, 0, Firmware::All, 0, 0, 0, 0},
    {"50", 25, 0x0318, "Pause Time after Momentary Power Loss", "sec.", Rated{0.5}, Rated{0.3}, Rated{10}, 10, 0, Firmware::All, 0, 0, 0, 0},
    {"50", 26, 0x0319, "Maximum Speed Search Current Level", "%", Rated{150}, Rated{30}, Rated{200}, 1, 0, Firmware::All, 0, 0, 0, 0},
    {"50", 27, 0x031A, "Upper Limit Output Frequency", "Hz", Rated{400}, Rated{0.1}, Rated{400}, 10, 0, Firmware::All, 0, 0, 0, 0},
    {"50", 28, 0x031B, "Lower Limit Output Frequency", "Hz", Rated{0}, Rated{0}, Rated{400}, 10, 0, Firmware::All, 0, 0, 0, 0},
    {"50", 29, 0x031C, "Skip Frequency 1", "Hz", Rated{0}, Rated{0}, Rated{400}, 10, 0, Firmware::All, 0, 0, 0, 0},
    {"50", 30, 0x031D, "Skip Frequency 2", "Hz", Rated{0}, Rated{0}, Rated{400}, 10, 0, Firmware::All, 0, 0, 0, 0},
    {"50", 31, 0x031E, "Skip Frequency 3", "Hz", Rated{0}, Rated{0}, Rated{400}, 10, 0, Firmware::All, 0, 0, 0, 0},
    {"50", 32, 0x031F, "Skip Frequency Bandwidth", "Hz", Rated{0}, Rated{0}, Rated{20}, 10, 0, Firmware::All, 0, 0, 0, 0},
    {"50", 33, 0x0320, "Auto Restart after Fault", "", Rated{0}, Rated{0}, Rated{10}, 1, 0, Firmware::All, 0, 0, 0, 0},
    {"50", 34, 0x0321, "PID Set-Point Location", "", Rated{0}, Rated{0}, Rated{4}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"50", 35, 0x0322, "PID Feedback Signal Selection", "", Rated{0}, Rated{0}, Rated{4}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"50", 36, 0x0323, "PID P Gain Adjustment", "", Rated{1}, Rated{0}, Rated{10}, 10, 0, Firmware::All, 0, 0, 0, 0},
    {"50", 37, 0x0324, "PID I Gain Adjustment", "sec.", Rated{1}, Rated{0}, Rated{100}, 100, 0, Firmware::All, 0, 0, 0, 0},
    {"50", 38, 0x0325, "PID D Gain Adjustment", "sec.", Rated{0}, Rated{0}, Rated{1}, 100, 0, Firmware::All, 0, 0, 0, 0},
    {"50", 39, 0x0326, "Upper Limit of Integral Control ", "%", Rated{100}, Rated{0}, Rated{100}, 1, 0, Firmware::All, 0, 0, 0, 0},
    {"50", 40, 0x0327, "PID Ouput Delay Filter Time ", "sec.", Rated{0}, Rated{0}, Rated{2.5}, 10, 0, Firmware::All, 0, 0, 0, 0},
    {"50", 41, 0x0328, "4-20mA Input Loss Detection Time", "sec.", Rated{60}, Rated{0.1}, Rated{3600}, 10, 0, Firmware::All, 0, 0, 0, 1},
    {"50", 42, 0x0329, "4-20mA Input Loss Operation", "", Rated{0}, Rated{0}, Rated{1}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"50", 43, 0x032A, "PID Set Point", "Hz", Rated{0}, Rated{0}, Rated{400}, 10, 0, Firmware::All, 1, 0, 0, 0},
    {"50", 44, 0x032B, "PLC Operation Mode", "", Rated{0}, Rated{0}, Rated{4}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"50", 45, 0x032C, "PLC Forward/Reserve Motion", "", Rated{0}, Rated{0}, Rated{127}, 1, 0, Firmware::All, 0, 0, 0, 0},
    {"50", 46, 0x032D, "Time Duration of 1st Preset Speed", "", Rated{0}, Rated{0}, Rated{9999}, 1, 0, Firmware::All, 0, 0, 0, 0},
    {"50", 47, 0x032E, "Time Duration of 2nd Preset Speed", "", Rated{0}, Rated{0}, Rated{9999}, 1, 0, Firmware::All, 0, 0, 0, 0},
    {"50", 48, 0x032F, "Time Duration of 3rd Preset Speed", "", Rated{0}, Rated{0}, Rated{9999}, 1, 0, Firmware::All, 0, 0, 0, 0},
    {"50", 49, 0x0330, "Time Duration of 4th Preset Speed", "", Rated{0}, Rated{0}, Rated{9999}, 1, 0, Firmware::All, 0, 0, 0, 0},
    {"50", 50, 0x0331, "Time Duration of 5th Preset Speed", "", Rated{0}, Rated{0}, Rated{9999}, 1, 0, Firmware::All, 0, 0, 0, 0},
    {"50", 51, 0x0332, "Time Duration of 6th Preset Speed", "", Rated{0}, Rated{0}, Rated{9999}, 1, 0, Firmware::All, 0, 0, 0, 0},
    {"50", 52, 0x0333, "Time Duration of 7th Preset Speed", "", Rated{0}, Rated{0}, Rated{9999}, 1, 0, Firmware::All, 0, 0, 0, 0},
    {"50", 53, 0x0334, "Auto Acceleration/Deceleration", "", Rated{0}, Rated{0}, Rated{4}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"50", 54, 0x0335, "Sleep Frequency", "Hz", Rated{0}, Rated{0}, Rated{400}, 10, 0, Firmware::From4, 0, 0, 0, 0},
    {"50", 55, 0x0336, "Wake Frequency", "Hz", Rated{0}, Rated{0}, Rated{400}, 10, 0, Firmware::From4, 0, 0, 0, 0},
    {"50", 56, 0x0337, "Sleep Time Delay", "sec.", Rated{1}, Rated{0}, Rated{600}, 10, 0, Firmware::From4, 0, 0, 0, 0},
    {"50", 57, 0x0338, "Second Source of Master Frequency", "", Rated{0}, Rated{0}, Rated{4}, 1, 1, Firmware::From4, 0, 0, 0, 0},
    {"50", 58, 0x0339, "Zero Speed Output Selection", "", Rated{0}, Rated{0}, Rated{1}, 1, 1, Firmware::From4, 0, 0, 0, 0},
    {"50", 59, 0x033A, "Zero Speed Holding Torque", "%", Rated{5}, Rated{0}, Rated{30}, 10, 0, Firmware::From4, 1, 0, 0, 0},
    {"60", 1, 0x0400, "Motor Rated Current", "A.", Rated{Rating::IRATED, 1}, Rated{Rating::IDRIVE, 0.3}, Rated{Rating::IDRIVE, 1.2}, 10, 0, Firmware::All, 1, 1, 1, 0},
    {"60", 2, 0x0401, "Motor No-load Current", "A.", Rated{Rating::IRATED, 0.4}, Rated{0}, Rated{Rating::IDRIVE, 0.99}, 10, 0, Firmware::All, 1, 1, 1, 0},
    {"60", 3, 0x0402, "Motor Auto Tuning", "", Rated{0}, Rated{0}, Rated{2}, 1, 1, Firmware::None, 1, 0, 0, 0},
    {"60", 4, 0x0403, "Motor Stator Resistance", "Ohms", Rated{0}, Rated{0}, Rated{65535}, 1, 0, Firmware::All, 0, 1, 0, 0},
    {"60", 5, 0x0404, "DC Braking Current Level", "%", Rated{0}, Rated{0}, Rated{100}, 1, 0, Firmware::All, 0, 0, 0, 0},
    {"60", 6, 0x0405, "DC Braking Time upon Start-up", "sec.", Rated{0}, Rated{0}, Rated{5}, 10, 0, Firmware::All, 0, 0, 0, 0},
    {"60", 7, 0x0406, "DC Braking Time upon Stopping", "sec.", Rated{0}, Rated{0}, Rated{25}, 10, 0, Firmware::All, 0, 0, 0, 0},
    {"60", 8, 0x0407, "Frequency-point for DC Braking", "Hz", Rated{0}, Rated{0}, Rated{60}, 10, 0, Firmware::All, 0, 0, 0, 0},
    {"60", 9, 0x0408, "Torque Compensation", "", Rated{0}, Rated{0}, Rated{10}, 1, 0, Firmware::All, 1, 0, 0, 0},
    {"60", 10, 0x0409, "Slip Compensation", "", Rated{0}, Rated{0}, Rated{10}, 100, 0, Firmware::All, 1, 0, 0, 0},
    {"60", 11, 0x040A, "PWM Carrier Frequency", "kHz", Rated{9}, Rated{1}, Rated{15}, 1, 0, Firmware::All, 0, 0, 0, 0},
    {"70", 1, 0x0500, "Over-voltage Stall Prevention", "", Rated{1}, Rated{0}, Rated{1}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"70", 2, 0x0501, "Over Current Stall Prevention during Acceleration", "%", Rated{150}, Rated{0}, Rated{200}, 1, 0, Firmware::All, 0, 0, 0, 0},
    {"70", 3, 0x0502, "Over Current Stall Prevention during Operation", "%", Rated{150}, Rated{0}, Rated{200}, 1, 0, Firmware::All, 0, 0, 0, 0},
    {"70", 4, 0x0503, "Over-Torque Detection Mode (OL2)", "", Rated{0}, Rated{0}, Rated{4}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"70", 5, 0x0504, "Over-Torque Detection Level", "%", Rated{150}, Rated{30}, Rated{200}, 1, 0, Firmware::All, 0, 0, 0, 0},
    {"70", 6, 0x0505, "Over-Torque Detection Time", "sec.", Rated{0.1}, Rated{0.1}, Rated{10}, 10, 0, Firmware::All, 0, 0, 0, 0},
    {"70", 7, 0x0506, "Electronic Thermal Overload Relay", "", Rated{1}, Rated{0}, Rated{2}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"70", 8, 0x0507, "Electronic Thermal Characteristic", "sec.", Rated{60}, Rated{30}, Rated{300}, 1, 0, Firmware::All, 1, 0, 0, 0},
    {"70", 9, 0x0508, "Auto Voltage Regulation (AVR)", "", Rated{0}, Rated{0}, Rated{3}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"70", 10, 0x0509, "Auto Energy-Saving Operation", "", Rated{0}, Rated{0}, Rated{1}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"70", 11, 0x050A, "Under Current Detection Value", "A.", Rated{0}, Rated{0}, Rated{Rating::IRATED, 1}, 10, 0, Firmware::From4, 0, 0, 0, 0},
    {"70", 12, 0x050B, "Under Current Detection Mode", "", Rated{0}, Rated{0}, Rated{1}, 1, 1, Firmware::From4, 0, 0, 0, 0},
    {"70", 13, 0x050C, "Under Current Detection Time", "sec.", Rated{1}, Rated{0}, Rated{20}, 10, 0, Firmware::From4, 0, 0, 0, 0},
    {"80", 7, 0x0606, "Keypad Display Selection", "", Rated{0}, Rated{0}, Rated{6}, 1, 1, Firmware::All, 1, 0, 0, 0},
    {"80", 8, 0x0607, "User Defined Multiplier", "", Rated{1}, Rated{0.01}, Rated{160}, 100, 0, Firmware::All, 1, 0, 0, 0},
    {"80", 9, 0x0608, "External Terminal Scan Time", "", Rated{1}, Rated{1}, Rated{20}, 1, 0, Firmware::All, 0, 0, 0, 0},
    {"80", 10, 0x0609, "Parameter Lock and Configuration", "", Rated{0}, Rated{0}, Rated{1}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"80", 15, 0x060E, "Automatic Display Scroll", "", Rated{0}, Rated{0}, Rated{2}, 1, 1, Firmware::All, 1, 0, 0, 0},
};

// Every default, minimum and maximum in this table is a plain number, so unlike kJov no WEZ6600
// limit changes with the drive ratings. Motor currents here are entered in percent (unit "%."),
// not amps. Each register spells out the group in its high byte and the number in its low byte, so
// "08" 16 sits at 0x0810; a new row must keep that pattern by hand, since nothing computes it.
constexpr BuiltInParameter kWez[] = {
    {"00", 3, 0x0003, "Start-up Display of Drive", "", Rated{0}, Rated{0}, Rated{3}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"00", 4, 0x0004, "User-Defined Unit", "", Rated{0}, Rated{0}, Rated{4}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"00", 5, 0x0005, "User-Defined Coefficient (K)", "", Rated{1}, Rated{0.1}, Rated{160}, 10, 0, Firmware::All, 0, 0, 0, 0},
    {"00", 7, 0x0007, "Password Input", "", Rated{0}, Rated{0}, Rated{999}, 1, 0, Firmware::All, 0, 0, 0, 0},
    {"00", 8, 0x0008, "Password Configuration", "", Rated{0}, Rated{0}, Rated{999}, 1, 0, Firmware::All, 0, 0, 0, 0},
    {"01", 0, 0x0100, "Maximum Operation Frequency (M)", "Hz", Rated{60}, Rated{50}, Rated{400}, 100, 0, Firmware::All, 0, 0, 0, 0},
    {"01", 1, 0x0101, "Maximum Voltage Frequency (M)", "Hz", Rated{60}, Rated{10}, Rated{400}, 100, 0, Firmware::All, 0, 0, 0, 0},
    {"01", 2, 0x0102, "Maximum Output Voltage (M)", "V.", Rated{220}, Rated{2}, Rated{255}, 10, 0, Firmware::All, 0, 1, 0, 0},
    {"01", 3, 0x0103, "Mid-point Frequency (M)", "Hz", Rated{1}, Rated{0.1}, Rated{400}, 100, 0, Firmware::All, 0, 0, 0, 0},
    {"01", 4, 0x0104, "Mid-point Voltage (M)", "V.", Rated{12}, Rated{2}, Rated{255}, 10, 0, Firmware::All, 0, 1, 0, 0},
    {"01", 5, 0x0105, "Minimum Output Frequency (M)", "Hz", Rated{1}, Rated{1}, Rated{60}, 100, 0, Firmware::All, 0, 0, 0, 0},
    {"01", 6, 0x0106, "Minimum Output Voltage (M)", "V.", Rated{12}, Rated{2}, Rated{255}, 10, 0, Firmware::All, 0, 1, 1, 0},
    {"01", 7, 0x0107, "Upper bound of frequency", "%", Rated{100}, Rated{1}, Rated{110}, 1, 0, Firmware::All, 0, 0, 0, 0},
    {"01", 8, 0x0108, "Lower bound of frequency", "%", Rated{0}, Rated{0}, Rated{100}, 1, 0, Firmware::All, 0, 0, 0, 0},
    {"01", 9, 0x0109, "Acceleration Time 1", "sec.", Rated{10}, Rated{0.1}, Rated{600}, 100, 0, Firmware::All, 1, 0, 0, 0},
    {"01", 10, 0x010A, "Deceleration Time 1", "sec.", Rated{10}, Rated{0.1}, Rated{600}, 100, 0, Firmware::All, 1, 0, 0, 0},
    {"01", 11, 0x010B, "Acceleration Time 2", "sec.", Rated{10}, Rated{0.1}, Rated{600}, 100, 0, Firmware::All, 1, 0, 0, 0},
    {"01", 12, 0x010C, "Deceleration Time 2", "sec.", Rated{10}, Rated{0.1}, Rated{600}, 100, 0, Firmware::All, 1, 0, 0, 0},
    {"01", 13, 0x010D, "Jog Acceleration Time 1", "sec.", Rated{10}, Rated{0.1}, Rated{600}, 100, 0, Firmware::All, 1, 0, 0, 0},
    {"01", 14, 0x010E, "jog Deceleration Time 1", "sec.", Rated{10}, Rated{0.1}, Rated{600}, 100, 0, Firmware::All, 1, 0, 0, 0},
    {"01", 15, 0x010F, "Jog Frequency", "Hz", Rated{6}, Rated{1}, Rated{400}, 100, 0, Firmware::All, 1, 0, 0, 0},
    {"01", 16, 0x0110, "Auto Acceleration/Deceleration", "", Rated{0}, Rated{0}, Rated{5}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"01", 17, 0x0111, "S-curve in Acceleration", "", Rated{0}, Rated{0}, Rated{7}, 1, 0, Firmware::All, 0, 0, 0, 0},
    {"01", 18, 0x0112, "S-curve in Deceleration", "", Rated{0}, Rated{0}, Rated{7}, 1, 0, Firmware::All, 0, 0, 0, 0},
    {"02", 0, 0x0200, "Source of Frequency Command", "", Rated{0}, Rated{0}, Rated{4}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"02", 1, 0x0201, "Source of Operation Command", "", Rated{0}, Rated{0}, Rated{4}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"02", 2, 0x0202, "Stop Method", "", Rated{0}, Rated{0}, Rated{1}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"02", 3, 0x0203, "Carrier Frequency", "kHz", Rated{10}, Rated{3}, Rated{10}, 1, 0, Firmware::All, 0, 0, 0, 0},
    {"02", 4, 0x0204, "Reverse Operation Inhibit", "", Rated{0}, Rated{0}, Rated{2}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"02", 5, 0x0205, "ACI (4-20 mA) Input Loss Detection", "", Rated{0}, Rated{0}, Rated{2}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"02", 6, 0x0206, "Line Start Lockout", "", Rated{0}, Rated{0}, Rated{1}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"03", 0, 0x0300, "Desired Frequency Attained", "Hz", Rated{1}, Rated{0}, Rated{400}, 100, 0, Firmware::All, 1, 0, 0, 0},
    {"03", 1, 0x0301, "Terminal Count Value", "", Rated{0}, Rated{0}, Rated{999}, 1, 0, Firmware::All, 1, 0, 0, 0},
    {"03", 2, 0x0302, "Preliminary Count Value", "", Rated{0}, Rated{0}, Rated{999}, 1, 0, Firmware::All, 1, 0, 0, 0},
    {"03", 3, 0x0303, "Multi-function Relay Output (RA,RC)", "", Rated{8}, Rated{0}, Rated{16}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"04", 0, 0x0400, "Potentiometer Bias (AVI)", "Hz", Rated{0}, Rated{0}, Rated{350}, 10, 0, Firmware::All, 1, 0, 0, 0},
    {"04", 1, 0x0401, "Potentiometer Bias Polarity (AVI)", "", Rated{0}, Rated{0}, Rated{1}, 1, 1, Firmware::All, 1, 0, 0, 0},
    {"04", 2, 0x0402, "Potentiometer Slope (AVI)", "%", Rated{100}, Rated{1}, Rated{200}, 1, 0, Firmware::All, 1, 0, 0, 0},
    {"04", 3, 0x0403, "Potentiometer Reverse Motion Enable (AVI)", "", Rated{0}, Rated{0}, Rated{2}, 1, 1, Firmware::All, 1, 0, 0, 0},
    {"04", 4, 0x0404, "Digital Input Terminal D1,D2", "", Rated{1}, Rated{0}, Rated{20}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"04", 5, 0x0405, "Digital Input Terminal D3", "", Rated{6}, Rated{0}, Rated{20}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"04", 6, 0x0406, "Digital Input Terminal D4", "", Rated{7}, Rated{0}, Rated{20}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"05", 0, 0x0500, "First Step Speed Frequency", "Hz", Rated{0}, Rated{0}, Rated{400}, 100, 0, Firmware::All, 1, 0, 0, 0},
    {"05", 1, 0x0501, "Second Step Speed Frequency", "Hz", Rated{0}, Rated{0}, Rated{400}, 100, 0, Firmware::All, 1, 0, 0, 0},
    {"05", 2, 0x0502, "Third Step Speed Frequency", "Hz", Rated{0}, Rated{0}, Rated{400}, 100, 0, Firmware::All, 1, 0, 0, 0},
    {"05", 3, 0x0503, "PLC Mode", "", Rated{0}, Rated{0}, Rated{4}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"05", 4, 0x0504, "PLC Forward/Reverse Motion", "", Rated{0}, Rated{0}, Rated{1}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"05", 5, 0x0505, "Time Duration Step 1", "sec.", Rated{0}, Rated{0}, Rated{65500}, 1, 0, Firmware::All, 1, 0, 0, 0},
    {"05", 6, 0x0506, "Time Duration Step 2", "sec.", Rated{0}, Rated{0}, Rated{65500}, 1, 0, Firmware::All, 1, 0, 0, 0},
    {"05", 7, 0x0507, "Time Duration Step 3", "sec.", Rated{0}, Rated{0}, Rated{65500}, 1, 0, Firmware::All, 1, 0, 0, 0},
    {"05", 8, 0x0508, "Time Duration Step 4", "sec.", Rated{0}, Rated{0}, Rated{65500}, 1, 0, Firmware::All, 1, 0, 0, 0},
    {"06", 0, 0x0600, "Over-voltage Prevention Level", "V.", Rated{390}, Rated{0}, Rated{410}, 1, 0, Firmware::All, 0, 1, 0, 0},
    {"06", 1, 0x0601, "Over Current Prevention Level", "%", Rated{170}, Rated{0}, Rated{200}, 1, 0, Firmware::All, 0, 0, 0, 0},
    {"06", 2, 0x0602, "Over-Torque Detection", "", Rated{0}, Rated{0}, Rated{4}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"06", 3, 0x0603, "Over-Torque Detection Level", "%", Rated{150}, Rated{30}, Rated{200}, 1, 0, Firmware::All, 0, 0, 0, 0},
    {"06", 4, 0x0604, "Over-Torque Detection Time", "sec.", Rated{0.1}, Rated{0.1}, Rated{10}, 10, 0, Firmware::All, 0, 0, 0, 0},
    {"06", 5, 0x0605, "Electronic Thermal Overload Relay", "", Rated{0}, Rated{0}, Rated{2}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"06", 6, 0x0606, "Electronic Thermal Characteristic", "sec.", Rated{60}, Rated{30}, Rated{300}, 1, 0, Firmware::All, 1, 0, 0, 0},
    {"07", 0, 0x0700, "Motor Rated Current (M)", "%.", Rated{85}, Rated{30}, Rated{120}, 1, 0, Firmware::All, 1, 1, 1, 0},
    {"07", 1, 0x0701, "Motor No-load Current (M)", "%.", Rated{50}, Rated{0}, Rated{90}, 1, 0, Firmware::All, 1, 1, 1, 0},
    {"07", 2, 0x0702, "Torque Compensation", "", Rated{1}, Rated{0}, Rated{10}, 1, 0, Firmware::All, 1, 0, 0, 0},
    {"07", 3, 0x0703, "Slip Compensation", "", Rated{0}, Rated{0}, Rated{10}, 10, 0, Firmware::All, 1, 0, 0, 0},
    {"08", 0, 0x0800, "DC Braking Voltage Level", "%", Rated{0}, Rated{0}, Rated{30}, 1, 0, Firmware::All, 0, 0, 0, 0},
    {"08", 1, 0x0801, "DC Braking Time upon Start-up", "sec.", Rated{0}, Rated{0}, Rated{60}, 10, 0, Firmware::All, 0, 0, 0, 0},
    {"08", 2, 0x0802, "DC Braking Time upon Stopping", "sec.", Rated{0}, Rated{0}, Rated{60}, 10, 0, Firmware::All, 0, 0, 0, 0},
    {"08", 3, 0x0803, "Start Point for DC Braking", "Hz", Rated{0}, Rated{0}, Rated{400}, 100, 0, Firmware::All, 0, 0, 0, 0},
    {"08", 4, 0x0804, "Momentary Power Loss", "", Rated{0}, Rated{0}, Rated{2}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"08", 5, 0x0805, "Maximum Allowable Power Loss Time", "sec.", Rated{2}, Rated{0.3}, Rated{5}, 10, 0, Firmware::All, 0, 0, 0, 0},
    {"08", 6, 0x0806, "Base-block Time for Speed Search", "sec.", Rated{0.5}, Rated{0.3}, Rated{10}, 10, 0, Firmware::All, 0, 0, 0, 0},
    {"08", 7, 0x0807, "Maximum Speed Search Current Level", "%", Rated{150}, Rated{30}, Rated{200}, 1, 0, Firmware::All, 0, 0, 0, 0},
    {"08", 8, 0x0808, "Skip Frequency 1 Upper Bound", "Hz", Rated{0}, Rated{0}, Rated{400}, 100, 0, Firmware::All, 0, 0, 0, 0},
    {"08", 9, 0x0809, "Skip Frequency 1 Lower Bound", "Hz", Rated{0}, Rated{0}, Rated{400}, 100, 0, Firmware::All, 0, 0, 0, 0},
    {"08", 10, 0x080A, "Skip Frequency 2 Upper Bound", "Hz", Rated{0}, Rated{0}, Rated{400}, 100, 0, Firmware::All, 0, 0, 0, 0},
    {"08", 11, 0x080B, "Skip Frequency 2 Lower Bound", "Hz", Rated{0}, Rated{0}, Rated{400}, 100, 0, Firmware::All, 0, 0, 0, 0},
    {"08", 12, 0x080C, "Skip Frequency 3 Upper Bound", "Hz", Rated{0}, Rated{0}, Rated{400}, 100, 0, Firmware::All, 0, 0, 0, 0},
    {"08", 13, 0x080D, "Skip Frequency 3 Lower Bound", "Hz", Rated{0}, Rated{0}, Rated{400}, 100, 0, Firmware::All, 0, 0, 0, 0},
    {"08", 14, 0x080E, "Auto Restart after Fault", "", Rated{0}, Rated{0}, Rated{10}, 1, 0, Firmware::All, 0, 0, 0, 0},
    {"08", 15, 0x080F, "AVR Function", "", Rated{2}, Rated{0}, Rated{2}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"08", 16, 0x0810, "Dynamic Braking Voltage", "V.", Rated{380}, Rated{350}, Rated{450}, 1, 0, Firmware::All, 0, 1, 0, 0},
    {"08", 17, 0x0811, "DC Braking Lower Bound Limit", "Hz", Rated{0}, Rated{0}, Rated{400}, 100, 0, Firmware::All, 0, 0, 0, 0},
    {"09", 2, 0x0902, "Transmission Fault Treatment", "", Rated{0}, Rated{0}, Rated{3}, 1, 1, Firmware::All, 0, 0, 0, 0},
    {"09", 3, 0x0903, "Modbus Communication Watchdog Timer", "sec.", Rated{0}, Rated{0}, Rated{20}, 1, 0, Firmware::All, 0, 0, 0, 0},
};

// Turns a row's firmware tag into the bit set that ParamDefinition stores. All maps to
// allFirmware(), From4 maps to firmwareFrom(4), and None maps to an empty set.
FirmwareBits firmwareBits(Firmware f)
{
    switch (f) {
    case Firmware::All: return allFirmware();
    case Firmware::From4: return firmwareFrom(4);
    // This empty set is what Motor Auto Tuning in kJov receives; its record is still built, but it
    // carries no firmware bit.
    case Firmware::None: return {};
    }
    // Reached only for a Firmware value outside the three cases above; such a row gets the empty
    // set, the same as None.
    return {};
}

// Builds one definition from one table row. Each Rated is evaluated here against the current
// ratings, so the result is only valid for the drive size in force at this call. That is why a
// rebuild must run the conversion again instead of reusing earlier records.
ParamDefinition toDefinition(const BuiltInParameter& p)
{
    // Starts from ParamDefinition's member initialisers. Fields that are not assigned below keep
    // those values: extraFlag 1, excluded 0 and advanced 0.
    ParamDefinition d;
    // The table holds plain char literals, so the group, name and unit are read as Latin-1 and
    // become new QStrings on every conversion.
    d.group = QLatin1String(p.group);
    d.number = p.number;
    d.address = p.address;
    d.name = QLatin1String(p.name);
    d.unitText = QLatin1String(p.unit);
    // A row has a single default, and this copies it into all four slots. For example, Motor
    // Nameplate Frequency with FNAME at 50 gets 50 in each slot.
    d.defaults.fill(p.defaultValue.value());
    // The minimum and maximum are resolved separately, so each can follow a different rating.
    // Motor Nameplate Voltage, for instance, takes VMIN as its lower bound and VMAX as its upper
    // one. Nothing here checks that the minimum, default and maximum end up in order.
    d.min = p.min.value();
    d.max = p.max.value();
    // Scale is a plain number in the table and is never passed through Rated, so it stays the same
    // for every drive size.
    d.scale = p.scale;
    // Only the fourth availability slot depends on the row; the first three are always 1. A row
    // with notInFlpg set, such as kJov's 4-20mA Input Loss Detection Time, gets 0 in that slot.
    d.inMethod = {1, 1, 1, quint8(p.notInFlpg ? 0 : 1)};
    d.editType = p.editType;
    d.runChange = p.runChange;
    // The compact firmware tag is expanded here, at each conversion, into the bit set the record
    // keeps.
    d.firmwareSet = firmwareBits(p.firmware);
    d.sizeDependent = p.sizeDependent;
    d.motorDependent = p.motorDependent;
    return d;
}

// Fills the WEZ6600 table to the JOV6600 length so a rebuild for either family
// overwrites the same records. They exist under no firmware.
ParamDefinition wezPlaceholder()
{
    // Every placeholder gets the same group, number and address; nothing in this function makes
    // two placeholders differ. The name and unit stay empty, all four defaults are 0, and
    // firmwareSet stays empty.
    ParamDefinition d;
    d.group = QStringLiteral("10");
    d.number = 1;
    // 0xFFFF lies above every register used in kWez, the highest of which is 0x0903.
    d.address = 0xFFFF;
    d.min = 0;
    // A range of 0 to 65535 spans the whole quint16 range, and the zero default sits inside it.
    d.max = 65535;
    d.scale = 1;
    return d;
}

}  // namespace

// Returns a read-only view of the constexpr table. The array has static storage, so a caller may
// keep the span for as long as it likes.
std::span<const BuiltInParameter> jovParameters()
{
    // The array converts to a span implicitly; no rows are copied.
    return kJov;
}

// Returns the WEZ6600 counterpart, which has the same lifetime as the JOV6600 view. The view holds
// only the real rows, not the placeholders that DEFINE_PARAMETER_LIST appends.
std::span<const BuiltInParameter> wezParameters()
{
    return kWez;
}

// Sends one ADD_PARAMETER call per record, in table order. With buildFlag 1 each call overwrites
// the next existing record, so the order and count must match the build that first created the
// list. The family is read from DRIVE_FAMILY at call time, and the ratings behind each Rated must
// already describe the target size.
void DEFINE_PARAMETER_LIST(int buildFlag)
{
    // Must come first. Without the reset, an in-place rebuild would continue counting from where
    // the previous pass stopped and overwrite the wrong records.
    RESET_LIST_NUMBER();
    // A family other than these two adds nothing after the reset, so a rebuild with buildFlag 1
    // leaves every existing record as it was.
    if (DRIVE_FAMILY == FAMILY_JOV6600) {
        // kJov lists some settings twice, such as Motor Rated Current in groups "20" and "60".
        // Each copy has its own register and becomes a separate record.
        for (const BuiltInParameter& p : kJov)
            ADD_PARAMETER(buildFlag, toDefinition(p));
    } else if (DRIVE_FAMILY == FAMILY_WEZ6600) {
        // The real WEZ6600 rows come first, so they take the same leading positions in every
        // build. With buildFlag 1 they overwrite the records that JOV6600 rows held before a
        // family switch.
        for (const BuiltInParameter& p : kWez)
            ADD_PARAMETER(buildFlag, toDefinition(p));
        // kWez holds 82 rows and kJov holds 131, so filling the WEZ6600 list to the JOV6600 length
        // takes 49 placeholders after the real rows.
        for (int i = 0; i < WEZ_PLACEHOLDER_COUNT; ++i)
            ADD_PARAMETER(buildFlag, wezPlaceholder());
    }
}
