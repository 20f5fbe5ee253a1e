#include "platform/WindowInFront.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

// The windows that have been active, the most recent last; a window gone drops out.
class RecentlyActive : public QObject {
public:
    explicit RecentlyActive(QApplication* app) : QObject(app)
    {
        // The application has taken the new active window when it tells of the change.
        connect(app, &QGuiApplication::focusWindowChanged, this, [this] {
            QWidget* active = QApplication::activeWindow();
            if (!active)
                return;
            m_windows.removeIf([active](const QPointer<QWidget>& w) { return !w || w == active; });
            m_windows.append(active);
        });
    }

    QWidget* latestShown(const QWidget* besides) const
    {
        for (auto w = m_windows.crbegin(); w != m_windows.crend(); ++w)
            if (*w && *w != besides && (*w)->isVisible())
                return *w;
        return nullptr;
    }

private:
    QList<QPointer<QWidget>> m_windows;
};

QPointer<RecentlyActive> recentlyActive;

// Follows the active window from the moment the application exists, before any window
// has been shown.
void followActiveWindow()
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        recentlyActive = new RecentlyActive(app);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(followActiveWindow)

QWidget* windowInFront(const QWidget* besides)
{
    if (QWidget* active = QApplication::activeWindow(); active && active != besides && active->isVisible())
        return active;
    return recentlyActive ? recentlyActive->latestShown(besides) : nullptr;
}

}  // namespace platform
