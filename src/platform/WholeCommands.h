#pragma once
// Every page of a window in sight: tab captions stand whole with no scroll arrows, or
// in rows of page buttons where one row does not hold them.

#include <QList>
#include <QWidget>

class QAbstractButton;
class QTabWidget;

namespace platform {

// The tab row keeps every caption whole; the window grows to hold it.
void SHOW_TABS_WHOLE(QTabWidget* tabs);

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
