#pragma once
// Scales a window laid out for a 96 pixels-per-inch screen to the screen it is on.
// The rule works on a plain tree of control geometry so it can be checked without a
// screen; SCALE_FORM_TO_SCREEN applies it to a real window.

#include <vector>

class QWidget;

namespace platform {

enum class Align { None, Left, Right, Top, Bottom, Client, Custom };

struct Anchors {
    bool left = true;
    bool top = true;
    bool right = false;
    bool bottom = false;
};

struct ScalableControl {
    int left = 0, top = 0, width = 0, height = 0;
    Align align = Align::None;
    Anchors anchors;
    bool singleLineEdit = false;  // keeps its height at any resolution
    bool ownedByForm = true;      // controls owned elsewhere are left alone
    std::vector<ScalableControl> children;  // non-empty: a windowed control
};

struct ScalableForm {
    int clientWidth = 0, clientHeight = 0;
    std::vector<ScalableControl> children;
};

// S(v) = (v * screenPpi + designPpi / 2) / designPpi, truncated toward zero.
int scaleValue(int v, int screenPpi, int designPpi);

void scaleForm(ScalableForm& form, int screenPpi, int designPpi = 96);

// Dynamic property names a window sets on a child to give it alignment or anchors
// ("left", "right", "top", "bottom", "client"; anchors as "left,top,right").
inline constexpr char kAlignProperty[] = "jwAlign";
inline constexpr char kAnchorsProperty[] = "jwAnchors";

// Scales `form` and the controls it owns once; a second call does nothing. The form also
// opens inside its screen (FIT_FORM_TO_SCREEN).
void SCALE_FORM_TO_SCREEN(QWidget* form, int designPpi = 96);

}  // namespace platform
