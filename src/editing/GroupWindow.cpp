/*
 * Builds and runs one group window from its table. The constructor makes one tab per page, each
 * row holding a transmit button, a title, a field and a unit, plus a side panel, then records
 * every named child in a lower-case map so that binding and display can find controls by component
 * name without regard to case. The GroupEditor member holds the values; its rowChanged,
 * busyChanged and pageRequested signals drive showRow, setBusy and tab selection, and field
 * bindings pass through bindControl to it. The first showing fills the fields, sets the transmit
 * buttons by port state, marks the highlight and fits the pages; Cancel and closing are refused
 * while the editor is busy.
 */
#include "editing/GroupWindow.h"

#include "editing/EditingEvents.h"
#include "editing/FieldRowWidgets.h"
#include "editing/PagePrinter.h"
#include "model/vardrive.h"
#include "platform/FormScaling.h"
#include "platform/ScreenFit.h"
#include "platform/WholeCommands.h"
#include "platform/Prompter.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The window opens 792 wide, and the tab caption rows get 40 less, 752.
constexpr int kDesignWidth = 792;

QPushButton* bottomButton(const QString& name, const QString& caption, const QString& hint,
                          QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    // Inside a QDialog push buttons are auto-default, so Enter would press whichever has focus;
    // turning that off keeps Enter from triggering Transmit, Cancel or Ok by itself.
    b->setAutoDefault(false);
    return b;
}

QToolButton* sideButton(const QString& name, const QString& text, const QString& hint,
                        QStyle::StandardPixmap icon, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    // The parent's style supplies the icon, so the parent must already exist.
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // One width for the side panel's buttons, however long their captions.
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

}  // namespace

// m_editor is declared before the widget pointers and built in the initialiser list, so buildPage
// can already ask it for row indices.
GroupWindow::GroupWindow(const GroupWindowTable& table, QWidget* parent)
    : QDialog(parent), m_editor(table, this)
{
    setObjectName(table.className);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(kDesignWidth, 566);

    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("ParameterTabs"));
    for (int i = 0; i < int(table.pages.size()); ++i)
        buildPage(i);
    // A group of many pages shows its captions in rows, as wide as the window's design.
    layout->addWidget(new platform::TabRows(m_tabs, kDesignWidth - 40, this));
    layout->addWidget(m_tabs, 1);

    auto* bottom = new QHBoxLayout;
    m_transmit = bottomButton(QStringLiteral("Transmit"), QStringLiteral("&Transmit Group"),
                              QStringLiteral("Transmit parameter group to the drive"), this);
    m_cancel = bottomButton(QStringLiteral("ESCCANCEL"), QStringLiteral("&Cancel"),
                            QStringLiteral("Discard changes"), this);
    m_ok = bottomButton(QStringLiteral("F3OK"), QStringLiteral("&Ok"), QStringLiteral("Accept"),
                        this);
    bottom->addWidget(m_transmit);
    bottom->addStretch(1);
    bottom->addWidget(m_cancel);
    bottom->addWidget(m_ok);
    layout->addLayout(bottom);

    connect(m_transmit, &QPushButton::clicked, &m_editor, &GroupEditor::transmitGroup);
    connect(m_cancel, &QPushButton::clicked, this, &GroupWindow::reject);
    connect(m_ok, &QPushButton::clicked, this, &GroupWindow::accept);
    connect(&m_editor, &GroupEditor::rowChanged, this, &GroupWindow::showRow);
    connect(&m_editor, &GroupEditor::busyChanged, this, &GroupWindow::setBusy);
    connect(&m_editor, &GroupEditor::pageRequested, m_tabs, &QTabWidget::setCurrentIndex);

    // Runs after every page is built, so the map covers every named control on every page; a
    // widget created later would not be found by control(), and two names equal without case keep
    // only the last one seen.
    for (QWidget* w : findChildren<QWidget*>())
        if (!w->objectName().isEmpty())
            m_controls.insert(w->objectName().toLower(), w);

    platform::SCALE_FORM_TO_SCREEN(this);
    platform::setOpeningPlace(this, platform::OpeningPlace::ScreenCentre);
    // Polished now, every page has the size it will show with, seen or not.
    ensurePolished();
}

void GroupWindow::buildPage(int pageIndex)
{
    const GroupWindowTable& t = table();
    const GroupPage& page = t.pages[size_t(pageIndex)];
    auto* sheet = new QWidget(m_tabs);
    auto* outer = new QHBoxLayout(sheet);
    auto* left = new QVBoxLayout;
    auto* rows = new QGridLayout;
    outer->addLayout(left, 1);

    int line = 0;
    for (const GroupField& f : page.fields) {
        // The editor's row index for this field number, captured by value in the button's lambda
        // so each button transmits its own row.
        const int row = m_editor.rowOf(f.number);
        const auto name = [&](GroupControl c) { return COMPONENT_NAME(t, f.number, c); };

        auto* button = new QToolButton(sheet);
        button->setObjectName(name(GroupControl::TransmitButton));
        button->setToolTip(QStringLiteral("Transmit single parameter"));
        button->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
        // With m_editor as the context object, the connection ends when the editor is destroyed.
        connect(button, &QToolButton::clicked, &m_editor, [this, row] { m_editor.transmitSingle(row); });

        const FieldRowWidgets w = BUILD_FIELD_ROW(m_editor, row, sheet);
        // The unit stands right after its field, whatever the width of the group's lists.
        auto* valueAndUnit = new QHBoxLayout;
        valueAndUnit->addWidget(w.field);
        valueAndUnit->addWidget(w.unit);
        valueAndUnit->addStretch(1);
        rows->addWidget(button, line, 0);
        rows->addWidget(w.title, line, 1);
        rows->addLayout(valueAndUnit, line, 2);
        ++line;
    }
    // The value column stands where the longest title of the whole group ends (fitPages).
    rows->setColumnStretch(2, 1);
    // Kept in page order; fitPages reads column 1, the titles, of each grid.
    m_rows.append(rows);
    left->addLayout(rows);
    left->addStretch(1);
    auto* info = new QLabel(QStringLiteral("Info Tip: Click on the button in front of each parameter "
                                           "to transmit the parameter setting to the drive."),
                            sheet);
    info->setWordWrap(true);
    left->addWidget(info);

    auto* side = new QVBoxLayout;
    outer->addLayout(side);
    // Suffixes are 1-based, so the first page's buttons are named "HELP1", "Print1" and so on.
    const QString suffix = QString::number(pageIndex + 1);
    QToolButton* help = sideButton(QStringLiteral("HELP") + suffix, QStringLiteral("Help"),
                                   QStringLiteral("View program help"),
                                   QStyle::SP_DialogHelpButton, sheet);
    connect(help, &QToolButton::clicked, this,
            [] { emit editingEvents().helpRequested(QStringLiteral("Drive_Parameters")); });
    side->addWidget(help);
    QToolButton* print = sideButton(QStringLiteral("Print") + suffix, QStringLiteral("Print"),
                                    QStringLiteral("Print page contents"),
                                    QStyle::SP_FileDialogDetailedView, sheet);
    connect(print, &QToolButton::clicked, this, &GroupWindow::printPage);
    side->addWidget(print);
    // Page buttons exist only when a group has more than one page; they stop at the first and last
    // tab instead of wrapping.
    if (t.pages.size() > 1) {
        QToolButton* next = sideButton(QStringLiteral("NextPage") + suffix,
                                       QStringLiteral("Next page"), QStringLiteral("Next page"),
                                       QStyle::SP_ArrowRight, sheet);
        connect(next, &QToolButton::clicked, this, [this] {
            if (m_tabs->currentIndex() + 1 < m_tabs->count())
                m_tabs->setCurrentIndex(m_tabs->currentIndex() + 1);
        });
        QToolButton* previous = sideButton(QStringLiteral("PreviousPage") + suffix,
                                           QStringLiteral("Previous page"),
                                           QStringLiteral("Previous page"),
                                           QStyle::SP_ArrowLeft, sheet);
        connect(previous, &QToolButton::clicked, this, [this] {
            if (m_tabs->currentIndex() > 0)
                m_tabs->setCurrentIndex(m_tabs->currentIndex() - 1);
        });
        side->addWidget(next);
        side->addWidget(previous);
    }
    side->addStretch(1);
    // Tabs are added in page order, so a tab index equals a page index, which selectPageOf and
    // pageRequested rely on.
    m_tabs->addTab(sheet, page.caption);
}

QWidget* GroupWindow::control(const QString& name) const
{
    // Looked up in lower case; an unknown name returns nullptr.
    return m_controls.value(name.toLower());
}

// Returns false when no control carries the name. A field gets its list number as the "tag"
// property and is bound in the editor too; a transmit button gets the tag and the text as its
// tooltip; a title or unit gets the text only when it is a QLabel.
bool GroupWindow::bindControl(GroupControl which, const QString& name, int listNo,
                              const QString& text)
{
    QWidget* w = control(name);
    if (!w)
        return false;
    switch (which) {
    case GroupControl::Field:
        w->setProperty("tag", listNo);
        m_editor.bindControl(which, name, listNo, text);
        break;
    case GroupControl::TransmitButton:
        w->setProperty("tag", listNo);
        w->setToolTip(text);
        break;
    case GroupControl::Title:
    case GroupControl::Unit:
        if (auto* label = qobject_cast<QLabel*>(w))
            label->setText(text);
        break;
    }
    return true;
}

void GroupWindow::SHOW_GROUP()
{
    ::SHOW_GROUP(table(), *this);
}

void GroupWindow::selectPageOf(int number)
{
    const int page = table().pageOf(number);
    if (page >= 0)
        m_tabs->setCurrentIndex(page);
}

void GroupWindow::showRow(int row)
{
    const GroupEditor::Row& r = m_editor.row(row);
    // Puts the editor's row state into the field control found by its component name, then updates
    // that row's button.
    SHOW_FIELD_ROW(r, control(COMPONENT_NAME(table(), r.field.number, GroupControl::Field)));
    showTransmitButton(row);
}

// A row's own transmit goes with its field, and only while the port is online.
void GroupWindow::showTransmitButton(int row)
{
    const GroupEditor::Row& r = m_editor.row(row);
    if (QWidget* button =
            control(COMPONENT_NAME(table(), r.field.number, GroupControl::TransmitButton)))
        button->setEnabled(r.enabled && PORT_ONLINE);
}

void GroupWindow::showTransmitButtons()
{
    for (int row = 0; row < m_editor.rowCount(); ++row)
        showTransmitButton(row);
}

void GroupWindow::setFields()
{
    m_editor.fill();
}

void GroupWindow::setHighlight(bool on)
{
    // With HIGHLIGHT_NUMBER at -1, or any number outside this group, nothing is coloured.
    if (!table().holds(HIGHLIGHT_NUMBER))
        return;
    if (QWidget* title = control(CONTROL_NAME(table().group, HIGHLIGHT_NUMBER, GroupControl::Title)))
        title->setStyleSheet(on ? QStringLiteral("color: red;") : QString());
}

void GroupWindow::showEvent(QShowEvent* event)
{
    // Only the first showing fills: a restore after minimising is a show as well, and what
    // was typed stays.
    if (!event->spontaneous() && !m_shown) {
        m_shown = true;
        setWindowTitle(GROUP_CAPTION(table().captionNumber));
        m_transmit->setEnabled(PORT_ONLINE);
        raise();
        // Before startup is done the fields are not filled from program memory.
        if (STARTUP_DONE)
            setFields();
        showTransmitButtons();
        setHighlight(true);
        // Fitted after filling, so the widths are measured with the lists already holding their
        // items.
        fitPages();
    }
    QDialog::showEvent(event);
}

void GroupWindow::closeEvent(QCloseEvent* event)
{
    // Closing from the title bar is ignored while a transmit runs.
    if (m_editor.busy()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void GroupWindow::accept()
{
    // The window closes only when the editor reports the values stored; otherwise it stays open
    // with the highlight kept.
    if (m_editor.accept()) {
        setHighlight(false);
        QDialog::accept();
    }
}

void GroupWindow::reject()
{
    // Cancel and Escape do nothing while a transmit runs.
    if (m_editor.busy())
        return;
    setHighlight(false);
    QDialog::reject();
}

// The whole window waits while a transmit runs: no second transmit can start inside it.
void GroupWindow::setBusy(bool busy)
{
    for (QWidget* w : {static_cast<QWidget*>(m_tabs), static_cast<QWidget*>(m_transmit),
                       static_cast<QWidget*>(m_cancel), static_cast<QWidget*>(m_ok)})
        w->setEnabled(!busy);
    // A transfer may have taken the port offline.
    if (!busy)
        showTransmitButtons();
}

// Sized once, when the lists are filled, for the widest page, with the values in one
// column on every page: turning the pages neither widens the window nor moves the values.
void GroupWindow::fitPages()
{
    // Example: if the widest title on page one is 180 pixels and on page two 240, column 1 gets a
    // minimum of 240 on both pages, so the values line up across pages.
    int titleWidth = 0;
    for (QGridLayout* rows : std::as_const(m_rows))
        for (int r = 0; r < rows->rowCount(); ++r)
            if (QLayoutItem* title = rows->itemAtPosition(r, 1); title && title->widget())
                titleWidth = std::max(titleWidth, title->widget()->sizeHint().width());
    for (QGridLayout* rows : std::as_const(m_rows))
        rows->setColumnMinimumWidth(1, titleWidth);
    // Every page's layout is activated, including hidden ones, so the window's minimum size
    // reflects the largest page.
    for (int i = 0; i < m_tabs->count(); ++i)
        if (QLayout* page = m_tabs->widget(i)->layout())
            page->activate();
    layout()->activate();
    // expandedTo takes the larger size in each dimension, so the window only grows here and never
    // shrinks.
    resize(size().expandedTo(minimumSizeHint()));
}

void GroupWindow::printPage()
{
    // Only the tab currently shown is printed.
    PRINT_PAGE(m_tabs->currentWidget());
}
