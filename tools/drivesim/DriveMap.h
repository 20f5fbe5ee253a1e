#pragma once
// Where a drive of each family keeps its operation, status, fault and monitor registers,
// and the parameters its motion depends on. -1: the family has no such register.

struct DriveMap {
    int command, reference, reset, status, fault;
    int statusListFirst, statusListLast;      // further status and monitor readouts
    int faultRecordsFirst, faultRecordsLast;  // the newest record first

    // Parameters.
    int operationSource, referenceSource;
    int maxFrequency, motorFrequency;
    int accelTime, decelTime, jogAccelTime, jogDecelTime, jogFrequency;
    double frequencyScale;  // of the reference register and the frequency parameters and readouts
    int pidLocation, pidGainsFirst, pidGainsLast, pidSetPoint;
    int autoTuning;

    // Readouts.
    int frequencyCommand, outputFrequency, outputCurrent, outputVoltage, dcBusVoltage,
        temperature, pidFeedbackOut, pidSetPointOut;
    double voltageScale;  // of the voltage readouts (the current ones are in tenths)
    int elapsedFirst;     // run days, run minutes, power-on days, power-on minutes
};

// Times are in hundredths of a second on both families.
constexpr double kTimeScale = 100;
// Values of the source parameters that put the drive under serial control.
constexpr int kSerialOperation = 3;      // 4 too: serial with the STOP key not active
constexpr int kSerialOperationAlso = 4;
constexpr int kSerialReference = 4;

constexpr DriveMap kDriveMaps[2] = {
    // JOV6600: sources 20.04 / 20.03, maximum 50.04, nameplate 50.05, ramps 50.12 / 50.13,
    // jog 50.20 / 50.21, PID 50.34 (location), 50.36-50.38 (gains), 50.43 (set point),
    // auto-tuning 60.03.
    {0x0706, 0x0705, 0x0707, 0x0709, 0x0708, 0x070A, 0x0716, 0x0603, 0x0605,
     0x0003, 0x0002, 0x0303, 0x0304, 0x030B, 0x030C, 0x0313, 0x0313, 0x0314, 10,
     0x0321, 0x0323, 0x0325, 0x032A, 0x0402,
     0x070A, 0x070B, 0x070C, 0x070F, 0x0711, 0x0710, 0x0715, 0x0716, 10, 0x060A},
    // WEZ6600: sources 02.01 / 02.00, maximum 01.00, voltage frequency 01.01, ramps
    // 01.09 / 01.10, jog 01.13-01.15; no PID, no auto-tuning, no temperature readout.
    {0x2000, 0x2001, 0x2002, 0x2101, 0x2100, 0x2102, 0x210A, 0x0607, 0x060C,
     0x0201, 0x0200, 0x0100, 0x0101, 0x0109, 0x010A, 0x010D, 0x010E, 0x010F, 100,
     -1, -1, -1, -1, -1,
     0x2102, 0x2103, 0x2104, 0x2106, 0x2105, -1, -1, -1, 1, -1},
};
