/*
 * Reads and writes a parameter's program-memory value in the column chosen by CONTROL_METHOD, and
 * parses field text into a number.
 */
#include "editing/FieldValues.h"

#include "model/ParameterValues.h"
#include "model/vardrive.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

size_t method()
{
    // CONTROL_METHOD is clamped to 0..3, so Column is only ever indexed 0 to 3.
    return size_t(qBound(0, CONTROL_METHOD, 3));
}

}  // namespace

bool FIELD_AVAILABLE(const PARAM_REC& p)
{
    return IS_AVAILABLE(p, CONTROL_METHOD);
}

float SHOWN_VALUE(const PARAM_REC& p)
{
    return p.Column[method()];
}

void SET_PROGRAM_VALUE(PARAM_REC& p, float value)
{
    p.Column[method()] = value;
}

float TEXT_VALUE(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*-?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = number.match(text);
    // Example: ' -12.5kHz' matches '-12.5' and reads -12.5; 'abc' has no match and reads 0.
    return m.hasMatch() ? QLocale::c().toFloat(m.captured(0).trimmed()) : 0.0f;
}
