#pragma once
// What the simulated drive is told on its command line: which drive it plays, how its
// line behaves, and which requests it answers wrongly.

#include <QString>
#include <QStringList>
#include <climits>
#include <optional>
#include <utility>
#include <vector>

enum class Failure {
    Silence,    // no reply at all
    Short,      // the reply without its last two bytes
    BadCrc,     // the reply with its CRC spoiled
    Station,    // the reply from another station (valid CRC)
    Function,   // the reply with another function code (valid CRC)
    Exception,  // an exception reply with the given code
    Late,       // the reply after --late-ms
    Held,       // the reply only once the master sends again, before the answer to that
    Split,      // the reply in two parts, --split-ms apart
    Garbage,    // three stray bytes before the reply
    Hangup,     // the line goes away (the pseudo-terminal is closed) and the drive ends
};

struct FailureRule {
    Failure failure;
    int exceptionCode = 0;
    int firstRequest = 1;  // requests are counted from 1 as they arrive
    int lastRequest = INT_MAX;
    int reg = -1;  // only requests for this register; -1 any
};

// A fault the drive trips on: at start (atSeconds < 0) or that many seconds after it.
struct FaultEvent {
    int code = 0;
    double atSeconds = -1;
};

struct SimOptions {
    int family = 0;  // 0 JOV6600, 1 WEZ6600
    int firmware = -1;  // -1: the family's usual one
    int size = -1;      // -1: the family's first size
    int station = 1;
    bool echo = false;
    int baud = 0;  // 0: no pacing
    double turnaroundMs = 0;
    int lateMs = 300;
    int splitMs = 5;
    QString logPath;
    QString linkPath;
    bool running = false;
    std::vector<FaultEvent> faults;
    bool locked = false;
    // Monitor values wander by a pseudo-random amount drawn from this seed.
    quint64 seed = 1;
    // Milliseconds of drive time that each request adds; 0: drive time is the wall clock.
    double clockStepMs = 0;
    // Motor auto-tuning (JOV6600): seconds from the run command until the drive reports
    // running, seconds it then runs, and a drive that takes the command but never starts.
    double tuneDelaySeconds = 0.5;
    double tuneSeconds = 4;
    bool tuneNeverRuns = false;
    // A drive refuses 50.54 above its 50.55 and 50.55 below its 50.54 (JOV6600).
    bool sleepWakeOrder = false;
    // A drive refuses 60.01 below its 60.02 and 60.02 above its 60.01 (JOV6600).
    bool currentOrder = false;
    // Register values the drive holds at start, after its defaults.
    std::vector<std::pair<int, int>> presets;
    std::vector<FailureRule> failures;
};

// "silence", "exception=2@reg=0x0321", "badcrc@req=1-4", "late@req=3-", "hangup@req=5".
std::optional<FailureRule> PARSE_FAILURE(const QString& spec);
// "7" (at start) or "7@2.5" (2.5 seconds after start): a fault the drive trips on.
std::optional<FaultEvent> PARSE_FAULT(const QString& spec);
// "0x0336=300": a register and the value it holds at start.
std::optional<std::pair<int, int>> PARSE_PRESET(const QString& spec);
// Parses the command line; on a mistake prints it and exits.
SimOptions PARSE_OPTIONS(const QStringList& arguments);
// The drive a become line names (`options`: its words after "become"), read as the
// command line is; the options of the line itself are refused there and kept from
// `current`. Nothing, with what is wrong in `error`, on a mistake.
std::optional<SimOptions> PARSE_BECOME(const QStringList& options, const SimOptions& current,
                                       QString& error);
// The first rule for this request number and register, if any.
const FailureRule* FAILURE_FOR(const SimOptions& options, int requestNumber, int reg);
