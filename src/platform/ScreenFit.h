#pragma once
// Windows open where the technician expects them and inside the screen they open on,
// whatever its size and scale factor: a window larger than the screen's available area
// opens smaller, and its content scrolls.

#include <QScrollArea>

class QWidget;

namespace platform {

// Where a window opens each time it is shown, unless the program put it somewhere itself.
enum class OpeningPlace {
    OverOpener,      // centred over the window it was opened from (the one in front)
    ScreenCentre,    // centred on the screen of the window it was opened from
    OverMainWindow,  // centred over the program's main window
};

// Each time `window` is shown it is made no larger than the available area of its screen
// (title bar and frame included), placed at its opening place unless the program moved it,
// and moved no more than needed to stand inside that area. Called once per window.
void FIT_FORM_TO_SCREEN(QWidget* window);

// The place `window` opens at; OverOpener unless set.
void setOpeningPlace(QWidget* window, OpeningPlace place);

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
