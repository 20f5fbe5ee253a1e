#pragma once
// A round indicator lamp with an optional caption beside it. It shows its on or off
// colour, or, while blinking, alternates between them on the shared blink beat. Only a
// visible blinking lamp keeps the beat running.

#include "platform/instruments/BlinkClock.h"

#include <QPointer>
#include <QWidget>

namespace platform {

class Lamp : public QWidget {
    Q_OBJECT
public:
    explicit Lamp(QWidget* parent = nullptr);
    explicit Lamp(const QColor& onColour, QWidget* parent = nullptr);
    ~Lamp() override;

    void setOn(bool on);
    bool isOn() const { return m_on; }
    // While blinking, the on/off state waits underneath and shows again when it stops.
    void setBlinking(bool blinking);
    bool isBlinking() const { return m_blinking; }
    // What the lamp shows at this moment.
    bool isLit() const;

    void setOnColour(const QColor& colour);
    QColor onColour() const { return m_onColour; }
    // Unset: a dark shade of the on colour.
    void setOffColour(const QColor& colour);
    QColor offColour() const;

    void setCaption(const QString& caption);
    QString caption() const { return m_caption; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void followBeat();

    bool m_on = false;
    bool m_blinking = false;
    QPointer<BlinkClock> m_clock;  // set while following the beat
    QColor m_onColour = QColor(0, 255, 0);
    QColor m_offColour;
    QString m_caption;
};

}  // namespace platform
