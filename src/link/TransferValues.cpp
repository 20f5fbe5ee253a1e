/*
 * Turns a received register value into a PARAM_REC's Active value and reports values that cannot
 * be sent or used. STORE_RECEIVED_VALUE either stores the value, puts the program value back and
 * warns, or sets TRANSFER_ABORT on a table fault; its result tells RECEIVE_LIST whether to mark
 * the entry, leave it, or stop.
 */
#include "link/TransferValues.h"

#include "link/Requests.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "platform/Prompter.h"

#include <optional>

namespace {

float programValue(const PARAM_REC& p, int method)
{
    // The method is clamped to 0..3, so a column index out of range reads column 0 or 3.
    return p.Column[size_t(qBound(0, method, 3))];
}

qint64 scaledLimit(float limit, float scale)
{
    // A limit that SCALED_VALUE cannot scale counts as 0.
    return SCALED_VALUE(limit, scale).value_or(0);
}

}  // namespace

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
    if (p.EditType == EditType::Option) {
        bool found = false;
        // Bounded by both Count and the real size of Value. The loop visits every matching option,
        // sets Active for each one, and succeeds when any match is available for the method.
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
        // No available match: Active goes back to the program value, and the entry stays unmarked.
        p.Active = programValue(p, method);
        platform::beepAndWarn(QStringLiteral("Unknown Parameter Setting: ") + d + ' ' + p.Name +
                              '\r' + QStringLiteral("Parameter skipped."));
        return ReceivedValue::Kept;
    }

    const std::optional<float> value = RAW_TO_VALUE(p, raw);
    if (!value) {
        // Sets the abort here, so RECEIVE_LIST only has to stop.
        TRANSFER_ABORT = true;
        platform::beepAndWarn(QStringLiteral("Parameter table entry error! ") + d + ' ' + p.Name);
        return ReceivedValue::TableFault;
    }
    p.Active = *value;
    // Unsigned entries skip the limit check.
    if (p.EditType == EditType::Unsigned)
        return ReceivedValue::Stored;
    const int v = RAW_TO_SCALED(p, raw);
    // The limits are checked only with the option on. For example, with scaled limits 0 and 500, a
    // scaled reading of 600 puts back the program value and returns Kept.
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
    return VALUE_TEXT(value, TRANSFER_DECIMALS(scale));
}
