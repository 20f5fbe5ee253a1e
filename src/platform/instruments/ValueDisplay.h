#pragma once
// A boxed number with its unit ("50.0 Hz"): the always-visible readout beside a meter
// and the small monitor displays of the keypad. A stale value is greyed; no value
// shows "---".

#include "platform/instruments/ReadingState.h"

#include <QWidget>

namespace platform {

class ValueDisplay : public QWidget {
    Q_OBJECT
public:
    explicit ValueDisplay(QWidget* parent = nullptr);

    // Live value; not a finite number: unavailable.
    void setValue(double value);
    double value() const { return m_reading.value; }
    void setDecimals(int decimals);
    int decimals() const { return m_decimals; }
    // Shown as given after the number (the caller adds any blank in front).
    void setUnitText(const QString& unit);
    QString unitText() const { return m_unit; }
    void setReadingState(ReadingState state);
    ReadingState readingState() const { return m_reading.state; }
    // The text on show.
    QString text() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    Reading m_reading;
    QString m_shownText;
    ReadingState m_shownState = ReadingState::Live;
    int m_decimals = 0;
    QString m_unit;
};

}  // namespace platform
