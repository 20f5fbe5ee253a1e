#pragma once
// Every command and page of a window in sight where the screen has room: tab captions
// stand whole with no scroll arrows, or in rows of page buttons where one row does not
// hold them; a window opens wide enough for its tool bar.

#include <QList>
#include <QWidget>

class QAbstractButton;
class QTabWidget;
class QToolBar;

namespace platform {

// The tab row keeps every caption whole; the window grows to hold it.
void SHOW_TABS_WHOLE(QTabWidget* tabs);

// The window opens wide enough for the bar's commands side by side. This is no minimum:
// a smaller screen makes the window narrower, and the bar then shows its extension
// button (>>) with the commands that do not fit. Called once the window is laid out at
// its design size.
void OPEN_WIDE_FOR_TOOL_BAR(QWidget* window, QToolBar* bar);

// The pages of a tab widget with more captions than one row holds: the captions stand
// whole in as many rows as they need, none wider than `rowWidth`, above the pages (the
// tab widget's own row is hidden). With captions that fit one row it stays hidden and
// the tab widget keeps its row, whole. The rows follow the page shown and the tab
// widget's enabled state. Built once the pages are added.
class TabRows : public QWidget {
    Q_OBJECT
public:
    TabRows(QTabWidget* tabs, int rowWidth, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QAbstractButton*> m_buttons;  // in page order
};

}  // namespace platform
