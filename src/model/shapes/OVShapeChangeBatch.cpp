/*
 * Collects redraw requests in the outermost batch on the stack and sends them when that batch is
 * destroyed. The file-level pointer openBatch names the collecting batch; open() hands it out, and
 * nested batches leave it alone.
 */
#include "OVShapeChangeBatch.h"

#include "OVShape.h"
#include "model/pages/PDFOrvelDocumentServices.h"
#include "platform/core/MainThread.h"

#include <algorithm>
#include <utility>

namespace {

OVShapeChangeBatch *openBatch = nullptr;

} // namespace

OVShapeChangeBatch::OVShapeChangeBatch()
{
    assertMainThread();
    if (!openBatch) {
        openBatch = this;
        m_outermost = true;
    }
}

OVShapeChangeBatch::~OVShapeChangeBatch()
{
    // A nested batch sends nothing: its requests wait for the outermost one.
    if (!m_outermost)
        return;
    // Closed before anything is told: what a view changes in turn is told at
    // once.
    openBatch = nullptr;
    post();
}

OVShapeChangeBatch *OVShapeChangeBatch::open()
{
    return openBatch;
}

void OVShapeChangeBatch::addRedisplay(OVShape &shape, const QRectF &area)
{
    const OVShapeOwner *page = shape.page();
    // Shapes of one command mostly share a page: the last one is looked at first.
    auto found = std::find_if(m_pages.rbegin(), m_pages.rend(),
                              [page](const PageRedisplay &pending) { return pending.page == page; });
    // The services and the first shape are taken only when a page is new to the batch.
    PageRedisplay &pending =
        found != m_pages.rend()
            ? *found
            : m_pages.emplace_back(PageRedisplay{page, shape.documentServices(), shape.weak_from_this().lock(), {}});
    // A new entry starts from a null rectangle, so the first union yields area itself.
    pending.area |= area;
}

void OVShapeChangeBatch::addEditingViewDisplay(PDFOrvelDocumentServices &services)
{
    if (std::find(m_documents.cbegin(), m_documents.cend(), &services) == m_documents.cend())
        m_documents.push_back(&services);
}

void OVShapeChangeBatch::post()
{
    // The list is moved out first, so calls made from here can't alter what is being looped over.
    for (const PageRedisplay &pending : std::exchange(m_pages, {})) {
        if (pending.services)
            pending.services->announceObjectRedisplay(QVariant::fromValue(pending.first), pending.area);
    }
    for (PDFOrvelDocumentServices *document : std::exchange(m_documents, {}))
        document->setEditingViewNeedsDisplay();
}
