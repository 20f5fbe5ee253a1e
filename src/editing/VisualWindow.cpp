/*
 * Builds the visual programming window and keeps its terminal hints current. The constructor
 * creates the commands, menus and tool bars, then one tab page per family from TERMINAL_DIAGRAM.
 * It registers every terminal button, wire shape and topic button in m_components under its name.
 * A click on a terminal goes through openTerminal to the shared TDlg1, while topic buttons only
 * emit searchRequested. After each of these, REFRESH_TERMINAL_HINTS shows the current family's
 * page alone and rewrites every terminal tooltip from program memory, so the hints follow whatever
 * the main window changed.
 */
#include "editing/VisualWindow.h"

#include "editing/TerminalDialog.h"
#include "editing/TerminalDiagrams.h"
#include "link/PortControl.h"
#include "model/vardrive.h"
#include "platform/FormScaling.h"
#include "platform/ScreenFit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

// The wire drawn from a terminal down into the strip; pressing the mouse on it is as
// clicking its terminal.
class WireShape : public QWidget {
public:
    // The fixed 24 by 56 size matches the geometry that paintEvent draws.
    WireShape(const QString& name, std::function<void()> pressed, QWidget* parent)
        : QWidget(parent), m_pressed(std::move(pressed))
    {
        setObjectName(name);
        setFixedSize(24, 56);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int x = width() / 2;
        p.setPen(QPen(Qt::darkGray, 3));
        // The wire ends 10 pixels above the bottom, and the knob, radius 6, is centred 8 above it.
        // With height 56 the line ends at y 46 and the knob spans y 42 to 54, so they overlap.
        p.drawLine(x, 0, x, height() - 10);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::lightGray);
        p.drawEllipse(QPoint(x, height() - 8), 6, 6);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // Only the left button opens the terminal; other buttons do nothing.
        if (event->button() == Qt::LeftButton)
            m_pressed();
    }

private:
    std::function<void()> m_pressed;
};

// These indices follow the insertion order of the constructor loop: JOV6600 is added first, then
// WEZ6600.
constexpr int JOV_PAGE = 0;
constexpr int WEZ_PAGE = 1;

}  // namespace

TVisu::TVisu(QWidget* parent) : QDialog(parent), m_dialog(new TDlg1(this))
{
    setObjectName(QStringLiteral("TVisu"));
    setWindowTitle(QStringLiteral("Visual Programming"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    // The commands must exist first, because createMenus and createToolBars fetch their actions
    // through commandAction.
    createCommands();
    createMenus(layout);
    createToolBars(layout);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl"));
    for (int family : {FAMILY_JOV6600, FAMILY_WEZ6600}) {
        // Both families get a page even though only one is shown at a time; selectFamilyPage hides
        // the other.
        const TerminalDiagram& diagram = TERMINAL_DIAGRAM(family);
        m_pages->addTab(buildDiagram(diagram), diagram.tab);
    }
    // The diagram scrolls on a screen narrower than the terminal strip.
    layout->addWidget(new platform::ScrollWhenLarge(m_pages, this), 1);

    connect(&linkStatus(), &LinkStatus::onlineChanged, this, &TVisu::showOnline);
    // showOnline needs m_onlineButton, which createToolBars created above. The port state is read
    // once here, and the connection keeps the button in step afterwards.
    showOnline(PORT_ONLINE);
    showFamilyMenus(DRIVE_FAMILY);

    // The whole diagram in sight where the screen has room for it.
    resize(QSize(900, 480).expandedTo(sizeHint()));
    platform::SCALE_FORM_TO_SCREEN(this);
}

QWidget* TVisu::buildDiagram(const TerminalDiagram& diagram)
{
    auto* page = new QWidget;
    auto* strip = new QHBoxLayout;
    for (const TerminalBlock& block : diagram.blocks) {
        auto* box = new QGroupBox(block.caption, page);
        auto* grid = new QGridLayout(box);
        grid->setHorizontalSpacing(2);
        int column = 0;
        for (const DiagramTerminal& t : block.terminals) {
            const QString name = t.button;
            auto* button = new QPushButton(t.caption, box);
            button->setObjectName(name);
            button->setAutoDefault(false);
            button->setFixedWidth(44);
            // The name is copied into both lambdas, so the button and its wire open the same
            // terminal.
            connect(button, &QPushButton::clicked, this, [this, name] { openTerminal(name); });
            auto* wire = new WireShape(t.wire, [this, name] { openTerminal(name); }, box);
            grid->addWidget(button, 0, column, Qt::AlignHCenter);
            grid->addWidget(wire, 1, column++, Qt::AlignHCenter);
            // Names from both pages share one hash, so a repeated name would replace the earlier
            // widget and leave it without hint updates.
            m_components.insert(t.button, button);
            m_components.insert(t.wire, wire);
        }
        strip->addWidget(box);
    }
    strip->addStretch();

    const auto topicButton = [this, page](const TopicButton& topic) {
        auto* b = new QPushButton(topic.caption, page);
        b->setObjectName(topic.name);
        b->setToolTip(topic.hint);
        b->setAutoDefault(false);
        const QString keyword = topic.keyword;
        // A topic without a keyword closes the window instead of searching.
        if (keyword.isEmpty())
            connect(b, &QPushButton::clicked, this, &QDialog::reject);
        else
            connect(b, &QPushButton::clicked, this, [this, keyword] { searchTopic(keyword); });
        m_components.insert(topic.name, b);
        return b;
    };
    const auto column = [&](const QString& caption, const std::vector<TopicButton>& topics) {
        auto* box = new QGroupBox(caption, page);
        auto* l = new QVBoxLayout(box);
        for (const TopicButton& topic : topics)
            l->addWidget(topicButton(topic));
        return box;
    };
    auto* side = new QVBoxLayout;
    side->addWidget(column(QStringLiteral("I/O"), diagram.inputsOutputs));
    side->addWidget(column(QStringLiteral("Ramp Times"), diagram.rampTimes));
    side->addStretch();

    auto* note = new QLabel(TERMINAL_NOTE, page);
    auto* left = new QVBoxLayout;
    left->addLayout(strip);
    left->addWidget(note);
    left->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(side);
    auto* bottom = new QHBoxLayout;
    for (const TopicButton& topic : diagram.bottomRow)
        bottom->addWidget(topicButton(topic));
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);
    return page;
}

QWidget* TVisu::component(const QString& name) const
{
    // Returns null for a name that was never registered.
    return m_components.value(name);
}

// ---- showing and refreshing -------------------------------------------------------------

void TVisu::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each showing rereads the family, the drive selection rule and the port state, since the main
    // window may have changed them while this window was hidden.
    REFRESH_TERMINAL_HINTS();
    enableDriveSelection();
    showOnline(PORT_ONLINE);
}

void TVisu::selectFamilyPage()
{
    // Both first: a hidden page cannot be made current.
    m_pages->setTabVisible(JOV_PAGE, true);
    m_pages->setTabVisible(WEZ_PAGE, true);
    const bool wez = DRIVE_FAMILY == FAMILY_WEZ6600;
    // The current index is chosen while both tabs are visible; only then is the other family's tab
    // hidden.
    m_pages->setCurrentIndex(wez ? WEZ_PAGE : JOV_PAGE);
    m_pages->setTabVisible(wez ? JOV_PAGE : WEZ_PAGE, false);
}

void TVisu::REFRESH_TERMINAL_HINTS()
{
    // A command run from this window may have switched the family: the diagram follows,
    // or every terminal would be read against the other family's parameters.
    selectFamilyPage();
    for (int family : {FAMILY_JOV6600, FAMILY_WEZ6600})
        for (const TerminalBlock& block : TERMINAL_DIAGRAM(family).blocks)
            for (const DiagramTerminal& t : block.terminals) {
                const QString hint = TERMINAL_HINT(t);
                // QHash::value returns null for a missing key, so every terminal listed by a
                // diagram must have been registered by buildDiagram. Both families are walked
                // because both pages exist, visible or not.
                m_components.value(t.button)->setToolTip(hint);
                if (t.wireHint)
                    m_components.value(t.wire)->setToolTip(hint);
            }
}

void TVisu::enableDriveSelection()
{
    // Drive selection is allowed when CONNECTION_TYPE is 0 or the port is offline, and then only
    // if the main window has also marked the command available.
    const bool allowed = CONNECTION_TYPE == 0 || !PORT_ONLINE;
    m_triggers.setEnabled(VisualCommand::DriveSelection,
                          allowed && m_available[size_t(VisualCommand::DriveSelection)]);
}

// ---- terminals and topics --------------------------------------------------------------

void TVisu::openTerminal(const QString& button)
{
    const DiagramTerminal* t = FIND_TERMINAL(button);
    // An unknown button name returns without showing the dialog or refreshing the hints.
    if (!t)
        return;
    m_dialog->memo_clear();
    m_dialog->TERMINALTEXT->setText(t->title);
    m_dialog->TERMINALPROGRAMMEDFOR->setText(TERMINAL_PROGRAMMED_FOR(*t));
    m_dialog->TERMINALDESCRIPTION->setText(t->description);
    // A terminal without a keyword has nothing to search for, so the change button is hidden for
    // it.
    m_dialog->PRGBUTTON->setVisible(!t->keyword.isEmpty());
    // exec() blocks until the dialog closes, and only then is the flag read.
    m_dialog->exec();
    if (m_dialog->TERMINAL_CHANGE_REQUESTED)
        emit searchRequested(t->keyword);
    // Runs whether the dialog was left by changing or by closing.
    REFRESH_TERMINAL_HINTS();
}

void TVisu::searchTopic(const QString& keyword)
{
    emit searchRequested(keyword);
    REFRESH_TERMINAL_HINTS();
}
