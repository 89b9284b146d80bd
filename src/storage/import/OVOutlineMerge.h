#pragma once

#include <QList>

#include <memory>

class DocumentPagesContext;
class OutlineCommands;
class PDFOutline;

// Puts the outline items of pages just inserted into the master's outline,
// undoably, next to the items of the page now following them, or of the
// nearest page before it that has some (see insertOutlinesNearPage). The
// master gets an outline when it has none.
void OVMergeOutlineItems(DocumentPagesContext &document, OutlineCommands &outlines,
                         const QList<std::shared_ptr<PDFOutline>> &items, int firstInsertedIndex, int insertedCount);
