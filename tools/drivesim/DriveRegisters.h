#pragma once
// The registers of the simulated drive: the parameter registers with the built-in
// defaults of its family and size, the identity registers, and the operation, status,
// fault and monitor registers.

#include "DriveMotion.h"
#include "SimOptions.h"

#include <bitset>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include <modbus/modbus.h>

class DriveRegisters {
public:
    DriveRegisters(const SimOptions& options, modbus_mapping_t* mapping);

    bool readable(int reg) const { return reg >= 0 && reg <= 0xFFFF && m_readable.test(size_t(reg)); }
    bool writable(int reg) const { return reg >= 0 && reg <= 0xFFFF && m_writable.test(size_t(reg)); }
    // Why the drive refuses to write `value` into a writable register now: 0 when it
    // takes it, else the exception code of its answer (a value outside the parameter's
    // limits, a parameter that may not change while the drive runs, a wrong order of an
    // ordered pair).
    int refusal(int reg, uint16_t value) const;
    // What a written register does to the drive's state; `previous` is its value before.
    void afterWrite(int reg, uint16_t previous);
    // Runs the drive on to this much drive time (seconds).
    void advanceTo(double seconds) { m_motion->advanceTo(seconds); }
    DriveMotion& motion() { return *m_motion; }

private:
    struct ParameterRule {
        bool runChange = false;
        bool isSigned = false;  // numeric with a negative minimum: 0x8000 and up are negative
        long minRaw = 0;
        long maxRaw = 0;
    };
    void set(int reg, uint16_t value, bool writable);
    int orderRefusal(int reg, uint16_t value) const;
    int parameterRegister(const char* group, int number) const;

    const SimOptions& m_options;
    uint16_t* m_values;
    std::bitset<65536> m_readable, m_writable;
    std::unique_ptr<DriveMotion> m_motion;
    std::unordered_map<int, ParameterRule> m_rules;
    // JOV6600 registers of the ordered pairs; -1 where the drive has no such parameter.
    int m_sleep = -1, m_wake = -1, m_motorCurrent = -1, m_noLoadCurrent = -1;
};
