#include "model/ReceivedValues.h"

#include "model/ListNumbers.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"

#include <algorithm>

#include <bitset>
#include <utility>

namespace {

std::bitset<ParamTable::capacity + 1> receivedMarks;

bool inTable(int listNo)
{
    return listNo >= 1 && listNo <= PARAM_LIST.size();
}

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

void copyValueBlock(const PARAM_REC& from, PARAM_REC& to)
{
    to.Column = from.Column;
    to.Active = from.Active;
    to.Default = from.Default;
}

}  // namespace

void CLEAR_RECEIVED_MARKS()
{
    receivedMarks.reset();
}

void MARK_RECEIVED(int listNo)
{
    if (listNo >= 1 && listNo <= ParamTable::capacity)
        receivedMarks.set(size_t(listNo));
}

bool IS_RECEIVED(int listNo)
{
    return listNo >= 1 && listNo <= ParamTable::capacity && receivedMarks.test(size_t(listNo));
}

int RECEIVED_COUNT()
{
    return int(receivedMarks.count());
}

void COPY_RECEIVED_TO_COLUMN()
{
    const size_t m = size_t(qBound(0, CONTROL_METHOD, 3));
    for (int n = 1; n <= PARAM_COUNT && inTable(n); ++n) {
        PARAM_REC& p = PARAM_LIST[n];
        if (IS_RECEIVED(n) && p.InMethod[m])
            p.Column[m] = p.Active;
    }
}

void COPY_MASTERS_TO_QUICK_START()
{
    if (DRIVE_FAMILY != FAMILY_JOV6600)
        return;
    for (const auto& [quickStart, master] : kQuickStartMasters)
        if (inTable(quickStart) && inTable(master))
            copyValueBlock(PARAM_LIST[master], PARAM_LIST[quickStart]);
}

// Some quick-start entries accept values their master refuses (20.07 from 40 Hz, 50.04 from
// 50 Hz): a copy to a master keeps to the master's own limits.
void COPY_QUICK_START_TO_MASTERS()
{
    if (DRIVE_FAMILY != FAMILY_JOV6600)
        return;
    for (const auto& [quickStart, master] : kQuickStartMasters) {
        if (!inTable(quickStart) || !inTable(master))
            continue;
        PARAM_REC& m = PARAM_LIST[master];
        copyValueBlock(PARAM_LIST[quickStart], m);
        if (m.Min > m.Max)
            continue;
        for (float& v : m.Column)
            v = std::clamp(v, m.Min, m.Max);
        m.Active = std::clamp(m.Active, m.Min, m.Max);
    }
}
