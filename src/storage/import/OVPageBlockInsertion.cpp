/*
 * Puts pages into the master directly and tells the page list once at the end.
 * OVInsertPagesAtIndex only turns a start index into consecutive places; OVInsertPageBlock
 * registers the undo step and does the inserting for both.
 */
#include "storage/import/OVPageBlockInsertion.h"

#include "document/DocumentPagesContext.h"
#include "document/DocumentUndoContext.h"
#include "document/OVPagesCollection.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/UndoManager.h"

#include <algorithm>

void OVInsertPageBlock(DocumentPagesContext &document, DocumentUndoContext &undo,
                       const QList<std::pair<int, std::shared_ptr<OVPDFPage>>> &places)
{
    if (places.isEmpty())
        return;
    QList<int> indexes;
    for (const auto &place : places)
        indexes.append(place.first);
    // The undo step runs long after this call, so it keeps its own copy of the indexes and a
    // pointer to the document, which must still exist then.
    DocumentPagesContext *target = &document;
    undo.undoManager().registerUndo(undo.documentObject(), [target, indexes] { removePagesCascade(*target, indexes); });
    OVPDFDocument &master = document.masterPDFDocument();
    for (const auto &[index, page] : places)
        master.insertPageAtIndex(page, index);
    document.pages().pageListDidChange();
}

void OVInsertPagesAtIndex(DocumentPagesContext &document, DocumentUndoContext &undo,
                          const QList<std::shared_ptr<OVPDFPage>> &pages, int index)
{
    // In a document of 10 pages, two pages asked for at 12 go to 10 and 11.
    const int start = std::clamp(index, 0, document.pages().countOfPages());
    QList<std::pair<int, std::shared_ptr<OVPDFPage>>> places;
    for (int i = 0; i < pages.size(); ++i)
        places.append({start + i, pages[i]});
    OVInsertPageBlock(document, undo, places);
}
