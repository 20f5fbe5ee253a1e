#pragma once
// The device pixels of a widget's own area that it leaves unpainted at its pixel ratio: on
// screen those show whatever the window held before (black on a new window). At a ratio
// that is not a whole number a widget's edges fall inside device pixels, and which ones it
// covers depends on where it stands, so the widget is rendered at a few places a logical
// pixel apart, each over a marker colour. A plain widget that fills its background, of the
// same size at the same place, shows which pixels the area covers.

#include <QColor>
#include <QImage>
#include <QMap>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <QWidget>

// Empty when every pixel is painted; otherwise, for each place, how many pixels are left
// and the rows and columns that hold more than one of them.
inline QString unpaintedPixels(QWidget& widget)
{
    const QRgb marker = qRgb(255, 0, 255);
    const qreal ratio = widget.devicePixelRatioF();
    QWidget area;
    area.setAutoFillBackground(true);
    QPalette palette = area.palette();
    palette.setColor(QPalette::Window, Qt::black);
    area.setPalette(palette);
    area.resize(widget.size());
    const QSize canvas = (QSizeF(widget.size() + QSize(8, 8)) * ratio).toSize();
    const auto render = [&](QWidget& w, const QPoint& at) {
        QImage image(canvas, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(marker);
        w.render(&image, at);
        return image;
    };
    QStringList faults;
    for (int offset = 0; offset < 4; ++offset) {
        const QPoint at(offset, offset);
        const QImage shown = render(widget, at);
        const QImage covered = render(area, at);
        QMap<int, int> rows, columns;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (covered.pixel(x, y) != marker && shown.pixel(x, y) == marker) {
                    ++rows[y];
                    ++columns[x];
                }
        if (rows.isEmpty())
            continue;
        int total = 0;
        for (int count : rows)
            total += count;
        QStringList lines;
        const auto longLines = [&lines](const QMap<int, int>& counts, const QString& kind) {
            for (auto it = counts.begin(); it != counts.end(); ++it)
                if (it.value() > 1)
                    lines << QStringLiteral("%1 %2 (%3 px)").arg(kind).arg(it.key()).arg(it.value());
        };
        longLines(rows, QStringLiteral("row"));
        longLines(columns, QStringLiteral("column"));
        faults << QStringLiteral("at %1,%1: %2 px").arg(offset).arg(total) +
                      (lines.isEmpty() ? QString() : QStringLiteral(", ") + lines.join(QStringLiteral(", ")));
    }
    return faults.join(QStringLiteral("; "));
}
