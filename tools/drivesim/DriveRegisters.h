#pragma once
// The registers of the simulated drive: the parameter registers with the built-in
// defaults of its family and size, the identity registers, and the operation, status,
// fault and monitor registers.

#include "SimOptions.h"

#include <bitset>
#include <cstdint>

#include <modbus/modbus.h>

class DriveRegisters {
public:
    DriveRegisters(const SimOptions& options, modbus_mapping_t* mapping);

    bool readable(int reg) const { return reg >= 0 && reg <= 0xFFFF && m_readable.test(size_t(reg)); }
    bool writable(int reg) const { return reg >= 0 && reg <= 0xFFFF && m_writable.test(size_t(reg)); }
    // What a written operation register does to the drive's state.
    void afterWrite(int reg);

private:
    void set(int reg, uint16_t value, bool writable);
    void showState();

    const SimOptions& m_options;
    uint16_t* m_values;
    std::bitset<65536> m_readable, m_writable;
    bool m_running;
    int m_fault;
};
