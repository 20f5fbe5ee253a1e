/*
 * Builds the register image of a simulated drive in the Modbus mapping's holding registers and
 * decides what a write may do. The constructor loads each parameter's scaled default with its
 * run-change and limit rule, adds read-only status, fault-record, monitor and identity registers,
 * applies the presets, then builds the DriveMotion over the same array. Before a write, refusal
 * checks the rule; after it, afterWrite passes command, reference and reset values to the
 * DriveMotion and has it publish its state.
 */
#include "DriveRegisters.h"

#include "model/ParamTables.h"
#include "model/ParameterValues.h"
#include "model/vardrive.h"

#include <modbus/modbus.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The answer to a parameter that may not change while the drive runs.
constexpr int REFUSED_WHILE_RUNNING = MODBUS_EXCEPTION_NEGATIVE_ACKNOWLEDGE;  // 7

uint16_t raw(float value, float scale)
{
    // Scales to the drive's integer units, rounding to nearest; e.g. -1.5 at scale 10 gives -15,
    // held as 0xFFF1.
    const long n = std::lround(double(value) * double(scale));
    return uint16_t(n & 0xFFFF);  // negative values as the drive holds them
}

// Position of the firmware among the family's entries (what a parameter's firmware set
// holds), or -1 for a firmware the list does not know (flash firmware).
int firmwarePosition(int family, int firmware)
{
    int position = 0;
    for (const FIRMWARE_REC& f : FIRMWARE_LIST) {
        if (f.Family != family)
            continue;
        if (int(f.Code) == firmware)
            return position;
        ++position;
    }
    return -1;
}

}  // namespace

DriveRegisters::DriveRegisters(const SimOptions& options, modbus_mapping_t* mapping)
    : m_options(options), m_values(mapping->tab_registers)
{
    INITIALIZE_TABLES();
    DRIVE_FAMILY = options.family;
    DRIVE_SIZE = options.size;
    if (!REBUILD_TABLES()) {
        std::fprintf(stderr, "drivesim: the family has no drive of size %d\n", options.size);
        std::exit(2);
    }
    // The drive has the parameters of its firmware. A parameter that no firmware offers
    // (motor auto-tuning) still has its register.
    const int position = firmwarePosition(options.family, options.firmware);
    // A parameter is skipped only when the firmware is known and the parameter names firmwares
    // that exclude it; with an unknown firmware every parameter gets its register.
    for (const PARAM_REC& p : PARAM_LIST) {
        if (position >= 0 && p.FirmwareSet.any() && !p.FirmwareSet.test(size_t(position)))
            continue;
        set(p.Address, raw(p.Default, p.Scale), true);
        // Limits are kept in raw units so refusal compares without rescaling; e.g. Min -10 at
        // Scale 10 gives minRaw -100.
        m_rules[p.Address] = {p.RunChange == 1, p.EditType == EditType::Number && p.Min < 0,
                              std::lround(double(p.Min) * double(p.Scale)),
                              std::lround(double(p.Max) * double(p.Scale))};
    }
    if (options.family == FAMILY_JOV6600) {
        m_sleep = parameterRegister("50", 54);
        m_wake = parameterRegister("50", 55);
        m_motorCurrent = parameterRegister("60", 1);
        m_noLoadCurrent = parameterRegister("60", 2);
    }
    // Monitor entries that are not already parameters become read-only; the absolute scale keeps a
    // negative Scale from flipping the default's sign.
    for (const PARAM_REC& m : OSCILLOSCOPE_LIST)
        if (m.Address != 0 && !readable(m.Address))
            set(m.Address, raw(m.Default, std::fabs(m.Scale)), false);

    const DriveMap& map = kDriveMaps[options.family];
    for (int r = map.statusListFirst; r <= map.statusListLast; ++r)
        if (!readable(r))
            set(r, 0, false);
    for (int r = map.faultRecordsFirst; r <= map.faultRecordsLast; ++r)
        if (!readable(r))
            set(r, 0, false);
    set(map.command, 0x0001, true);
    set(map.reference, 0, true);
    set(map.reset, 0, true);
    set(map.status, 0, false);
    set(map.fault, 0, false);

    if (options.family == FAMILY_JOV6600) {
        set(0x2059, 0, false);  // answers only on a JOV6600
        set(0x0600, uint16_t(options.firmware), false);
        set(0x0602, uint16_t(options.size), false);
        for (int r = 0x060A; r <= 0x060D; ++r)  // elapsed times
            if (!readable(r))
                set(r, 0, false);
    } else {
        set(0x0000, uint16_t(options.size - 100), false);
        set(0x0006, uint16_t(options.firmware), false);
    }
    // Presets come after every default so they overwrite them; an address that already answers
    // keeps its writability, an unknown one becomes read-only.
    for (const auto& [reg, value] : options.presets) {
        if (readable(reg))
            m_values[reg] = uint16_t(value);
        else
            set(reg, uint16_t(value), false);
    }
    // Built last, so the DriveMotion starts from the preset values.
    m_motion = std::make_unique<DriveMotion>(options, m_values);
}

int DriveRegisters::parameterRegister(const char* group, int number) const
{
    // An index of 0 counts as no parameter; a parameter whose register is not writable, e.g. one
    // skipped for this firmware, also gives -1.
    const int n = FIND_PARAMETER(QString::fromLatin1(group), number);
    return n != 0 && writable(PARAM_LIST[n].Address) ? PARAM_LIST[n].Address : -1;
}

int DriveRegisters::refusal(int reg, uint16_t value) const
{
    const auto rule = m_rules.find(reg);
    if (rule == m_rules.end())
        return 0;
    const ParameterRule& r = rule->second;
    const DriveMap& map = kDriveMaps[m_options.family];
    // The PID gains are tuned on the running drive.
    const bool pidGain = reg >= map.pidGainsFirst && reg <= map.pidGainsLast;
    // The running check comes before the limits, so an out-of-range value on a running drive is
    // answered with exception 7.
    if (m_motion->inOperation() && !r.runChange && !pidGain)
        return REFUSED_WHILE_RUNNING;
    // For a signed parameter 0xFF9C becomes -100, which a minRaw of -100 accepts; unsigned ones
    // compare the raw word.
    const long v = (r.isSigned && value >= 0x8000) ? long(value) - 0x10000 : long(value);
    if (v < r.minRaw || v > r.maxRaw)
        return MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE;
    return orderRefusal(reg, value);
}

int DriveRegisters::orderRefusal(int reg, uint16_t value) const
{
    if (m_options.sleepWakeOrder && m_sleep >= 0 && m_wake >= 0) {
        // Compared as raw words against the partner's present value: with wake at 400, writing 450
        // to sleep is refused and 400 is taken.
        if ((reg == m_sleep && value > m_values[m_wake]) ||
            (reg == m_wake && value < m_values[m_sleep]))
            return MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE;
    }
    if (m_options.currentOrder && m_motorCurrent >= 0 && m_noLoadCurrent >= 0) {
        if ((reg == m_motorCurrent && value < m_values[m_noLoadCurrent]) ||
            (reg == m_noLoadCurrent && value > m_values[m_motorCurrent]))
            return MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE;
    }
    return 0;
}

void DriveRegisters::set(int reg, uint16_t value, bool writable)
{
    m_values[reg] = value;
    m_readable.set(size_t(reg));
    m_writable.set(size_t(reg), writable);
}

void DriveRegisters::afterWrite(int reg, uint16_t previous)
{
    const DriveMap& map = kDriveMaps[m_options.family];
    // Only these three registers reach DriveMotion::written; when it declines, the old value comes
    // back, so the write is answered yet leaves no trace.
    if (reg == map.command || reg == map.reference || reg == map.reset) {
        if (!m_motion->written(reg, m_values[reg]))
            m_values[reg] = previous;  // not under serial control: the drive ignores it
    }
    // Publishes after every write, whatever the register, so status and readouts reflect it before
    // the next request.
    m_motion->publish();
}
