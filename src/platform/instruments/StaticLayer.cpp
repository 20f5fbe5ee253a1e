/*
 * Keeps a widget-sized pixmap drawn by the caller's callback and draws it again only after
 * invalidate or when the widget's device-pixel size or ratio no longer matches.
 */
#include "platform/instruments/StaticLayer.h"

#include <QPainter>
#include <QWidget>

#include <cmath>

namespace platform {

QSize StaticLayer::pixelsCovering(const QWidget& widget)
{
    const qreal ratio = widget.devicePixelRatioF();
    // This rounds up: 101 logical pixels at ratio 1.5 make 151.5, so 152 device pixels.
    return {int(std::ceil(widget.width() * ratio)), int(std::ceil(widget.height() * ratio))};
}

void StaticLayer::paint(QPainter& painter, const QWidget& widget, const std::function<void(QPainter&)>& draw)
{
    const qreal ratio = widget.devicePixelRatioF();
    const QSize pixels = pixelsCovering(widget);
    // The ratio is checked as well as the size, since 100 pixels at 1.5 and 75 at 2 both need 150
    // device pixels.
    if (!m_valid || m_picture.size() != pixels || m_picture.devicePixelRatio() != ratio) {
        m_picture = QPixmap(pixels);
        m_picture.setDevicePixelRatio(ratio);
        // The widget's own background under everything, so the widget can paint opaque.
        m_picture.fill(widget.palette().color(widget.backgroundRole()));
        QPainter layer(&m_picture);
        layer.setFont(widget.font());
        layer.setRenderHint(QPainter::Antialiasing);
        draw(layer);
        m_valid = true;
        ++m_draws;
    }
    painter.drawPixmap(0, 0, m_picture);
}

}  // namespace platform
