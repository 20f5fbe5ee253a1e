/*
 * One file-local pointer holds the installed KeypadHost; installing swaps it out.
 */
#include "monitoring/KeypadHost.h"

#include <utility>

namespace {
KeypadHost* installed = nullptr;
}

KeypadHost* keypadHost()
{
    return installed;
}

KeypadHost* installKeypadHost(KeypadHost* host)
{
    return std::exchange(installed, host);
}
