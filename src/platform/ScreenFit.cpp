#include "platform/ScreenFit.h"

#include "platform/WindowInFront.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace platform {

namespace {

// A frame the window system has not reported yet (it knows it once the window is
// mapped): room for a title bar and borders.
constexpr QMargins kFrameAllowance(8, 32, 8, 8);

constexpr char kOpeningPlaceProperty[] = "jwOpeningPlace";

QMargins frameOf(const QWidget* window)
{
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return {};
    if (const QWindow* handle = window->windowHandle(); handle && !handle->frameMargins().isNull())
        return handle->frameMargins();
    return kFrameAllowance;
}

QRect outerRectOf(const QWidget* window)
{
    return window->geometry().marginsAdded(frameOf(window));
}

QScreen* screenOf(const QWidget* window)
{
    if (QScreen* s = QGuiApplication::screenAt(outerRectOf(window).center()))
        return s;
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

// Every window of the program descends from the main window.
QWidget* mainWindowOf(const QWidget* window)
{
    QWidget* root = nullptr;
    for (QWidget* p = window->parentWidget(); p; p = p->window()->parentWidget())
        root = p->window();
    return root;
}

// The window the technician opened `window` from: the one in front, else its owner.
QWidget* openerOf(const QWidget* window)
{
    if (QWidget* front = windowInFront(window))
        return front;
    return window->parentWidget() ? window->parentWidget()->window() : nullptr;
}

struct Spot {
    QPoint centre;
    QScreen* screen = nullptr;
};

// Where the middle of `window`, frame included, belongs when it opens, and on which screen.
Spot openingSpot(const QWidget* window)
{
    const auto place = OpeningPlace(window->property(kOpeningPlaceProperty).toInt());
    const QWidget* over = place == OpeningPlace::OverMainWindow ? mainWindowOf(window) : openerOf(window);
    // A window not on the screen gives no place: the screen's centre does.
    if (over && !over->isVisible())
        over = nullptr;
    QScreen* screen = over ? screenOf(over) : screenOf(window);
    if (!over || place == OpeningPlace::ScreenCentre)
        return {screen->availableGeometry().center(), screen};
    return {outerRectOf(over).center(), screen};
}

// Sizes `window` to its screen and, when `place`, puts it at its opening place; then moves
// it no more than needed to stand whole inside the screen's available area.
void fit(QWidget* window, bool place)
{
    const Spot spot = place ? openingSpot(window) : Spot{{}, screenOf(window)};
    if (!spot.screen)
        return;
    if (QWindow* handle = window->windowHandle(); handle && handle->screen() != spot.screen)
        handle->setScreen(spot.screen);
    const QRect area = spot.screen->availableGeometry();
    const QMargins frame = frameOf(window);
    const QSize room = area.size().shrunkBy(frame);
    if (window->width() > room.width() || window->height() > room.height()) {
        QSize fitting = window->size().boundedTo(room);
        // A window made lower scrolls its content up and down; the scroll bar takes its
        // width beside the content, or a second bar would be needed to reach the rest.
        const auto* scroller = window->findChild<const ScrollWhenLarge*>();
        if (scroller && window->height() > room.height())
            fitting.setWidth(std::min(room.width(), fitting.width() + scroller->verticalScrollBar()->sizeHint().width()));
        // A window of one fixed size keeps one, the one that fits.
        if (window->minimumSize() == window->maximumSize())
            window->setFixedSize(fitting);
        else
            window->resize(fitting);
    }
    // The window is placed by its inside, the frame's corner reckoned from it: until the
    // window is mapped the window system may not have told the frame, and a move() would
    // then put the inside at the corner and the title bar above the area.
    const QPoint inset(frame.left(), frame.top());
    const QPoint wasAt = window->geometry().topLeft() - inset;
    const QSize outer = window->size().grownBy(frame);
    QPoint corner = place ? spot.centre - QPoint(outer.width() / 2, outer.height() / 2) : wasAt;
    corner.setX(std::max(area.left(), std::min(corner.x(), area.right() + 1 - outer.width())));
    corner.setY(std::max(area.top(), std::min(corner.y(), area.bottom() + 1 - outer.height())));
    if (place || corner != wasAt)
        window->setGeometry(QRect(corner + inset, window->size()));
}

constexpr char kFitterName[] = "jwScreenFitter";

class ScreenFitter : public QObject {
public:
    explicit ScreenFitter(QObject* parent) : QObject(parent) { setObjectName(QLatin1String(kFitterName)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Show:
            if (event->spontaneous())
                break;
            // A window the program moved stays where it was put, as far as the screen allows.
            m_placed = !window->testAttribute(Qt::WA_Moved);
            m_showing = true;
            refit(window);
            break;
        case QEvent::Resize:
            // The window's own show handler may still size it before it goes on the screen.
            if (m_showing)
                refit(window);
            break;
        case QEvent::ShowToParent:
            m_showing = false;
            break;
        case QEvent::Hide:
            // The opening place was no choice of the program's: the next show places it anew.
            if (!event->spontaneous() && m_placed) {
                window->setAttribute(Qt::WA_Moved, false);
                m_placed = false;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void refit(QWidget* window)
    {
        if (m_fitting)
            return;
        m_fitting = true;
        fit(window, m_placed);
        m_fitting = false;
    }

    bool m_placed = false;
    bool m_showing = false;
    bool m_fitting = false;
};

}  // namespace

void FIT_FORM_TO_SCREEN(QWidget* window)
{
    if (!window || window->findChild<QObject*>(QLatin1String(kFitterName), Qt::FindDirectChildrenOnly))
        return;
    window->installEventFilter(new ScreenFitter(window));
}

void setOpeningPlace(QWidget* window, OpeningPlace place)
{
    window->setProperty(kOpeningPlaceProperty, int(place));
}

ScrollWhenLarge::ScrollWhenLarge(QWidget* content, QWidget* parent) : QScrollArea(parent)
{
    setObjectName(content->objectName() + QStringLiteral("Scroller"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(content);
}

QSize ScrollWhenLarge::sizeHint() const
{
    const QSize content = widget() ? widget()->minimumSizeHint().expandedTo(widget()->minimumSize()) : QSize();
    const int frame = 2 * frameWidth();
    return content + QSize(frame, frame);
}

QSize ScrollWhenLarge::minimumSizeHint() const
{
    // Room for the scroll bars and a little of the content between them.
    const int bar = verticalScrollBar()->sizeHint().width();
    return {4 * bar, 4 * bar};
}

}  // namespace platform
