#pragma once
// A turning knob (QDial: integer minimum, maximum and value, turned by mouse, wheel and
// keys) drawn as a knob with a pointer mark over a ring of ticks, with a caption under
// it. It never wraps around: the pointer stops at both ends of a 300 degree arc.

#include <QDial>

namespace platform {

class Knob : public QDial {
    Q_OBJECT
public:
    explicit Knob(QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    QString caption() const { return m_caption; }
    // Ticks from end to end around the knob (at least 2; 11 to begin with).
    void setTickCount(int count);

    // The point the pointer mark shows `value` at, in widget coordinates: a click
    // there turns the knob to that value.
    QPointF markPosition(int value) const;

    QSize sizeHint() const override { return {90, 100}; }
    // Room for a knob of radius 20 above and below the middle, the caption included:
    // smaller than that it is not drawn at all.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double radius() const;
    double angleOf(int value) const;

    QString m_caption;
    int m_ticks = 11;
};

}  // namespace platform
