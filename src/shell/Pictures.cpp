/*
 * Draws the program's pictures with QPainter at run time: the splash, the main window background,
 * the welcome screen choice icons and the warning sign. Every size and position is derived from
 * the requested size, so the pictures scale with it. The functions share only two colours and keep
 * no state.
 */
#include "shell/Pictures.h"

#include "shell/ShellState.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kBlue(0x1f, 0x4e, 0x8c);
const QColor kLightBlue(0xe8, 0xf0, 0xfa);

}  // namespace

QPixmap splashPicture(const QSize& size, SplashState state)
{
    // A new QPixmap's contents are undefined; the gradient fill below covers all of it.
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, kBlue);
    g.setColorAt(1, kBlue.darker(160));
    p.fillRect(pixmap.rect(), g);
    p.setPen(Qt::white);
    QFont big = p.font();
    // The title is a seventh of the height and the small text a sixteenth; for 350 pixels that
    // gives 50 and 21 pixel fonts.
    big.setPixelSize(size.height() / 7);
    big.setBold(true);
    p.setFont(big);
    // The title band starts at a fifth of the height and is a quarter high; for 350 pixels it
    // spans 70 to 157.
    p.drawText(QRect(0, size.height() / 5, size.width(), size.height() / 4), Qt::AlignCenter,
               QStringLiteral("JOV6600 / WEZ6600"));
    QFont small = p.font();
    small.setPixelSize(size.height() / 16);
    small.setBold(false);
    p.setFont(small);
    p.drawText(QRect(0, size.height() / 2, size.width(), size.height() / 8), Qt::AlignCenter,
               QStringLiteral("Programming Software"));
    // The version text is right-aligned with a 16 pixel margin; only the Loading state appends the
    // loading note.
    p.drawText(QRect(0, size.height() * 3 / 4, size.width() - 16, size.height() / 8),
               Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Version ") + PROGRAM_VERSION +
                   (state == SplashState::Loading ? QStringLiteral("   Loading...") : QString()));
    return pixmap;
}

void paintBackground(QPainter& p, const QRect& area)
{
    QLinearGradient g(area.topLeft(), area.bottomLeft());
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, kLightBlue);
    p.fillRect(area, g);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    // The font is at least 18 pixels: an area 300 high gives 30, and one 120 high gives 18.
    font.setPixelSize(std::max(18, area.height() / 10));
    font.setBold(true);
    p.setFont(font);
    p.setPen(kBlue.lighter(170));
    p.drawText(area, Qt::AlignCenter, QStringLiteral("JOV6600 / WEZ6600"));
}

QPixmap welcomePicture(int choice, int size)
{
    QPixmap pixmap(size, size);
    // Filled transparent so the corners outside the rounded rectangle show through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    static const QColor colours[] = {Qt::gray,          QColor(0x2e, 0x9e, 0x44), kBlue,
                                     QColor(0xd0, 0x8a, 0x10), QColor(0x8e, 0x3c, 0xb0),
                                     QColor(0x10, 0x9a, 0xa8), QColor(0xc0, 0x30, 0x30)};
    // The choice is clamped into the seven-entry table. Choice 9 takes the last colour and choice
    // -3 the first, and both draw the default arc.
    const QColor colour = colours[std::clamp(choice, 0, 6)];
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    // Inset 2 pixels with corner radius size/6; for size 48 that is a 44 by 44 square with radius
    // 8.
    p.drawRoundedRect(QRectF(2, 2, size - 4, size - 4), size / 6.0, size / 6.0);
    p.setPen(QPen(Qt::white, size / 16.0));
    p.setBrush(Qt::NoBrush);
    // r is the central half of the picture; for size 48 it is (12, 12, 24, 24).
    const QRectF r(size * 0.25, size * 0.25, size * 0.5, size * 0.5);
    switch (choice) {
    case 1:  // plug
        p.drawLine(QPointF(size * 0.2, size * 0.5), QPointF(size * 0.8, size * 0.5));
        p.drawEllipse(r.adjusted(size * 0.1, size * 0.1, -size * 0.1, -size * 0.1));
        break;
    case 2:  // new sheet
        p.drawRect(r);
        p.drawLine(r.center() - QPointF(0, size * 0.12), r.center() + QPointF(0, size * 0.12));
        p.drawLine(r.center() - QPointF(size * 0.12, 0), r.center() + QPointF(size * 0.12, 0));
        break;
    case 3:  // folder
        p.drawRect(r.adjusted(0, size * 0.08, 0, 0));
        p.drawLine(r.topLeft() + QPointF(0, size * 0.08), r.topLeft() + QPointF(size * 0.2, size * 0.08));
        break;
    case 4:  // lightning
        p.drawPolyline(QPolygonF({QPointF(size * 0.55, size * 0.2), QPointF(size * 0.4, size * 0.5),
                                  QPointF(size * 0.6, size * 0.5), QPointF(size * 0.45, size * 0.8)}));
        break;
    case 5:  // terminals
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QPointF(size * (0.3 + 0.2 * i), size * 0.5), size * 0.06, size * 0.06);
        break;
    default:  // arrow back to the drive
        // Qt arc angles are in sixteenths of a degree: the arc starts at 30 degrees and spans 300,
        // leaving a 60 degree gap.
        p.drawArc(r, 30 * 16, 300 * 16);
        break;
    }
    return pixmap;
}

QPixmap warningPicture(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    // The apex sits at the top centre and the corners are inset 2 pixels.
    triangle.moveTo(size / 2.0, 2);
    triangle.lineTo(size - 2, size - 2);
    triangle.lineTo(2, size - 2);
    triangle.closeSubpath();
    p.fillPath(triangle, QColor(0xd0, 0x10, 0x10));
    // The round cap makes drawPoint below a round dot of the pen's width, size/10.
    p.setPen(QPen(Qt::white, size / 10.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(size / 2.0, size * 0.35), QPointF(size / 2.0, size * 0.65));
    p.drawPoint(QPointF(size / 2.0, size * 0.8));
    return pixmap;
}
