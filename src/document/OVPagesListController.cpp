/*
 * Carries out the page list's commands on rows: moving, inserting, copying, pasting, duplicating,
 * deleting and cutting pages. Row lists are first reduced to valid indexes, and a command left
 * with none does nothing. The changes go through the document's OVPagesCollection inside a named
 * undo step, with moves and pastes wrapped in a quiet change so that the lists refresh once.
 * Moving, pasting and deleting set the selection afterwards, when the rows have their final
 * numbers.
 */
#include "document/OVPagesListController.h"

#include "document/DocumentImposition.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentUndoContext.h"
#include "document/OVNamedUndoStep.h"
#include "document/OVPagesCollection.h"
#include "document/PasteboardCache.h"
#include "foundation/NSMutableArray_Extensions.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/pdf/PDFPage.h"

#include <algorithm>

void OVPagesListController::selectRows(int first, int count)
{
    QList<int> rows;
    for (int row = first; row < first + count; ++row)
        rows.append(row);
    m_pages.setSelectedPageIndexes(rows);
}

// Answers the row where the first moved page ends up, or -1 when no row is valid. Moving rows 1
// and 2 of A B C D E to row 4 takes E as anchor, leaves A D E, and gives A D B C E with the answer
// 2.
int OVPagesListController::movePagesToRow(const QList<int> &rows, int row)
{
    OVPagesCollection &pages = m_pages.pages();
    const QList<int> moving = OV_validIndexes(rows, pages.countOfPages());
    if (moving.isEmpty())
        return -1;
    // The pages go before the first page at or after row that stays. It is remembered as a page
    // because its index shifts once pages are taken out; past the end there is none, and the pages
    // are appended.
    int anchorRow = std::max(row, 0);
    while (moving.contains(anchorRow))
        ++anchorRow;
    const std::shared_ptr<PDFPage> anchor = pages.objectInPagesAtIndex(anchorRow);

    OVNamedUndoStep step(m_undo.undoManager(), moving.size() == 1 ? tr("Move page") : tr("Move pages"));
    pages.beginQuietChange();
    QList<std::shared_ptr<PDFPage>> moved;
    // Taken out from the back so that the remaining indexes stay right; moved therefore holds the
    // pages in reverse.
    for (auto index = moving.crbegin(); index != moving.crend(); ++index) {
        moved.append(pages.objectInPagesAtIndex(*index));
        pages.moveObjectOutOfPagesAtIndex(*index);
    }
    const int target = anchor ? m_pages.masterPDFDocument().indexForPage(anchor.get()) : pages.countOfPages();
    // Each page goes in at the same index and pushes the one before it back, which turns the
    // reversed list into the former order again.
    for (const auto &page : moved)
        pages.moveObjectIntoPagesAtIndex(page, target);
    pages.endQuietChange();
    selectRows(target, int(moved.size()));
    return target;
}

void OVPagesListController::insertPage(const std::shared_ptr<PDFPage> &page, int index)
{
    if (!page)
        return;
    OVPagesCollection &pages = m_pages.pages();
    const int count = pages.countOfPages();
    index = std::clamp(index, 0, count);
    // The new page takes all five boxes from the page it will stand before, or from the last page
    // when it is appended.
    if (const std::shared_ptr<PDFPage> neighbour = pages.objectInPagesAtIndex(index < count ? index : index - 1)) {
        for (const PDFDisplayBox box : {PDFDisplayBox::Media, PDFDisplayBox::Crop, PDFDisplayBox::Bleed,
                                        PDFDisplayBox::Trim, PDFDisplayBox::Art})
            page->setBoundsForBox(neighbour->boundsForBox(box), box);
    } else {
        // With no neighbour to follow, only the media box is set, at the size of the imposition
        // sheet.
        page->setBoundsForBox(QRectF(QPointF(0, 0), m_imposition.sheetSize()), PDFDisplayBox::Media);
    }
    OVNamedUndoStep step(m_undo.undoManager(), tr("Insert page"));
    pages.insertObjectInPagesAtIndex(page, index);
}

// Appends the page with the boxes it has; unlike insertPage() it takes none from a neighbour.
void OVPagesListController::addPage(const std::shared_ptr<PDFPage> &page)
{
    if (!page)
        return;
    OVNamedUndoStep step(m_undo.undoManager(), tr("Add page"));
    m_pages.pages().insertObjectInPagesAtIndex(page, m_pages.pages().countOfPages());
}

void OVPagesListController::copyPages(const QList<int> &rows)
{
    QList<std::shared_ptr<PDFPage>> copies;
    for (const int row : OV_validIndexes(rows, m_pages.pages().countOfPages()))
        copies.append(m_pages.pages().objectInPagesAtIndex(row)->copy());
    // With no valid row the pasteboard keeps what it held.
    if (!copies.isEmpty())
        PasteboardCache::shared().setPages(copies);
}

int OVPagesListController::pastePages(int row)
{
    const QList<std::shared_ptr<PDFPage>> copies = PasteboardCache::shared().pageCopies();
    if (copies.isEmpty())
        return -1;
    OVPagesCollection &pages = m_pages.pages();
    const int count = pages.countOfPages();
    // A row outside the document means the end; row equal to the count is the end as well.
    const int first = row < 0 || row > count ? count : row;
    {
        OVNamedUndoStep step(m_undo.undoManager(), copies.size() == 1 ? tr("Paste page") : tr("Paste pages"));
        pages.beginQuietChange();
        int index = first;
        for (const auto &page : copies)
            pages.insertObjectInPagesAtIndex(page, index++);
        // Must come before the selection is set, since the refresh adjusts the selection to the
        // pages.
        pages.endQuietChange();
    }
    selectRows(first, int(copies.size()));
    return first;
}

// Works through the pasteboard, whose pages are replaced. The copies stand together after the last
// row given: duplicating rows 1 and 3 puts them at 4 and 5.
void OVPagesListController::duplicatePages(const QList<int> &rows)
{
    const QList<int> duplicated = OV_validIndexes(rows, m_pages.pages().countOfPages());
    if (duplicated.isEmpty())
        return;
    const qsizetype count = duplicated.size();
    OVNamedUndoStep step(m_undo.undoManager(), count == 1 ? tr("Duplicate page") : tr("Duplicate %1 pages").arg(count));
    copyPages(duplicated);
    pastePages(duplicated.last() + 1);
}

void OVPagesListController::deletePages(const QList<int> &rows, const OVPagesCollection::PageReading &reading)
{
    const QList<int> removed = OV_validIndexes(rows, m_pages.pages().countOfPages());
    // A removal stopped by the callback leaves the selection as it was.
    if (removed.isEmpty() || !removePagesCascade(m_pages, removed, reading))
        return;
    // The page now in the first removed row, or the last page when the
    // removed rows ended the document.
    const int count = m_pages.pages().countOfPages();
    // Deleting rows 3 and 4 of five pages leaves three, and row 2 is selected. With no page left
    // the selection is not set here.
    if (count > 0)
        m_pages.setSelectedPageIndexes({std::min(removed.first(), count - 1)});
}

void OVPagesListController::cutPages(const QList<int> &rows)
{
    const QList<int> cut = OV_validIndexes(rows, m_pages.pages().countOfPages());
    if (cut.isEmpty())
        return;
    OVNamedUndoStep step(m_undo.undoManager(), cut.size() == 1 ? tr("Cut page") : tr("Cut pages"));
    // Copied first, while the rows still point at the pages. The deletion gets no callback, so it
    // cannot be stopped after the pasteboard has changed.
    copyPages(cut);
    deletePages(cut);
}
