#pragma once
// What the user is told when a transfer stops before its end (Abort, or a failure): what
// the drive and program memory now hold. Each report is one message box and one line of
// the event log with the same text.

#include <QString>
#include <QStringList>

// How far a write got.
struct UnfinishedWrite {
    // Parameters that got their values from program memory, and the last of them
    // ("50.04 Maximum Output Frequency (M)").
    int written = 0;
    QString lastWritten;
    // Input terminals set to 0 before the write and not written again, in the same form.
    QStringList terminalsAtZero;
};

void REPORT_UNFINISHED_WRITE(const UnfinishedWrite& write);

// A read that stopped: program memory takes received values only from a complete read.
void REPORT_UNFINISHED_READ();

// A write that did finish but did not write these input terminals again.
QString TERMINALS_LEFT_AT_ZERO_TEXT(const QStringList& terminals);
