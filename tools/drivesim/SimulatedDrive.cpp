/*
 * Owns one drive's 65536-register map and its registers, and derives drive time from its requests
 * or the wall clock.
 */
#include "SimulatedDrive.h"

#include <new>

SimulatedDrive::SimulatedDrive(const SimOptions& options, double startedAt)
    : m_options(options),
      m_mapping(modbus_mapping_new(0, 0, 65536, 0), &modbus_mapping_free),
      m_startedAt(startedAt)
{
    if (!m_mapping)
        throw std::bad_alloc();
    m_registers = std::make_unique<DriveRegisters>(m_options, m_mapping.get());
}

double SimulatedDrive::time(double now) const
{
    // E.g. 10 requests at 50 ms steps give 0.5 s.
    return m_options.clockStepMs > 0 ? m_requests * m_options.clockStepMs / 1000.0
                                     : now - m_startedAt;
}
