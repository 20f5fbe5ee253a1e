#pragma once
// Pictures of one size in a tool bar.

class QToolBar;

namespace platform {

// Every command of `bar`, and every tool button placed in it, gets a picture of the bar's
// icon size, enlarged from its largest one where the style draws it only smaller; menus
// showing the same command keep the small picture. Called once the bar holds its
// commands; a command shown in bars of two sizes gets a picture for each.
void SHOW_PICTURES_AT_BAR_SIZE(QToolBar* bar);

}  // namespace platform
