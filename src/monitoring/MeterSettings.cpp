/*
 * Holds the in-memory meter look and custom scale maxima, and moves them to and from two
 * settings-store keys. LOAD_METER_SETTINGS fills METER_SETTINGS through readLimited, which brings
 * each stored integer into its Limit's range and writes any corrected value straight back. The
 * STORE_ functions write single meters or the PID trend's time span and flush. Scale maxima travel
 * as text and pass through parseScaleText and clampScaleMaximum before they reach USER_SCALE.
 * RESET_METER_SETTINGS returns both globals to their start values.
 */
#include "monitoring/MeterSettings.h"

#include "platform/Settings.h"

#include <QLocale>

namespace {
constexpr double kDefaultScaleMaximum = 100.0;

// Both maxima arrays start at 100 in every slot, including the unused slot 0; the active flags
// stay false.
UserScale startUserScale()
{
    UserScale scale;
    scale.METER_SCALE_MAX.fill(kDefaultScaleMaximum);
    scale.OSC_SCALE_MAX.fill(kDefaultScaleMaximum);
    return scale;
}
}  // namespace

MeterSettings METER_SETTINGS;
UserScale USER_SCALE = startUserScale();

const QString MONITOR_SETTINGS_KEY = QStringLiteral("SOFTWARE\\ORVIKLS\\JOVWEZ6600\\MON\\SETTINGS");
// Read and written under one key, so a saved maximum comes back at the next start.
const QString SCALE_SETTINGS_KEY = QStringLiteral("SOFTWARE\\ORVIKLS\\JOVWEZ6600\\SCL\\SETTINGS");

// TIME_SPAN values stored per meter are indexes into this table, so its order must not change. For
// example, kSpan's fallback 2 means "3 sec" and kPidSpan's fallback 4 means "5 sec".
const std::array<TimeSpan, TIME_SPAN_COUNT> TIME_SPAN_TABLE = {{
    {"1 sec", 1},      {"2 sec", 2},      {"3 sec", 3},      {"4 sec", 4},
    {"5 sec", 5},      {"10 sec", 10},    {"20 sec", 20},    {"30 sec", 30},
    {"40 sec", 40},    {"50 sec", 50},    {"1 min", 60},     {"2 min", 120},
    {"3 min", 180},    {"4 min", 240},    {"5 min", 300},    {"10 min", 600},
    {"20 min", 1200},  {"30 min", 1800},  {"40 min", 2400},  {"50 min", 3000},
    {"1 hr", 3600},    {"2 hrs", 7200},   {"3 hrs", 10800},  {"4 hrs", 14400},
    {"5 hrs", 18000},  {"10 hrs", 36000}, {"24 hrs", 86400},
}};

namespace {

const QString kMenu = QStringLiteral("MENU");
const QString kScale = QStringLiteral("SCALE");
constexpr double kScaleMaximumLimit = 2000;

// A value of the store, its default and what a value out of range becomes.
struct Limit {
    const char* name;
    int fallback;
    int low, high;
    int belowLow, aboveHigh;
};

constexpr Limit kKind{"MONITORMTR", 0, 0, METER_KIND_COUNT - 1, 0, 0};
constexpr Limit kLed{"MONITORLEDC", 0, 0, 4, 0, 4};
// kSpan and kPidSpan share the MONITORTB prefix; the PID trend is read as MONITORTB5 and the
// meters as MONITORTB1 to MONITORTB4, so their entries stay apart.
constexpr Limit kSpan{"MONITORTB", 2, 0, TIME_SPAN_COUNT - 1, 0, TIME_SPAN_COUNT - 1};
constexpr Limit kPidSpan{"MONITORTB", 4, 0, TIME_SPAN_COUNT - 1, 0, TIME_SPAN_COUNT - 1};
constexpr Limit kTrace{"MONITORSIGC", 0, 0, 4, 0, 4};

// For example, kLed and meter 3 give "MONITORLEDC3".
QString nameOf(const Limit& limit, int n)
{
    return QLatin1String(limit.name) + QString::number(n);
}

int readLimited(platform::SettingsStore& store, const Limit& limit, int n)
{
    const QString name = nameOf(limit, n);
    const int value = store.readInteger(kMenu, name, limit.fallback);
    // Values below the range take belowLow and values above take aboveHigh. For example, a stored
    // kind of 7 becomes 0, while an LED colour of 9 becomes 4.
    const int kept = value < limit.low ? limit.belowLow : value > limit.high ? limit.aboveHigh : value;
    if (kept != value)
        store.writeInteger(kMenu, name, kept);
    return kept;
}

}  // namespace

QStringList timeSpanTexts()
{
    QStringList texts;
    for (const TimeSpan& span : TIME_SPAN_TABLE)
        texts.append(QLatin1String(span.text));
    return texts;
}

// Colours 0, 4 and any unknown value all give lime.
quint32 ledColourRgb(int ledColour)
{
    switch (ledColour) {
    case 1: return 0xFF0000;
    case 2: return 0x0000FF;
    case 3: return 0xFFFF00;
    default: return 0x00FF00;
    }
}

// 0 and any unknown value give black; here lime is only 4.
quint32 traceColourRgb(int traceColour)
{
    switch (traceColour) {
    case 1: return 0xFF0000;
    case 2: return 0x0000FF;
    case 3: return 0xFFFF00;
    case 4: return 0x00FF00;
    default: return 0x000000;
    }
}

int ledColourBoxIndex(int ledColour)
{
    // 4 is lime like 0, so it maps to box item 0 rather than past the four items.
    return ledColour >= 1 && ledColour <= 3 ? ledColour : 0;
}

void LOAD_METER_SETTINGS()
{
    platform::SettingsStore store(MONITOR_SETTINGS_KEY);
    MeterSettings& m = METER_SETTINGS;
    // Slot 0 of each array is never filled; meters are numbered 1 to METER_COUNT.
    for (int n = 1; n <= METER_COUNT; ++n) {
        m.METER_KIND[size_t(n)] = readLimited(store, kKind, n);
        m.LED_COLOUR[size_t(n)] = readLimited(store, kLed, n);
        m.TIME_SPAN[size_t(n)] = readLimited(store, kSpan, n);
        m.TRACE_COLOUR[size_t(n)] = readLimited(store, kTrace, n);
    }
    m.TIME_SPAN[PID_TREND_SLOT] = readLimited(store, kPidSpan, PID_TREND_SLOT);
    // Flushing persists the corrections readLimited wrote back.
    store.flush();
}

void STORE_METER_SETTINGS(int meter)
{
    platform::SettingsStore store(MONITOR_SETTINGS_KEY);
    const size_t n = size_t(meter);
    store.writeInteger(kMenu, nameOf(kKind, meter), METER_SETTINGS.METER_KIND[n]);
    store.writeInteger(kMenu, nameOf(kLed, meter), METER_SETTINGS.LED_COLOUR[n]);
    store.writeInteger(kMenu, nameOf(kTrace, meter), METER_SETTINGS.TRACE_COLOUR[n]);
    store.writeInteger(kMenu, nameOf(kSpan, meter), METER_SETTINGS.TIME_SPAN[n]);
    store.flush();
}

void STORE_PID_TIME_SPAN()
{
    platform::SettingsStore store(MONITOR_SETTINGS_KEY);
    store.writeInteger(kMenu, nameOf(kPidSpan, PID_TREND_SLOT), METER_SETTINGS.TIME_SPAN[PID_TREND_SLOT]);
    store.flush();
}

double clampScaleMaximum(double value)
{
    // For example, 2500 gives 2000, while 0 and -5 give 1, and 0.5 is kept.
    if (value > kScaleMaximumLimit)
        return kScaleMaximumLimit;
    return value <= 0 ? 1.0 : value;
}

std::optional<double> parseScaleText(const QString& text)
{
    bool ok = false;
    // The C locale makes "1.5" valid and "1,5" invalid whatever the user's locale is. Trimming
    // accepts " 12 ", and infinities are rejected below.
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !qIsFinite(value))
        return std::nullopt;
    return value;
}

QString scaleText(double value)
{
    // For example, 12.5 gives "12.50".
    return QLocale::c().toString(value, 'f', 2);
}

double acceptedScaleMaximum(const QString& text, double previous)
{
    const std::optional<double> typed = parseScaleText(text);
    // For example, "3000" gives 2000, and "abc" gives previous unchanged.
    return typed ? clampScaleMaximum(*typed) : previous;
}

void LOAD_USER_SCALE()
{
    platform::SettingsStore store(SCALE_SETTINGS_KEY);
    for (int n = 1; n <= SCALE_SLOTS; ++n) {
        // The same fallback parses to 100, so a missing entry yields the start value.
        const QString fallback = QStringLiteral("100.0");
        for (auto [name, target] : {std::pair{QStringLiteral("MSCALE"), &USER_SCALE.METER_SCALE_MAX},
                                    std::pair{QStringLiteral("OSCALE"), &USER_SCALE.OSC_SCALE_MAX}}) {
            const QString text = store.readString(kScale, name + QString::number(n), fallback);
            // Text that is not a number keeps whatever the slot held before.
            if (const std::optional<double> value = parseScaleText(text))
                (*target)[size_t(n)] = clampScaleMaximum(*value);
        }
    }
}

void STORE_METER_SCALE(int slot, const QString& text)
{
    platform::SettingsStore store(SCALE_SETTINGS_KEY);
    // The text is stored unclamped; LOAD_USER_SCALE clamps it when it is read back.
    store.writeString(kScale, QStringLiteral("MSCALE") + QString::number(slot), text);
    store.flush();
}

void RESET_METER_SETTINGS()
{
    METER_SETTINGS = MeterSettings{};
    USER_SCALE = startUserScale();
}
