#include "SimOptions.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <cstdlib>

namespace {

struct NamedFailure {
    const char* name;
    Failure failure;
};

constexpr NamedFailure kFailures[] = {
    {"silence", Failure::Silence}, {"short", Failure::Short},
    {"badcrc", Failure::BadCrc},   {"station", Failure::Station},
    {"function", Failure::Function}, {"exception", Failure::Exception},
    {"late", Failure::Late},       {"split", Failure::Split},
    {"garbage", Failure::Garbage}, {"hangup", Failure::Hangup},
};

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

int intOption(const QCommandLineParser& parser, const QString& name, int fallback)
{
    if (!parser.isSet(name))
        return fallback;
    const std::optional<int> n = number(parser.value(name));
    if (!n)
        usageError("--" + name + " wants a number");
    return *n;
}

}  // namespace

std::optional<FailureRule> PARSE_FAILURE(const QString& spec)
{
    const QString mode = spec.section('@', 0, 0);
    const QString where = spec.section('@', 1);
    FailureRule rule{Failure::Silence};
    const QString name = mode.section('=', 0, 0).toLower();
    bool known = false;
    for (const NamedFailure& f : kFailures)
        if (name == QLatin1String(f.name)) {
            rule.failure = f.failure;
            known = true;
        }
    if (!known)
        return std::nullopt;
    if (rule.failure == Failure::Exception) {
        const std::optional<int> code = number(mode.section('=', 1));
        if (!code || *code < 0 || *code > 255)
            return std::nullopt;
        rule.exceptionCode = *code;
    }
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
        return std::nullopt;
    }
    return rule;
}

std::optional<std::pair<int, int>> PARSE_PRESET(const QString& spec)
{
    const std::optional<int> reg = number(spec.section('=', 0, 0));
    const std::optional<int> value = number(spec.section('=', 1));
    if (!spec.contains('=') || !reg || !value || *reg < 0 || *reg > 0xFFFF || *value < 0 ||
        *value > 0xFFFF)
        return std::nullopt;
    return std::make_pair(*reg, *value);
}

SimOptions PARSE_OPTIONS(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A simulated JOV6600 / WEZ6600 drive on a pseudo-terminal (Modbus RTU, functions 3 "
        "and 6). Prints the device path, then answers until standard input closes or the "
        "parent process ends."));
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
                 "split, garbage or hangup, optionally @req=N, @req=N-M, @req=N- or "
                 "@reg=0xRRRR. May be repeated; the first that matches applies.", "spec"},
        {"log", "Append a timestamped log of every frame to this file.", "file"},
        {"link", "Also make this symbolic link to the device.", "path"},
        {"running", "The drive reports that it runs."},
        {"fault", "The drive reports this fault code.", "code"},
        {"locked", "WEZ6600: parameters locked by a password (status bit 0x0800)."},
        {"sleep-wake-order", "JOV6600: refuse a sleep frequency 50.54 above the wake frequency "
                             "50.55 (either written)."},
        {"current-order", "JOV6600: refuse a motor rated current 60.01 below the no-load current "
                          "60.02 (either written)."},
        {"set", "A register's value at start, after the defaults: REG=VALUE (0x.. for hex). "
                "May be repeated.", "reg=value"},
    });
    parser.process(arguments);

    SimOptions o;
    const QString family = parser.value("family").toUpper();
    if (family.isEmpty() || family == QLatin1String("JOV6600") || family == QLatin1String("JOV"))
        o.family = 0;
    else if (family == QLatin1String("WEZ6600") || family == QLatin1String("WEZ"))
        o.family = 1;
    else
        usageError("unknown family " + family);
    o.firmware = intOption(parser, "firmware", o.family == 0 ? 100 : 15);
    o.size = intOption(parser, "size", o.family == 0 ? 0 : 103);
    o.station = intOption(parser, "address", 1);
    if (o.station < 1 || o.station > 247)
        usageError("--address must be 1..247");
    o.echo = parser.isSet("echo");
    o.baud = intOption(parser, "baud", 0);
    if (parser.isSet("turnaround")) {
        bool ok = false;
        o.turnaroundMs = parser.value("turnaround").toDouble(&ok);
        if (!ok || o.turnaroundMs < 0)
            usageError("--turnaround wants a number of milliseconds");
    }
    o.lateMs = intOption(parser, "late-ms", 300);
    o.splitMs = intOption(parser, "split-ms", 5);
    o.logPath = parser.value("log");
    o.linkPath = parser.value("link");
    o.running = parser.isSet("running");
    o.faultCode = intOption(parser, "fault", 0);
    o.locked = parser.isSet("locked");
    o.sleepWakeOrder = parser.isSet("sleep-wake-order");
    o.currentOrder = parser.isSet("current-order");
    for (const QString& spec : parser.values("set")) {
        const std::optional<std::pair<int, int>> preset = PARSE_PRESET(spec);
        if (!preset)
            usageError("bad --set " + spec);
        o.presets.push_back(*preset);
    }
    for (const QString& spec : parser.values("fail")) {
        const std::optional<FailureRule> rule = PARSE_FAILURE(spec);
        if (!rule)
            usageError("bad --fail " + spec);
        o.failures.push_back(*rule);
    }
    return o;
}

const FailureRule* FAILURE_FOR(const SimOptions& options, int requestNumber, int reg)
{
    for (const FailureRule& r : options.failures)
        if (requestNumber >= r.firstRequest && requestNumber <= r.lastRequest &&
            (r.reg < 0 || r.reg == reg))
            return &r;
    return nullptr;
}
