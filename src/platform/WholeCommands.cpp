#include "platform/WholeCommands.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {

void SHOW_TABS_WHOLE(QTabWidget* tabs)
{
    tabs->setUsesScrollButtons(false);
    tabs->setElideMode(Qt::ElideNone);
}

TabRows::TabRows(QTabWidget* tabs, int rowWidth, QWidget* parent) : QWidget(parent)
{
    setObjectName(tabs->objectName() + QStringLiteral("Rows"));
    SHOW_TABS_WHOLE(tabs);
    tabs->ensurePolished();
    if (tabs->tabBar()->sizeHint().width() <= rowWidth) {
        hide();
        return;
    }
    // The hidden row would still claim its whole width; scrolling it claims none.
    tabs->tabBar()->hide();
    tabs->setUsesScrollButtons(true);

    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    auto* group = new QButtonGroup(this);
    QHBoxLayout* row = nullptr;
    int used = 0;
    for (int i = 0; i < tabs->count(); ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("PageButton%1").arg(i + 1));
        b->setText(tabs->tabText(i));
        b->setToolTip(tabs->tabToolTip(i));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::TabFocus);
        group->addButton(b, i);
        m_buttons.append(b);
        const int width = b->sizeHint().width();
        if (!row || (used > 0 && used + rows->spacing() + width > rowWidth)) {
            row = new QHBoxLayout;
            row->setSpacing(rows->spacing());
            rows->addLayout(row);
            used = 0;
        }
        row->addWidget(b);
        used += (used > 0 ? row->spacing() : 0) + width;
    }
    for (int r = 0; r < rows->count(); ++r)
        if (auto* line = qobject_cast<QHBoxLayout*>(rows->itemAt(r)->layout()))
            line->addStretch(1);

    const auto follow = [this](int page) {
        if (page >= 0 && page < m_buttons.size())
            m_buttons[page]->setChecked(true);
    };
    follow(tabs->currentIndex());
    connect(tabs, &QTabWidget::currentChanged, this, follow);
    connect(group, &QButtonGroup::idClicked, tabs, &QTabWidget::setCurrentIndex);
    tabs->installEventFilter(this);
}

bool TabRows::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        setEnabled(static_cast<QWidget*>(watched)->isEnabled());
    return QWidget::eventFilter(watched, event);
}

}  // namespace platform
