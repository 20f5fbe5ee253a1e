#pragma once
// Marks the drive link busy for a scope and gives back the state it found, so that an
// identity read inside a transfer never clears the transfer's own guard.

#include "model/vardrive.h"

// A drive transfer or identity read runs: commands that would touch the drive, a file
// or program memory return at once.
inline bool IS_COMM_BUSY() { return COMM_BUSY; }

class CommBusyScope {
public:
    CommBusyScope() : m_before(COMM_BUSY) { COMM_BUSY = true; }
    ~CommBusyScope() { COMM_BUSY = m_before; }
    CommBusyScope(const CommBusyScope&) = delete;
    CommBusyScope& operator=(const CommBusyScope&) = delete;

private:
    bool m_before;
};
