#include "link/TransferValues.h"

#include "link/Requests.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "platform/Prompter.h"

#include <QLocale>

#include <bitset>
#include <cfloat>
#include <cmath>
#include <optional>
#include <utility>

namespace {

constexpr quint8 EDIT_NUMBER = 0;
constexpr quint8 EDIT_OPTION = 1;
constexpr quint8 EDIT_UNSIGNED = 2;

// Nearest integer, halves to even. Values live in single precision, so 0.35 is stored a
// little below 0.35; a product within the float's own error of a half counts as the
// half the user typed.
std::optional<qint64> roundHalfEven(double x)
{
    if (!std::isfinite(x) || std::fabs(x) > 1e15)
        return std::nullopt;
    const double below = std::floor(x);
    const double half = below + 0.5;
    if (std::fabs(x - half) <= std::fabs(x) * FLT_EPSILON) {
        const qint64 lower = qint64(below);
        return lower % 2 == 0 ? lower : lower + 1;
    }
    return qint64(std::nearbyint(x));
}

qint64 scaledLimit(float limit, float scale)
{
    return roundHalfEven(double(limit) * double(scale)).value_or(0);
}

QString twoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QChar('0'));
}

float programValue(const PARAM_REC& p, int method)
{
    return p.Column[size_t(qBound(0, method, 3))];
}

}  // namespace

QString DOTTED_DESIGNATION(const PARAM_REC& p)
{
    return p.Group + '.' + twoDigits(p.Number);
}

QString HYPHEN_DESIGNATION(const PARAM_REC& p)
{
    return p.Group + '-' + twoDigits(p.Number);
}

bool VALUE_TO_RAW(const PARAM_REC& p, int method, quint16& raw)
{
    raw = 0;
    const double value = programValue(p, method);
    const std::optional<qint64> n = roundHalfEven(value * double(p.Scale));
    if (!n)
        return false;
    if (*n < 0) {
        // Only numeric entries carry a sign on the wire.
        if (p.EditType != EDIT_NUMBER || *n < -0x8000)
            return false;
        raw = quint16(0x10000 + *n);
        return true;
    }
    if (*n > 0xFFFF)
        return false;
    raw = quint16(*n);
    return true;
}

void REPORT_VALUE_NOT_SENDABLE(const PARAM_REC& p, int method)
{
    platform::beepAndWarn(QStringLiteral("Parameter value cannot be sent to the drive: ") +
                          HYPHEN_DESIGNATION(p) + ' ' + p.Name + '\r' +
                          FORMAT_TRANSFER_VALUE(p.Scale, programValue(p, method)) +
                          QStringLiteral(" does not fit a drive register."));
}

ReceivedValue STORE_RECEIVED_VALUE(int listNo, quint16 raw, int method)
{
    PARAM_REC& p = PARAM_LIST[listNo];
    const QString d = HYPHEN_DESIGNATION(p);
    if (p.EditType == EDIT_OPTION) {
        bool found = false;
        for (int i = 0; i < p.Strings.Count && i < p.Strings.Value.size(); ++i) {
            if (p.Strings.Value[i] != raw)
                continue;
            p.Active = raw;
            if (i < p.Strings.Avail.size() && p.Strings.Avail[i][size_t(qBound(0, method, 3))])
                found = true;
            else
                platform::beepAndWarn(QStringLiteral("PARAMETER SETTING DISABLED: ") + d + ' ' +
                                      p.Name);
        }
        if (found)
            return ReceivedValue::Stored;
        p.Active = programValue(p, method);
        platform::beepAndWarn(QStringLiteral("Unknown Parameter Setting: ") + d + ' ' + p.Name +
                              '\r' + QStringLiteral("Parameter skipped."));
        return ReceivedValue::Kept;
    }

    if (p.Scale == 0) {
        TRANSFER_ABORT = true;
        platform::beepAndWarn(QStringLiteral("Parameter table entry error! ") + d + ' ' + p.Name);
        return ReceivedValue::TableFault;
    }
    if (p.EditType == EDIT_UNSIGNED) {
        p.Active = float(raw / double(p.Scale));
        return ReceivedValue::Stored;
    }
    const int v = (raw >= 0x8000 && p.Min < 0) ? int(raw) - 0x10000 : int(raw);
    p.Active = float(v / double(p.Scale));
    if (OPTION_CHECK_LIMITS_ON_READ &&
        (v < scaledLimit(p.Min, p.Scale) || v > scaledLimit(p.Max, p.Scale))) {
        p.Active = programValue(p, method);
        platform::beepAndWarn(QStringLiteral("Parameter Setting out of range: ") + d +
                              QStringLiteral("  ") + p.Name + '\r' +
                              QStringLiteral("Parameter skipped."));
        return ReceivedValue::Kept;
    }
    return ReceivedValue::Stored;
}

QString FORMAT_TRANSFER_VALUE(float scale, float value)
{
    int decimals = 0;
    if (scale == 10000)
        decimals = 4;
    else if (scale == 1000)
        decimals = 3;
    else if (scale == 100)
        decimals = 2;
    else if (scale == 10)
        decimals = 1;
    return QLocale::c().toString(double(value), 'f', decimals).left(10);
}
