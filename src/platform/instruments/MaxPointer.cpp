/*
 * Holds the largest finite value observed since the last reset.
 */
#include "platform/instruments/MaxPointer.h"

#include <cmath>

namespace platform {

void MaxPointer::observe(double value)
{
    if (std::isfinite(value) && (!m_value || value > *m_value))
        m_value = value;
}

}  // namespace platform
