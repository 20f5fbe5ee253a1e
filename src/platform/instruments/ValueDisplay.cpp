/*
 * Each setter stores its input and calls refresh, which rebuilds the text on show and asks for a
 * paint only when that text or the reading state changed. paintEvent then fills and frames the box
 * and draws the text right-aligned in the state's colour.
 */
#include "platform/instruments/ValueDisplay.h"

#include "platform/instruments/InstrumentPainting.h"
#include "platform/instruments/NumberText.h"

#include <QPainter>

namespace platform {

ValueDisplay::ValueDisplay(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The box covers every pixel, so what lies behind needs no paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ValueDisplay::refresh()
{
    // Each reading comes here; only a change of what shows costs a paint.
    const QString shown = text();
    // The state is compared too, because a stale reading can keep the same text yet needs another
    // colour.
    if (shown == m_shownText && m_reading.state == m_shownState)
        return;
    m_shownText = shown;
    m_shownState = m_reading.state;
    update();
}

void ValueDisplay::setValue(double value)
{
    m_reading.take(value);
    refresh();
}

void ValueDisplay::setDecimals(int decimals)
{
    m_decimals = qBound(0, decimals, 6);
    refresh();
}

void ValueDisplay::setUnitText(const QString& unit)
{
    m_unit = unit;
    refresh();
}

void ValueDisplay::setReadingState(ReadingState state)
{
    m_reading.state = state;
    refresh();
}

QString ValueDisplay::text() const
{
    // An unavailable reading shows "---" whatever the decimals and the unit.
    if (m_reading.state == ReadingState::Unavailable)
        return QStringLiteral("---");
    return fixedText(m_reading.value, m_decimals) + m_unit;
}

QSize ValueDisplay::sizeHint() const
{
    // The width fits a wide sample reading with its unit plus 12 pixels of padding, and the height
    // fits one line plus 8.
    return {fontMetrics().horizontalAdvance(QStringLiteral("-00000.00 Hz")) + 12,
            fontMetrics().height() + 8};
}

void ValueDisplay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Filling the whole rect first is what lets the widget set the opaque-paint attribute; the
    // half-pixel inset keeps the one-pixel frame on whole pixels.
    p.fillRect(rect(), palette().color(QPalette::Base));
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QColor(120, 120, 130));
    p.setBrush(palette().color(QPalette::Base));
    p.drawRect(box);
    // The opacity is set after the frame, so a disabled display dims only its text.
    if (!isEnabled())
        p.setOpacity(0.5);
    QFont font = p.font();
    font.setBold(true);
    p.setFont(font);
    p.setPen(readingColour(palette().color(QPalette::Text), m_reading.state));
    p.drawText(box.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignRight, text());
}

}  // namespace platform
