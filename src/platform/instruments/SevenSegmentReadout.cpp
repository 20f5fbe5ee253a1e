/*
 * Each setter stores its input and calls refresh, which works out the ink colour and the text from
 * the reading, the decimals, the digit count and the colour. It hands either one to QLCDNumber
 * only when it differs from what is already set. While the reading is unavailable the display
 * shows one dash per digit in the colour darkened, so the width stays the same as for a number.
 */
#include "platform/instruments/SevenSegmentReadout.h"

#include "platform/instruments/InstrumentPainting.h"
#include "platform/instruments/NumberText.h"

#include <QMouseEvent>

namespace platform {

SevenSegmentReadout::SevenSegmentReadout(int digitCount, QWidget* parent) : QLCDNumber(parent)
{
    setSegmentStyle(QLCDNumber::Flat);
    // The point sits between two digits, as on the drive's own display.
    setSmallDecimalPoint(true);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAutoFillBackground(true);
    setDigitCount(digitCount);
}

void SevenSegmentReadout::setDigitCount(int digits)
{
    // The count is held to 1..20, so 0 gives 1 and 30 gives 20, and the text is rebuilt at the new
    // width right away.
    QLCDNumber::setDigitCount(qBound(1, digits, 20));
    refresh();
}

void SevenSegmentReadout::setValue(double value)
{
    m_reading.take(value);
    refresh();
}

void SevenSegmentReadout::setDecimals(int decimals)
{
    m_decimals = qBound(0, decimals, 6);
    refresh();
}

void SevenSegmentReadout::setReadingState(ReadingState state)
{
    m_reading.state = state;
    refresh();
}

void SevenSegmentReadout::setColour(const QColor& colour)
{
    m_colour = colour;
    refresh();
}

void SevenSegmentReadout::refresh()
{
    // Each reading comes here; only a change of colour or digits costs a paint.
    const QColor ink = m_reading.state == ReadingState::Unavailable ? m_colour.darker(250)
                                                            : readingColour(m_colour, m_reading.state);
    // This checks against the palette itself rather than a stored colour, so a palette set from
    // outside is put back by the next reading.
    if (palette().color(QPalette::WindowText) != ink || palette().color(QPalette::Window) != Qt::black) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::black);
        pal.setColor(QPalette::WindowText, ink);
        pal.setColor(QPalette::Light, ink);
        pal.setColor(QPalette::Dark, ink.darker(200));
        setPalette(pal);
    }
    const QString text = m_reading.state == ReadingState::Unavailable
                             ? QString(digitCount(), QLatin1Char('-'))
                             : readoutText(m_reading.value, m_decimals, digitCount());
    // display() runs only when the text differs from m_text, so a reading that gives the same text
    // as the last one costs nothing.
    if (text != m_text) {
        m_text = text;
        display(m_text);
    }
}

void SevenSegmentReadout::mouseReleaseEvent(QMouseEvent* event)
{
    // A click counts only for a left-button release inside the widget, so pressing and then
    // leaving the widget emits nothing; the base handler runs either way.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLCDNumber::mouseReleaseEvent(event);
}

}  // namespace platform
