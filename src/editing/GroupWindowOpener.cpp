/*
 * Opens a group window modally and keeps the JOV6600 quick-start copies in step: group 20 copies
 * the masters in before and back out after, while groups 50 and 60 copy the masters to quick start
 * after.
 */
#include "editing/GroupWindowOpener.h"

#include "editing/GroupWindow.h"
#include "model/QuickStartPairs.h"
#include "model/vardrive.h"

void OPEN_GROUP_WINDOW(const GroupWindowTable& table, int highlight, QWidget* parent)
{
    const bool quickStart = table.family == FAMILY_JOV6600 && table.group == QLatin1String("20");
    const bool master = table.family == FAMILY_JOV6600 &&
                        (table.group == QLatin1String("50") || table.group == QLatin1String("60"));
    if (quickStart)
        COPY_MASTERS_TO_QUICK_START();
    {
        // The window lives in this block, so it is destroyed before the copies that follow run.
        GroupWindow window(table, parent);
        window.HIGHLIGHT_NUMBER = highlight;
        window.SHOW_GROUP();
        if (highlight >= 0)
            window.selectPageOf(highlight);
        window.exec();
    }
    if (quickStart)
        COPY_QUICK_START_TO_MASTERS();
    else if (master)
        COPY_MASTERS_TO_QUICK_START();
}
