#pragma once
// A seven-segment number display (QLCDNumber) that shows a value with a set number of
// decimals in its colour on black. A value too wide for the digits loses decimals
// first and then shows "OL"; a stale value is greyed; no value shows dashes.
// Set it through setValue; QLCDNumber's own display() bypasses the decimals and state.

#include "platform/instruments/ReadingState.h"

#include <QLCDNumber>

namespace platform {

class SevenSegmentReadout : public QLCDNumber {
    Q_OBJECT
public:
    explicit SevenSegmentReadout(int digitCount = 5, QWidget* parent = nullptr);

    // Live value; not a finite number: unavailable.
    void setValue(double value);
    double value() const { return m_reading.value; }
    void setDecimals(int decimals);
    int decimals() const { return m_decimals; }
    void setReadingState(ReadingState state);
    ReadingState readingState() const { return m_reading.state; }
    void setColour(const QColor& colour);  // lime to begin with
    QColor colour() const { return m_colour; }
    void setDigitCount(int digits);
    // The text on show.
    QString text() const { return m_text; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void refresh();

    Reading m_reading;
    int m_decimals = 0;
    QColor m_colour = QColor(0, 255, 0);
    QString m_text;
};

}  // namespace platform
