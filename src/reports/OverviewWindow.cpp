/*
 * Shows one kept overview render as coloured lines in a read-only text view and turns clicks on
 * those lines into marks and group-window edits. showRender writes one text block per render line,
 * so block numbers and line indices agree; caret, mark, open and refresh all rely on that. A
 * double click looks up the group target, opens it through the replaceable group opener, and
 * re-renders from program memory when GROUP_CHANGED comes back set. Print, export and copy all
 * work from the kept render, and through m_rows, which refers to it, so they always use what the
 * window shows. Print and Exit refuse while the preview flag is set.
 */
#include "reports/OverviewWindow.h"

#include "editing/GroupWindowOpener.h"
#include "model/EventLog.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "platform/FormScaling.h"
#include "platform/ScreenFit.h"
#include "platform/Prompter.h"
#include "reports/ExportFormats.h"
#include "reports/OverviewOutput.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace reports {
namespace {

GroupOpener& groupOpener()
{
    static GroupOpener opener = [](const GroupWindowTable& table, int highlight, QWidget* parent) {
        OPEN_GROUP_WINDOW(table, highlight, parent);
    };
    return opener;
}

struct Comment {
    int kind;
    const char* caption;
    const char* log;
};

// Kinds are matched by value, not by position, so the numbers here need not be contiguous. Kinds
// missing from the table, such as 5, leave the caption and the log unchanged.
constexpr Comment kComments[] = {
    {1, "Active Parameters: Program Memory", "Overview activated: Active Parameters Program Memory"},
    {2, "Active Parameters: Drive Memory", "Overview activated: Active Parameters Drive Memory"},
    {3, "Differences between Drive Parameters and Program Parameters",
     "Overview activated: Differences between Drive Parameters and Program Parameters"},
    {4, "Modified Parameters: Program Memory", "Overview activated: Modified Parameters Program Memory"},
    {9, "Search results", "Overview activated: Search results"},
};

QColor colourOf(LineStyle style)
{
    switch (style) {
    case LineStyle::DriveSide:
        return QColor(0x80, 0, 0);  // maroon
    case LineStyle::GroupHeader:
    case LineStyle::Title:
        return Qt::blue;
    case LineStyle::Advanced:
        return Qt::gray;
    case LineStyle::Plain:
    // Marked lines get their red background and white text from the extra selection in markLine,
    // so their character colour stays black.
    case LineStyle::Marked:
        break;
    }
    return Qt::black;
}

const QString kClosePreviewFirst = QStringLiteral(
    "Close print preview window first!\r\rIf the preview window is not visible try moving the overview window.");

// The report a print command makes of `render`: the full report or Quick Print's text, of
// the view shown (after a value was changed from the overview, program memory is still
// the same report), and of a search, its terms.
QString printedReport(const OverviewRender& render, bool quick)
{
    // Mode 4 is program memory shown again after an edit, so it shares mode 0's print choices. For
    // example, a quick print of a search in family 1 gives the key "text 9 1 " followed by the
    // search terms.
    const int view = render.mode == 4 ? 0 : render.mode;
    QString report = QStringLiteral("%1 %2 %3")
                         .arg(quick ? QStringLiteral("text") : QStringLiteral("report"))
                         .arg(view)
                         .arg(render.shownFamily());
    if (view == 9)
        report += u' ' + OVERVIEW_SEARCH_TEXT;
    return report;
}

}  // namespace

GroupOpener installGroupOpener(GroupOpener opener)
{
    GroupOpener previous = std::move(groupOpener());
    groupOpener() = std::move(opener);
    return previous;
}

TPRMVIEW1::TPRMVIEW1(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TPRMVIEW1"));
    setWindowTitle(QStringLiteral("Parameter Overview"));
    resize(800, 600);

    auto* headerPanel = new QWidget(this);
    auto* grid = new QGridLayout(headerPanel);
    const auto label = [headerPanel](const QString& name, const QString& text = {}) {
        auto* l = new QLabel(text, headerPanel);
        l->setObjectName(name);
        return l;
    };
    m_project = label(QStringLiteral("PROJECTNAMELABEL"));
    m_driveType = label(QStringLiteral("DRVT"));
    m_firmware = label(QStringLiteral("DRVSOFT"));
    m_drive2Label = label(QStringLiteral("Drive2Label"), QStringLiteral("Drive 2 Type:"));
    m_driveType2 = label(QStringLiteral("DRVT2"));
    m_drive2SoftLabel = label(QStringLiteral("Drive2LabelSoft"), QStringLiteral("Firmware version:"));
    m_firmware2 = label(QStringLiteral("DRVSOFT2"));
    grid->addWidget(new QLabel(QStringLiteral("Project:"), headerPanel), 0, 0);
    grid->addWidget(m_project, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Drive Type:"), headerPanel), 1, 0);
    grid->addWidget(m_driveType, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Firmware version:"), headerPanel), 1, 2);
    grid->addWidget(m_firmware, 1, 3);
    grid->addWidget(m_drive2Label, 2, 0);
    grid->addWidget(m_driveType2, 2, 1);
    grid->addWidget(m_drive2SoftLabel, 2, 2);
    grid->addWidget(m_firmware2, 2, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    m_view = new QPlainTextEdit(this);
    m_view->setObjectName(QStringLiteral("ViewTable2"));
    m_view->setReadOnly(true);
    m_view->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(13);
    m_view->setFont(font);
    m_view->viewport()->setCursor(Qt::PointingHandCursor);
    // The filter is on the viewport because the viewport, not the edit itself, receives the mouse
    // events.
    m_view->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    // This comes after the QVBoxLayout is created, because buildMenus places the menu bar and
    // toolbar through layout(). The toolbar is added before the header, so it sits above the
    // header.
    buildMenus();
    layout->addWidget(headerPanel);
    layout->addWidget(m_view, 1);
    // Hides the second-drive labels until a comparison render shows them.
    clearText();
    platform::SCALE_FORM_TO_SCREEN(this);
    platform::setOpeningPlace(this, platform::OpeningPlace::OverMainWindow);
}

void TPRMVIEW1::buildMenus()
{
    auto* bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    auto* toolBar = new QToolBar(QStringLiteral("Overview"), this);
    layout()->addWidget(toolBar);

    QMenu* file = bar->addMenu(QStringLiteral("File"));
    QAction* print = file->addAction(QStringLiteral("Full Printout Parameter, Project.."),
                                     this, [this] { printKept(PrintKind::Print); });
    print->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    file->addAction(QStringLiteral("Quick Print (Parameters only)"), this,
                    [this] { quickPrint(); })
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    QAction* preview = file->addAction(QStringLiteral("Print Preview"), this,
                                       [this] { printKept(PrintKind::Preview); });
    file->addAction(QStringLiteral("&Setup Printer"), this, [this] { printKept(PrintKind::PrinterSetup); })
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    file->addAction(QStringLiteral("Exit"), this, [this] {
            if (!previewOpen())
                close();
        })->setShortcut(QKeySequence(QStringLiteral("Alt+X")));

    QMenu* edit = bar->addMenu(QStringLiteral("Edit"));
    QAction* go = edit->addAction(QStringLiteral("Edit Parameter"), this, [this] {
        if (!previewOpen())
            openLine(caretLine());
    });
    go->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    QAction* copy = edit->addAction(QStringLiteral("Copy"), this, [this] { copyAll(); });
    copy->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));

    QMenu* exports = bar->addMenu(QStringLiteral("Export"));
    for (ExportFormat format : ALL_EXPORT_FORMATS()) {
        const ExportFormatInfo& info = EXPORT_FORMAT_INFO(format);
        QAction* a = exports->addAction(QString::fromLatin1(info.menuText), this, [this, format] {
            // Export titles follow OVERVIEW_RENDER_MODE, so it is set to this window's render
            // before each export. The window is raised afterwards, because the export dialogs may
            // have covered it.
            OVERVIEW_RENDER_MODE = m_render.mode;
            EXPORT_OVERVIEW(format, m_rows);
            raise();
        });
        a->setObjectName(QString::fromLatin1(info.handler));
    }

    QMenu* help = bar->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("Help Contents"), this, [this] { emit helpRequested(QStringLiteral("Drive_Parameters")); })
        ->setShortcut(QKeySequence(QStringLiteral("F1")));

    QAction* printPreview = toolBar->addAction(QStringLiteral("Print / Preview"));
    // The toolbar button simply triggers the menu's Print Preview action, so both paths run the
    // same preview check.
    connect(printPreview, &QAction::triggered, preview, &QAction::trigger);
    toolBar->addAction(go);
    toolBar->addAction(copy);
    auto* exportButton = new QToolButton(toolBar);
    exportButton->setText(QStringLiteral("Export"));
    exportButton->setMenu(exports);
    exportButton->setPopupMode(QToolButton::InstantPopup);
    toolBar->addWidget(exportButton);
}

QLabel* TPRMVIEW1::header(const QString& name) const
{
    return findChild<QLabel*>(name);
}

void TPRMVIEW1::Panel2_Comments(int kind)
{
    for (const Comment& c : kComments)
        if (c.kind == kind) {
            setWindowTitle(QString::fromLatin1(c.caption));
            LOG_EVENT(QString::fromLatin1(c.log), m_render.shownFamily());
        }
}

void TPRMVIEW1::clearText()
{
    m_render = OverviewRender{};
    m_marked = -1;
    m_view->clear();
    m_view->setExtraSelections({});
    for (QLabel* l : {m_drive2Label, m_driveType2, m_drive2SoftLabel, m_firmware2})
        l->hide();
}

void TPRMVIEW1::showRender(const OverviewRender& render)
{
    // m_rows refers to m_render, so this assignment also changes what print and export use.
    m_render = render;
    m_marked = -1;
    m_view->setExtraSelections({});
    m_view->clear();
    QTextCursor cursor(m_view->document());
    for (int i = 0; i < m_render.lines.size(); ++i) {
        const OverviewLine& line = m_render.lines[i];
        // A block is inserted only between lines. This keeps block i equal to render line i, with
        // no empty block at the start.
        if (i > 0)
            cursor.insertBlock();
        QTextCharFormat format;
        format.setForeground(colourOf(line.style));
        cursor.insertText(line.text, format);
    }
    // The caret goes to the top; the text stays in the colours set per line above.
    m_view->moveCursor(QTextCursor::Start);
    m_view->setToolTip(render.hint ? QStringLiteral("Double Click on parameter to view/change") : QString());
    m_driveType->setText(render.driveType);
    m_firmware->setText(render.firmware);
    m_driveType2->setText(render.driveType2);
    m_firmware2->setText(render.firmware2);
    for (QLabel* l : {m_drive2Label, m_driveType2, m_drive2SoftLabel, m_firmware2})
        l->setVisible(render.showDrive2);
    widenForLongestLine();
}

void TPRMVIEW1::widenForLongestLine()
{
    // Settings stand at the end of a line, the longest option texts past the design width:
    // the window grows until the longest line shows whole, as far as the screen allows;
    // beyond that the view scrolls sideways.
    const QFontMetrics metrics(m_view->font());
    int widest = 0;
    for (const OverviewLine& line : std::as_const(m_render.lines))
        widest = std::max(widest, metrics.horizontalAdvance(line.text));
    // Advance of the longest line plus the document margin on both sides and the caret's width.
    const int textRoom = widest + 2 * int(std::ceil(m_view->document()->documentMargin())) + m_view->cursorWidth();
    // Around the text: the frame, the vertical scroll bar, the window's own margins.
    const int around = width() - m_view->width() + 2 * m_view->frameWidth() +
                       m_view->verticalScrollBar()->sizeHint().width();
    const int wanted = textRoom + around;
    // The window only grows: renders with short lines leave its width as it is.
    if (wanted <= width())
        return;
    const QRect room = screen()->availableGeometry();
    const int decoration = frameGeometry().width() - width();
    // Capped at the screen's available width minus the frame decoration. Past that cap, the view
    // scrolls sideways.
    resize(std::min(wanted, room.width() - decoration), height());
    if (isVisible() && frameGeometry().right() > room.right())
        move(std::max(room.left(), x() - (frameGeometry().right() - room.right())), y());
}

int TPRMVIEW1::caretLine() const
{
    // An empty document still has block 0, so an empty render returns -1 explicitly.
    if (m_render.lines.isEmpty())
        return -1;
    return m_view->textCursor().blockNumber();
}

void TPRMVIEW1::setCaretLine(int line)
{
    if (m_render.lines.isEmpty())
        return;
    // A line that no longer exists puts the caret on the last one.
    line = std::clamp(line, 0, int(m_render.lines.size()) - 1);
    QTextCursor cursor(m_view->document()->findBlockByNumber(line));
    m_view->setTextCursor(cursor);
}

void TPRMVIEW1::markLine(int line)
{
    // An index outside the render leaves the current mark as it is.
    if (line < 0 || line >= m_render.lines.size())
        return;
    m_marked = line;
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(m_view->document()->findBlockByNumber(line));
    mark.format.setBackground(Qt::red);
    mark.format.setForeground(Qt::white);
    mark.format.setProperty(QTextFormat::FullWidthSelection, true);
    // This replaces all extra selections, so only one line is marked at a time. FullWidthSelection
    // colours the whole row, not just the text.
    m_view->setExtraSelections({mark});
}

void TPRMVIEW1::clickLine(int line)
{
    // These checks use the global OVERVIEW_MODE, not m_render.mode. Only views 0 and 9 mark lines.
    if (OVERVIEW_MODE != 0 && OVERVIEW_MODE != 9)
        return;
    // A line whose text starts with G is not marked.
    if (line < 0 || line >= m_render.lines.size() || m_render.lines[line].text.startsWith(u'G'))
        return;
    markLine(line);
}

void TPRMVIEW1::openLine(int line)
{
    if (OVERVIEW_MODE == 2)
        return;
    if (line < 0) {
        platform::ask(platform::PromptKind::Information, QStringLiteral("Select parameter from list first!"));
        return;
    }
    const int family = m_render.shownFamily();
    // A line with no group target, such as a heading, does nothing.
    const std::optional<GroupTarget> target = GROUP_TARGET(m_render, line, family);
    if (!target)
        return;
    // The group windows edit program memory, which holds the program's family.
    if (family != DRIVE_FAMILY) {
        platform::ask(platform::PromptKind::Information,
                      QStringLiteral("This list holds %1 parameters; their group windows open only while "
                                     "the program is set to %1.")
                          .arg(FAMILY_NAME(family)));
        return;
    }
    // The line is copied by value because refreshAfterEdit may replace m_render, and a reference
    // into the old lines would then dangle.
    const OverviewLine clicked = m_render.lines[line];
    // Cleared first so that, after the modal group window returns, the flag tells only whether
    // that window changed something.
    GROUP_CHANGED = false;
    groupOpener()(*target->window, target->number, this);
    refreshAfterEdit(clicked, line);
}

void TPRMVIEW1::refreshAfterEdit(const OverviewLine& clicked, int clickedIndex)
{
    if (OVERVIEW_MODE != 0 && OVERVIEW_MODE != 9)
        return;
    int line = clickedIndex;
    if (GROUP_CHANGED) {
        // Program memory is re-rendered as mode 4 and a search as mode 9 with the same search
        // text, each from the current PARAM_LIST.
        const int mode = OVERVIEW_MODE == 0 ? 4 : 9;
        const OverviewRender again =
            VIEWPARAMETERTABLE(PARAM_LIST, CONTROL_METHOD, mode, DRIVE_SIZE, OVERVIEW_SEARCH_TEXT);
        NOTE_OVERVIEW_RENDER(again);
        showRender(again);
        // The clicked parameter where it now stands; a line past the end is the last one.
        const int found = m_render.lineOf(clicked.group, clicked.number);
        // When the clicked parameter is no longer listed, its old index is used, clamped into the
        // new lines. For example, index 40 of a render now 30 lines long gives 29.
        line = std::clamp(found >= 0 ? found : clickedIndex, 0, std::max(0, int(m_render.lines.size()) - 1));
        setCaretLine(line);
    }
    // Even with nothing changed, the clicked line gets the mark.
    markLine(line);
}

void TPRMVIEW1::printKept(PrintKind kind)
{
    // The choices are not switched to another report under an open preview.
    if (previewOpen())
        return;
    // The report's titles follow the render this window keeps.
    OVERVIEW_RENDER_MODE = m_render.mode;
    // The print choices are kept per report key, so a search print does not overwrite the settings
    // of program memory.
    PRINT_OVERVIEW(kind, m_rows, m_printChoices.forReport(printedReport(m_render, false)));
}

void TPRMVIEW1::quickPrint()
{
    // Quick Print does not run the preview check and prints the render's plain texts.
    QUICK_PRINT_OVERVIEW(m_render.texts(), m_printChoices.forReport(printedReport(m_render, true)));
}

bool TPRMVIEW1::previewOpen()
{
    if (!OVERVIEW_PREVIEW_OPEN)
        return false;
    platform::ask(platform::PromptKind::Information, kClosePreviewFirst);
    return true;
}

void TPRMVIEW1::copyAll()
{
    QApplication::clipboard()->setText(m_render.texts().join(u'\n'));
    // Selects all so the view shows what went to the clipboard. The clipboard holds the render's
    // texts, not the selection.
    m_view->selectAll();
    LOG_EVENT(QStringLiteral("Overview copied to clipboard"));
}

void TPRMVIEW1::showEvent(QShowEvent* event)
{
    // Each time the window is shown, the preview flag is cleared and the project name is read
    // again.
    OVERVIEW_PREVIEW_OPEN = false;
    m_project->setText(PROJECT_NAME);
    QDialog::showEvent(event);
}

bool TPRMVIEW1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport()) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            setCaretLine(m_view->cursorForPosition(mouse->position().toPoint()).blockNumber());
            openLine(caretLine());
            // Returning true keeps the double click from the viewport, after the caret has been
            // set to the line under the mouse.
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // The release is passed on, so mouse selection still works after the line is marked.
            clickLine(m_view->cursorForPosition(mouse->position().toPoint()).blockNumber());
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace reports
