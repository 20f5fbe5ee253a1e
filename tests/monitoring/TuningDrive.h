#pragma once
// A scripted drive that tunes, for the auto-tuning tests on a ScriptedLine.

#include "ScriptedLine.h"
#include "link/Requests.h"

namespace testing {

namespace tuning {
constexpr quint16 kTuning = 0x0402, kSource = 0x0003, kCommand = 0x0706, kStatus = 0x0709;
constexpr quint16 kOriginalSource = 1;  // the drive's own terminals
}  // namespace tuning

// A drive that tunes: a run command with 60.03 at 1 or 2 makes the status word follow
// `tuningStatus` (one entry per status read, the last one staying), a stop makes it
// follow `stoppingStatus`. Like the real drive it refuses the operation source while
// not standing still, and takes commands only with the source on serial.
struct TuningDrive {
    QList<int> tuningStatus{2, 3, 3, 3, 0};
    QList<int> stoppingStatus{1, 1, 0};
    QList<int> pending;
    int status = 0;
    bool neverStarts = false;
    // One whole request (all its attempts) to this register, and value for a write,
    // goes unanswered.
    int failRegister = -1;
    bool failWrite = true;
    int failValue = -1;
    bool failed = false;
    // After a run command, this many whole reads of the command word go unanswered: the
    // stop that follows does not reach the drive until they are used up.
    int missedCommandReads = 0;
    // The drive answers nothing while set.
    bool silent = false;

    QByteArray answer(ScriptedLine& line, const QByteArray& frame)
    {
        using namespace tuning;
        const quint16 reg = registerOf(frame);
        const bool write = frame[1] == 6;
        const quint16 value = quint16(quint8(frame[4]) << 8 | quint8(frame[5]));
        if (silent)
            return {};
        if (!write && reg == kCommand && runWritten && missedCommandReads > 0) {
            if (++commandReadAttempts % REQUEST_ATTEMPTS == 0)
                --missedCommandReads;
            return {};
        }
        if (int(reg) == failRegister && write == failWrite && (!write || failValue < 0 || failValue == value) &&
            !failed) {
            if (++failures >= REQUEST_ATTEMPTS)
                failed = true;
            return {};
        }
        if (write && reg == kSource && status != 0)
            return withCrc(bytes({1, 0x86, 7}));
        if (write && reg == kCommand && (value & 3) == 2)
            runWritten = true;
        if (write && reg == kCommand && line.registers[kSource] == 3) {
            if ((value & 3) == 2 && status == 0 && !neverStarts &&
                (line.registers[kTuning] == 1 || line.registers[kTuning] == 2))
                pending = tuningStatus;
            else if ((value & 3) == 1 && status != 0)
                pending = stoppingStatus;
        }
        if (!write && reg == kStatus) {
            if (!pending.isEmpty())
                status = pending.size() > 1 ? pending.takeFirst() : pending.first();
            line.registers[kStatus] = quint16(0x0400 | status);
        }
        return line.driveReply(frame);
    }
    int failures = 0;
    bool runWritten = false;
    int commandReadAttempts = 0;
};


// Puts `drive` on the scripted line: 60.03 at 0, the operation source on the drive's
// terminals, the drive standing still.
inline void putOn(ScriptedLine& line, TuningDrive& drive)
{
    using namespace tuning;
    line.registers = {{kTuning, 0}, {kSource, kOriginalSource}, {kCommand, 0x0011}, {kStatus, 0x0400}};
    line.answer = [&line, &drive](const QByteArray& f) { return drive.answer(line, f); };
}

}  // namespace testing
