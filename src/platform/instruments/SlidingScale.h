#pragma once
// A scale that slides behind a fixed pointer in its middle: the value under the pointer
// is the reading. Read-only by default; with user dragging on, dragging the scale sets
// the value, within the limits when given. The scale is drawn once for a stretch twice
// as long as the one on show and slides as a picture until the value leaves it.

#include "platform/instruments/InstrumentPainting.h"
#include "platform/instruments/ReadingState.h"
#include "platform/instruments/SlidingWindow.h"
#include "platform/instruments/StaticLayer.h"

#include <QPixmap>

#include <QWidget>

namespace platform {

class SlidingScale : public QWidget {
    Q_OBJECT
public:
    explicit SlidingScale(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);

    // The width of the stretch of scale on show; not a positive number: unchanged.
    void setSpan(double span);
    double span() const { return m_window.span(); }
    void setLimits(double minimum, double maximum);
    void clearLimits();

    // Live value, within the limits; not a finite number: unavailable.
    void setValue(double value);
    double value() const { return m_window.value(); }
    void setReadingState(ReadingState state);
    ReadingState readingState() const { return m_state; }

    void setLabelDecimals(int decimals);
    void setUserCanDrag(bool on) { m_userCanDrag = on; }
    bool userCanDrag() const { return m_userCanDrag; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // A tick label where it stands in the box.
    struct Label {
        QString text;
        QRectF rect;
    };
    // The labels on show, each whole inside the box: a label that the box's edge would
    // cut is not shown at all. None while there is no value.
    QList<Label> shownLabels() const;

    // The ticks on show, at fractions across the window (0 at its low end), with the
    // labels of shownLabels(); none while there is no value.
    QList<Tick> shownTicks() const;

    // How often the box or the stretch of scale behind it was drawn.
    int staticDrawCount() const { return m_box.drawCount() + m_stripDraws; }

signals:
    // Any change of the value, set in code or dragged.
    void valueChanged(double value);
    // The user let go of the scale after dragging it.
    void dragFinished(double value);
    // A click without a drag.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    ScaleAxis axis() const;
    double axisLength() const;
    double depth() const;  // the box across the scale
    QFont labelFont() const;
    double majorTickLength() const;
    void scaleChanged();
    TickStep tickStep() const;
    TickStep shownStep() const { return m_stripValid ? m_stripStep : tickStep(); }
    // Every label that reaches into the box, whole or cut, where it stands.
    QList<Label> labelsInReach() const;
    bool isWhole(const QRectF& label) const;
    void drawStrip();
    void paintPointer(QPainter& painter) const;
    double alongScale(const QPointF& moved) const;
    void changeValue(double value);

    Qt::Orientation m_orientation;
    SlidingWindow m_window;
    ReadingState m_state = ReadingState::Live;
    int m_decimals = 0;
    StaticLayer m_box;
    QPixmap m_strip;          // the scale from m_stripCentre - span to m_stripCentre + span
    double m_stripCentre = 0.0;
    ScaleAxis m_stripAxis;    // where that stretch lies on the picture
    TickStep m_stripStep;     // its ticks
    bool m_stripValid = false;
    QSize m_stripFor;         // the widget's size when it was drawn
    int m_stripDraws = 0;
    double m_shownValue = 0.0;
    bool m_userCanDrag = false;
    bool m_pressed = false;
    bool m_dragged = false;
    QPointF m_pressPos;
    double m_pressValue = 0.0;
};

}  // namespace platform
