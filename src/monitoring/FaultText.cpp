/*
 * Turns a drive fault code into the code the drive's display shows and a description, for each
 * family. Codes are looked up in one of two 21-row tables, where row n is code n. WEZ6600 also has
 * a few code ranges past its table. KEYPAD_FAULT_TEXT builds on FAULT_TEXT, and WIDEST_FAULT_TEXT
 * scans the same results for label sizing. FORMAT_SCALED is a separate helper that turns a raw
 * status value into short text.
 */
#include "monitoring/FaultText.h"

#include "model/vardrive.h"

#include <QLocale>
#include <array>

namespace {

struct FaultRow {
    const char* display;
    const char* description;
};

// Used for any code that neither a table nor a WEZ6600 range covers, such as a negative code.
const FaultRow kUnknown{"---", "Error"};
const FaultRow kReserved{"---", "Reserved"};

// Row index equals the JOV6600 fault code, so code 12 gives "OCA".
constexpr std::array<FaultRow, 21> kJov = {{
    {"---", "None"},
    {"oc", "Over-current"},
    {"ov", "Over-voltage"},
    {"oH", "Overheat"},
    {"oL", "Overload"},
    {"ol1", "Overload 1"},
    {"ol2", "Overload 2"},
    {"EF", "External Fault"},
    {"CF1", "CPU Failure 1"},
    {"CF2", "CPU Failure 2"},
    {"CF3", "CPU Failure 3"},
    {"hpF", "Hardware Protection Fault"},
    {"OCA", "Over-current During Acceleration"},
    {"OCd", "Over-current During Deceleration"},
    {"OCn", "Over-current During Steady State"},
    {"GFF", "Ground Fault or Fuse Failure"},
    {"---", "Reserved"},
    {"PL", "3 Phase Input Power Loss"},
    {"bb", "External Pause Function"},
    {"cFa", "Auto Adjust Accel/Decel Failure"},
    {"codE", "Software Protection Code"},
}};

constexpr std::array<FaultRow, 21> kWez = {{
    {"---", "None"},
    {"oc", "Over-current"},
    {"ov", "Over-voltage"},
    {"oH", "Overheat"},
    {"oL", "Overload"},
    {"ol1", "Overload 1"},
    {"EF ", "External fault"},
    {"---", "Reserved"},
    {"---", "Reserved"},
    {"ocA", "Over-current During Acceleration"},
    {"ocd", "Over-current During Deceleration"},
    {"ocn", "Over-current During Steady State"},
    {"---", "Reserved"},
    {"---", "Reserved"},
    {"Lv ", "Low voltage"},
    {"cF1", "CPU failure 1"},
    {"cF2", "CPU failure 2"},
    {"b.b", "Base block"},
    {"OL2", "Overload"},
    {"cFa", "Auto acc/dec failure"},
    {"codE", "Software Protection Code"},
}};

// The second line stays empty here; only KEYPAD_FAULT_TEXT fills it.
FaultText textOf(const FaultRow& row)
{
    return {QString::fromLatin1(row.display), QString::fromLatin1(row.description), {}};
}

FaultText wezText(int code)
{
    if (code >= 0 && code < int(kWez.size()))
        return textOf(kWez[size_t(code)]);
    if (code == 21)
        return textOf(kReserved);
    // Each code from 22 to 28 gets its own numbered display: 22 gives "cF3.1" and 28 gives
    // "cF3.7".
    if (code >= 22 && code <= 28)
        return {QStringLiteral("cF3.%1").arg(code - 21), QStringLiteral("CPU failure"), {}};
    // All three codes 29, 30 and 31 give the same "HPF.1" text.
    if (code >= 29 && code <= 31)
        return {QStringLiteral("HPF.1"), QStringLiteral("Hardware protection failure"), {}};
    return textOf(kUnknown);
}

}  // namespace

FaultText FAULT_TEXT(int family, int code)
{
    if (family == FAMILY_WEZ6600)
        return wezText(code);
    // Every family other than WEZ6600 uses the JOV6600 table.
    if (code >= 0 && code < int(kJov.size()))
        return textOf(kJov[size_t(code)]);
    return textOf(kUnknown);
}

FaultText KEYPAD_FAULT_TEXT(int family, int code)
{
    FaultText text = FAULT_TEXT(family, code);
    if (family == FAMILY_WEZ6600)
        return text;
    // Only these JOV6600 codes split their description; the display code stays the table's.
    switch (code) {
    case 12: return {text.display, QStringLiteral("Over-current During"), QStringLiteral(" Acceleration")};
    case 13: return {text.display, QStringLiteral("Over-current During"), QStringLiteral("Deceleration")};
    case 14: return {text.display, QStringLiteral("Over-current During"), QStringLiteral("Steady State")};
    case 19: return {text.display, QStringLiteral("Auto Adjust Accel/Decel"), QStringLiteral("Failure")};
    default: return text;
    }
}

QString FORMAT_SCALED(int mode, double value)
{
    // The C locale always writes '.' as the decimal point, whatever the user's locale.
    const QLocale c = QLocale::c();
    QString text;
    switch (mode) {
    case 1: text = c.toString(value / 10, 'f', 1); break;
    case 2: text = c.toString(value / 100, 'f', 2); break;
    case 3: text = c.toString(value / 1000, 'f', 3); break;
    // Mode 4 divides by 100 but keeps one decimal, so 1234 gives "12.3".
    case 4: text = c.toString(value / 100, 'f', 1); break;
    default: text = c.toString(value, 'f', 0); break;
    }
    // Longer text is cut, not rounded: mode 0 with 12345678901 gives "1234567890".
    return text.left(10);
}

// Every code from 63 up reads as 63 does ("---", "Error").
FaultText WIDEST_FAULT_TEXT(int family, const QFontMetrics& metrics)
{
    // Starts with empty strings, so the first code's texts always win the first comparison.
    FaultText widest;
    for (int code = 0; code <= 63; ++code) {
        const FaultText t = FAULT_TEXT(family, code);
        // Display and description are compared separately, so the two widest texts may come from
        // different codes.
        if (metrics.horizontalAdvance(t.display) > metrics.horizontalAdvance(widest.display))
            widest.display = t.display;
        if (metrics.horizontalAdvance(t.description) > metrics.horizontalAdvance(widest.description))
            widest.description = t.description;
    }
    return widest;
}
