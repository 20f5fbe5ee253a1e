/*
 * Holds one received mark per list number in a bitset indexed directly by that number, with index
 * 0 unused, and copies marked Active values into the current control method's column.
 */
#include "model/ReceivedValues.h"

#include "model/ParamTables.h"
#include "model/vardrive.h"

#include <bitset>

namespace {

std::bitset<ParamTable::capacity + 1> receivedMarks;

bool inTable(int listNo)
{
    return listNo >= 1 && listNo <= PARAM_LIST.size();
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
    // The loop ends at the first number past the table. CONTROL_METHOD is clamped to 0..3 above so
    // that it can index InMethod and Column.
    for (int n = 1; n <= PARAM_COUNT && inTable(n); ++n) {
        PARAM_REC& p = PARAM_LIST[n];
        if (IS_RECEIVED(n) && p.InMethod[m])
            p.Column[m] = p.Active;
    }
}
