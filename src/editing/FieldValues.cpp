#include "editing/FieldValues.h"

#include "model/ParameterValues.h"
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
    return IS_AVAILABLE(p, CONTROL_METHOD);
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
