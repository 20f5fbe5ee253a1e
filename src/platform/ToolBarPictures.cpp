/*
 * Gives each command of a tool bar, and each tool button placed in it, a picture at the bar's icon
 * size. A scaled pixmap is added to a copy of the icon.
 */
#include "platform/ToolBarPictures.h"

#include <QAction>
#include <QIcon>
#include <QToolBar>
#include <QToolButton>

namespace platform {

namespace {

QIcon withLargeSize(const QIcon& icon, const QSize& size)
{
    // Nothing is added to a null icon or to one that already has that exact size.
    if (icon.isNull() || icon.actualSize(size) == size)
        return icon;
    QIcon both = icon;
    both.addPixmap(icon.pixmap(size).scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return both;
}

}  // namespace

void SHOW_PICTURES_AT_BAR_SIZE(QToolBar* bar)
{
    const QSize size = bar->iconSize();
    for (QAction* a : bar->actions()) {
        a->setIcon(withLargeSize(a->icon(), size));
        // A button placed in the bar shows its own picture, not its action's.
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a)); button && !button->defaultAction())
            button->setIcon(withLargeSize(button->icon(), size));
    }
}

}  // namespace platform
