#pragma once
// What a technician must see of a window as it stands: every tab caption whole with no
// scroll arrows, no caption of a label or button cut short and no line of a wrapped text
// cut (hiddenParts); the window inside its screen, and every command and field inside the
// screen, or one scroll or the tool bar's extension button (>>) away (unreachableParts).
// Only what is shown counts: a caller that wants every page turns the pages (forEachPage).

#include "platform/ScreenFit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QComboBox>
#include <QAbstractSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStringList>
#include <QStyle>
#include <QTest>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace testing {

// The width a button leaves its caption: a check box or radio button's indicator, and a
// picture beside the caption, take their share.
inline int captionRoom(QAbstractButton* b)
{
    if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
        return b->width() - (b->sizeHint().width() -
                             b->fontMetrics().horizontalAdvance(QString(b->text()).remove(u'&')));
    auto* tool = qobject_cast<QToolButton*>(b);
    const bool beside = !b->icon().isNull() &&
                        (!tool || tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon);
    return b->width() - (beside ? b->iconSize().width() + 4 : 0);
}

// One line per fault; empty when everything is seen whole.
inline QStringList hiddenParts(QWidget* window)
{
    QStringList faults;
    const auto shown = [window](QWidget* w) { return w->isVisibleTo(window) || w == window; };
    const auto name = [](QWidget* w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                         : w->objectName();
    };
    for (QTabBar* bar : window->findChildren<QTabBar*>()) {
        if (!shown(bar))
            continue;
        for (QToolButton* arrow : bar->findChildren<QToolButton*>())
            if (arrow->isVisibleTo(bar))
                faults << QStringLiteral("tab scroll arrows in ") + name(bar->parentWidget());
        if (bar->sizeHint().width() > bar->width())
            faults << QStringLiteral("tabs of %1 need %2 px, have %3")
                          .arg(name(bar->parentWidget()))
                          .arg(bar->sizeHint().width())
                          .arg(bar->width());
    }
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (!shown(l) || l->text().isEmpty())
            continue;
        // A text that wraps needs its lines' height at the width it has.
        if (l->wordWrap() ? l->heightForWidth(l->width()) > l->height() : l->sizeHint().width() > l->width())
            faults << QStringLiteral("label cut: ") + name(l) + QStringLiteral(" \"") + l->text() + '"';
    }
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        auto* tool = qobject_cast<QToolButton*>(b);
        const bool pictureOnly = tool && !tool->icon().isNull() &&
                                 tool->toolButtonStyle() == Qt::ToolButtonIconOnly;
        if (!shown(b) || b->text().isEmpty() || pictureOnly)
            continue;
        if (captionRoom(b) < b->fontMetrics().horizontalAdvance(QString(b->text()).remove(u'&')))
            faults << QStringLiteral("button cut: ") + name(b) + QStringLiteral(" \"") + b->text() + '"';
    }
    return faults;
}

inline QString widgetName(QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The part of `w` that stands in its window, in screen coordinates, once every scroll
// area around it has been scrolled to it.
inline QRect reachedRect(QWidget* w)
{
    // The whole control (a field's own wish is its text cursor), twice: scrolling may bring
    // in a scroll bar that covers what the first pass showed.
    for (int pass = 0; pass < 2; ++pass) {
        for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
            if (auto* scroller = qobject_cast<QScrollArea*>(p); scroller && scroller->widget()) {
                const QPoint centre = w->mapTo(scroller->widget(), w->rect().center());
                scroller->ensureVisible(centre.x(), centre.y(), w->width() / 2 + 1, w->height() / 2 + 1);
            }
        QApplication::processEvents();
    }
    QRect seen(w->mapToGlobal(QPoint(0, 0)), w->size());
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        seen &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
        if (p->isWindow())
            break;
    }
    return seen;
}

// Whether the whole of `w` can be brought into sight on the screen (a part as large as
// the scroll area around it, for a control larger than that).
inline bool reachable(QWidget* w, const QRect& area)
{
    const QRect seen = reachedRect(w);
    if (seen.isEmpty() || !area.contains(seen))
        return false;
    QSize wanted = w->size();
    for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto* scroller = qobject_cast<QScrollArea*>(p))
            wanted = wanted.boundedTo(scroller->viewport()->size());
    return seen.width() >= wanted.width() && seen.height() >= wanted.height();
}

// The window with its frame. Where the window system has not told the frame (as until a
// window is mapped, or a platform that draws none), a title bar is still to come above the
// inside.
inline QRect outerRect(QWidget* window)
{
    const QRect frame = window->frameGeometry();
    if (frame != window->geometry() || (window->windowFlags() & Qt::FramelessWindowHint))
        return frame;
    return frame.adjusted(0, -window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window), 0, 0);
}

// The smallest screen the program serves, in logical pixels.
inline constexpr QSize kSmallestScreen(1280, 720);

// One line per fault; empty when the window stands inside its screen, needs no more than
// the smallest screen served, and every command and field of it can be reached.
inline QStringList unreachableParts(QWidget* window)
{
    QStringList faults;
    const QRect area = window->screen()->availableGeometry();
    const QRect frame = outerRect(window);
    if (!area.contains(frame))
        faults << QStringLiteral("window %1,%2 %3 x %4 leaves the screen %5 x %6")
                      .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                      .arg(area.width()).arg(area.height());
    const QSize frameExtra = frame.size() - window->size();
    const QSize smallest = window->minimumSize().expandedTo(window->minimumSizeHint()) + frameExtra;
    if (smallest.width() > kSmallestScreen.width() || smallest.height() > kSmallestScreen.height())
        faults << QStringLiteral("window cannot be made smaller than %1 x %2")
                      .arg(smallest.width()).arg(smallest.height());

    const auto shown = [window](QWidget* w) { return w->isVisibleTo(window); };
    // Content scrolls only on a screen too small for it, and only the way the screen is
    // short: a window made lower has room beside its content for the up-and-down bar.
    for (auto* scroller : window->findChildren<platform::ScrollWhenLarge*>()) {
        if (!shown(scroller))
            continue;
        const bool across = scroller->horizontalScrollBar()->isVisibleTo(window);
        const bool down = scroller->verticalScrollBar()->isVisibleTo(window);
        const bool fullWidth = frame.width() >= area.width();
        const bool fullHeight = frame.height() >= area.height();
        if ((across && !fullWidth) || (down && !fullHeight && !(across && fullWidth)))
            faults << QStringLiteral("%1 scrolls in a window of %2 x %3 on a screen of %4 x %5")
                          .arg(widgetName(scroller)).arg(frame.width()).arg(frame.height())
                          .arg(area.width()).arg(area.height());
    }
    QSet<QWidget*> checked;
    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
        if (!shown(bar))
            continue;
        auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        // Commands go behind the extension button only on a screen too narrow for them.
        if (more && more->isVisibleTo(bar) && frame.width() < area.width())
            faults << QStringLiteral("tool bar %1 hides commands in a window of %2 px on a screen of %3 px")
                          .arg(widgetName(bar)).arg(frame.width()).arg(area.width());
        for (QAction* a : bar->actions()) {
            QWidget* button = bar->widgetForAction(a);
            if (!a->isVisible() || a->isSeparator() || !button)
                continue;
            checked << button;
            if (button->isVisibleTo(bar)) {
                if (!reachable(button, area))
                    faults << QStringLiteral("command off the screen: ") + a->text();
                continue;
            }
            if (!more || !more->isVisibleTo(bar) || !reachable(more, area)) {
                faults << QStringLiteral("command hidden: ") + a->text();
                continue;
            }
            // Outside a main window the extension button lists the hidden commands;
            // inside one it opens the bar over the window.
            if (QMenu* menu = more->menu()) {
                if (!menu->actions().contains(a) && !menu->findChildren<QWidget*>().contains(button))
                    faults << QStringLiteral("command not in the extension menu: ") + a->text();
                continue;
            }
            more->click();
            QApplication::processEvents();
            if (!button->isVisibleTo(bar) || !reachable(button, area))
                faults << QStringLiteral("command not shown by the extension button: ") + a->text();
            more->click();
            QApplication::processEvents();
        }
    }
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                             qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w);
        if (!control || checked.contains(w) || !shown(w) || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // Parts of other controls (a spin box's line, a tab bar's arrows) go with them.
        if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
            qobject_cast<QTabBar*>(w->parentWidget()) || qobject_cast<QToolBar*>(w->parentWidget()))
            continue;
        if (!reachable(w, area))
            faults << QStringLiteral("control off the screen: ") + widgetName(w) +
                          QStringLiteral(" \"") + (qobject_cast<QAbstractButton*>(w)
                                                       ? static_cast<QAbstractButton*>(w)->text()
                                                       : QString()) + '"';
    }
    return faults;
}

// Runs `check` with each page of each tab widget of the window in front, then once more
// for a window without pages.
inline void forEachPage(QWidget* window, const std::function<void(const QString& page)>& check)
{
    const QList<QTabWidget*> tabs = window->findChildren<QTabWidget*>();
    if (tabs.isEmpty()) {
        check(QString());
        return;
    }
    for (QTabWidget* t : tabs) {
        for (int i = 0; i < t->count(); ++i) {
            t->setCurrentIndex(i);
            QApplication::processEvents();
            check(t->tabText(i));
        }
    }
}

}  // namespace testing
