#pragma once
// The window the technician works in: the one a box, a dialog or a preview opened now
// serves, and opens over.

class QWidget;

namespace platform {

// The active window. Where there is none, as right after a box or dialog closed and until
// the window system makes the next window active, the one most recently active that is
// still shown. `besides` (a window being opened) is never the answer.
QWidget* windowInFront(const QWidget* besides = nullptr);

}  // namespace platform
