#include "editing/FieldValues.h"

#include "model/ParamTables.h"
#include "model/vardrive.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

size_t method()
{
    return size_t(qBound(0, CONTROL_METHOD, 3));
}

}  // namespace

bool FIELD_AVAILABLE(const PARAM_REC& p)
{
    return p.InMethod[method()] != 0 && FIRMWARE_INDEX >= 0 && FIRMWARE_INDEX <= 255 &&
           p.FirmwareSet.test(size_t(FIRMWARE_INDEX));
}

bool FIELD_OPEN_FOR_EDITING(const PARAM_REC& p)
{
    return p.Advanced <= 0 || OPTION_ADVANCED_PARAMETERS;
}

float SHOWN_VALUE(const PARAM_REC& p)
{
    return p.Column[method()];
}

void SET_PROGRAM_VALUE(PARAM_REC& p, float value)
{
    p.Column[method()] = value;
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
    if (scale == 10)
        return 1;
    if (scale >= 100 && scale < 1000)
        return 2;
    if (scale == 1000)
        return 3;
    if (scale == 10000)
        return 4;
    return 0;
}

QString NUMBER_TEXT(double value, int decimals)
{
    QString text = QLocale::c().toString(value, 'f', decimals);
    // A value that rounds to zero shows without a sign.
    if (text.startsWith('-') && QLocale::c().toDouble(text) == 0)
        text.remove(0, 1);
    return text.left(10);
}

float TEXT_VALUE(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*-?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? QLocale::c().toFloat(m.captured(0).trimmed()) : 0.0f;
}

int FIND_PARAMETER(const QString& group, int number)
{
    for (int n = 1; n <= PARAM_COUNT && n <= PARAM_LIST.size(); ++n)
        if (PARAM_LIST[n].Group == group && PARAM_LIST[n].Number == number)
            return n;
    return 0;
}

QString PARAMETER_CODE(int listNo)
{
    const PARAM_REC& p = PARAM_LIST[listNo];
    if (p.InMethod == Availability{0, 0, 0, 0})
        return {};
    const int n = p.Number;
    QString code;
    if (n < 10)
        code = p.Group + QStringLiteral(".0") + QString::number(n) + ' ';
    else if (n < 100)
        code = p.Group + '.' + QString::number(n) + ' ';
    else
        code = QString::number(n) + ' ';
    return code.left(6);
}
