/*
 * Keeps each JOV6600 quick-start entry and its master as one setting in PARAM_LIST. forEachPair
 * walks the fixed pair table, only for JOV6600 and only where both entries lie in the table. The
 * public calls copy whole value blocks along a pair, in one direction or in the direction chosen
 * by the received marks. Copies towards a master first clamp the quick-start Column and Active to
 * the pair's common limits from VALUE_LIMITS.
 */
#include "model/QuickStartPairs.h"

#include "model/ListNumbers.h"
#include "model/ParamTables.h"
#include "model/ReceivedValues.h"
#include "model/vardrive.h"

#include <algorithm>
#include <utility>

namespace {

// (quick-start entry, its master).
constexpr std::pair<int, int> kQuickStartMasters[] = {
    {JOV_QUICK_NAMEPLATE_FREQUENCY, JOV_NAMEPLATE_FREQUENCY},
    {JOV_QUICK_NAMEPLATE_VOLTAGE, JOV_NAMEPLATE_VOLTAGE},
    {JOV_QUICK_FREQUENCY_SOURCE, JOV_FREQUENCY_SOURCE},
    {JOV_QUICK_OPERATION_SOURCE, JOV_OPERATION_SOURCE},
    {JOV_QUICK_MOTOR_CURRENT, JOV_MOTOR_CURRENT},
    {JOV_QUICK_MIN_FREQUENCY, JOV_MIN_FREQUENCY},
    {JOV_QUICK_MAX_FREQUENCY, JOV_MAX_FREQUENCY},
    {JOV_QUICK_ACCELERATION, JOV_ACCELERATION_1},
    {JOV_QUICK_DECELERATION, JOV_DECELERATION_1},
};

// A list number is usable from 1 up to both the table size and PARAM_COUNT; 0 and negative numbers
// never are.
bool inTable(int listNo)
{
    return listNo >= 1 && listNo <= PARAM_LIST.size() && listNo <= PARAM_COUNT;
}

// The pairs of the program's tables: JOV6600 with both entries present.
template <typename Visit>
void forEachPair(Visit visit)
{
    if (DRIVE_FAMILY != FAMILY_JOV6600)
        return;
    for (const auto& [quickStart, master] : kQuickStartMasters)
        if (inTable(quickStart) && inTable(master))
            visit(quickStart, master);
}

// Returns the other entry of the pair listNo belongs to, or 0 when it is in none or the family is
// not JOV6600; VALUE_LIMITS tests that 0 as false.
int partnerOf(int listNo)
{
    int partner = 0;
    forEachPair([&](int quickStart, int master) {
        if (listNo == quickStart)
            partner = master;
        else if (listNo == master)
            partner = quickStart;
    });
    return partner;
}

// Default is copied too, so the pair shares its whole value block, not only the current value.
void copyValueBlock(const PARAM_REC& from, PARAM_REC& to)
{
    to.Column = from.Column;
    to.Active = from.Active;
    to.Default = from.Default;
}

// The quick-start value, within the limits of the pair, becomes the master's too.
void quickStartToMaster(int quickStart, int master)
{
    PARAM_REC& q = PARAM_LIST[quickStart];
    const ValueLimits limits = VALUE_LIMITS(quickStart);
    // When min lies above max nothing is clamped, since std::clamp needs min not above max.
    // Example: limits 50..400 turn a column value 45 into 50. Default is copied as it stands.
    if (limits.min <= limits.max) {
        for (float& v : q.Column)
            v = std::clamp(v, limits.min, limits.max);
        q.Active = std::clamp(q.Active, limits.min, limits.max);
    }
    copyValueBlock(q, PARAM_LIST[master]);
}

}  // namespace

ValueLimits VALUE_LIMITS(int listNo)
{
    if (!inTable(listNo))
        return {};
    const PARAM_REC& e = PARAM_LIST[listNo];
    ValueLimits limits{e.Min, e.Max};
    if (const int partner = partnerOf(listNo)) {
        const PARAM_REC& p = PARAM_LIST[partner];
        // Example: the entry from 40 to 400 and its partner from 50 to 600 give both from 50 to
        // 400.
        const ValueLimits both{std::max(e.Min, p.Min), std::min(e.Max, p.Max)};
        // Limits that leave no value in common (a flash file's fault) narrow nothing.
        if (both.min <= both.max)
            limits = both;
    }
    return limits;
}

void COPY_MASTERS_TO_QUICK_START()
{
    forEachPair([](int quickStart, int master) {
        copyValueBlock(PARAM_LIST[master], PARAM_LIST[quickStart]);
    });
}

void COPY_QUICK_START_TO_MASTERS()
{
    forEachPair(quickStartToMaster);
}

void MIRROR_FOLLOWS_MASTER(int listNo)
{
    forEachPair([listNo](int quickStart, int master) {
        if (listNo == master)
            copyValueBlock(PARAM_LIST[master], PARAM_LIST[quickStart]);
    });
}

void PAIRS_FOLLOW_RECEIVED()
{
    // When both entries were received the master wins, and its block goes to the quick-start entry
    // without clamping.
    forEachPair([](int quickStart, int master) {
        if (IS_RECEIVED(master))
            copyValueBlock(PARAM_LIST[master], PARAM_LIST[quickStart]);
        else if (IS_RECEIVED(quickStart))
            quickStartToMaster(quickStart, master);
    });
}
