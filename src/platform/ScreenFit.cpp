#include "platform/ScreenFit.h"

#include <QEvent>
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

QMargins frameOf(const QWidget* window)
{
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return {};
    if (const QWindow* handle = window->windowHandle(); handle && !handle->frameMargins().isNull())
        return handle->frameMargins();
    return kFrameAllowance;
}

void fit(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = frameOf(window);
    const QSize room = area.size().shrunkBy(frame);
    const bool tooLarge = window->width() > room.width() || window->height() > room.height();
    if (tooLarge) {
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
    // The frame's top left corner, kept so that the whole frame stands in the area; a
    // window made smaller stands in the middle of it.
    //
    // The window is placed by its inside, the frame's corner reckoned from it: until the
    // window is mapped the window system may not have told the frame, and a move() would
    // then put the inside at the corner and the title bar above the area.
    const QPoint inset(frame.left(), frame.top());
    const QPoint wasAt = window->geometry().topLeft() - inset;
    const QSize outer = window->size().grownBy(frame);
    QPoint corner = tooLarge ? area.center() - QPoint(outer.width() / 2, outer.height() / 2) : wasAt;
    corner.setX(std::max(area.left(), std::min(corner.x(), area.right() + 1 - outer.width())));
    corner.setY(std::max(area.top(), std::min(corner.y(), area.bottom() + 1 - outer.height())));
    if (corner != wasAt)
        window->setGeometry(QRect(corner + inset, window->size()));
}

constexpr char kFitterName[] = "jwScreenFitter";

class ScreenFitter : public QObject {
public:
    explicit ScreenFitter(QObject* parent) : QObject(parent) { setObjectName(QLatin1String(kFitterName)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous())
            fit(static_cast<QWidget*>(watched));
        return false;
    }
};

}  // namespace

void FIT_FORM_TO_SCREEN(QWidget* window)
{
    if (!window || window->findChild<QObject*>(QLatin1String(kFitterName), Qt::FindDirectChildrenOnly))
        return;
    window->installEventFilter(new ScreenFitter(window));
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
