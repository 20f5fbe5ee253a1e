#pragma once
// JOV6600 keeps nine settings twice: the quick-start entries of group 20 and their master
// entries in groups 50 and 60. The pair is one setting: both entries hold the same value
// block (four columns, Active, Default) and take values within the limits both accept.
// Nothing here acts for WEZ6600.

// The quick-start entries take their masters' value blocks, and the reverse. A copy to
// the masters keeps the value within the limits of the pair and gives it to both.
void COPY_MASTERS_TO_QUICK_START();
void COPY_QUICK_START_TO_MASTERS();

// A master changed outside the quick-start editors (a raise of the maximum frequency):
// its quick-start entry takes its value block, so that a later copy of the quick-start
// entries to the masters changes nothing. Nothing for an entry that is no master.
void MIRROR_FOLLOWS_MASTER(int listNo);

// After a read of some groups into program memory (the received marks of
// model/ReceivedValues.h): a received master gives its value block to its quick-start
// entry; a quick-start entry received without its master gives its block to the master.
// A read of the whole drive takes both entries as the drive holds them.
void PAIRS_FOLLOW_RECEIVED();

// The limits a value of the entry must keep: its own Min and Max, narrowed by those of
// its partner when it is one of a pair (20.07 from 40 Hz, its master 50.04 from 50 Hz:
// both from 50 Hz).
struct ValueLimits {
    float min = 0;
    float max = 0;
};
ValueLimits VALUE_LIMITS(int listNo);
