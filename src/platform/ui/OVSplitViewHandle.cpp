/*
 * Turns mouse input on a divider into calls on the owning split view: a left press records where
 * the divider was grabbed, and moves until the release pass the wanted position to dragDivider().
 */
#include "OVSplitViewHandle.h"

#include "OVSplitView.h"

#include <QMouseEvent>

OVSplitViewHandle::OVSplitViewHandle(Qt::Orientation orientation, OVSplitView *parent)
    : QSplitterHandle(orientation, parent)
{
}

OVSplitView *OVSplitViewHandle::splitView() const
{
    return static_cast<OVSplitView *>(splitter());
}

int OVSplitViewHandle::dividerIndex() const
{
    // QSplitter's handle i lies before widget i and handle 0 is hidden, so the divider after
    // subview 0 is handle 1.
    return splitter()->indexOf(const_cast<OVSplitViewHandle *>(this)) - 1;
}

int OVSplitViewHandle::along(const QPoint &point) const
{
    return orientation() == Qt::Horizontal ? point.x() : point.y();
}

void OVSplitViewHandle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_grabOffset = along(event->position().toPoint());
    m_dragging = true;
}

void OVSplitViewHandle::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging || !(event->buttons() & Qt::LeftButton))
        return;
    // Mapped from the global position, as the handle itself moves during a drag; grabbed 3 pixels
    // in, a pointer at 200 asks for 197.
    const QPoint inSplitView = splitter()->mapFromGlobal(event->globalPosition().toPoint());
    splitView()->dragDivider(dividerIndex(), along(inSplitView) - m_grabOffset);
}

void OVSplitViewHandle::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

void OVSplitViewHandle::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        splitView()->collapseForDoubleClickOnDivider(dividerIndex());
}

#include "moc_OVSplitViewHandle.cpp"
