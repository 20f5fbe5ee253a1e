#pragma once
// The moving part of the simulated drive: the run command and its direction, the output
// frequency that ramps toward the reference, fault trips and the fault history, motor
// auto-tuning, the PID loop, and the status word and monitor readouts that follow.
// It lives on drive time, which the line advances before each request.

#include "DriveMap.h"
#include "SimOptions.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class DriveMotion {
public:
    // Takes the registers as they stand after the defaults and the presets.
    DriveMotion(const SimOptions& options, uint16_t* values);

    // Runs the drive on to `seconds` of drive time and shows its state in the registers.
    void advanceTo(double seconds);
    // A value written to the command, reference or reset register: false when the drive
    // ignores it because that register is not under serial control.
    bool written(int reg, uint16_t value);
    // A run command stands, the motor still turns or a tuning runs.
    bool inOperation() const;
    // Shows the state in the status, fault and readout registers.
    void publish();

    std::function<void(const std::string&)> note;

private:
    enum class Mode { Stopped, Run, Jog };
    enum class Tuning { None, Starting, Measuring };

    double parameter(int reg, double scale) const;
    bool serialOperation() const;
    bool serialReference() const;
    bool pidActive() const;
    double maxFrequency() const;
    double reference() const;
    double pidSetPoint() const;
    double target() const;  // signed: negative in reverse
    bool accelerating() const;
    bool decelerating() const;
    double current() const;
    double wander(int reg) const;  // -1..1, one value per register and tenth of a second
    void put(int reg, double value, double scale);

    void command(uint16_t word);
    void trip(int code);
    double nextEvent() const;
    void fireEvents();
    void step(double dt);

    const SimOptions& m_options;
    const DriveMap& m_map;
    uint16_t* m_values;
    double m_time = 0;
    Mode m_mode = Mode::Stopped;
    bool m_reverse = false;
    double m_output = 0;  // Hz, negative in reverse
    int m_fault = 0;
    std::vector<FaultEvent> m_pendingFaults;  // in time order
    Tuning m_tuning = Tuning::None;
    int m_tuningKind = 0;  // 1 standstill, 2 rotation
    double m_tuningPhaseEnd = 0;
    double m_pidOutput = 0, m_pidIntegral = 0, m_feedback = 0;
    double m_temperature = 30;
    double m_runSeconds = 0;
    long m_runMinutesBase = 0, m_powerMinutesBase = 0;
};
