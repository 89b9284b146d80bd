#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <memory>

class DocumentNotices;
class DocumentPagesContext;
class DocumentUndoContext;
class DocumentViewLink;
class OutlineCommands;
class PDFOutline;

// The commands of the outline list on the items of a document's master
// outline: renaming, items for dragged pages and moves. Each is one undo
// step with its own name and marks the master changed, so that it is saved.
class OVOutlinesListController
{
    Q_DECLARE_TR_FUNCTIONS(OVOutlinesListController)
public:
    OVOutlinesListController(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentViewLink &view,
                             DocumentNotices &notices, OutlineCommands &outlines)
        : m_pages(pages), m_undo(undo), m_view(view), m_notices(notices), m_outlines(outlines)
    {
    }

    // "Edit outline label"; nothing when the label is the item's already.
    void setLabel(const std::shared_ptr<PDFOutline> &item, const QString &label);

    // One item "Page <label>" per page at indexes (indexes that are no page
    // left out), leading to the page's top left corner, inserted into
    // parent at childIndex in ascending page order; parent null for the top
    // level, made when the master has no outline yet, childIndex -1 after
    // the last child. The parent opens. One step "Add outline for page" or
    // "Add outlines for pages"; answers the new items.
    QList<std::shared_ptr<PDFOutline>> insertOutlinesForPageIndexes(const QList<int> &indexes,
                                                                    const std::shared_ptr<PDFOutline> &parent,
                                                                    int childIndex);

    // Whether items may move into target: not into one of them, nor into a
    // descendant of one.
    static bool canMoveOutlinesInto(const QList<std::shared_ptr<PDFOutline>> &items, const PDFOutline &target);
    // items moved into target so that they stand, in their order, where
    // childIndex was before the move (-1 after the last child); an item
    // under another of them moves with it. Undo puts each back at its
    // former parent and index. One step "Move outline" or "Move outlines";
    // false, with nothing changed, when the move is refused.
    bool moveOutlines(const QList<std::shared_ptr<PDFOutline>> &items, const std::shared_ptr<PDFOutline> &target,
                      int childIndex);

    // The item the list selects while the page at pageIndex is shown,
    // walking the items shown (the children of open items) in reading order:
    // the first that leads to that page, else the last one before the first
    // that leads to a later page (the first item when that is the first
    // one). Items leading to no page are passed over. Null to leave the
    // selection: none of the items leads to a later page or to that one, or
    // selected leads to that page already.
    static std::shared_ptr<PDFOutline> outlineToSelectForPage(const PDFOutline &root, int pageIndex,
                                                              const PDFOutline *selected);

private:
    struct Place;
    void placeOutlines(const QList<Place> &places);

    DocumentPagesContext &m_pages;
    DocumentUndoContext &m_undo;
    DocumentViewLink &m_view;
    DocumentNotices &m_notices;
    OutlineCommands &m_outlines;
};
