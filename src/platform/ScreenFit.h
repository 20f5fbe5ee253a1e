#pragma once
// Windows open inside the screen they open on, whatever its size and scale factor: a
// window larger than the screen's available area opens smaller, and its content scrolls.

#include <QScrollArea>

class QWidget;

namespace platform {

// Each time `window` is shown it is made no larger than the available area of its screen
// (title bar and frame included) and moved inside that area. Called once per window.
void FIT_FORM_TO_SCREEN(QWidget* window);

// Holds a window's content: it asks for the room the content needs without scrolling,
// so the window opens with nothing scrolled wherever the screen has that room, and
// scrolls the content where it has not.
class ScrollWhenLarge : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollWhenLarge(QWidget* content, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

}  // namespace platform
