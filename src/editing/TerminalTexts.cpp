#include "editing/TerminalTexts.h"

#include "model/ParameterValues.h"
#include "model/vardrive.h"

#include <functional>

namespace {

constexpr int NAME_PART_LENGTH = 52;
constexpr int HINT_LENGTH = 132;

float programValue(const PARAM_REC& p)
{
    return p.Column[size_t(qBound(0, CONTROL_METHOD, 3))];
}

// An option text matches when its value is the value column rounded to the nearest
// integer and the option is offered under the control method in force.
bool optionMatches(const PARAM_STRING_LIST& options, int index, int value)
{
    const int method = qBound(0, CONTROL_METHOD, 3);
    return options.Value.value(index, -1) == value &&
           index < options.Avail.size() && options.Avail[index][size_t(method)] != 0;
}

QString numberText(const PARAM_REC& p)
{
    return FORMAT_BY_SCALE(p.Scale, programValue(p)) + ' ' + p.UnitText;
}

// Every entry of the parameter list with this group and number that is available, in
// list order; `visit` returns false to end the scan.
void forEachAvailable(QChar g1, QChar g2, int number,
                      const std::function<bool(const PARAM_REC&)>& visit)
{
    const QString group = QString(g1) + g2;
    for (const PARAM_REC& p : PARAM_LIST)
        if (p.Group == group && p.Number == number && IS_AVAILABLE(p, CONTROL_METHOD) && !visit(p))
            return;
}

}  // namespace

QString FORMAT_BY_SCALE(float scale, double value)
{
    // The same decimals as the transfer window's value text.
    return VALUE_TEXT(value, TRANSFER_DECIMALS(scale));
}

QString TERMINAL_HINT_TEXT(QChar g1, QChar g2, int number)
{
    QString text;
    forEachAvailable(g1, g2, number, [&text](const PARAM_REC& p) {
        const QString name = (p.Name + QStringLiteral(": ")).left(NAME_PART_LENGTH);
        switch (p.EditType) {
        case EditType::Number:
            text = name + numberText(p);
            return true;
        case EditType::Option: {
            const int value = qRound(programValue(p));
            for (int i = 0; i < p.Strings.Count; ++i)
                if (optionMatches(p.Strings, i, value)) {
                    text = (name + p.Strings.Text.value(i)).left(HINT_LENGTH);
                    return false;
                }
            text.clear();
            return true;
        }
        default:
            text.clear();
            return true;
        }
    });
    return text;
}

QString TERMINAL_SETTING_TEXT(QChar g1, QChar g2, int number)
{
    const QString designation = DOTTED_DESIGNATION(QString(g1) + g2, number);
    QString text = designation + QStringLiteral(" N/A ");
    forEachAvailable(g1, g2, number, [&](const PARAM_REC& p) {
        switch (p.EditType) {
        case EditType::Number:
            text = designation + QStringLiteral("= ") + numberText(p) + '\r';
            break;
        case EditType::Option: {
            const int value = qRound(programValue(p));
            for (int i = 0; i < p.Strings.Count; ++i)
                if (optionMatches(p.Strings, i, value))
                    text = designation + QStringLiteral("= ") + p.Strings.Text.value(i) + '\r';
            break;
        }
        default:
            text.clear();
            break;
        }
        return true;
    });
    return text;
}
