/*
 * Gives the master an outline root if it lacks one, then finds the page after the inserted block
 * and leaves the placing to insertOutlinesNearPage.
 */
#include "storage/import/OVOutlineMerge.h"

#include "document/DocumentPagesContext.h"
#include "document/OutlineCommands.h"
#include "document/PDFOutline_Extensions.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/pdf/PDFOutline.h"
#include "platform/pdf/PDFPage.h"

void OVMergeOutlineItems(DocumentPagesContext &document, OutlineCommands &outlines,
                         const QList<std::shared_ptr<PDFOutline>> &items, int firstInsertedIndex, int insertedCount)
{
    if (items.isEmpty())
        return;
    OVPDFDocument &master = document.masterPDFDocument();
    if (!master.outlineRoot())
        outlines.undoableSetOutlineRoot(std::make_shared<PDFOutline>());
    // Counted in the list after the insertion, so the pages must already be in: 3 pages inserted
    // at 2 make index 5 the anchor. A block at the end has no anchor.
    const int following = firstInsertedIndex + insertedCount;
    const std::shared_ptr<PDFPage> anchor = following < master.pageCount() ? master.pageAtIndex(following) : nullptr;
    insertOutlinesNearPage(document, outlines, {items.cbegin(), items.cend()}, master.outlineRoot(), anchor);
}
