/*
 * Turns a double-clicked overview line into a group-window target. Only parameter lines whose
 * group is exactly two digits and has a window table for the family qualify, and render mode 2
 * yields nothing.
 */
#include "reports/OverviewNavigation.h"

namespace reports {

std::optional<GroupTarget> GROUP_TARGET(const OverviewRender& render, int lineIndex, int family)
{
    if (render.mode == 2 || lineIndex < 0 || lineIndex >= render.lines.size())
        return std::nullopt;
    const OverviewLine& line = render.lines[lineIndex];
    if (line.kind != OverviewLine::Kind::Parameter || line.group.size() != 2 || !line.group[0].isDigit() ||
        !line.group[1].isDigit())
        return std::nullopt;
    const GroupWindowTable* window = GROUP_WINDOW_TABLE(family, line.group);
    if (!window)
        return std::nullopt;
    return GroupTarget{window, line.number, window->pageOf(line.number)};
}

}  // namespace reports
