#pragma once

#include <QList>

#include <memory>
#include <utility>

class OVPDFPage;
class DocumentPagesContext;
class DocumentUndoContext;

// Inserts pages into the document's master, each at its index (ascending,
// each index counted after the insertions before it), and brings the lists,
// sheets and view up to date once. The inverse is registered as one removal
// of all of them with what points at them (removePagesCascade), so that
// undoing thousands of inserted pages walks the document's links and outline
// once rather than once a page.
void OVInsertPageBlock(DocumentPagesContext &document, DocumentUndoContext &undo,
                       const QList<std::pair<int, std::shared_ptr<OVPDFPage>>> &places);
// The pages in order as one block at index, clamped to the page list.
void OVInsertPagesAtIndex(DocumentPagesContext &document, DocumentUndoContext &undo,
                          const QList<std::shared_ptr<OVPDFPage>> &pages, int index);
