#pragma once

#include <QString>

namespace platform {

// A default printer is installed.
bool PRINTER_AVAILABLE();
// The printer `chosen` names (empty: the default printer) is installed and can take a job
// now. Never fails loudly: a printer that cannot be asked counts as not ready.
bool PRINTER_READY(const QString& chosen = QString());

}  // namespace platform
