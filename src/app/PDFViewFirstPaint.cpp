#include "PDFViewFirstPaint.h"

#include "platform/ui/PDFPageRenderCache.h"
#include "platform/ui/PDFView.h"

#include <QEvent>
#include <QTimer>

PDFViewFirstPaint::PDFViewFirstPaint(PDFView *view) : QObject(view), m_view(view)
{
    connect(&view->renderCache(), &PDFPageRenderCache::imageReady, this, [this] { m_renderingArrived = true; });
    view->documentView()->installEventFilter(this);
}

bool PDFViewFirstPaint::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::Paint || m_checkQueued)
        return false;
    // Once this paint is done: a rendering that arrived before it or while
    // it asked for its tiles is on screen.
    m_checkQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_checkQueued = false;
        if (!m_renderingArrived)
            return;
        m_view->documentView()->removeEventFilter(this);
        emit painted();
        deleteLater();
    });
    return false;
}

#include "moc_PDFViewFirstPaint.cpp"
