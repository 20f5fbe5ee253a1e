/*
 * Turns the command line and each become line into SimOptions, and answers which injected failure
 * applies to a request. Both paths register the same options in describe and read them through
 * optionsFrom, where an OptionReader keeps the first mistake. The command line then exits with
 * status 2 on it, while a become line returns no options; a become line also refuses the line's
 * own options and copies them from the running drive. The fault, failure and preset spec parsers
 * are applied to each repeated value through OptionReader::each.
 */
#include "SimOptions.h"

#include "model/DriveSize.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <cstdlib>

namespace {

struct NamedFailure {
    const char* name;
    Failure failure;
};

// Failure names as --fail takes them, matched after lowering the case, so BadCRC and badcrc are
// the same.
constexpr NamedFailure kFailures[] = {
    {"silence", Failure::Silence}, {"short", Failure::Short},
    {"badcrc", Failure::BadCrc},   {"station", Failure::Station},
    {"function", Failure::Function}, {"exception", Failure::Exception},
    {"late", Failure::Late},       {"held", Failure::Held},
    {"split", Failure::Split},
    {"garbage", Failure::Garbage}, {"hangup", Failure::Hangup},
};

// Decimal unless the text starts with 0x or 0X; e.g. 0x2000 gives 8192 and -5 gives -5, while 0x
// alone or 12abc give no number.
std::optional<int> number(const QString& text)
{
    bool ok = false;
    const int n = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                      ? text.mid(2).toInt(&ok, 16)
                      : text.toInt(&ok, 10);
    return ok ? std::optional<int>(n) : std::nullopt;
}

[[noreturn]] void usageError(const QString& message)
{
    QTextStream(stderr) << "drivesim: " << message << '\n';
    std::exit(2);
}

// Reads the options the parser found. A mistake is kept, the first one only, rather than
// ending the program: a become line that has one leaves the drive as it was.
class OptionReader {
public:
    explicit OptionReader(const QCommandLineParser& parser) : m_parser(parser) {}

    // Keeps only the first message, so the error reported is the earliest in the order optionsFrom
    // reads the options.
    void refuse(const QString& message)
    {
        if (m_error.isEmpty())
            m_error = message;
    }
    const QString& error() const { return m_error; }

    // A value that is not a number is refused and the fallback returned, so reading goes on and
    // later options are still checked.
    int integer(const QString& name, int fallback)
    {
        if (!m_parser.isSet(name))
            return fallback;
        const std::optional<int> n = number(m_parser.value(name));
        if (!n)
            refuse("--" + name + " wants a number");
        return n.value_or(fallback);
    }

    // A time option: a number not below 0 in `unit`.
    double time(const QString& name, double fallback, const char* unit)
    {
        if (!m_parser.isSet(name))
            return fallback;
        bool ok = false;
        const double value = m_parser.value(name).toDouble(&ok);
        // Zero is accepted; a negative or unreadable value is refused and the fallback kept.
        if (!ok || value < 0) {
            refuse("--" + name + " wants a number of " + unit);
            return fallback;
        }
        return value;
    }

    // Each value of a repeatable option, read by `parse`.
    template <typename T, typename Parse>
    std::vector<T> each(const QString& name, Parse parse)
    {
        std::vector<T> out;
        // Each bad value is refused and dropped while good ones are kept; both callers discard the
        // whole result once an error is set.
        for (const QString& text : m_parser.values(name)) {
            const std::optional<T> item = parse(text);
            if (item)
                out.push_back(*item);
            else
                refuse("bad --" + name + " " + text);
        }
        return out;
    }

private:
    const QCommandLineParser& m_parser;
    QString m_error;
};

// The options of the line itself rather than of the drive behind it: the adapter stays
// plugged in while the cable moves from drive to drive, so a drive that becomes another
// keeps them.
struct LineOption {
    const char* name;
    void (*keep)(SimOptions& next, const SimOptions& current);
};

// Captureless lambdas convert to plain function pointers, which lets this table be constexpr; the
// same list drives the become refusal, the copying and the help text.
constexpr LineOption kLineOptions[] = {
    {"log", [](SimOptions& n, const SimOptions& c) { n.logPath = c.logPath; }},
    {"link", [](SimOptions& n, const SimOptions& c) { n.linkPath = c.linkPath; }},
    {"baud", [](SimOptions& n, const SimOptions& c) { n.baud = c.baud; }},
    {"echo", [](SimOptions& n, const SimOptions& c) { n.echo = c.echo; }},
    {"turnaround", [](SimOptions& n, const SimOptions& c) { n.turnaroundMs = c.turnaroundMs; }},
};

// Gives --log, --link, --baud, --echo, --turnaround for the help text.
QString lineOptionNames()
{
    QStringList names;
    for (const LineOption& o : kLineOptions)
        names << "--" + QLatin1String(o.name);
    return names.join(QLatin1String(", "));
}

}  // namespace

std::optional<FaultEvent> PARSE_FAULT(const QString& spec)
{
    const std::optional<int> code = number(spec.section('@', 0, 0));
    if (!code || *code < 0 || *code > 0xFFFF)  // 0: no fault
        return std::nullopt;
    FaultEvent fault{*code};
    if (spec.contains('@')) {
        bool ok = false;
        // Everything after the first '@' must read as one non-negative number, so a second '@'
        // makes the spec invalid.
        fault.atSeconds = spec.section('@', 1).toDouble(&ok);
        if (!ok || fault.atSeconds < 0)
            return std::nullopt;
    }
    return fault;
}

std::optional<FailureRule> PARSE_FAILURE(const QString& spec)
{
    // The mode precedes '@' and the place follows it; e.g. exception=3@req=2-5 gives mode
    // exception=3 and place req=2-5.
    const QString mode = spec.section('@', 0, 0);
    const QString where = spec.section('@', 1);
    FailureRule rule{Failure::Silence};
    const QString name = mode.section('=', 0, 0).toLower();
    bool known = false;
    // Names are distinct, so at most one entry matches; known records whether any did.
    for (const NamedFailure& f : kFailures)
        if (name == QLatin1String(f.name)) {
            rule.failure = f.failure;
            known = true;
        }
    if (!known)
        return std::nullopt;
    // Only exception reads the part after '=', which must be 0..255, the range of a Modbus
    // exception code byte; other modes do not read it.
    if (rule.failure == Failure::Exception) {
        const std::optional<int> code = number(mode.section('=', 1));
        if (!code || *code < 0 || *code > 255)
            return std::nullopt;
        rule.exceptionCode = *code;
    }
    // With no '@' the rule keeps FailureRule's own request range and register.
    if (where.isEmpty())
        return rule;
    const QString key = where.section('=', 0, 0);
    const QString value = where.section('=', 1);
    if (key == QLatin1String("reg")) {
        const std::optional<int> reg = number(value);
        if (!reg || *reg < 0 || *reg > 0xFFFF)
            return std::nullopt;
        rule.reg = *reg;
    } else if (key == QLatin1String("req")) {
        // req=N gives one request, req=N-M a range with M not below N, and req=N- leaves
        // lastRequest as FailureRule sets it; N counts from 1.
        const QString first = value.section('-', 0, 0);
        const std::optional<int> from = number(first);
        if (!from || *from < 1)
            return std::nullopt;
        rule.firstRequest = *from;
        if (!value.contains('-')) {
            rule.lastRequest = *from;
        } else if (!value.section('-', 1).isEmpty()) {
            const std::optional<int> to = number(value.section('-', 1));
            if (!to || *to < *from)
                return std::nullopt;
            rule.lastRequest = *to;
        }
    } else {
        // Any key other than reg or req makes the spec invalid.
        return std::nullopt;
    }
    return rule;
}

std::optional<std::pair<int, int>> PARSE_PRESET(const QString& spec)
{
    const std::optional<int> reg = number(spec.section('=', 0, 0));
    const std::optional<int> value = number(spec.section('=', 1));
    // The '=' must be there and both sides must be numbers 0..0xFFFF; e.g. 0x2001=500 presets
    // register 8193 to 500.
    if (!spec.contains('=') || !reg || !value || *reg < 0 || *reg > 0xFFFF || *value < 0 ||
        *value > 0xFFFF)
        return std::nullopt;
    return std::make_pair(*reg, *value);
}

namespace {

void describe(QCommandLineParser& parser)
{
    // The same description and option set serve the command line and every become line, so a
    // become line accepts exactly the options the program does.
    parser.setApplicationDescription(QString(
        "A simulated JOV6600 / WEZ6600 drive on a pseudo-terminal (Modbus RTU, functions 3 "
        "and 6). Prints the device path, then answers until standard input closes or the "
        "parent process ends.\n"
        "\n"
        "Standard input takes one command a line. 'become OPTION...' makes the simulator\n"
        "  another drive behind the same device from then on, built afresh from these options\n"
        "  as if just started (its request count and drive time start again). The line's own\n"
        "  options (" + lineOptionNames() + ") keep their values\n"
        "  from the start and are refused there. It answers 'became' on standard output, or\n"
        "  reports a bad line on standard error and answers 'refused: WHY', staying the drive\n"
        "  it was.\n"
        "\n"
        "The running drive (registers JOV6600 / WEZ6600):\n"
        "  command 0x0706 / 0x2000: bits 0-1 0 no command (the drive keeps running or\n"
        "    standing), 1 stop, 2 run, 3 jog; bits 4-5 0x10 forward, 0x20 reverse, 0x30 the\n"
        "    other way, 0 no change. Run on a stopped JOV6600 whose 0x0402 is 1\n"
        "    (standstill) or 2 (rotation) starts the auto-tuning: status 2 for --tune-delay,\n"
        "    3 for --tune-seconds, then stopped; a stop aborts it.\n"
        "  reference 0x0705 / 0x2001 (Hz x 10 / x 100); fault reset 0x0707 / 0x2002 (2).\n"
        "  Only under serial control: command and reset with operation source 0x0003 / 0x0201\n"
        "    at 3 or 4, the reference with reference source 0x0002 / 0x0200 at 4; otherwise\n"
        "    the write is answered and ignored (the register keeps its value).\n"
        "  status 0x0709 / 0x2101: bits 0-1 0 stopped, 1 decelerating to a stop,\n"
        "    2 accelerating (or a tuning starting), 3 running; 0x0004 jog; bits 3-4 0x00\n"
        "    forward, 0x08 turning to forward, 0x10 turning to reverse, 0x18 reverse;\n"
        "    0x0100 serial reference, 0x0400 serial operation, 0x0800 locked (WEZ6600).\n"
        "  The output frequency ramps by the maximum frequency 0x0303 / 0x0100 per\n"
        "    acceleration or deceleration time 0x030B, 0x030C / 0x0109, 0x010A (jog: time\n"
        "    0x0313 / 0x010D, 0x010E, frequency 0x0314 / 0x010F).\n"
        "  While a run command stands, the motor turns or a tuning runs, a parameter that\n"
        "    may not change in operation (the sources among them) is refused with exception\n"
        "    7; the PID gains 0x0323-0x0325 are taken.\n"
        "  fault 0x0708 / 0x2100; fault records 0x0603-0x0605 / 0x0607-0x060C, newest first.\n"
        "  readouts 0x070A-0x0716 / 0x2102-0x210A: frequency command, output frequency,\n"
        "    current, voltage, DC bus, temperature (JOV6600), PID feedback and set point\n"
        "    (JOV6600 with 0x0321 not 0: location 4 follows set point 0x032A, the others the\n"
        "    reference; gains 0x0323 P, 0x0324 I); elapsed run and power-on days and minutes\n"
        "    0x060A-0x060D (JOV6600). A --set of a readout is overwritten; of an elapsed time\n"
        "    or a fault record it is the value at start."));
    parser.addHelpOption();
    parser.addOptions({
        {"family", "JOV6600 or WEZ6600 (default JOV6600).", "name"},
        {"firmware", "Firmware number (JOV6600 hundredths, default 100; WEZ6600 tenths, default 15).", "n"},
        {"size", "Drive size code (default 0 for JOV6600, 103 for WEZ6600).", "code"},
        {"address", "Station address (default 1).", "n"},
        {"echo", "Echo every request before the reply, as an RS-422 converter does."},
        {"baud", "Pace the line at this speed: 11 bits a character and a 3.5-character gap (1.75 ms above 19200).", "rate"},
        {"turnaround", "Milliseconds between the end of the request gap and the reply.", "ms"},
        {"late-ms", "How late a 'late' reply comes (default 300).", "ms"},
        {"split-ms", "The pause inside a 'split' reply (default 5).", "ms"},
        {"fail", "A failure: silence, short, badcrc, station, function, exception=N, late, "
                 "held (the reply goes out only when the master sends again, before the "
                 "answer to that), split, garbage or hangup, optionally @req=N, @req=N-M, "
                 "@req=N- or @reg=0xRRRR. May be repeated; the first that matches applies.",
                 "spec"},
        {"log", "Append a timestamped log of every frame to this file.", "file"},
        {"link", "Also make this symbolic link to the device.", "path"},
        {"running", "The drive runs at start, at its reference (held in the reference register)."},
        {"fault", "A fault the drive trips on: CODE at start, or CODE@SECONDS that many seconds "
                  "after start. It stops the motor at once (coasting), becomes the current "
                  "fault and the newest fault record, the older records move down one. May be "
                  "repeated.", "code[@s]"},
        {"seed", "Seed of the small random wander of the monitor values (default 1).", "n"},
        {"clock-step", "Each request adds this many milliseconds of drive time, in place of "
                       "the wall clock: the same requests then get the same replies.", "ms"},
        {"tune-delay", "JOV6600 auto-tuning: seconds from the run command until the drive "
                       "reports running (default 0.5).", "s"},
        {"tune-seconds", "JOV6600 auto-tuning: seconds the tuning runs (default 4).", "s"},
        {"tune-never-runs", "JOV6600 auto-tuning: the drive takes the run command but never "
                            "starts the tuning."},
        {"locked", "WEZ6600: parameters locked by a password (status bit 0x0800)."},
        {"sleep-wake-order", "JOV6600: refuse a sleep frequency 50.54 above the wake frequency "
                             "50.55 (either written)."},
        {"current-order", "JOV6600: refuse a motor rated current 60.01 below the no-load current "
                          "60.02 (either written)."},
        {"set", "A register's value at start, after the defaults: REG=VALUE (0x.. for hex). "
                "May be repeated.", "reg=value"},
    });
}

// The drive and line the parser found; a mistake in `error`.
SimOptions optionsFrom(const QCommandLineParser& parser, QString& error)
{
    OptionReader reader(parser);
    // Positional arguments are checked first, so that mistake is the one reported even when
    // options are also wrong.
    if (!parser.positionalArguments().isEmpty())
        reader.refuse("unexpected " + parser.positionalArguments().join(' '));
    SimOptions o;
    const QString family = parser.value("family").toUpper();
    // No --family means JOV6600 (family 0); the upper-casing lets the names and the short forms
    // JOV and WEZ come in any case.
    if (family.isEmpty() || family == QLatin1String("JOV6600") || family == QLatin1String("JOV"))
        o.family = 0;
    else if (family == QLatin1String("WEZ6600") || family == QLatin1String("WEZ"))
        o.family = 1;
    else
        reader.refuse("unknown family " + family);
    // The firmware and size fallbacks depend on the family read just above, so the family must be
    // read first.
    o.firmware = reader.integer("firmware", o.family == 0 ? 100 : 15);
    o.size = reader.integer("size", o.family == 0 ? 0 : 103);
    // Checked here rather than when the drive is built, so a become line naming no such
    // drive leaves the one there as it was.
    if (!IS_CATALOGUE_SIZE(o.family, o.size))
        reader.refuse(QString::asprintf("the family has no drive of size %d", o.size));
    o.station = reader.integer("address", 1);
    // Station addresses are limited to 1..247, the Modbus range of individual slaves.
    if (o.station < 1 || o.station > 247)
        reader.refuse("--address must be 1..247");
    o.echo = parser.isSet("echo");
    o.baud = reader.integer("baud", 0);
    o.turnaroundMs = reader.time("turnaround", 0, "milliseconds");
    o.lateMs = reader.integer("late-ms", 300);
    o.splitMs = reader.integer("split-ms", 5);
    o.logPath = parser.value("log");
    o.linkPath = parser.value("link");
    o.running = parser.isSet("running");
    o.faults = reader.each<FaultEvent>("fault", PARSE_FAULT);
    if (parser.isSet("seed")) {
        bool ok = false;
        // Base 0 lets Qt take 0x for hex and a leading 0 for octal, unlike number(), which knows
        // only 0x.
        o.seed = parser.value("seed").toULongLong(&ok, 0);
        if (!ok)
            reader.refuse("--seed wants a number");
    }
    o.clockStepMs = reader.time("clock-step", 0, "milliseconds");
    // The tuning fallbacks are SimOptions' own initial values.
    o.tuneDelaySeconds = reader.time("tune-delay", o.tuneDelaySeconds, "seconds");
    o.tuneSeconds = reader.time("tune-seconds", o.tuneSeconds, "seconds");
    o.tuneNeverRuns = parser.isSet("tune-never-runs");
    o.locked = parser.isSet("locked");
    o.sleepWakeOrder = parser.isSet("sleep-wake-order");
    o.currentOrder = parser.isSet("current-order");
    o.presets = reader.each<std::pair<int, int>>("set", PARSE_PRESET);
    o.failures = reader.each<FailureRule>("fail", PARSE_FAILURE);
    // Only the first refusal reaches the caller; the options come back filled either way, and
    // callers use them only when the error is empty.
    error = reader.error();
    return o;
}

}  // namespace

SimOptions PARSE_OPTIONS(const QStringList& arguments)
{
    QCommandLineParser parser;
    describe(parser);
    // process shows help or an unknown-option message and exits on its own; only mistakes in the
    // values reach usageError.
    parser.process(arguments);
    QString error;
    const SimOptions options = optionsFrom(parser, error);
    if (!error.isEmpty())
        usageError(error);
    return options;
}

std::optional<SimOptions> PARSE_BECOME(const QStringList& options, const SimOptions& current,
                                       QString& error)
{
    QCommandLineParser parser;
    describe(parser);
    // QCommandLineParser takes the first argument as the program name, so become stands in that
    // place; parse, unlike process, neither exits nor answers --help, hence the check below.
    if (!parser.parse(QStringList{QStringLiteral("become")} + options)) {
        error = parser.errorText();
        return std::nullopt;
    }
    if (parser.isSet("help") || parser.isSet("help-all")) {
        error = QStringLiteral("--help is for the command line");
        return std::nullopt;
    }
    // A become line may not name a line option; once it passes, each line option is copied from
    // the running drive, e.g. a start with --baud 9600 keeps 9600.
    for (const LineOption& o : kLineOptions)
        if (parser.isSet(o.name)) {
            error = "--" + QLatin1String(o.name) + " belongs to the line, which stays as it is";
            return std::nullopt;
        }
    SimOptions next = optionsFrom(parser, error);
    if (!error.isEmpty())
        return std::nullopt;
    for (const LineOption& o : kLineOptions)
        o.keep(next, current);
    return next;
}

const FailureRule* FAILURE_FOR(const SimOptions& options, int requestNumber, int reg)
{
    // The first rule in command-line order wins whose request range holds the request and whose
    // register matches or is below 0 (any register); the pointer points into options.failures and
    // stays valid only while that vector is unchanged.
    for (const FailureRule& r : options.failures)
        if (requestNumber >= r.firstRequest && requestNumber <= r.lastRequest &&
            (r.reg < 0 || r.reg == reg))
            return &r;
    return nullptr;
}
