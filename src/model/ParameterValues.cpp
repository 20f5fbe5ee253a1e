/*
 * Turns parameter records into the texts, checks, register values and decimal counts that readers
 * and writers share. Lookups walk a 1-based table, and availability reads the global method and
 * firmware selection and the advanced-parameters option. Register values go out through
 * SCALED_VALUE and come back through RAW_TO_SCALED. The four decimal rules share one power-of-ten
 * test.
 */
#include "model/ParameterValues.h"

#include "model/vardrive.h"

#include <QLocale>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

namespace {

// Width 2 is only a minimum: 4 gives "04", 123 stays "123".
QString twoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QChar('0'));
}

// The method is clamped to 0..3, so an out-of-range method reads the nearest of the four columns
// instead of indexing past them.
float programValue(const PARAM_REC& p, int method)
{
    return p.Column[size_t(qBound(0, method, 3))];
}

constexpr int CODE_LENGTH = 6;

// The decimals of the built-in scales 1, 10, 100, 1000 and 10000; the rules part on any
// other scale.
std::optional<int> powerOfTenDecimals(float scale)
{
    // The comparison is exact, and every power up to 10000 is exact in a float, so 100 gives 2 but
    // 100.5 gives nothing.
    float power = 1;
    for (int decimals = 0; decimals <= 4; ++decimals, power *= 10)
        if (scale == power)
            return decimals;
    return std::nullopt;
}

}  // namespace

QString DOTTED_DESIGNATION(QStringView group, int number)
{
    return group.toString() + '.' + twoDigits(number);
}

QString DOTTED_DESIGNATION(const PARAM_REC& p)
{
    return DOTTED_DESIGNATION(p.Group, p.Number);
}

QString HYPHEN_DESIGNATION(QStringView group, int number)
{
    return group.toString() + '-' + twoDigits(number);
}

QString HYPHEN_DESIGNATION(const PARAM_REC& p)
{
    return HYPHEN_DESIGNATION(p.Group, p.Number);
}

QString PARAMETER_CODE(const PARAM_REC& p)
{
    const bool anyMethod = std::any_of(p.InMethod.begin(), p.InMethod.end(),
                                       [](quint8 inMethod) { return inMethod != 0; });
    if (!anyMethod)
        return {};
    const QString number = QString::number(p.Number);
    const QString code = p.Number >= 100 ? number : DOTTED_DESIGNATION(p);
    // Padding and then cutting fixes the width: "20.01" becomes "20.01 ", and "100" becomes "100
    // ".
    return (code + ' ').left(CODE_LENGTH);
}

QString PARAMETER_CODE(int listNo)
{
    if (listNo < 1 || listNo > PARAM_LIST.size())
        return {};
    return PARAMETER_CODE(PARAM_LIST[listNo]);
}

int FIND_PARAMETER(QStringView group, int number, const ParamTable& table, int from)
{
    // List numbers start at 1, so a `from` of 0 or below starts at the first entry, and 0 can mean
    // not found.
    for (int n = qMax(1, from); n <= table.size(); ++n) {
        const PARAM_REC& r = table[n];
        if (r.Number == number && r.Group == group)
            return n;
    }
    return 0;
}

bool IS_AVAILABLE(const PARAM_REC& p, int method)
{
    if (method < 0 || method > 3 || !p.InMethod[size_t(method)])
        return false;
    // The bound keeps the bitset test within 0..255, so a negative firmware index makes every
    // parameter unavailable.
    return FIRMWARE_INDEX >= 0 && FIRMWARE_INDEX <= 255 &&
           p.FirmwareSet.test(size_t(FIRMWARE_INDEX));
}

bool IS_SELECTABLE(const PARAM_REC& p, int method, bool checkExcluded)
{
    if (!IS_AVAILABLE(p, method))
        return false;
    // A negative Advanced is never selectable, although IS_OPEN_FOR_EDITING still treats it as
    // open.
    if (p.Advanced < 0 || (p.Advanced > 0 && !OPTION_ADVANCED_PARAMETERS))
        return false;
    return !(checkExcluded && p.Excluded);
}

bool IS_OPEN_FOR_EDITING(const PARAM_REC& p)
{
    return p.Advanced <= 0 || OPTION_ADVANCED_PARAMETERS;
}

std::optional<qint64> SCALED_VALUE(double value, double scale)
{
    const double x = value * scale;
    if (!std::isfinite(x) || std::fabs(x) > 1e15)
        return std::nullopt;
    const double below = std::floor(x);
    const double half = below + 0.5;
    // For example, 0.35f times 10 is 3.49999994, which lies within 3.5 x FLT_EPSILON of 3.5, so it
    // counts as the half; 3 is odd, so it gives 4. An exact 2.5 gives 2.
    if (std::fabs(x - half) <= std::fabs(x) * FLT_EPSILON) {
        const qint64 lower = qint64(below);
        return lower % 2 == 0 ? lower : lower + 1;
    }
    return qint64(std::nearbyint(x));
}

bool VALUE_TO_RAW(const PARAM_REC& p, int method, quint16& raw)
{
    // Cleared first, so every refusal leaves 0.
    raw = 0;
    const std::optional<qint64> n = SCALED_VALUE(programValue(p, method), p.Scale);
    if (!n)
        return false;
    if (*n < 0) {
        // Only numeric entries carry a sign on the wire.
        if (p.EditType != EditType::Number || *n < -0x8000)
            return false;
        // The two's complement is built by hand: -32768 gives 0x8000, the lowest value accepted.
        raw = quint16(0x10000 + *n);
        return true;
    }
    if (*n > 0xFFFF)
        return false;
    raw = quint16(*n);
    return true;
}

int RAW_TO_SCALED(const PARAM_REC& p, quint16 raw)
{
    // The value is signed only when the minimum is negative: 0xFFF1 is -15 for such an entry and
    // 65521 otherwise.
    const bool signedNumber = p.EditType == EditType::Number && p.Min < 0;
    return signedNumber && raw >= 0x8000 ? int(raw) - 0x10000 : int(raw);
}

std::optional<float> RAW_TO_VALUE(const PARAM_REC& p, quint16 raw)
{
    // Options skip the scale, so a scale of 0 only stops numbers.
    if (p.EditType == EditType::Option)
        return float(raw);
    if (p.Scale == 0)
        return std::nullopt;
    return float(RAW_TO_SCALED(p, raw) / double(p.Scale));
}

QString VALUE_TEXT(double value, int decimals)
{
    constexpr int TEXT_LENGTH = 10;
    return QLocale::c().toString(value, 'f', decimals).left(TEXT_LENGTH);
}

QString NOT_IN_LIST_TEXT(float value)
{
    const QString number = std::isfinite(value)
                               ? QStringLiteral("%1").arg(std::llround(double(value)), 2, 10, QChar('0'))
                               : QStringLiteral("??");
    return number + QStringLiteral(": (not in list)");
}

QString OPTION_TEXT(const PARAM_REC& p, float value)
{
    QString text = NOT_IN_LIST_TEXT(value);
    if (!std::isfinite(value))
        return text;
    const long long wanted = std::llround(double(value));
    // There is no break, so a later option with the same value overrides an earlier one; Count and
    // both list sizes bound the loop.
    for (int i = 0; i < p.Strings.Count && i < p.Strings.Value.size() && i < p.Strings.Text.size(); ++i)
        if (p.Strings.Value[i] == wanted)
            text = p.Strings.Text[i];
    return text;
}

int FILE_DECIMALS(float scale)
{
    return powerOfTenDecimals(scale).value_or(2);
}

int TRANSFER_DECIMALS(float scale)
{
    return powerOfTenDecimals(scale).value_or(0);
}

int FILL_DECIMALS(float scale)
{
    if (scale <= 1)
        return 0;
    if (scale <= 10)
        return 1;
    if (scale < 1000)
        return 2;
    if (scale == 1000)
        return 3;
    return 4;
}

int CHECK_DECIMALS(float scale)
{
    // Only 100..999 is special here: 500 gives 2 here but 0 in TRANSFER_DECIMALS, and 50 gives 0
    // here but 2 in FILL_DECIMALS.
    if (scale >= 100 && scale < 1000)
        return 2;
    return powerOfTenDecimals(scale).value_or(0);
}
