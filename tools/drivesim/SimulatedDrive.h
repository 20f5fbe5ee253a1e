#pragma once
// One drive behind the simulated line, as its options build it: its register map, and the
// clock and request count that start with it. The line swaps it for another when told to
// become a different drive, as a technician moves the cable along a row of drives.

#include "DriveRegisters.h"
#include "SimOptions.h"

#include <modbus/modbus.h>

#include <memory>

class SimulatedDrive {
public:
    // `startedAt`: the line's clock when the drive comes on, its drive time 0.
    SimulatedDrive(const SimOptions& options, double startedAt);
    SimulatedDrive(const SimulatedDrive&) = delete;
    SimulatedDrive& operator=(const SimulatedDrive&) = delete;

    const SimOptions& options() const { return m_options; }
    modbus_mapping_t* mapping() const { return m_mapping.get(); }
    DriveRegisters& registers() { return *m_registers; }

    // A new request (not one sent again): its number, as the @req= failure rules count.
    int countRequest() { return ++m_requests; }
    int requests() const { return m_requests; }
    // Seconds the drive has run at `now` on the line's clock: the wall clock, or the steps
    // its requests count.
    double time(double now) const;

private:
    SimOptions m_options;  // first: the registers keep a reference to it
    std::unique_ptr<modbus_mapping_t, decltype(&modbus_mapping_free)> m_mapping;
    std::unique_ptr<DriveRegisters> m_registers;
    double m_startedAt;
    int m_requests = 0;
};
