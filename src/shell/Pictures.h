#pragma once
// The program's pictures, drawn rather than shipped: splash, main window background,
// welcome screen choices, warning sign.

#include <QPixmap>

// The splash picture; the splash says on it that the program is loading, the About box
// shows it without that.
enum class SplashState { Loading, Loaded };
QPixmap splashPicture(const QSize& size, SplashState state);
void paintBackground(class QPainter& painter, const QRect& area);
QPixmap welcomePicture(int choice, int size);
QPixmap warningPicture(int size);
