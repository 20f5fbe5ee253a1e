#pragma once
// The part of an instrument that does not move with its value (face, scale, ticks,
// labels, colour sections), kept as a picture. It is drawn again only when the widget's
// size or pixel ratio changes or its owner says the picture is out of date (range,
// colours, decimals); each value then costs only the pointer on top. The picture starts
// from the widget's background colour and covers every device pixel of it at any pixel
// ratio, so the widget paints opaque and nothing behind it is painted again.

#include <QPixmap>

#include <functional>

class QPainter;
class QWidget;

namespace platform {

class StaticLayer {
public:
    // The picture no longer matches what it shows; the next paint draws it again.
    void invalidate() { m_valid = false; }

    // Paints the picture at the widget's top left, after drawing it through `draw` when it
    // is out of date, missing, or of another size or pixel ratio than `widget`.
    void paint(QPainter& painter, const QWidget& widget, const std::function<void(QPainter&)>& draw);

    // How often the picture was drawn: a paint at an unchanged value draws nothing.
    int drawCount() const { return m_draws; }

private:
    // The widget's size in device pixels, rounded up: at a ratio that is not a whole
    // number its edges fall inside device pixels, and where it stands decides which of
    // them it covers. Rounded down, the last row and column would be left unpainted.
    static QSize pixelsCovering(const QWidget& widget);

    QPixmap m_picture;
    bool m_valid = false;
    int m_draws = 0;
};

}  // namespace platform
