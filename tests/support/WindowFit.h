#pragma once
// What a technician must see of a window as it stands: every tab caption whole with no
// scroll arrows, every command of a tool bar without an overflow button, and no caption
// of a label or button cut short. Only what is shown counts: a caller that wants every
// page turns the pages (forEachPage).

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QLabel>
#include <QStringList>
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
    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
        if (!shown(bar))
            continue;
        if (auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
            more && more->isVisibleTo(bar))
            faults << QStringLiteral("overflow button in tool bar ") + name(bar);
        for (QAction* a : bar->actions()) {
            QWidget* button = bar->widgetForAction(a);
            if (a->isVisible() && !a->isSeparator() && button && !button->isVisibleTo(bar))
                faults << QStringLiteral("command hidden: ") + a->text();
        }
    }
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (shown(l) && !l->wordWrap() && !l->text().isEmpty() && l->sizeHint().width() > l->width())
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
