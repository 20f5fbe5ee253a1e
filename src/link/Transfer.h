#pragma once
// The transfer engine: parameter values between program memory (PARAM_LIST) and the
// drive, one register per parameter, with the "Transfer Status" progress window.
// Whole lists, the groups of a window and single parameters, and the preparation of a
// stopped drive for a whole-list write. The check before a write is link/DriveCheck.
//
// Every routine returns true for success. A failed request, the progress window's Abort
// and a table fault set TRANSFER_ABORT and end the transfer with false; what was written
// stays in the drive, what was received stays in Active and is marked received.

#include "model/ParamRec.h"
#include "model/ParameterValues.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <bitset>

// The groups a transfer takes: an entry belongs to it when the first character of its
// group is in `first` and the second in `second`.
struct GroupSets {
    std::bitset<256> first;
    std::bitset<256> second;

    // "0".."9" in both: every group (the whole-list transfers).
    static GroupSets allGroups();
    // The one group of a window, e.g. "80": {8} and {0}.
    static GroupSets ofGroup(const QString& group);
    bool holds(const QString& group) const;
};

// The list numbers of the running transfer, in send order.
inline constexpr int TRANSFER_LIST_SIZE = 300;
extern std::array<quint16, TRANSFER_LIST_SIZE> TRANSFER_LIST;
// "This page contains no active parameters." and its siblings are shown only for group
// and single transfers; the whole-list routines clear it while they run.
extern bool SHOW_EMPTY_PAGE_MESSAGE;

// Every transfer selects entries by IS_SELECTABLE (model/ParameterValues.h).
// JOV6600 30.26, 30.27, 40.06 and 40.07 (the extension inputs and outputs) are never part
// of a list transfer.
bool IS_EXTENSION_IO(int listNo);

// Reads every selectable parameter of all groups into Active. COMM_BUSY is set for the
// whole run. The caller copies the values into program memory with
// COPY_RECEIVED_TO_COLUMN where they are to become it.
bool RECEIVE_ALL(int method);
// The work of RECEIVE_ALL for the given groups. A refused read answered with Ignore (or
// skipped under option L22) is logged and leaves the entry as it was.
bool RECEIVE_LIST(const GroupSets& sets, int method);

inline constexpr int TRANSMIT_EVERYTHING = 0;
inline constexpr int TRANSMIT_WITHOUT_SIZE_DEPENDENT = 4;
inline constexpr int TRANSMIT_WITHOUT_MOTOR_DEPENDENT = 5;
// Writes every selectable parameter of all groups from `method`'s column. A running drive
// is offered only the parameters that may change while it runs (after asking); a stopped
// one first gets 0 in its input terminals (PREPARE_DRIVE_FOR_WRITE). With option L2 the
// user is asked "Change drive parameter values?" before anything is written.
// COMM_BUSY is set for the whole run.
bool TRANSMIT_ALL(int method, int type);

// With option L2: "Change drive parameter values?" (Yes / Cancel); true to go on.
bool CONFIRM_DRIVE_CHANGE();
enum class DriveChangeQuestion {
    Ask,
    AlreadyAnswered,  // the caller asked CONFIRM_DRIVE_CHANGE before preparing the drive
};
// Writes the selectable parameters of the given groups from `method`'s column, in list
// order except for the JOV6600 pairs 50.54 / 50.55 and 60.01 / 60.02, which are ordered by
// the drive's current values when both members are written. Input terminals that
// PREPARE_DRIVE_FOR_WRITE set to 0 and that this transfer did not write again are named
// to the user when it ends.
bool TRANSMIT_LIST(const GroupSets& sets, int method, bool excludeSizeDependent,
                   bool excludeMotorDependent,
                   DriveChangeQuestion question = DriveChangeQuestion::Ask);
// Writes one parameter from `method`'s column.
bool TRANSMIT_PARAMETER(int listNo, int method);

// A stopped drive gets 0 in its input-terminal registers (JOV6600 30.12..30.15; WEZ6600
// 08.09, 08.11, 08.13, 04.05, 04.06), so that the new assignments cannot clash with the
// old ones while the list is written; a running drive is left as it is. Ask first
// (CONFIRM_DRIVE_CHANGE), then transmit with DriveChangeQuestion::AlreadyAnswered. When it
// fails part way, the terminals already set to 0 are named to the user.
bool PREPARE_DRIVE_FOR_WRITE();
// The drive's raw register value of 50.04 (maximum output frequency, JOV_MAX_FREQUENCY).
bool READ_DRIVE_MAX_FREQUENCY(quint16& raw);
