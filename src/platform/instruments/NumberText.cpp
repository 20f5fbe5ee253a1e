/*
 * Formats instrument numbers; readoutText drops decimals until the text fits the display's digit
 * cells.
 */
#include "platform/instruments/NumberText.h"

#include <QtGlobal>
#include <cmath>

namespace platform {

QString fixedText(double value, int decimals)
{
    decimals = qBound(0, decimals, 15);
    QString text = QString::number(value, 'f', decimals);
    // A small negative value rounds to "-0.00"; the sign would claim a direction it lacks.
    if (text.startsWith(QLatin1Char('-')) && text.toDouble() == 0.0)
        text.remove(0, 1);
    return text;
}

static int digitCells(const QString& text)
{
    return int(text.size() - text.count(QLatin1Char('.')));
}

QString readoutText(double value, int decimals, int digitCount)
{
    if (!std::isfinite(value))
        return QStringLiteral("OL");
    // Example: 123.456 with 3 decimals in 5 cells: "123.456" needs 6 cells and "123.46" needs 5,
    // so "123.46" is returned.
    for (int d = qBound(0, decimals, 15); d >= 0; --d) {
        const QString text = fixedText(value, d);
        if (digitCells(text) <= digitCount)
            return text;
    }
    return QStringLiteral("OL");
}

}  // namespace platform
