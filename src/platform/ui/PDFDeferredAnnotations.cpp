/*
 * Queues weak references to pages whose annotations are unread and reads them one per event loop
 * turn: mayDraw() adds to the queue during painting, readNext() takes from its front and reports
 * the page read, and m_scheduled keeps a second call from being posted while one is due.
 */
#include "PDFDeferredAnnotations.h"

#include "platform/pdf/PDFPage.h"

#include <QMetaObject>

#include <algorithm>

PDFDeferredAnnotations::PDFDeferredAnnotations(DidRead didRead, QObject *parent)
    : QObject(parent), m_didRead(std::move(didRead))
{
}

bool PDFDeferredAnnotations::mayDraw(const PDFPage &page, bool contentShown)
{
    if (page.hasReadAnnotations())
        return true;
    if (!contentShown)
        return false;
    const std::weak_ptr<const PDFPage> waiting = page.weak_from_this();
    // Two references are to the same page when neither owner orders before the other, which holds
    // even for expired ones.
    const bool known = std::any_of(m_waiting.begin(), m_waiting.end(), [&](const std::weak_ptr<const PDFPage> &other) {
        return !other.owner_before(waiting) && !waiting.owner_before(other);
    });
    if (!known)
        m_waiting.push_back(waiting);
    if (!m_scheduled) {
        m_scheduled = true;
        QMetaObject::invokeMethod(this, &PDFDeferredAnnotations::readNext, Qt::QueuedConnection);
    }
    return false;
}

void PDFDeferredAnnotations::clear()
{
    // A readNext() already posted still runs and finds the queue empty.
    m_waiting.clear();
}

void PDFDeferredAnnotations::readNext()
{
    m_scheduled = false;
    // Pages that are gone or were read meanwhile are skipped, so they do not use up the turn.
    while (!m_waiting.empty()) {
        const std::shared_ptr<const PDFPage> page = m_waiting.front().lock();
        m_waiting.pop_front();
        if (!page || page->hasReadAnnotations())
            continue;
        page->annotations();
        m_didRead(*page);
        break;
    }
    if (!m_waiting.empty()) {
        m_scheduled = true;
        QMetaObject::invokeMethod(this, &PDFDeferredAnnotations::readNext, Qt::QueuedConnection);
    }
}

#include "moc_PDFDeferredAnnotations.cpp"
