/*
 * Walks the master's pages in order, passes over those that are leaving, and removes through the
 * document's undoable command the links whose destination is one of the given pages.
 */
#include "document/PDFOrvelDocumentPageRemoval.h"

#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFDestination.h"

void removePagesCascade(PDFOrvelDocument &document, const QList<std::shared_ptr<OVPDFPage>> &pages)
{
    const OVPDFDocument &master = document.masterPDFDocument();
    for (int index = 0; index < master.pageCount(); ++index) {
        const std::shared_ptr<OVPDFPage> page = master.orvelPageAtIndex(index);
        // Links on a leaving page are not touched; they go with their page.
        if (!page || pages.contains(page))
            continue;
        for (const auto &annotation : page->annotations()) {
            // An annotation that is no link, a link without a destination, or one to a page of
            // another type ends with a null target and stays.
            const auto link = std::dynamic_pointer_cast<PDFAnnotationLink>(annotation);
            const auto destination = link ? link->destination() : nullptr;
            const auto target = destination ? std::dynamic_pointer_cast<OVPDFPage>(destination->page()) : nullptr;
            if (target && pages.contains(target))
                document.undoableNoFeedbackRemoveAnnotationMultiple(link, true);
        }
    }
}
