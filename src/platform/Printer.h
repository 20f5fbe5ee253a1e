#pragma once

namespace platform {

// A default printer is installed.
bool PRINTER_AVAILABLE();
// A default printer is installed and can take a job now. Never fails loudly:
// a printer that cannot be asked counts as not ready.
bool PRINTER_READY();

}  // namespace platform
