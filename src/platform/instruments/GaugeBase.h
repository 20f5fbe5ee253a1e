#pragma once
// What the angular and the linear gauge have in common: a range, a value with its
// reading state, a maximum pointer, coloured sections, ticks with labels and a caption.
// Each gauge draws these in its own shape: the parts that stay put once into a kept
// picture, the pointers on top at each paint. A new value asks for a paint only when a
// pointer moves on screen.

#include "platform/instruments/ColourSections.h"
#include "platform/instruments/InstrumentPainting.h"
#include "platform/instruments/MaxPointer.h"
#include "platform/instruments/ReadingState.h"
#include "platform/instruments/ScaleRange.h"
#include "platform/instruments/StaticLayer.h"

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

    // Decimals of the values the gauge shows; the tick labels take more where their
    // steps need them.
    void setLabelDecimals(int decimals);
    int labelDecimals() const { return m_decimals; }

    void setCaption(const QString& caption);
    QString caption() const { return m_caption; }

    // The ticks the scale shows at the gauge's size, from its minimum (fraction 0) to its
    // maximum (1).
    QList<Tick> shownTicks() const;

    // How often the face, scale and labels were drawn (the rest is the kept picture).
    int staticDrawCount() const { return m_face.drawCount(); }

signals:
    // The user clicked the gauge (a panel opens the meter's setup from it).
    void clicked();

protected:
    explicit GaugeBase(QWidget* parent);
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

    // What stays put: face, sections, ticks, labels, caption.
    virtual void paintFace(QPainter& painter) = 0;
    // What moves with the value: the pointer (or bar) and the maximum pointer.
    virtual void paintPointers(QPainter& painter) = 0;
    // The length of the scale on screen, in pixels: a value change that moves no pointer
    // by half a pixel asks for no paint.
    virtual double scaleLengthPixels() const = 0;
    // How many labels the scale has room for at the gauge's size.
    virtual int maxLabels() const = 0;
    // The kept picture no longer matches (a change of size or shape).
    void faceChanged();

    const ScaleRange& range() const { return m_range; }
    bool showsPointer() const { return m_reading.state != ReadingState::Unavailable; }

private:
    // Whether the needle or the maximum pointer sits elsewhere on screen than when last
    // asked for; if so remembers where.
    bool pointersMoved();

    ScaleRange m_range;
    Reading m_reading;
    MaxPointer m_maxPointer;
    bool m_maxVisible = true;
    ColourSections m_sections;
    int m_decimals = 0;
    QString m_caption;
    StaticLayer m_face;
    double m_shownNeedle = -1.0;
    double m_shownMax = -1.0;
};

}  // namespace platform
