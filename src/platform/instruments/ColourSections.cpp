/*
 * Finds the section holding a value, searching from the last one, so a later overlapping section
 * wins.
 */
#include "platform/instruments/ColourSections.h"

namespace platform {

const ColourSection* sectionAt(const ColourSections& sections, double value)
{
    for (auto it = sections.crbegin(); it != sections.crend(); ++it) {
        if (it->from <= value && value <= it->to)
            return &*it;
    }
    return nullptr;
}

}  // namespace platform
