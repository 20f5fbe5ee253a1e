#pragma once
// A bar of LED segments lit from the low end up to the value. Each lit segment takes the
// colour of the section its middle lies in, else the bar's colour; unlit segments show
// a dark shade of it.

#include "platform/instruments/ColourSections.h"
#include "platform/instruments/ReadingState.h"
#include "platform/instruments/ScaleRange.h"

#include <QWidget>

namespace platform {

class LedBar : public QWidget {
    Q_OBJECT
public:
    explicit LedBar(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);

    void setRange(double minimum, double maximum);  // 0..100 to begin with
    // Live value; not a finite number: unavailable (nothing lit).
    void setValue(double value);
    double value() const { return m_reading.value; }
    void setReadingState(ReadingState state);
    ReadingState readingState() const { return m_reading.state; }

    void setSegmentCount(int count);  // at least 1; 20 to begin with
    int segmentCount() const { return m_segments; }
    int litSegments() const;
    void setColour(const QColor& colour);
    void setSections(const ColourSections& sections);
    // The colour segment `index` (0 at the low end) shows when lit.
    QColor segmentColour(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Qt::Orientation m_orientation;
    ScaleRange m_range;
    Reading m_reading;
    int m_segments = 20;
    QColor m_colour = QColor(0, 255, 0);
    ColourSections m_sections;
};

}  // namespace platform
