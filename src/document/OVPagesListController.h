#pragma once

#include "document/OVPagesCollection.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <memory>

class DocumentImposition;
class DocumentPagesContext;
class DocumentUndoContext;
class PDFPage;

// The commands of the pages list on whole pages of a document's master:
// moving rows, inserting and adding pages, the page clipboard (cut, copy,
// paste, duplicate, delete) and sorting by a column. Each is one undo step
// with its own name, and leaves the rows it concerns selected.
class OVPagesListController
{
    Q_DECLARE_TR_FUNCTIONS(OVPagesListController)
public:
    OVPagesListController(DocumentPagesContext &pages, DocumentUndoContext &undo, const DocumentImposition &imposition)
        : m_pages(pages), m_undo(undo), m_imposition(imposition)
    {
    }

    // The pages at rows (any order, repeats and rows out of range ignored)
    // moved together before the page at row, keeping their order; at the end
    // for row at or past the page count. A row among the moved ones stands
    // for the first following page that is not moved. One step "Move page"
    // or "Move pages"; the moved rows end selected. Answers the first of
    // them, or -1 when nothing moved.
    int movePagesToRow(const QList<int> &rows, int row);

    // page at index (clamped to the pages) with the five boxes of the page
    // it displaces, or of the last page for an append; in an empty document
    // a media box of the sheet size. One step "Insert page".
    void insertPage(const std::shared_ptr<PDFPage> &page, int index);
    // page appended, as one step "Add page".
    void addPage(const std::shared_ptr<PDFPage> &page);

    // Copies of the pages at rows, in ascending order, on the page
    // clipboard. Changes nothing of the document.
    void copyPages(const QList<int> &rows);
    // Fresh copies of the clipboard's pages inserted before row (appended
    // for -1 or past the end), selected, as one step "Paste page(s)".
    // Answers the first inserted row, or -1 when the clipboard held none.
    int pastePages(int row);
    // Copies of the pages at rows inserted after the last of them, selected,
    // as one step "Duplicate page" or "Duplicate %1 pages"; the clipboard
    // holds the copies afterwards.
    void duplicatePages(const QList<int> &rows);
    // The pages at rows removed, as one step "Remove page(s)"; the row of the
    // first of them is selected when the document still has it.
    // Finding what points at the pages hears of reading, which may stop the
    // delete before anything changed.
    void deletePages(const QList<int> &rows, const OVPagesCollection::PageReading &reading = {});
    // Copy, then delete, as one step "Cut page(s)".
    void cutPages(const QList<int> &rows);

private:
    void selectRows(int first, int count);

    DocumentPagesContext &m_pages;
    DocumentUndoContext &m_undo;
    const DocumentImposition &m_imposition;
};
