#pragma once

#include "foundation/OVPDFOrvelPagesArray.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class DocumentPagesContext;
class PDFOrvelDocument;
class PDFPage;

// The "pages" collection of a document: its master's pages, and the one road
// by which pages enter, leave and move in the master. Each change registers
// its inverse with the document's undo manager and keeps the pages list, the
// outline list, the sheets and the editing view in step. Removal also takes
// away the outline items and links that point at the page (outline items
// hand their children to their parent); both come back with one undo.
// Insertions and removals name no undo step unless stated: callers do.
class OVPagesCollection
{
public:
    explicit OVPagesCollection(PDFOrvelDocument &document) : m_document(document) {}

    // A live view of the current master's pages.
    OVPDFOrvelPagesArray pages() const;
    int countOfPages() const;
    // Null for OVNotFound and for an index past the end.
    std::shared_ptr<PDFPage> objectInPagesAtIndex(int index) const;

    void insertObjectInPagesAtIndex(const std::shared_ptr<PDFPage> &page, int index);
    // Names the step "Remove page(s)" unless undoing or redoing.
    void removeObjectFromPagesAtIndex(int index);
    // The two halves of a move: no outline or link upkeep, no re-imposing.
    void moveObjectIntoPagesAtIndex(const std::shared_ptr<PDFPage> &page, int index);
    void moveObjectOutOfPagesAtIndex(int index);

    // Sorts every page by "label" or "sourceName" with runs of digits
    // compared as numbers, as a step named after the key and direction;
    // false, changing nothing, for any other key.
    bool sortPagesByKeyAscending(const QString &key, bool ascending);
    // Puts the given pages, in order, at the head of the master, undoably;
    // the other pages follow.
    void arrangePagesInOrder(const QList<std::shared_ptr<PDFPage>> &order);
    // The given pages in reverse order on the places they hold; registers no undo.
    void reverseOrderOfPagesInArray(const QList<std::shared_ptr<PDFPage>> &reversed);

    // While set, insertion leaves the lists and the view alone; the caller
    // refreshes them once with pageListDidChange().
    bool disableUIUpdates() const { return m_disableUIUpdates; }
    void setDisableUIUpdates(bool disable) { m_disableUIUpdates = disable; }
    // The lists show the pages anew; the sheets are rebuilt or the view laid out.
    void pageListDidChange();
    // Around many changes of one step: the changes between them leave the
    // lists and the view alone, which follow once at the end, on undo and
    // redo of the step as well.
    void beginQuietChange();
    void endQuietChange();

    // Told while the links of every page are read before a removal: pages
    // read of their number. Answers false to stop the removal.
    using PageReading = std::function<bool(int read, int count)>;

private:
    friend bool removePagesCascade(DocumentPagesContext &document, const QList<int> &indexes,
                                   const PageReading &reading);
    struct Cascade;
    // None when reading was stopped.
    std::optional<Cascade> cascadeForPages(const QList<std::shared_ptr<PDFPage>> &leavingPages,
                                           const PageReading &reading = {}) const;
    // Takes the page's outline items and links away, undoably, then the
    // page, registering nothing for the page itself.
    void removePageWithCascade(int index, const Cascade &cascade);
    void reinsertPages(const QList<std::pair<int, std::shared_ptr<PDFPage>>> &places);
    void registerUndo(std::function<void()> inverse);

    PDFOrvelDocument &m_document;
    bool m_disableUIUpdates = false;
};

// Removes the master pages at indexes (any order, repeats and indexes out of
// range ignored) with their outline and link upkeep, as one undo step named
// "Remove page" or "Remove pages". Finding the links reads every page, at
// length in a long document the first time; reading hears of it and may stop
// it, and then nothing changes and the answer is false.
bool removePagesCascade(DocumentPagesContext &document, const QList<int> &indexes,
                        const OVPagesCollection::PageReading &reading = {});
