#pragma once
// Values that came into program memory's Active copies from outside (a drive's read or a
// file).

// Which entries of PARAM_LIST hold a received value in Active. Every receive clears the
// marks when it starts and marks each entry whose value it stored (not the ignored,
// refused or unselected ones). A file reader that puts a file's values into Active does
// the same: CLEAR_RECEIVED_MARKS, then MARK_RECEIVED for each entry it set.
void CLEAR_RECEIVED_MARKS();
void MARK_RECEIVED(int listNo);
bool IS_RECEIVED(int listNo);
int RECEIVED_COUNT();

// Program memory takes the received values: Column[CONTROL_METHOD] := Active for every
// marked entry available under CONTROL_METHOD. Unmarked entries keep their column value,
// whatever their Active holds (it may be a leftover of another table or of an edit).
// The marks stay, so a second copy changes nothing. Call it only right after the receive
// or file read that set the marks, before anything rebuilds the tables.
void COPY_RECEIVED_TO_COLUMN();
