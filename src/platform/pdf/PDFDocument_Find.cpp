// Finding text in the document's pages, at once or on a worker that reports
// its matches through the notification centre (a match lies within one page),
// and selecting the text between two points.

#include "platform/pdf/PDFDocument.h"

#include "platform/pdf/PDFFindWorker.h"
#include "platform/pdf/PDFPageText.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFSelection.h"
#include "platform/pdf/PDFTextNotifications.h"
#include "platform/pdf/PDFTextSearch.h"

#include <QPointer>

namespace {

std::shared_ptr<PDFSelection> selectionOf(const std::shared_ptr<PDFPage> &page, const PDFTextRange &range)
{
    return std::make_shared<PDFSelection>(page, QList<PDFTextRange>{range});
}

} // namespace

// An empty optional means the search was cancelled, while an empty list means it ran and found
// nothing. An empty search returns the empty list before the cancel flag is looked at. The flag is
// handed to each page's text reading, so a cancel can take effect there.
std::optional<QList<std::shared_ptr<PDFSelection>>> PDFDocument::findString(const QString &text,
                                                                            PDFFindOptions options,
                                                                            const std::atomic_bool &cancelled) const
{
    QList<std::shared_ptr<PDFSelection>> matches;
    const PDFTextSearch search(text, options);
    if (search.isEmpty())
        return matches;
    const bool backwards = options.testFlag(PDFFindBackwards);
    const int count = pageCount();
    for (int step = 0; step < count; ++step) {
        // Searching backwards turns round the order of the pages here: with 3 pages, steps 0, 1, 2
        // visit pages 2, 1, 0. Matches within a page are appended in the order findAll gives them.
        const std::shared_ptr<PDFPage> page = pageAtIndex(backwards ? count - 1 - step : step);
        const std::optional<QString> string = page->stringUnlessCancelled(cancelled);
        // Matches from earlier pages are dropped too, so a caller never takes a partial list for a
        // complete one.
        if (!string)
            return std::nullopt;
        for (const PDFTextRange &range : search.findAll(*string))
            matches.append(selectionOf(page, range));
    }
    return matches;
}

QList<std::shared_ptr<PDFSelection>> PDFDocument::findString(const QString &text, PDFFindOptions options) const
{
    const std::atomic_bool never = false;
    // Dereferencing relies on the search giving up for no other reason than the flag, which stays
    // false here.
    return *findString(text, options, never);
}

// Finds the one match next to a selection, searching in up to three stages: the rest of the
// starting page, the other pages, then the starting page in full. Returns null when the search is
// empty, the document has no pages or nothing matches.
std::shared_ptr<PDFSelection> PDFDocument::findStringFromSelection(const QString &text,
                                                                   const std::shared_ptr<PDFSelection> &from,
                                                                   PDFFindOptions options) const
{
    const PDFTextSearch search(text, options);
    const int count = pageCount();
    if (search.isEmpty() || count == 0)
        return nullptr;
    const bool backwards = options.testFlag(PDFFindBackwards);
    const int step = backwards ? -1 : 1;

    // Where the search starts: after the selection (backwards: before it),
    // or at the start (backwards: the end) of the document.
    int startPage = backwards ? count - 1 : 0;
    // Going backwards, this offset is the end of the stretch to search, not its beginning, so it
    // starts at the page's character count.
    int startOffset = backwards ? pageAtIndex(startPage)->numberOfCharacters() : 0;
    if (from && !from->isEmpty()) {
        const QList<std::shared_ptr<PDFPage>> pages = from->pages();
        const std::shared_ptr<PDFPage> &page = backwards ? pages.front() : pages.back();
        // A selection whose page is not in this document is ignored, and the search starts from
        // the document's edge as if none were given.
        if (indexForPage(page.get()) >= 0) {
            const QList<PDFTextRange> ranges = from->rangesOnPage(page.get());
            startPage = indexForPage(page.get());
            // With characters 10 to 14 selected, a forward search goes on from 15 and a backward
            // one covers 0 up to 10, so the selected text itself is not found again at this stage.
            startOffset = backwards ? ranges.front().location : ranges.back().end();
        }
    }

    const std::shared_ptr<PDFPage> first = pageAtIndex(startPage);
    const QString firstText = first->string();
    const std::optional<PDFTextRange> near = backwards ? search.findIn(firstText, 0, startOffset)
                                                       : search.findIn(firstText, startOffset, int(firstText.size()));
    if (near)
        return selectionOf(first, *near);
    // An anchored search ends here: it tries neither other pages nor the part of the starting page
    // on the far side of the selection.
    if (options.testFlag(PDFFindAnchored))
        return nullptr;
    // The other pages in order, wrapping round the document's end, and last
    // the whole of the starting page.
    for (int i = 1; i <= count; ++i) {
        // The remainder of a negative number is negative or zero in C++, hence the added count.
        // With 3 pages, going backwards from page 0, i = 1 gives (-1 + 3) % 3 = 2, then 1, and i =
        // 3 gives 0, the starting page again. That last pass can return the very match the search
        // started from.
        const std::shared_ptr<PDFPage> page = pageAtIndex(((startPage + i * step) % count + count) % count);
        const QString pageText = page->string();
        if (const std::optional<PDFTextRange> match = search.findIn(pageText, 0, int(pageText.size())))
            return selectionOf(page, *match);
    }
    return nullptr;
}

void PDFDocument::beginFindString(const QString &text, PDFFindOptions options)
{
    // Ending a running find first makes its end notification go out before the new find's
    // beginning.
    cancelFindString();
    std::vector<PDFFindWorker::Page> snapshot;
    // Runs parallel to the snapshot, so an index reported by the worker is the page's position
    // when the find began, even if pages have moved since. Weak pointers keep the callbacks from
    // holding removed pages alive.
    std::vector<std::weak_ptr<PDFPage>> pages;
    for (int index = 0; index < pageCount(); ++index) {
        const std::shared_ptr<PDFPage> page = pageAtIndex(index);
        snapshot.push_back({page->source(), page->sourcePageIndex()});
        pages.push_back(page);
    }

    // Becomes null when the document is destroyed, so a report arriving after that posts nothing.
    const QPointer<const PDFDocument> self(this);
    PDFFindWorker::Reports reports;
    // The text around a match may run on into the pages next to it: the
    // worker read them, so that showing it reads no page here.
    reports.neighbourRead = [pages](int index, const std::shared_ptr<const PDFPageText> &text) {
        if (const std::shared_ptr<PDFPage> page = pages[size_t(index)].lock())
            page->adoptTextLayout(text);
    };
    reports.pageBegan = [self](int index) {
        if (self)
            self->post(PDFDocumentDidBeginPageFindNotification, {{PDFDocumentPageIndexKey, index}});
    };
    reports.match = [self, pages](int index, PDFTextRange range, const std::shared_ptr<const PDFPageText> &text) {
        const std::shared_ptr<PDFPage> page = pages[size_t(index)].lock();
        if (self && page) {
            // The page takes over the text the worker read before observers hear of the match, so
            // it is already there when they use the selection.
            page->adoptTextLayout(text);
            self->post(PDFDocumentDidFindMatchNotification,
                       {{PDFDocumentFoundSelectionKey, QVariant::fromValue(selectionOf(page, range))}});
        }
    };
    reports.pageEnded = [self](int index) {
        if (self)
            self->post(PDFDocumentDidEndPageFindNotification, {{PDFDocumentPageIndexKey, index}});
    };
    reports.finished = [self] {
        if (self)
            self->post(PDFDocumentDidEndFindNotification);
    };

    // Posted before the worker starts, so that no page or match report can come ahead of it.
    post(PDFDocumentDidBeginFindNotification);
    m_findWorker = std::make_shared<PDFFindWorker>(text, options, std::move(snapshot), std::move(reports));
    m_findWorker->start();
}

void PDFDocument::cancelFindString()
{
    // Without this check, cancelling when nothing runs would post an end that has no beginning.
    if (!isFinding())
        return;
    m_findWorker->cancel();
    // Observers that began with the find end with it.
    post(PDFDocumentDidEndFindNotification);
}

bool PDFDocument::isFinding() const
{
    // The worker is kept after its find is over, so having one does not by itself mean that a find
    // is running.
    return m_findWorker && m_findWorker->isRunning();
}

// The two points may be given in either order. Returns null when either page is not in this
// document or when the selection comes out empty.
std::shared_ptr<PDFSelection> PDFDocument::selectionFromPageAtPointToPageAtPoint(
    const std::shared_ptr<PDFPage> &startPage, const QPointF &startPoint, const std::shared_ptr<PDFPage> &endPage,
    const QPointF &endPoint) const
{
    int firstPage = indexForPage(startPage.get());
    int lastPage = indexForPage(endPage.get());
    if (firstPage < 0 || lastPage < 0)
        return nullptr;
    int first = startPage->textLayout()->characterIndexNearestPoint(startPoint);
    int last = endPage->textLayout()->characterIndexNearestPoint(endPoint);
    // Pairs compare by page first and by character only on the same page: from page 3, character
    // 0, to page 1, character 40, is swapped, and so is 5 to 1 on one page.
    if (std::pair(lastPage, last) < std::pair(firstPage, first)) {
        std::swap(firstPage, lastPage);
        std::swap(first, last);
    }
    auto selection = std::make_shared<PDFSelection>();
    for (int index = firstPage; index <= lastPage; ++index) {
        const std::shared_ptr<PDFPage> page = pageAtIndex(index);
        const int start = index == firstPage ? first : 0;
        const int end = index == lastPage ? last : page->numberOfCharacters();
        // The character at last is not included. From character 40 on page 1 of 100 characters to
        // character 7 on page 3, the ranges are {40, 60}, the whole of page 2 and {0, 7}.
        selection->addSelection(PDFSelection(page, {{start, end - start}}));
    }
    return selection->isEmpty() ? nullptr : selection;
}

std::shared_ptr<PDFSelection> PDFDocument::selectionForEntireDocument() const
{
    QList<std::shared_ptr<PDFPage>> pages;
    for (int index = 0; index < pageCount(); ++index)
        pages.append(pageAtIndex(index));
    // A document without pages gives null, not an empty selection.
    return pages.isEmpty() ? nullptr : PDFSelection::selectionOfWholePages(pages);
}
