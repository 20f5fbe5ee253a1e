// Load_baud / Save_baud: the serial settings in the settings store, all as strings.

#include "link/PortControl.h"

#include "model/vardrive.h"
#include "platform/Waits.h"
#include "platform/Settings.h"

#include <limits>

namespace {

// Every key that Load_baud and Save_baud read or write lives in this one section of the
// communications settings store.
const QString kSection = QStringLiteral("SETUP");
// The typed device path, kept beside PORT.
const QString kPortPath = QStringLiteral("PORTPATH");

constexpr int RESPONSE_DELAY_MIN = 5, RESPONSE_DELAY_MAX = 2000, RESPONSE_DELAY_DEFAULT = 10;
constexpr int TRANSMISSION_DELAY_MIN = 0, TRANSMISSION_DELAY_MAX = 100,
              TRANSMISSION_DELAY_DEFAULT = 0;
// Passed as the default when a delay is read. It lies below every range, so a present but
// unreadable value fails the range check and is replaced and written back, just like an
// out-of-range one.
constexpr int kUnreadable = std::numeric_limits<int>::min();

// One stored key, bound to the global it fills, with its allowed range and the value used when the
// stored one is missing or out of range.
struct Ranged {
    const char* name;
    quint16* setting;
    int min, max, fallback;
};

// Read in this order; a missing, unreadable or out-of-range value gives the default.
const Ranged kRanged[] = {
    {"MEDIUM", &CONNECTION_MEDIUM, 0, 3, 0}, {"TYPE", &CONNECTION_TYPE, 0, 2, 0},
    {"PORT", &PORT_INDEX, 0, 7, 0},          {"PARITY", &PARITY_INDEX, 0, 2, 0},
    {"STOPBITS", &STOP_BITS, 1, 2, 2},       {"DATABITS", &DATA_BITS, 7, 8, 8},
    {"BAUDRATE", &BAUD_INDEX, 0, 3, 1},      {"ADDRESS", &SLAVE_ADDRESS, 1, 254, 1},
};

bool inRange(int value, int min, int max)
{
    return value >= min && value <= max;
}

// The two delays: a stored value out of range (or unreadable) is replaced by the default,
// which is written back.
int loadDelay(platform::SettingsStore& store, const QString& name, int min, int max, int fallback)
{
    // A missing key returns the default without writing it; only a present, bad value is
    // rewritten. For example, a stored RESPONSE_DELAY of 3000 is outside 5..2000, so 10 is written
    // back and returned.
    if (!store.contains(kSection, name))
        return fallback;
    const int stored = store.readInteger(kSection, name, kUnreadable);
    if (inRange(stored, min, max))
        return stored;
    store.writeInteger(kSection, name, fallback);
    return fallback;
}

}  // namespace

void Load_baud()
{
    platform::SettingsStore store(platform::kComSettingsKey);
    RESPONSE_DELAY = loadDelay(store, QStringLiteral("RESPONSE_DELAY"), RESPONSE_DELAY_MIN,
                               RESPONSE_DELAY_MAX, RESPONSE_DELAY_DEFAULT);
    TRANSMISSION_DELAY = loadDelay(store, QStringLiteral("TRANSMISSION_DELAY"),
                                   TRANSMISSION_DELAY_MIN, TRANSMISSION_DELAY_MAX,
                                   TRANSMISSION_DELAY_DEFAULT);
    for (const Ranged& r : kRanged) {
        // Unlike the delays, a bad value here is replaced only in memory, not in the store;
        // Save_baud stores it later. For example, a stored BAUDRATE of 5 lies outside 0..3 and
        // gives index 1.
        const int stored = store.readInteger(kSection, QLatin1String(r.name), r.fallback);
        *r.setting = quint16(inRange(stored, r.min, r.max) ? stored : r.fallback);
    }
    ECHO_BACK = store.readBool(kSection, QStringLiteral("ECHOBACK"), false);
    USB_CONVERTER = store.readBool(kSection, QStringLiteral("USB"), false);
    PORT_DEVICE_PATH = store.readString(kSection, kPortPath).trimmed();
    store.flush();
    // The reply watchdog follows the response delay just loaded.
    platform::setWatchdogInterval(RESPONSE_DELAY);
}

void Save_baud()
{
    platform::SettingsStore store(platform::kComSettingsKey);
    // These are written as they stand in the globals, without a range check.
    for (const Ranged& r : kRanged)
        store.writeInteger(kSection, QLatin1String(r.name), *r.setting);
    store.writeBool(kSection, QStringLiteral("ECHOBACK"), ECHO_BACK);
    store.writeBool(kSection, QStringLiteral("USB"), USB_CONVERTER);
    store.writeString(kSection, kPortPath, PORT_DEVICE_PATH);
    // An out-of-range delay is corrected in the global itself before it is stored, so memory and
    // store agree afterwards.
    if (!inRange(RESPONSE_DELAY, RESPONSE_DELAY_MIN, RESPONSE_DELAY_MAX))
        RESPONSE_DELAY = RESPONSE_DELAY_DEFAULT;
    if (!inRange(TRANSMISSION_DELAY, TRANSMISSION_DELAY_MIN, TRANSMISSION_DELAY_MAX))
        TRANSMISSION_DELAY = TRANSMISSION_DELAY_DEFAULT;
    store.writeInteger(kSection, QStringLiteral("RESPONSE_DELAY"), RESPONSE_DELAY);
    store.writeInteger(kSection, QStringLiteral("TRANSMISSION_DELAY"), TRANSMISSION_DELAY);
    store.flush();
}
