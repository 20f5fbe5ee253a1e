/*
 * Simulates a variable-frequency drive over a register array it shares with its caller, both
 * reading parameters from it and writing status, fault and readout registers back into it. The
 * constructor reads the elapsed-time counters, trips faults that are due at once, queues the timed
 * ones and can start the drive already at speed. written() takes serial writes and passes commands
 * to command() or clears a fault. advanceTo() moves time forward, steps the PID loop, the ramp and
 * the temperature, and fires queued faults and auto-tuning phase ends. It then calls publish(), so
 * the registers are only current after advanceTo() or construction.
 */
#include "DriveMotion.h"

#include "model/DriveRatings.h"
#include "model/vardrive.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Status word: bits 0-1 the run state, bit 2 jog, bits 3-4 the direction, then the
// sources under serial control.
constexpr uint16_t RUN_STOPPED = 0, RUN_DECELERATING = 1, RUN_ACCELERATING = 2, RUN_RUNNING = 3;
// Bits 3 and 4 together mean the drive is turning in reverse, or is stopped with reverse selected.
constexpr uint16_t STATUS_JOG = 0x0004;
constexpr uint16_t STATUS_TO_FORWARD = 0x0008;  // forward commanded, still turning in reverse
constexpr uint16_t STATUS_TO_REVERSE = 0x0010;  // reverse commanded, still turning forward
constexpr uint16_t STATUS_REVERSE = 0x0018;
constexpr uint16_t STATUS_SERIAL_REFERENCE = 0x0100;
constexpr uint16_t STATUS_SERIAL_OPERATION = 0x0400;
constexpr uint16_t STATUS_PASSWORD_LOCK = 0x0800;

constexpr double kStep = 0.01;           // seconds of drive time per simulation step
constexpr double kFeedbackLag = 2.0;     // seconds: how the PID process follows the output
constexpr double kHeatingLag = 60.0;     // seconds: how the heat sink follows the current
constexpr double kAmbient = 30.0;        // degrees C
constexpr double kNever = std::numeric_limits<double>::infinity();

// A deterministic 64-bit bit mixer, so the same seed, register and time always give the same
// noise.
uint64_t mix(uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Exact first-order lag: after dt the gap to the goal is multiplied by exp(-dt/lag), so dt 2 with
// lag 2 leaves about 37 % of the gap. It holds for any dt, which lets a stopped drive skip ahead
// in one step.
double approach(double value, double goal, double dt, double lag)
{
    return goal + (value - goal) * std::exp(-dt / lag);
}

}  // namespace

// Elapsed counters are stored as days plus minutes, so 2 days and 30 minutes becomes a base of
// 2910 minutes. Fault code 0 is skipped, and a negative time means the fault is already present at
// start. The stable sort keeps faults with equal times in their given order.
DriveMotion::DriveMotion(const SimOptions& options, uint16_t* values)
    : m_options(options), m_map(kDriveMaps[options.family]), m_values(values)
{
    if (m_map.elapsedFirst >= 0) {
        const uint16_t* e = m_values + m_map.elapsedFirst;
        m_runMinutesBase = long(e[0]) * 1440 + e[1];
        m_powerMinutesBase = long(e[2]) * 1440 + e[3];
    }
    for (const FaultEvent& f : options.faults) {
        if (f.code == 0)
            continue;
        if (f.atSeconds < 0)
            trip(f.code);
        else
            m_pendingFaults.push_back(f);
    }
    std::stable_sort(m_pendingFaults.begin(), m_pendingFaults.end(),
                     [](const FaultEvent& a, const FaultEvent& b) { return a.atSeconds < b.atSeconds; });
    if (options.running && m_fault == 0) {
        m_mode = Mode::Run;
        // m_mode must be set first, because target() returns 0 while the drive is stopped.
        m_output = target();  // already at speed
        m_feedback = std::fabs(m_output);
        m_pidOutput = m_pidIntegral = std::fabs(m_output);
    }
    publish();
}

// Raw register divided by its scale, so 6000 at scale 100 reads as 60.0. A register of -1 reads as
// 0.
double DriveMotion::parameter(int reg, double scale) const
{
    return reg >= 0 ? m_values[reg] / scale : 0.0;
}

bool DriveMotion::serialOperation() const
{
    const int source = m_values[m_map.operationSource];
    return source == kSerialOperation || source == kSerialOperationAlso;
}

bool DriveMotion::serialReference() const
{
    return m_values[m_map.referenceSource] == kSerialReference;
}

bool DriveMotion::pidActive() const
{
    return m_map.pidLocation >= 0 && m_values[m_map.pidLocation] != 0;
}

// The 0.1 floor keeps the ramp rate and the current and voltage ratios finite when the parameter
// is 0.
double DriveMotion::maxFrequency() const
{
    return std::max(parameter(m_map.maxFrequency, m_map.frequencyScale), 0.1);
}

double DriveMotion::reference() const
{
    return std::min(parameter(m_map.reference, m_map.frequencyScale), maxFrequency());
}

double DriveMotion::pidSetPoint() const
{
    // Location 4 takes the set-point parameter; the others (keypad, analogue inputs) are
    // played by the reference.
    const double setPoint = m_values[m_map.pidLocation] == 4
                                ? parameter(m_map.pidSetPoint, m_map.frequencyScale)
                                : reference();
    return std::min(setPoint, maxFrequency());
}

// Rotating auto-tuning drives at the motor frequency while it measures. Other tuning phases and a
// stop aim at 0. Jog uses the jog frequency, PID uses its output, and anything else uses the
// reference. The result is clamped to the maximum and takes the sign of the direction, so a
// reference of 50 with a maximum of 40 in reverse gives -40.
double DriveMotion::target() const
{
    if (m_tuning == Tuning::Measuring && m_tuningKind == 2)
        return std::min(parameter(m_map.motorFrequency, m_map.frequencyScale), maxFrequency());
    if (m_tuning != Tuning::None || m_mode == Mode::Stopped)
        return 0;
    double f = m_mode == Mode::Jog ? parameter(m_map.jogFrequency, m_map.frequencyScale)
                                   : (pidActive() ? m_pidOutput : reference());
    f = std::clamp(f, 0.0, maxFrequency());
    return m_reverse ? -f : f;
}

// A zero output counts as the same sign as any goal. A goal of the opposite sign counts as
// decelerating, because the motor must first slow to zero.
bool DriveMotion::accelerating() const
{
    const double goal = target();
    return std::fabs(goal) > std::fabs(m_output) + 1e-9 && goal * m_output >= 0;
}

bool DriveMotion::decelerating() const
{
    const double goal = target();
    return m_output != 0 && (std::fabs(goal) < std::fabs(m_output) - 1e-9 || goal * m_output < 0);
}

bool DriveMotion::inOperation() const
{
    return m_mode != Mode::Stopped || m_output != 0 || m_tuning != Tuning::None;
}

// Noise in [-1, 1) that stays constant through each tenth of a second and differs by register and
// seed. The top 53 bits divided by 2^52 span [0, 2).
double DriveMotion::wander(int reg) const
{
    const uint64_t tenth = uint64_t(std::floor(m_time * 10 + 1e-9));
    const uint64_t x = mix(mix(mix(m_options.seed) ^ uint64_t(reg)) ^ tenth);
    return double(x >> 11) / double(1ull << 52) - 1.0;
}

// At half the maximum frequency while accelerating: 0.3 + 0.2 + 0.25 gives 0.75 of the rated
// current, before the ±8 % wander.
double DriveMotion::current() const
{
    const double f = std::fabs(m_output);
    double amperes = 0;
    if (m_tuning == Tuning::Measuring && f < 0.01)
        amperes = 0.5 * IDRIVE;  // the DC test
    else if (f > 0)
        amperes = IDRIVE * (0.3 + 0.4 * f / maxFrequency() +
                            (accelerating() ? 0.25 : decelerating() ? 0.1 : 0.0));
    return amperes * (1 + 0.08 * wander(m_map.outputCurrent));  // the load is never quite even
}

// Scales and rounds the value, then clamps it to the register range, so a negative value stores 0.
// Registers the family lacks (-1) are skipped.
void DriveMotion::put(int reg, double value, double scale)
{
    if (reg >= 0)
        m_values[reg] = uint16_t(std::clamp(std::lround(value * scale), 0L, 0xFFFFL));
}

// Tuning takes precedence in the run state. A stopped drive whose output has not yet reached zero
// reports decelerating.
void DriveMotion::publish()
{
    uint16_t status = 0;
    if (m_tuning == Tuning::Starting)
        status = RUN_ACCELERATING;
    else if (m_tuning == Tuning::Measuring)
        status = RUN_RUNNING;
    else if (m_mode != Mode::Stopped)
        status = accelerating() ? RUN_ACCELERATING : RUN_RUNNING;
    else
        status = m_output != 0 ? RUN_DECELERATING : RUN_STOPPED;
    if (m_mode == Mode::Jog)
        status |= STATUS_JOG;
    if (m_reverse)
        status |= m_output > 0 ? STATUS_TO_REVERSE : STATUS_REVERSE;
    else if (m_output < 0)
        status |= STATUS_TO_FORWARD;
    if (serialReference())
        status |= STATUS_SERIAL_REFERENCE;
    if (serialOperation())
        status |= STATUS_SERIAL_OPERATION;
    if (m_options.locked && m_options.family == FAMILY_WEZ6600)
        status |= STATUS_PASSWORD_LOCK;
    m_values[m_map.status] = status;
    m_values[m_map.fault] = uint16_t(m_fault);

    const double f = std::fabs(m_output);
    const double fs = m_map.frequencyScale;
    const bool commanded = m_mode != Mode::Stopped || m_tuning != Tuning::None;
    // While stopped, the command readout shows the reference, so the set value stays visible.
    put(m_map.frequencyCommand, commanded ? std::fabs(target()) : reference(), fs);
    put(m_map.outputFrequency, f, fs);
    const double amperes = current();
    put(m_map.outputCurrent, amperes, 10);
    const double motorFrequency = std::max(parameter(m_map.motorFrequency, fs), 0.1);
    // V/f up to the motor frequency: with a nominal 400 V and a 50 Hz motor, 25 Hz gives 200 V.
    // The standstill DC test uses 10 %.
    const double volts = m_tuning == Tuning::Measuring && f < 0.01
                             ? 0.1 * VNAME
                             : VNAME * std::min(1.0, f / motorFrequency);
    put(m_map.outputVoltage, volts * (1 + 0.01 * wander(m_map.outputVoltage)), m_map.voltageScale);
    // The bus sits at the peak of the nominal voltage, raised 8 % while decelerating.
    const double bus = VNAME * std::sqrt(2.0) * (1 + (decelerating() ? 0.08 : 0.0));
    put(m_map.dcBusVoltage, bus * (1 + 0.005 * wander(m_map.dcBusVoltage)), m_map.voltageScale);
    put(m_map.temperature, m_temperature + 0.2 * wander(m_map.temperature), 10);
    if (m_map.pidFeedbackOut >= 0) {
        const bool pid = pidActive();
        put(m_map.pidFeedbackOut, pid ? m_feedback * (1 + 0.01 * wander(m_map.pidFeedbackOut)) : 0, fs);
        put(m_map.pidSetPointOut, pid ? pidSetPoint() : 0, fs);
    }
    // Minutes are split back into days and minutes: 2910 gives 2 and 30.
    if (m_map.elapsedFirst >= 0) {
        const long run = m_runMinutesBase + long(m_runSeconds / 60);
        const long power = m_powerMinutesBase + long(m_time / 60);
        uint16_t* e = m_values + m_map.elapsedFirst;
        e[0] = uint16_t(run / 1440);
        e[1] = uint16_t(run % 1440);
        e[2] = uint16_t(power / 1440);
        e[3] = uint16_t(power % 1440);
    }
}

// The reference register is gated by the reference source, and every other register by the
// operation source. An accepted write to any other register has no effect here. A reset needs bit
// 1 set and an active fault.
bool DriveMotion::written(int reg, uint16_t value)
{
    if (!(reg == m_map.reference ? serialReference() : serialOperation())) {
        if (note)
            note("write ignored: not under serial control");
        return false;
    }
    if (reg == m_map.command) {
        command(value);
    } else if (reg == m_map.reset && (value & 0x0002) && m_fault != 0) {
        if (note)
            note("fault " + std::to_string(m_fault) + " reset");
        m_fault = 0;
    }
    return true;
}

// Bits 4-5 set the direction (forward, reverse or toggle) and are ignored during auto-tuning. Bits
// 0-1 mean stop, run or jog. Stop also aborts auto-tuning.
void DriveMotion::command(uint16_t word)
{
    if (m_tuning == Tuning::None) {
        switch (word & 0x0030) {
        case 0x0010: m_reverse = false; break;
        case 0x0020: m_reverse = true; break;
        case 0x0030: m_reverse = !m_reverse; break;
        default: break;
        }
    }
    switch (word & 0x0003) {
    case 1:
        if (m_tuning != Tuning::None && note)
            note("auto-tuning aborted");
        m_tuning = Tuning::None;
        m_mode = Mode::Stopped;
        break;
    case 2:
        if (m_fault != 0 || m_tuning != Tuning::None)
            break;
        // Run starts auto-tuning only from full rest with the tuning parameter at 1 or 2.
        // Otherwise Run also switches a jogging drive into run.
        if (!inOperation() && m_map.autoTuning >= 0 &&
            (m_values[m_map.autoTuning] == 1 || m_values[m_map.autoTuning] == 2)) {
            if (m_options.tuneNeverRuns) {
                if (note)
                    note("auto-tuning command taken; the drive never starts it");
                break;
            }
            m_tuningKind = m_values[m_map.autoTuning];
            m_tuning = Tuning::Starting;
            m_tuningPhaseEnd = m_time + m_options.tuneDelaySeconds;
            if (note)
                note(m_tuningKind == 1 ? "auto-tuning (standstill) starts" : "auto-tuning (rotation) starts");
            break;
        }
        m_mode = Mode::Run;
        break;
    case 3:
        if (m_fault == 0 && m_tuning == Tuning::None)
            m_mode = Mode::Jog;
        break;
    default:  // no command: a direction change alone never starts or stops the motor
        break;
    }
}

// Records shift down with the newest first, and the oldest is lost. The output drops to zero at
// once with no ramp, and the PID integral is cleared.
void DriveMotion::trip(int code)
{
    m_fault = code;
    for (int r = m_map.faultRecordsLast; r > m_map.faultRecordsFirst; --r)
        m_values[r] = m_values[r - 1];
    m_values[m_map.faultRecordsFirst] = uint16_t(code);
    m_mode = Mode::Stopped;
    m_tuning = Tuning::None;
    m_output = 0;  // the motor coasts
    m_pidIntegral = 0;
    if (note)
        note("fault " + std::to_string(code) + " trips the drive");
}

// Infinity when no fault is queued and no tuning is running, so a stopped drive jumps straight to
// the requested time.
double DriveMotion::nextEvent() const
{
    double next = m_pendingFaults.empty() ? kNever : m_pendingFaults.front().atSeconds;
    if (m_tuning != Tuning::None)
        next = std::min(next, m_tuningPhaseEnd);
    return next;
}

void DriveMotion::fireEvents()
{
    // Fires every fault due now, within 1e-9. A trip ends tuning, so the phase check below then
    // does nothing.
    while (!m_pendingFaults.empty() && m_pendingFaults.front().atSeconds <= m_time + 1e-9) {
        const int code = m_pendingFaults.front().code;
        m_pendingFaults.erase(m_pendingFaults.begin());
        trip(code);
    }
    if (m_tuning != Tuning::None && m_tuningPhaseEnd <= m_time + 1e-9) {
        // Starting waits tuneDelaySeconds, then Measuring runs tuneSeconds, then the drive stops.
        if (m_tuning == Tuning::Starting) {
            m_tuning = Tuning::Measuring;
            m_tuningPhaseEnd = m_time + m_options.tuneSeconds;
        } else {
            m_tuning = Tuning::None;
            m_mode = Mode::Stopped;
            if (note)
                note("auto-tuning done");
        }
    }
}

void DriveMotion::step(double dt)
{
    const double fmax = maxFrequency();
    // The integral is held to 0..fmax, and an integral time of 0 freezes it.
    if (pidActive() && m_mode == Mode::Run) {
        const double gain = parameter(m_map.pidGainsFirst, 10);  // P, then I in seconds
        const double integralTime = parameter(m_map.pidGainsFirst + 1, kTimeScale);
        const double error = pidSetPoint() - m_feedback;
        if (integralTime > 0)
            m_pidIntegral = std::clamp(m_pidIntegral + error * dt / integralTime, 0.0, fmax);
        m_pidOutput = std::clamp(gain * error + m_pidIntegral, 0.0, fmax);
    }

    const double goal = target();
    const bool jog = m_mode == Mode::Jog;
    const bool up = accelerating();
    // Jog and normal operation each have their own ramps, chosen by whether the drive is
    // accelerating. The floor of 0.01 s avoids division by zero.
    const double seconds = std::max(
        parameter(up ? (jog ? m_map.jogAccelTime : m_map.accelTime)
                     : (jog ? m_map.jogDecelTime : m_map.decelTime),
                  kTimeScale),
        0.01);
    // The full-scale ramp rate: a 50 Hz maximum with 10 s gives 0.05 Hz per 0.01 s step.
    const double change = fmax / seconds * dt;
    // A reversal stops at zero in this step, and the next step ramps in the new direction.
    if (goal * m_output < 0)  // reversing: down to zero first
        m_output = m_output > 0 ? std::max(0.0, m_output - change) : std::min(0.0, m_output + change);
    else if (goal > m_output)
        m_output = std::min(goal, m_output + change);
    else
        m_output = std::max(goal, m_output - change);

    m_feedback = approach(m_feedback, std::fabs(m_output), dt, kFeedbackLag);
    const double load = current() / std::max(IDRIVE, 0.1f);
    // At rated current the heat sink settles at 30 + 25 = 55 degrees C.
    m_temperature = approach(m_temperature, kAmbient + 25 * load * load, dt, kHeatingLag);
    if (m_output != 0 || m_tuning == Tuning::Measuring)
        m_runSeconds += dt;
}

// While the drive is in operation, dt is capped at kStep. Events are fired after each step, so a
// fault lands at its scheduled time.
void DriveMotion::advanceTo(double seconds)
{
    while (m_time < seconds) {
        // At a standstill nothing changes but by exact decay: one step to the next event.
        double dt = std::max(std::min(seconds, nextEvent()) - m_time, 0.0);
        if (inOperation())
            dt = std::min(dt, kStep);
        step(dt);
        m_time += dt;
        fireEvents();
    }
    publish();
}
