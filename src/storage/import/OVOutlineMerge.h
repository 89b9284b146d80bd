#pragma once

#include <QList>

#include <memory>

class PDFOrvelDocument;
class PDFOutline;

// Puts the outline items of pages just inserted into the master's outline,
// undoably, where the pages went: before the first item that points at the
// page now following them; failing that, among the children of the first
// item pointing at the nearest page before them, or else among the top-level
// items, ahead of the first that points past them. The master gets an
// outline when it has none.
void OVMergeOutlineItems(PDFOrvelDocument &document, const QList<std::shared_ptr<PDFOutline>> &items,
                         int firstInsertedIndex, int insertedCount);
