/*
 * A separate help window with a topic list beside a QTextBrowser. The browser shows the .htm pages
 * from the program's help folder, and a toolbar holds Contents, Back and Forward. showTopic is the
 * entry point: it checks that the page exists, fills the topic list on the first success, sets the
 * browser's source and brings the window up. The browser's sourceChanged signal drives pageShown,
 * which keeps the list selection in step with whatever page is shown. Back and Forward follow the
 * browser's history signals, and link clicks are handled by this window rather than by the
 * browser.
 */
#include "shell/HelpWindow.h"

#include "platform/ScreenFit.h"
#include "shell/Help.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QRegularExpression>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The item data role that holds each topic's keyword, separate from the title the item displays.
constexpr int kKeywordRole = Qt::UserRole;

// The topic's name in the list: its page's title (the part after a " - "), else the
// keyword itself.
QString topicTitle(const QString& keyword)
{
    QFile page(HELP_PAGE_PATH(keyword));
    if (page.open(QIODevice::ReadOnly)) {
        // Static, so the pattern is compiled once. Only the first 4096 bytes are read, so the
        // title must appear within them. For example, "<title>Help - Keypad</title>" yields
        // "Keypad", because the text after the last " - " is kept; a title without " - " is used
        // whole.
        static const QRegularExpression titleTag(QStringLiteral("<title>([^<]*)</title>"),
                                                 QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = titleTag.match(QString::fromUtf8(page.read(4096)));
        const QString title = m.captured(1).section(QStringLiteral(" - "), -1).trimmed();
        if (!title.isEmpty())
            return title;
    }
    // A page that cannot be read, or one with an empty title, shows the keyword instead.
    return keyword;
}

}  // namespace

THelpWindow::THelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_browser(new QTextBrowser),
      m_topics(new QListWidget)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("JOV6600/WEZ6600 Programming Software - Help"));

    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* contents = bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon),
                                       QStringLiteral("Contents"));
    m_back = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Back"));
    m_forward = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward),
                               QStringLiteral("Forward"));
    m_back->setShortcut(QKeySequence::Back);
    m_forward->setShortcut(QKeySequence::Forward);
    // Both start disabled. The browser's backwardAvailable and forwardAvailable signals turn them
    // on and off.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(contents, &QAction::triggered, this, [this] { showTopic(QStringLiteral("contents")); });
    connect(m_back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &THelpWindow::pageShown);

    m_browser->setObjectName(QStringLiteral("HelpPage"));
    // Links between the pages stay in this window; the desktop only gets the web.
    m_browser->setOpenLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        // A relative link is resolved against the current page. Local files open in this window;
        // any other address goes to OPEN_URL, and its result is not checked.
        const QUrl target = m_browser->source().resolved(link);
        if (target.isLocalFile())
            m_browser->setSource(target);
        else
            OPEN_URL(target);
    });
    m_topics->setObjectName(QStringLiteral("HelpTopics"));
    // Activation, such as Enter or a double-click, and a single click both open the item's topic.
    connect(m_topics, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { showTopic(item->data(kKeywordRole).toString()); });
    connect(m_topics, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showTopic(item->data(kKeywordRole).toString()); });

    auto* split = new QSplitter;
    split->addWidget(m_topics);
    split->addWidget(m_browser);
    split->setStretchFactor(1, 1);
    // The starting widths 200 + 660 add up to the window width of 860 set below.
    split->setSizes({200, 660});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(split, 1);
    resize(860, 600);
    // Fitted after the resize, so the fit works on the intended size.
    platform::FIT_FORM_TO_SCREEN(this);
}

bool THelpWindow::showTopic(const QString& keyword)
{
    const QString path = HELP_PAGE_PATH(keyword);
    // A missing page returns false before the list is filled or the window is shown.
    if (!QFileInfo(path).isFile())
        return false;
    // The pages are installed with the program; the list is read once they are there.
    if (m_topics->count() == 0)
        fillTopics();
    const QUrl page = QUrl::fromLocalFile(path);
    // The same URL is not set again, so showing the current topic once more does not reload the
    // page.
    if (m_browser->source() != page)
        m_browser->setSource(page);
    bringUp();
    return true;
}

void THelpWindow::fillTopics()
{
    for (const QString& keyword : HELP_KEYWORDS()) {
        auto* item = new QListWidgetItem(topicTitle(keyword), m_topics);
        item->setData(kKeywordRole, keyword);
    }
}

// The list follows the page, whether it was reached by a link, back or forward.
void THelpWindow::pageShown(const QUrl& page)
{
    // completeBaseName drops the folder and the .htm suffix, e.g. .../help/Keypad.htm gives
    // "Keypad", which is then compared with each item's keyword.
    const QString keyword = QFileInfo(page.toLocalFile()).completeBaseName();
    for (int i = 0; i < m_topics->count(); ++i) {
        if (m_topics->item(i)->data(kKeywordRole).toString() == keyword) {
            m_topics->setCurrentRow(i);
            return;
        }
    }
    // A page that is not a listed topic, reached for example by a link, leaves no item selected.
    m_topics->clearSelection();
}

// A window that is already modal blocks every window outside it: the help window then
// opens above it as the newest modal one, else it stays beside the program's windows.
void THelpWindow::bringUp()
{
    QWidget* modal = QApplication::activeModalWidget();
    // When this window is itself the active modal widget, its modality is left unchanged.
    if (modal != this) {
        const Qt::WindowModality wanted = modal ? Qt::ApplicationModal : Qt::NonModal;
        if (windowModality() != wanted) {
            // The window is hidden before its modality changes; show() below brings it back with
            // the new modality.
            hide();
            setWindowModality(wanted);
        }
    }
    show();
    raise();
    activateWindow();
}
