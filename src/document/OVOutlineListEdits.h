#pragma once

#include <QList>

#include <memory>

class DocumentUndoContext;
class OutlineCommands;
class PDFOutline;

// The outline list's edits on its selected items, in the order of their
// rows, each as one undo step through the document's undoable insertion
// and removal. Items that cannot move stay where they are.
namespace OVOutlineListEdits {

// Each item that is not its parent's first child goes into the sibling
// above it: as its first child when asFirstChild, else as its last.
void indent(DocumentUndoContext &undo, OutlineCommands &outlines, const QList<std::shared_ptr<PDFOutline>> &items,
            bool asFirstChild);
// Each item below the top level goes to its grandparent, right after its
// former parent; the last row first.
void outdent(DocumentUndoContext &undo, OutlineCommands &outlines, const QList<std::shared_ptr<PDFOutline>> &items);
// The items with their children, the last row first.
void remove(DocumentUndoContext &undo, OutlineCommands &outlines, const QList<std::shared_ptr<PDFOutline>> &items);

} // namespace OVOutlineListEdits
