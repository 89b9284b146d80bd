/*
 * A one-shot event filter sits between the user and the view: start() installs it, eventFilter()
 * waits for a left press on a page or for Escape, and finish() takes it off again. The scroll
 * position is stored at construction and put back once the callback has run.
 */
#include "view/OVLinkDestinationPicker.h"

#include "platform/ui/PDFView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

OVLinkDestinationPicker *OVLinkDestinationPicker::start(PDFView &view, Picked picked)
{
    // An earlier picker unsets the cursor in finish(), so it has to end before the crosshair is
    // set below.
    for (OVLinkDestinationPicker *earlier : view.findChildren<OVLinkDestinationPicker *>(Qt::FindDirectChildrenOnly))
        earlier->finish();
    auto *picker = new OVLinkDestinationPicker(view, std::move(picked));
    view.window()->raise();
    view.window()->activateWindow();
    view.viewport()->setCursor(Qt::CrossCursor);
    return picker;
}

OVLinkDestinationPicker::OVLinkDestinationPicker(PDFView &view, Picked picked)
    : QObject(&view)
    , m_view(view)
    , m_picked(std::move(picked))
    , m_returnPoint(view.horizontalScrollBar()->value(), view.verticalScrollBar()->value())
{
    view.viewport()->installEventFilter(this);
    view.installEventFilter(this);
}

bool OVLinkDestinationPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        finish();
        return true;
    }
    if (watched != m_view.viewport())
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const std::shared_ptr<PDFPage> page = mouse->button() == Qt::LeftButton
            ? m_view.pageForPoint(mouse->position(), false)
            : nullptr;
        // Another button, or a press that finds no page, goes on to the view, and the picking
        // continues.
        if (!page)
            return false;
        const Picked picked = m_picked;
        const QPointF point = m_view.convertPointToPage(mouse->position(), page.get());
        // The filters and the cursor are gone before the callback runs. finish() only schedules
        // the deletion, so m_view and m_returnPoint can still be read afterwards.
        finish();
        picked(point, page);
        m_view.horizontalScrollBar()->setValue(m_returnPoint.x());
        m_view.verticalScrollBar()->setValue(m_returnPoint.y());
        return true;
    }
    // The release and moves of the picking click edit nothing either.
    return false;
}

void OVLinkDestinationPicker::finish()
{
    m_view.viewport()->removeEventFilter(this);
    m_view.removeEventFilter(this);
    m_view.viewport()->unsetCursor();
    deleteLater();
}

#include "moc_OVLinkDestinationPicker.cpp"
