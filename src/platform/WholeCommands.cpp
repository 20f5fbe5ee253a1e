/*
 * Keeps every tab caption and tool bar command in view. SHOW_TABS_WHOLE turns off tab scrolling
 * and eliding. OPEN_WIDE_FOR_TOOL_BAR widens a window to its bar's hint plus the layout margins.
 * TabRows first measures the tab bar against `rowWidth`. If the captions fit, the TabRows widget
 * hides and the tab widget keeps its own bar. Otherwise it hides that bar and lays one checkable
 * PageButton per page, in page order, into rows filled left to right. A button group joins the
 * buttons to the tab widget in both directions, and an event filter copies the tab widget's
 * enabled state.
 */
#include "platform/WholeCommands.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {

namespace {

// The button of the open page stands out as a selected tab does, in the palette's
// selection colours: readable in a light and in a dark palette alike.
class PageButton : public QToolButton {
public:
    using QToolButton::QToolButton;

    // Room for the bold caption, so the open page's caption stands whole.
    QSize sizeHint() const override
    {
        QFont bold = font();
        bold.setBold(true);
        // Widens the hint by the extra width the bold caption takes: bold 84 px against normal 78
        // px adds 6. The max(0, …) keeps the hint from shrinking where bold is no wider.
        const int extra = QFontMetrics(bold).horizontalAdvance(text()) - fontMetrics().horizontalAdvance(text());
        return QToolButton::sizeHint() + QSize(std::max(0, extra), 0);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // Only the checked button is drawn here; the others keep the style's look.
        if (!isChecked()) {
            QToolButton::paintEvent(event);
            return;
        }
        QPainter p(this);
        // A disabled button takes the Disabled colour group, so the selected look dims with it.
        const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
        const QColor fill = palette().color(group, QPalette::Highlight);
        p.fillRect(rect(), fill);
        // The frame is the fill at two thirds of its brightness (darker(150)).
        p.setPen(fill.darker(150));
        // Pulled in by one pixel on the right and bottom so the 1 px frame lies inside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        QFont bold = font();
        bold.setBold(true);
        p.setFont(bold);
        p.setPen(palette().color(group, QPalette::HighlightedText));
        // TextShowMnemonic underlines the shortcut letter, as the style does on the unchecked
        // buttons.
        p.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            // Inset 2 px so the focus frame stays inside the border.
            focus.rect = rect().adjusted(2, 2, -2, -2);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
        }
    }
};

}  // namespace

void SHOW_TABS_WHOLE(QTabWidget* tabs)
{
    tabs->setUsesScrollButtons(false);
    // With no scroll buttons and no eliding, the bar's size hint is the full width of all
    // captions.
    tabs->setElideMode(Qt::ElideNone);
}

void OPEN_WIDE_FOR_TOOL_BAR(QWidget* window, QToolBar* bar)
{
    // Polished first so style margins and fonts count in the measurement.
    window->ensurePolished();
    int margins = 0;
    if (QLayout* layout = window->layout()) {
        const QMargins m = layout->contentsMargins();
        // A bar set as the layout's menu bar spans the window edge to edge.
        if (layout->menuBar() != bar)
            margins = m.left() + m.right();
    }
    // A window without a design size opens at its layout's.
    const QSize start = window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
    // Only the width can grow; the height stays. Example: start 400, bar hint 520, margins 18
    // gives width 538.
    window->resize(std::max(start.width(), bar->sizeHint().width() + margins), start.height());
}

TabRows::TabRows(QTabWidget* tabs, int rowWidth, QWidget* parent) : QWidget(parent)
{
    setObjectName(tabs->objectName() + QStringLiteral("Rows"));
    SHOW_TABS_WHOLE(tabs);
    tabs->ensurePolished();
    // Measured after polishing, so the hint uses the final font. A bar that fits leaves this
    // widget hidden and the tab widget unchanged.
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
    // Button ids are page indexes, so idClicked hands the page number straight to setCurrentIndex.
    auto* group = new QButtonGroup(this);
    QHBoxLayout* row = nullptr;
    int used = 0;
    for (int i = 0; i < tabs->count(); ++i) {
        auto* b = new PageButton(this);
        b->setObjectName(QStringLiteral("PageButton%1").arg(i + 1));
        b->setText(tabs->tabText(i));
        b->setToolTip(tabs->tabToolTip(i));
        b->setCheckable(true);
        // Reachable with the Tab key but not focused by a click.
        b->setFocusPolicy(Qt::TabFocus);
        group->addButton(b, i);
        m_buttons.append(b);
        const int width = b->sizeHint().width();
        // A new row starts when there is none yet, or when this button would pass `rowWidth`. A
        // button wider than `rowWidth` still stands alone in a row. Example: rowWidth 300, used
        // 200, spacing 2, width 120 gives 322 > 300, so a new row.
        if (!row || (used > 0 && used + rows->spacing() + width > rowWidth)) {
            row = new QHBoxLayout;
            row->setSpacing(rows->spacing());
            rows->addLayout(row);
            used = 0;
        }
        row->addWidget(b);
        // Spacing is counted only between buttons, never before the first one in a row.
        used += (used > 0 ? row->spacing() : 0) + width;
    }
    // A trailing stretch in each row keeps the buttons packed left at their hint widths.
    for (int r = 0; r < rows->count(); ++r)
        if (auto* line = qobject_cast<QHBoxLayout*>(rows->itemAt(r)->layout()))
            line->addStretch(1);

    // Ignores indexes outside the buttons, such as -1 from a tab widget with no pages. The button
    // group is exclusive by default, so checking one button unchecks the last.
    const auto follow = [this](int page) {
        if (page >= 0 && page < m_buttons.size())
            m_buttons[page]->setChecked(true);
    };
    // Starts in step with the page already shown.
    follow(tabs->currentIndex());
    connect(tabs, &QTabWidget::currentChanged, this, follow);
    // A click changes the page. currentChanged then calls `follow`, which re-checks the same
    // button.
    connect(group, &QButtonGroup::idClicked, tabs, &QTabWidget::setCurrentIndex);
    tabs->installEventFilter(this);
}

bool TabRows::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is installed only on the tab widget, so `watched` is always that widget.
    if (event->type() == QEvent::EnabledChange)
        setEnabled(static_cast<QWidget*>(watched)->isEnabled());
    // Passes the event on, so the tab widget still handles it.
    return QWidget::eventFilter(watched, event);
}

}  // namespace platform
