#pragma once
// The registers of the simulated drive: the parameter registers with the built-in
// defaults of its family and size, the identity registers, and the operation, status,
// fault and monitor registers.

#include "SimOptions.h"

#include <bitset>
#include <cstdint>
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
    // What a written operation register does to the drive's state.
    void afterWrite(int reg);

private:
    struct ParameterRule {
        bool runChange = false;
        bool isSigned = false;  // numeric with a negative minimum: 0x8000 and up are negative
        long minRaw = 0;
        long maxRaw = 0;
    };
    void set(int reg, uint16_t value, bool writable);
    void showState();
    int orderRefusal(int reg, uint16_t value) const;
    int parameterRegister(const char* group, int number) const;

    const SimOptions& m_options;
    uint16_t* m_values;
    std::bitset<65536> m_readable, m_writable;
    bool m_running;
    int m_fault;
    std::unordered_map<int, ParameterRule> m_rules;
    // JOV6600 registers of the ordered pairs; -1 where the drive has no such parameter.
    int m_sleep = -1, m_wake = -1, m_motorCurrent = -1, m_noLoadCurrent = -1;
};
