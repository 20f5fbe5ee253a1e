#pragma once
// Coloured stretches of a scale (green for normal, yellow, red for the ends). A section
// covers [from, to]; where sections overlap, the later one is drawn on top and wins
// the lookup, so the list reads as a painter's order.

#include <QColor>
#include <QList>

namespace platform {

struct ColourSection {
    double from = 0.0;
    double to = 0.0;
    QColor colour;
    bool operator==(const ColourSection&) const = default;
};

using ColourSections = QList<ColourSection>;

// The section that shows at `value`: the last one that holds it; nullptr when none
// does. A section whose ends are reversed holds nothing.
const ColourSection* sectionAt(const ColourSections& sections, double value);

}  // namespace platform
