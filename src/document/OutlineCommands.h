#pragma once

#include <memory>

class DocumentNotices;
class DocumentPagesContext;
class DocumentUndoContext;
class PDFOutline;

// Every change of a document's outline tree goes through these, undoably,
// and marks the master changed; the outline list shows it anew.
class OutlineCommands
{
public:
    // The document whose parts these are owns this.
    OutlineCommands(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentNotices &notices)
        : m_pages(pages), m_undo(undo), m_notices(notices)
    {
    }

    // Unless the step already has a name from an import or an insertion of
    // several, inserting names it "Insert outline" or, for an item with
    // children, "Insert outlines".
    void insertOutline(const std::shared_ptr<PDFOutline> &item, const std::shared_ptr<PDFOutline> &parent, int index);
    // Takes item out of the outline. Without its children, they take its
    // place in its parent, in order, and undo puts them back under it.
    void removeOutline(const std::shared_ptr<PDFOutline> &item, bool includingChildren);
    // Gives the master root as its outline (none for null). Unnamed.
    void undoableSetOutlineRoot(const std::shared_ptr<PDFOutline> &root);

    // Between a hold and its release the outline's changes are told once,
    // at the last release, so that the outline list reloads once for a run
    // of many items. Each registers the other as its inverse: undoing and
    // redoing the run tell its changes once too.
    void holdOutlineChanges();
    void releaseOutlineChanges();

private:
    void tellOutlineChanged();

    DocumentPagesContext &m_pages;
    DocumentUndoContext &m_undo;
    DocumentNotices &m_notices;
    int m_holds = 0;
    bool m_changedWhileHeld = false;
};
