/*
 * Asks Qt's printer information whether a default or named printer exists and is usable.
 */
#include "platform/Printer.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

bool PRINTER_AVAILABLE()
{
    return !QPrinterInfo::defaultPrinter().printerName().isEmpty();
}

bool PRINTER_READY(const QString& chosen)
{
    const QPrinterInfo info = chosen.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(chosen);
    if (info.isNull() || info.printerName().isEmpty())
        return false;
    // Only the error state counts as not ready; an idle or busy printer passes.
    return info.state() != QPrinter::Error;
}

}  // namespace platform
