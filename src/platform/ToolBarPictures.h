#pragma once
// Pictures of one size in a tool bar of large buttons.

class QToolBar;

namespace platform {

// Every command of `bar`, and every tool button placed in it, gets a picture of the bar's
// icon size, enlarged from its largest one where the style draws it only smaller; menus
// and small bars showing the same command keep the small picture. Called once the bar
// holds its commands.
void SHOW_LARGE_PICTURES(QToolBar* bar);

}  // namespace platform
