#pragma once
// What the angular and the linear gauge have in common: a range, a value with its
// reading state, a maximum pointer, coloured sections, ticks with labels and a caption.
// Each gauge draws these in its own shape.

#include "platform/instruments/ColourSections.h"
#include "platform/instruments/InstrumentPainting.h"
#include "platform/instruments/MaxPointer.h"
#include "platform/instruments/ReadingState.h"
#include "platform/instruments/ScaleRange.h"

#include <QWidget>

namespace platform {

class GaugeBase : public QWidget {
    Q_OBJECT
public:
    // Ends in either order; the pointers stay where they point, clamped to the new ends.
    void setRange(double minimum, double maximum);
    double minimum() const { return m_range.minimum(); }
    double maximum() const { return m_range.maximum(); }

    // Shows `value` as live and lets the maximum pointer rise to it; a value that is
    // not a finite number makes the gauge unavailable.
    void setValue(double value);
    double value() const { return m_reading.value; }
    // Stale keeps the value on show, greyed; Unavailable hides the pointer.
    void setReadingState(ReadingState state);
    ReadingState readingState() const { return m_reading.state; }

    void setMaxPointerVisible(bool visible);
    bool isMaxPointerVisible() const { return m_maxVisible; }
    // Sends the maximum pointer back to the minimum of the scale, where it waits for
    // the next reading.
    void resetMaxPointer();
    // The highest reading since the last reset; the minimum before the first.
    double maxPointerValue() const { return m_maxPointer.value().value_or(minimum()); }

    void setSections(const ColourSections& sections);
    const ColourSections& sections() const { return m_sections; }

    // Decimals of the tick labels.
    void setLabelDecimals(int decimals);
    int labelDecimals() const { return m_decimals; }
    // Labelled ticks from end to end (at least 2), and unlabelled ones between two.
    void setTickCounts(int major, int minorBetween);

    void setCaption(const QString& caption);
    QString caption() const { return m_caption; }

signals:
    // The user clicked the gauge (a panel opens the meter's setup from it).
    void clicked();

protected:
    explicit GaugeBase(QWidget* parent);
    void mouseReleaseEvent(QMouseEvent* event) override;

    const ScaleRange& range() const { return m_range; }
    QList<Tick> ticks() const;
    bool showsPointer() const { return m_reading.state != ReadingState::Unavailable; }

private:
    ScaleRange m_range;
    Reading m_reading;
    MaxPointer m_maxPointer;
    bool m_maxVisible = true;
    ColourSections m_sections;
    int m_decimals = 0;
    int m_majorTicks = 11;
    int m_minorTicks = 4;
    QString m_caption;
};

}  // namespace platform
