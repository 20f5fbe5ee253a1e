#pragma once
// The program's pictures, drawn rather than shipped: splash, main window background,
// welcome screen choices, warning sign.

#include <QPixmap>

QPixmap splashPicture(const QSize& size);
void paintBackground(class QPainter& painter, const QRect& area);
QPixmap welcomePicture(int choice, int size);
QPixmap warningPicture(int size);
