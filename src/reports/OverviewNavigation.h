#pragma once
// Where a double click on an overview line leads: the group window of the parameter, the
// parameter whose title it highlights and the page that holds it.

#include "editing/GroupTables.h"
#include "reports/OverviewRows.h"

#include <optional>

namespace reports {

struct GroupTarget {
    const GroupWindowTable* window = nullptr;
    int number = 0;  // the highlighted parameter
    int page = -1;   // -1: the window's own first page
};

// Nothing for a heading, a group header, a comparison line or a group without a window.
std::optional<GroupTarget> GROUP_TARGET(const OverviewRender& render, int lineIndex, int family);

}  // namespace reports
