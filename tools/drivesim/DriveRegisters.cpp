#include "DriveRegisters.h"

#include "model/ParamTables.h"
#include "model/vardrive.h"

#include <modbus/modbus.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

struct OperationRegisters {
    int command, reference, reset, status, fault;
    int statusListFirst, statusListLast;  // further status and monitor readouts
    int faultRecordsFirst, faultRecordsLast;
};

constexpr OperationRegisters kOperation[2] = {
    {0x0706, 0x0705, 0x0707, 0x0709, 0x0708, 0x070A, 0x0716, 0x0603, 0x0605},
    {0x2000, 0x2001, 0x2002, 0x2101, 0x2100, 0x2102, 0x210A, 0x0607, 0x060C},
};

constexpr uint16_t STATUS_RUNNING = 0x0003;
constexpr uint16_t STATUS_PASSWORD_LOCK = 0x0800;

uint16_t raw(float value, float scale)
{
    const long n = std::lround(double(value) * double(scale));
    return uint16_t(n & 0xFFFF);  // negative values as the drive holds them
}

}  // namespace

DriveRegisters::DriveRegisters(const SimOptions& options, modbus_mapping_t* mapping)
    : m_options(options), m_values(mapping->tab_registers), m_running(options.running),
      m_fault(options.faultCode)
{
    INITIALIZE_TABLES();
    DRIVE_FAMILY = options.family;
    DRIVE_SIZE = options.size;
    if (!REBUILD_TABLES()) {
        std::fprintf(stderr, "drivesim: the family has no drive of size %d\n", options.size);
        std::exit(2);
    }
    for (const PARAM_REC& p : PARAM_LIST)
        set(p.Address, raw(p.Default, p.Scale), true);
    for (const PARAM_REC& m : OSCILLOSCOPE_LIST)
        if (m.Address != 0 && !readable(m.Address))
            set(m.Address, raw(m.Default, std::fabs(m.Scale)), false);

    const OperationRegisters& op = kOperation[options.family];
    for (int r = op.statusListFirst; r <= op.statusListLast; ++r)
        if (!readable(r))
            set(r, 0, false);
    for (int r = op.faultRecordsFirst; r <= op.faultRecordsLast; ++r)
        if (!readable(r))
            set(r, 0, false);
    set(op.command, 0x0001, true);
    set(op.reference, 0, true);
    set(op.reset, 0, true);
    set(op.status, 0, false);
    set(op.fault, 0, false);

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
    showState();
}

void DriveRegisters::set(int reg, uint16_t value, bool writable)
{
    m_values[reg] = value;
    m_readable.set(size_t(reg));
    m_writable.set(size_t(reg), writable);
}

void DriveRegisters::showState()
{
    const OperationRegisters& op = kOperation[m_options.family];
    uint16_t status = m_running ? STATUS_RUNNING : 0;
    if (m_options.locked && m_options.family == FAMILY_WEZ6600)
        status |= STATUS_PASSWORD_LOCK;
    m_values[op.status] = status;
    m_values[op.fault] = uint16_t(m_fault);
    if (!m_writable.test(size_t(op.faultRecordsFirst)))  // not where a parameter lives
        m_values[op.faultRecordsFirst] = uint16_t(m_fault);
}

void DriveRegisters::afterWrite(int reg)
{
    const OperationRegisters& op = kOperation[m_options.family];
    if (reg == op.command) {
        const int run = m_values[reg] & 0x0003;
        if (run == 1)
            m_running = false;
        else if (run == 2 || run == 3)
            m_running = true;
    } else if (reg == op.reset && m_values[reg] == 2) {
        m_fault = 0;
    }
    showState();
}
