/*
 * A sunken label panel that emits clicked on a left-button release inside itself, only while
 * clickable.
 */
#include "shell/StatusPanel.h"

#include <QMouseEvent>

StatusPanel::StatusPanel(const QString& name, const QString& hint, QWidget* parent)
    : QLabel(parent)
{
    setObjectName(name);
    setToolTip(hint);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setMargin(2);
}

void StatusPanel::setClickable(bool clickable)
{
    m_clickable = clickable;
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void StatusPanel::mouseReleaseEvent(QMouseEvent* event)
{
    // The release must be inside the panel, so pressing and then dragging away cancels the click.
    if (m_clickable && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}
