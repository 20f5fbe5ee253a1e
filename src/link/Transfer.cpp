/*
 * Moves parameter values between PARAM_LIST and the drive one register at a time. A receive fills
 * TRANSFER_LIST with the selectable entries of the chosen groups, reads each register and stores
 * it through STORE_RECEIVED_VALUE. A transmit builds the same kind of list, also filtered by the
 * drive's run state, reorders the JOV6600 ordered pairs, and writes each value from `method`'s
 * column. Both show their progress through transferStatus() and end on TRANSFER_ABORT or a failed
 * request. During a write, PREPARE_DRIVE_FOR_WRITE records the terminals it zeroes in
 * zeroedTerminals, transmitList removes each one it writes again and counts its writes in tally,
 * and the closing report names what is left.
 */
#include "link/Transfer.h"

#include "link/CommBusy.h"
#include "link/DriveIdentity.h"
#include "link/Requests.h"
#include "link/TransferStatus.h"
#include "link/TransferValues.h"
#include "link/UnfinishedTransfer.h"
#include "model/ListNumbers.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "platform/Prompter.h"
#include "platform/Waits.h"
#include "model/EventLog.h"

#include <array>
#include <optional>

// Each list routine fills this from index 0; only the first `count` entries belong to the running
// transfer, and entries past them still hold an earlier list's numbers.
std::array<quint16, TRANSFER_LIST_SIZE> TRANSFER_LIST{};
bool SHOW_EMPTY_PAGE_MESSAGE = true;

static_assert(ParamTable::capacity <= TRANSFER_LIST_SIZE,
              "every entry of the table must fit the transfer list");

namespace {

using platform::Button;

// On a JOV6600, IS_EXTENSION_IO keeps these list numbers out of every list receive and transmit.
constexpr int kJovExtensionIo[] = {JOV_EXTENSION_INPUT_1, JOV_EXTENSION_INPUT_2,
                                   JOV_EXTENSION_OUTPUT_1, JOV_EXTENSION_OUTPUT_2};

// The input terminals a stopped drive gets 0 in before a whole-list write, in this order.
constexpr int kJovTerminals[] = {JOV_INPUT_DI3, JOV_INPUT_DI4, JOV_INPUT_DI5, JOV_INPUT_DI6};
// The WEZ6600 registers that PREPARE_DRIVE_FOR_WRITE sets to 0 on a stopped drive, in this order;
// every family other than WEZ6600 gets kJovTerminals instead.
constexpr int kWezTerminals[] = {WEZ_SKIP_FREQUENCY_1_LOW, WEZ_SKIP_FREQUENCY_2_LOW,
                                 WEZ_SKIP_FREQUENCY_3_LOW, WEZ_INPUT_D3, WEZ_INPUT_D4};

// After the last write of a list the drive gets time to store it.
constexpr quint16 SETTLE_TICKS = 10;

// The list numbers that PREPARE_DRIVE_FOR_WRITE set to 0 and that no write of this run has given a
// value since; takeZeroedTerminals empties it when it is reported.
QList<int> zeroedTerminals;

// The parameters the running write has given their program values, and the last of them.
struct WriteTally {
    int written = 0;
    int lastListNo = 0;
};
// transmitList and PREPARE_DRIVE_FOR_WRITE reset this at their start, so reportUnfinishedWrite
// counts only the current run.
WriteTally tally;

// How a write ended: the user may decline before the drive is touched.
enum class WriteEnd { Completed, Declined, Stopped };

// The whole-list routines keep the empty-page messages quiet while they run.
class WholeListScope {
public:
    // The destructor sets the flag back to true on every way out, early returns included, so a
    // later group or single transfer shows its messages again.
    WholeListScope() { SHOW_EMPTY_PAGE_MESSAGE = false; }
    ~WholeListScope() { SHOW_EMPTY_PAGE_MESSAGE = true; }
    WholeListScope(const WholeListScope&) = delete;
    WholeListScope& operator=(const WholeListScope&) = delete;
};

// The guard before every PARAM_LIST index: list numbers start at 1, and both PARAM_COUNT and the
// table's real size cap the top, so 0 or PARAM_COUNT + 1 return false.
bool inTable(int listNo)
{
    return listNo >= 1 && listNo <= PARAM_COUNT && listNo <= PARAM_LIST.size();
}

QString familyName()
{
    return FAMILY_NAME(DRIVE_FAMILY);
}

// Marks the end of a transfer that did not finish.
bool stopTransfer()
{
    TRANSFER_ABORT = true;
    HIDE_STATUS_WINDOW();
    // Always false, so a caller can write `ok || stopTransfer()` and pass the failure on, as
    // writeParameter does.
    return false;
}

// One parameter's value of `method`'s column to the drive; a failure stops the transfer.
bool writeParameter(const PARAM_REC& p, int method)
{
    quint16 raw = 0;
    // The transfer is stopped before the warning, so the status window is already hidden when the
    // report appears.
    if (!VALUE_TO_RAW(p, method, raw)) {
        stopTransfer();
        REPORT_VALUE_NOT_SENDABLE(p, method);
        return false;
    }
    // Short-circuit: stopTransfer runs only when the write fails, and its false becomes the
    // result.
    return WRITE_REGISTER(SLAVE_ADDRESS, p.Address, raw) || stopTransfer();
}

// Program memory is left as it was: the caller copies received values only from a
// complete read.
bool stopReceive()
{
    stopTransfer();
    REPORT_UNFINISHED_READ();
    return false;
}

void startProgress(int count, const QString& caption)
{
    TransferStatus& status = transferStatus();
    // SetBar still uses the previous transfer's step count here, because SetStatusMinMax comes
    // after it; on the very first transfer that count is 0 and this call changes nothing.
    status.SetBar(0, {}, {});
    SHOW_STATUS_WINDOW();
    status.SetStatusMinMax(count);
    status.SetInfo(caption);
}

void showProgress(int step, const PARAM_REC& p, float value)
{
    // The bar position is step over the count set by startProgress, so step 3 of 8 puts it at 38.
    transferStatus().SetBar(step, FORMAT_TRANSFER_VALUE(p.Scale, value) + ' ' + p.UnitText,
                            p.Name);
}

// Part of the given groups, selectable, and not excluded by the transmit's choices;
// the run state is judged apart.
bool listCandidate(int listNo, const GroupSets& sets, int method, bool excludeSize,
                   bool excludeMotor)
{
    if (!inTable(listNo) || IS_EXTENSION_IO(listNo))
        return false;
    const PARAM_REC& p = PARAM_LIST[listNo];
    // This check calls IS_SELECTABLE with its default third argument; the send and receive loops
    // check again with false just before each request.
    return sets.holds(p.Group) && IS_SELECTABLE(p, method) &&
           !(excludeSize && p.SizeDependent) && !(excludeMotor && p.MotorDependent);
}

bool mayChangeNow(const PARAM_REC& p, bool running)
{
    // On a running drive, only entries whose RunChange is exactly 1 pass; a stopped drive takes
    // every entry.
    return !running || p.RunChange == 1;
}

// An ordered pair of the JOV6600: the drive takes a new first member only on the right
// side of its second member's current value (the sleep frequency at most the wake
// frequency, the rated current at least the no-load current), so the second member goes
// first when the new first value would land on the wrong side.
struct OrderedPair {
    int first;
    int second;
    bool firstAtMostSecond;
    bool secondMustGoFirst(quint16 driveSecond, quint16 newFirst) const
    {
        // Sleep/wake pair (first at most second): with the drive's wake value at 300, a new sleep
        // value of 350 gives 350 > 300, so wake goes first, while 250 keeps the list order.
        // Current pair: with the drive's no-load value at 40, a new rated current of 30 gives 30 <
        // 40, so the no-load current goes first.
        return firstAtMostSecond ? newFirst > driveSecond : newFirst < driveSecond;
    }
};
constexpr OrderedPair kOrderedPairs[] = {
    {JOV_SLEEP_FREQUENCY, JOV_WAKE_FREQUENCY, true},
    {JOV_MOTOR_CURRENT, JOV_NO_LOAD_CURRENT, false},
};

// The drive's current values of the second members of the ordered pairs this transfer
// may write whole (both members candidates); read before the run state, as the drive's
// current values decide the order. False when a read fails.
using PairValues = std::array<std::optional<quint16>, std::size(kOrderedPairs)>;
bool readPairValues(const GroupSets& sets, int method, bool excludeSize, bool excludeMotor,
                    PairValues& values)
{
    // A pair whose members are not both candidates keeps an empty optional, and orderPairs then
    // leaves it alone.
    for (size_t i = 0; i < std::size(kOrderedPairs); ++i) {
        const OrderedPair& pair = kOrderedPairs[i];
        if (!listCandidate(pair.first, sets, method, excludeSize, excludeMotor) ||
            !listCandidate(pair.second, sets, method, excludeSize, excludeMotor))
            continue;
        quint16 driveSecond = 0;
        // Abort is checked before each read, so pressing it between reads stops the transfer
        // before the next request.
        if (TRANSFER_ABORT ||
            !READ_REGISTER(SLAVE_ADDRESS, PARAM_LIST[pair.second].Address, driveSecond))
            return false;
        values[i] = driveSecond;
    }
    return true;
}

// Puts the second member of an ordered pair first where the drive needs it; only a pair
// the list holds whole is reordered (both members are then neighbours in it).
void orderPairs(int count, int method, const PairValues& values)
{
    for (size_t i = 0; i < std::size(kOrderedPairs); ++i) {
        const OrderedPair& pair = kOrderedPairs[i];
        int k = 0;
        // The scan stops at count - 1 when the first member is absent, so the check below also
        // rejects a first member that stands last in the list.
        while (k + 1 < count && TRANSFER_LIST[size_t(k)] != pair.first)
            ++k;
        // Skipped when no drive value was read, or when the first member is not followed directly
        // by the second.
        if (!values[i] || k + 1 >= count || TRANSFER_LIST[size_t(k + 1)] != pair.second)
            continue;
        quint16 newFirst = 0;
        // When the new first value cannot be converted to a register, the pair keeps its list
        // order.
        if (VALUE_TO_RAW(PARAM_LIST[pair.first], method, newFirst) &&
            pair.secondMustGoFirst(*values[i], newFirst))
            std::swap(TRANSFER_LIST[size_t(k)], TRANSFER_LIST[size_t(k + 1)]);
    }
}

QString parameterLine(int listNo)
{
    const PARAM_REC& p = PARAM_LIST[listNo];
    return DOTTED_DESIGNATION(p) + ' ' + p.Name;
}

QStringList takeZeroedTerminals()
{
    // Returns the names and empties the list, so each zeroed terminal is reported at most once.
    QStringList lines;
    for (int n : std::as_const(zeroedTerminals))
        lines.append(parameterLine(n));
    zeroedTerminals.clear();
    return lines;
}

void reportTerminalsLeftAtZero()
{
    const QStringList terminals = takeZeroedTerminals();
    if (!terminals.isEmpty())
        platform::beepAndWarn(TERMINALS_LEFT_AT_ZERO_TEXT(terminals));
}

// A write that stopped says what the drive now holds.
bool reportUnfinishedWrite()
{
    UnfinishedWrite write;
    write.written = tally.written;
    // When nothing was written, lastListNo is still 0 and is never looked up.
    if (tally.written > 0)
        write.lastWritten = parameterLine(tally.lastListNo);
    write.terminalsAtZero = takeZeroedTerminals();
    REPORT_UNFINISHED_WRITE(write);
    return false;
}

WriteEnd transmitList(const GroupSets& sets, int method, bool excludeSize, bool excludeMotor,
                      DriveChangeQuestion question)
{
    // Reset before the question, so a decline or an early stop reports no writes from an earlier
    // run.
    tally = {};
    // With AlreadyAnswered there is no question here; transmitAll passes it because it asked
    // before zeroing any terminal.
    if (question == DriveChangeQuestion::Ask && !CONFIRM_DRIVE_CHANGE())
        return WriteEnd::Declined;

    PairValues pairValues;
    // Only a JOV6600 reads the pair values; on other families every optional stays empty and
    // orderPairs changes nothing.
    if (DRIVE_FAMILY == FAMILY_JOV6600 &&
        !readPairValues(sets, method, excludeSize, excludeMotor, pairValues))
        return WriteEnd::Stopped;

    bool running = false;
    // An Abort or a failed run-state read returns Stopped before anything is written, so the
    // report shows 0 parameters written.
    if (TRANSFER_ABORT || !IS_DRIVE_RUNNING(DRIVE_FAMILY, running))
        return WriteEnd::Stopped;

    int count = 0;
    for (int n = 1; n <= PARAM_COUNT; ++n)
        if (listCandidate(n, sets, method, excludeSize, excludeMotor) &&
            mayChangeNow(PARAM_LIST[n], running))
            TRANSFER_LIST[size_t(count++)] = quint16(n);
    // Runs after the list is complete, because both pair members must already be in place as
    // neighbours.
    orderPairs(count, method, pairValues);

    // An empty list counts as Completed, not as a failure; the whole-list routines keep the
    // message quiet.
    if (count == 0) {
        if (SHOW_EMPTY_PAGE_MESSAGE)
            platform::beepAndWarn(
                running ? QStringLiteral("This page contains no active parameters that can be "
                                         "changed during running.")
                        : QStringLiteral("This page contains no active parameters."));
        return WriteEnd::Completed;
    }

    startProgress(count, QStringLiteral("Transmitting Parameters to the ") + familyName());
    // k counts from 1, so it is the bar's step number, and the last entry brings the bar to 100.
    for (int k = 1; k <= count; ++k) {
        const int n = TRANSFER_LIST[size_t(k - 1)];
        const PARAM_REC& p = PARAM_LIST[n];
        // Entries skipped here still count in the total, so the bar jumps past them.
        if (!sets.holds(p.Group) || !IS_SELECTABLE(p, method, false))
            continue;
        if (TRANSFER_ABORT || !writeParameter(p, method)) {
            stopTransfer();
            return WriteEnd::Stopped;
        }
        tally = {tally.written + 1, n};
        // A terminal that has now received its program value is no longer named as left at 0.
        zeroedTerminals.removeAll(n);
        showProgress(k, p, p.Column[size_t(method)]);
    }
    // One tick, then the log entry, then SETTLE_TICKS before the window is hidden.
    platform::WAIT_DELAY_TICKS(1);
    LOG_EVENT(QStringLiteral("Transmitted Parameters to ") + familyName());
    platform::WAIT_DELAY_TICKS(SETTLE_TICKS);
    HIDE_STATUS_WINDOW();
    return WriteEnd::Completed;
}

bool transmitAll(int method, int type)
{
    bool running = false;
    // A failed run-state read is reported as an unfinished write with nothing written; no question
    // has been asked yet.
    if (!IS_DRIVE_RUNNING(DRIVE_FAMILY, running)) {
        tally = {};
        return reportUnfinishedWrite();
    }
    // Answering No for a running drive ends the transfer with false before anything is written.
    if (running &&
        platform::ask(platform::PromptKind::Confirmation,
                      QStringLiteral("Motor is running, transmit all parameters that can be "
                                     "changed during running?"),
                      Button::Yes | Button::No) != Button::Yes)
        return false;
    // Asked before the drive is touched: a Cancel must leave its input terminals alone.
    if (!CONFIRM_DRIVE_CHANGE())
        return false;
    // PREPARE_DRIVE_FOR_WRITE reports its own failure, so this only passes the false on.
    if (!PREPARE_DRIVE_FOR_WRITE())
        return false;
    // `type` turns on at most one exclusion; TRANSMIT_EVERYTHING or any other value turns on
    // neither.
    return TRANSMIT_LIST(GroupSets::allGroups(), method, type == TRANSMIT_WITHOUT_SIZE_DEPENDENT,
                         type == TRANSMIT_WITHOUT_MOTOR_DEPENDENT,
                         DriveChangeQuestion::AlreadyAnswered);
}

}  // namespace

GroupSets GroupSets::allGroups()
{
    GroupSets sets;
    // Only the digit characters are set, so a group such as "8A" is not held even by allGroups.
    for (char c = '0'; c <= '9'; ++c) {
        sets.first.set(size_t(c));
        sets.second.set(size_t(c));
    }
    return sets;
}

GroupSets GroupSets::ofGroup(const QString& group)
{
    GroupSets sets;
    // A group shorter than two characters, or with a character above 255, gives empty sets that
    // hold nothing.
    if (group.size() >= 2 && group[0].unicode() < 256 && group[1].unicode() < 256) {
        sets.first.set(group[0].unicode());
        sets.second.set(group[1].unicode());
    }
    return sets;
}

bool GroupSets::holds(const QString& group) const
{
    // The < 256 checks come before test(), which would otherwise throw std::out_of_range for a
    // larger character code.
    return group.size() >= 2 && group[0].unicode() < 256 && group[1].unicode() < 256 &&
           first.test(group[0].unicode()) && second.test(group[1].unicode());
}

bool IS_EXTENSION_IO(int listNo)
{
    // Other families have no extension I/O entries to exclude.
    if (DRIVE_FAMILY != FAMILY_JOV6600)
        return false;
    for (int n : kJovExtensionIo)
        if (n == listNo)
            return true;
    return false;
}

bool RECEIVE_ALL(int method)
{
    CommBusyScope busy;
    WholeListScope wholeList;
    // Cleared after the scopes are set up, so an Abort left over from an earlier transfer does not
    // end this one at once.
    TRANSFER_ABORT = false;
    const bool result = RECEIVE_LIST(GroupSets::allGroups(), method);
    HIDE_STATUS_WINDOW();
    return result;
}

bool RECEIVE_LIST(const GroupSets& sets, int method)
{
    // The marks are cleared first, so after a stopped read only the entries read in this run are
    // marked.
    CLEAR_RECEIVED_MARKS();
    int count = 0;
    for (int n = 1; n <= PARAM_COUNT; ++n)
        if (inTable(n) && !IS_EXTENSION_IO(n) && sets.holds(PARAM_LIST[n].Group) &&
            IS_SELECTABLE(PARAM_LIST[n], method))
            TRANSFER_LIST[size_t(count++)] = quint16(n);
    if (count == 0) {
        if (SHOW_EMPTY_PAGE_MESSAGE)
            platform::beepAndWarn(QStringLiteral("This page contains no active parameters."));
        return true;
    }

    startProgress(count, QStringLiteral("Receiving Parameters from the ") + familyName());
    for (int k = 1; k <= count; ++k) {
        const int n = TRANSFER_LIST[size_t(k - 1)];
        const PARAM_REC& p = PARAM_LIST[n];
        if (!sets.holds(p.Group) || !IS_SELECTABLE(p, method, false))
            continue;
        quint16 raw = 0;
        bool ignored = false;
        if (TRANSFER_ABORT || !READ_REGISTER_IGNORABLE(SLAVE_ADDRESS, p.Address, raw, ignored))
            return stopReceive();
        // An ignored read stores nothing and does not move the bar for that step.
        if (ignored) {
            LOG_EVENT(QStringLiteral("Parameter receive error NO#: ") + DOTTED_DESIGNATION(p) +
                      ' ' + p.Name + '\t' + QStringLiteral(" IGNORED!"));
            continue;
        }
        // Kept leaves the entry unmarked, because STORE_RECEIVED_VALUE has put the program value
        // back into Active; TableFault has already set TRANSFER_ABORT.
        switch (STORE_RECEIVED_VALUE(n, raw, method)) {
        case ReceivedValue::Stored:
            MARK_RECEIVED(n);
            break;
        case ReceivedValue::Kept:
            break;
        case ReceivedValue::TableFault:
            return stopReceive();
        }
        // The bar shows Active, which after Kept is the program value.
        showProgress(k, p, p.Active);
    }
    platform::WAIT_DELAY_TICKS(1);
    HIDE_STATUS_WINDOW();
    return true;
}

bool TRANSMIT_ALL(int method, int type)
{
    CommBusyScope busy;
    WholeListScope wholeList;
    TRANSFER_ABORT = false;
    const bool result = transmitAll(method, type);
    HIDE_STATUS_WINDOW();
    return result;
}

bool CONFIRM_DRIVE_CHANGE()
{
    // With the option off there is no prompt; with it on, only Yes goes on, while Cancel or
    // closing the box returns false.
    if (!OPTION_CONFIRM_DRIVE_CHANGE)
        return true;
    return platform::ask(platform::PromptKind::Warning,
                         QStringLiteral("Change drive parameter values?"),
                         Button::Yes | Button::Cancel) == Button::Yes;
}

bool TRANSMIT_LIST(const GroupSets& sets, int method, bool excludeSizeDependent,
                   bool excludeMotorDependent, DriveChangeQuestion question)
{
    const WriteEnd end =
        transmitList(sets, method, excludeSizeDependent, excludeMotorDependent, question);
    // A Stopped write reports what the drive now holds; Completed and Declined only name the
    // terminals still at 0, and a decline returns false.
    if (end == WriteEnd::Stopped)
        return reportUnfinishedWrite();
    reportTerminalsLeftAtZero();
    return end == WriteEnd::Completed;
}

bool TRANSMIT_PARAMETER(int listNo, int method)
{
    if (!inTable(listNo))
        return false;
    // A single parameter asks its own singular question instead of calling CONFIRM_DRIVE_CHANGE.
    if (OPTION_CONFIRM_DRIVE_CHANGE &&
        platform::ask(platform::PromptKind::Warning,
                      QStringLiteral("Change drive parameter value?"),
                      Button::Yes | Button::Cancel) != Button::Yes)
        return false;
    bool running = false;
    if (TRANSFER_ABORT || !IS_DRIVE_RUNNING(DRIVE_FAMILY, running))
        return false;
    const PARAM_REC& p = PARAM_LIST[listNo];
    if (!IS_SELECTABLE(p, method) || !mayChangeNow(p, running)) {
        if (SHOW_EMPTY_PAGE_MESSAGE)
            platform::beepAndWarn(
                running ? QStringLiteral("This parameter cannot be changed during running")
                        : QStringLiteral("This parameter is currently not active"));
        // An inactive parameter, or one that cannot change while running, returns true: nothing
        // was sent, but nothing failed.
        return true;
    }

    startProgress(1, QStringLiteral("Transmitting Parameter ") + QString::number(listNo) +
                         QStringLiteral(" to ") + familyName());
    // When this stricter check fails, nothing is written, yet the call still waits, hides the
    // window and returns true.
    if (IS_SELECTABLE(p, method, false)) {
        if (TRANSFER_ABORT)
            return stopTransfer();
        // writeParameter has already stopped the transfer and hidden the window.
        if (!writeParameter(p, method))
            return false;
        showProgress(1, p, p.Column[size_t(method)]);
        LOG_EVENT(QStringLiteral("Transmitted single parameter no: ") + DOTTED_DESIGNATION(p) +
                  ' ' + p.Name);
    }
    platform::WAIT_DELAY_TICKS(1);
    platform::WAIT_DELAY_TICKS(SETTLE_TICKS);
    HIDE_STATUS_WINDOW();
    return true;
}

bool PREPARE_DRIVE_FOR_WRITE()
{
    // Both are cleared first, so a failure report names only this run's terminals.
    zeroedTerminals.clear();
    tally = {};
    bool running = false;
    if (!IS_DRIVE_RUNNING(DRIVE_FAMILY, running))
        return reportUnfinishedWrite();
    // A running drive keeps its terminals, and nothing is recorded.
    if (running)
        return true;
    const bool wez = DRIVE_FAMILY == FAMILY_WEZ6600;
    const QList<int> terminals =
        wez ? QList<int>(std::begin(kWezTerminals), std::end(kWezTerminals))
            : QList<int>(std::begin(kJovTerminals), std::end(kJovTerminals));
    for (int n : terminals) {
        // A terminal number outside the table is skipped without a write.
        if (!inTable(n))
            continue;
        if (TRANSFER_ABORT || !WRITE_REGISTER(SLAVE_ADDRESS, PARAM_LIST[n].Address, 0))
            return reportUnfinishedWrite();
        // The terminal is added only after its write succeeds, so a failure part way names exactly
        // the terminals already set to 0.
        zeroedTerminals.append(n);
    }
    return true;
}

bool READ_DRIVE_MAX_FREQUENCY(quint16& raw)
{
    // Set first, so every false return leaves raw at 0.
    raw = 0;
    if (!inTable(JOV_MAX_FREQUENCY))
        return false;
    return READ_REGISTER(SLAVE_ADDRESS, PARAM_LIST[JOV_MAX_FREQUENCY].Address, raw);
}
