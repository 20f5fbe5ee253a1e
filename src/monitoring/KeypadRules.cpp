/*
 * Implements the keypad's rules apart from the line: the two families' register tables, the
 * serving order of request flags, edits of the operation command word's bits, the status word
 * decode, and the reference conversions between typed text, register value and knob position. The
 * only outside state read is the selected drive family, firmware and serial reference settings, in
 * KEYPAD_REFERENCE_RULES.
 */
#include "monitoring/KeypadRules.h"

#include "model/FirmwareList.h"
#include "model/vardrive.h"

#include <QLocale>
#include <cmath>

namespace {

// Fields follow KeypadFamily's order; the scale of 10 here against 100 for WEZ6600 is what divides
// a raw frequency into Hz.
const KeypadFamily kJov{FAMILY_JOV6600, QStringLiteral("JOV6600"), 0x0706, 0x0705, 0x0707, 0x0303, 10,
                        0x0003, 0x0002, true};
const KeypadFamily kWez{FAMILY_WEZ6600, QStringLiteral("WEZ6600"), 0x2000, 0x2001, 0x2002, 0x0100, 100,
                        0x0201, 0x0200, false};

}  // namespace

const KeypadFamily& keypadFamily(int family)
{
    // Any family other than WEZ6600 gets the JOV6600 table.
    return family == FAMILY_WEZ6600 ? kWez : kJov;
}

std::optional<KeypadRequest> KeypadRequests::next() const
{
    // Scans in enum order, so the lowest set request wins: with Stop and Reset both set, Stop
    // comes out first; no flag is cleared here.
    for (int i = 0; i < KEYPAD_REQUEST_COUNT; ++i)
        if (m_flags[size_t(i)])
            return KeypadRequest(i);
    return std::nullopt;
}

quint16 COMMAND_WITH_OPERATION(quint16 word, Operation operation)
{
    // Only bits 0-1 change: word 0x0013 with Stop gives 0x0010 | 1 = 0x0011.
    return quint16((word & ~0x0003) | quint16(operation));
}

quint16 COMMAND_WITH_DIRECTION(quint16 word, bool forwardLampOn, bool driveRuns)
{
    // Example: word 0x0013 with the FWD lamp on gives 0x0020 while stopped (bits 0-1 dropped) and
    // 0x0023 while running.
    const quint16 keep = driveRuns ? ~0x0030 : ~0x0033;
    return quint16((word & keep) | (forwardLampOn ? 0x20 : 0x10));
}

KeypadStatus DECODE_KEYPAD_STATUS(quint16 word)
{
    KeypadStatus s;
    s.operationSerial = word & 0x0400;
    s.referenceSerial = word & 0x0100;
    s.forward = (word & 0x18) == 0;
    // Values 1 and 2 (decelerating, accelerating) leave running empty.
    switch (word & 0x3) {
    case 0: s.running = false; break;
    case 3: s.running = true; break;
    default: break;
    }
    return s;
}

std::optional<double> PARSE_REFERENCE_TEXT(const QString& text)
{
    // Only ASCII digits and '.' pass. A leading point gets a 0 in front, so ".5" reads as 0.5; the
    // C locale keeps '.' as the decimal point whatever the system locale.
    int digits = 0, points = 0;
    for (QChar c : text) {
        if (c.isDigit() && c.unicode() < 128)
            ++digits;
        else if (c == QLatin1Char('.'))
            ++points;
        else
            return std::nullopt;
    }
    if (digits == 0 || points > 1)
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(text.startsWith(QLatin1Char('.')) ? QLatin1Char('0') + text : text, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

ReferenceRules KEYPAD_REFERENCE_RULES(const KeypadFamily& family)
{
    ReferenceRules rules;
    rules.factor = family.frequencyScale;
    // The flash file's unit, and its step when serial limits are given, apply only while flash
    // firmware is selected; otherwise the family's frequency scale stands.
    if (IS_FLASH_FIRMWARE(DRIVE_FAMILY, FIRMWARE_INDEX)) {
        if (SERIAL_LIMITS_GIVEN)
            rules.factor = SERIAL_REFERENCE_STEP;
        rules.unit = SERIAL_REFERENCE_UNIT;
    }
    return rules;
}

QString REFERENCE_TEXT(double number)
{
    return QLocale::c().toString(number, 'f', 1);
}

ReferenceValue REFERENCE_REGISTER_VALUE(double number, double maxFrequency, const ReferenceRules& rules)
{
    // The 1-decimal text is parsed back so the register matches what REF1 shows: 12.34 Hz shows
    // 12.3 and, with factor 10, goes out as 123. A negative maximum clamps everything to 0.
    number = qBound(0.0, number, qMax(0.0, maxFrequency));
    ReferenceValue v;
    v.text = REFERENCE_TEXT(number);
    const double shown = QLocale::c().toDouble(v.text);
    v.raw = quint16(qBound(0.0, std::round(shown * rules.factor), 65535.0));
    return v;
}

int REFERENCE_KNOB_POSITION(double number, double maxFrequency)
{
    // The negated form also turns a NaN maximum into 0.
    if (!(maxFrequency > 0))
        return 0;
    return int(qBound(0.0, std::round(number / maxFrequency * 100.0), 100.0));
}

double KNOB_REFERENCE(int position, double maxFrequency)
{
    // Example: position 50 with a maximum of 60.0 gives 30.0; any product above the maximum is
    // capped at it.
    return qMin(position / 100.0 * maxFrequency, maxFrequency);
}
