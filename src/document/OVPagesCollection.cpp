/*
 * Changes the page list of a document's master and records how to take the changes back. An
 * inverse calls a method here again through the document, and that method registers its own
 * inverse in turn, so the same code serves undo and redo. A removal first gathers the outline
 * items and links that lead to the leaving pages, then takes them away just before the page they
 * point at. Single insertions and removals refresh the lists at once; between beginQuietChange()
 * and endQuietChange() they hold that back until the end.
 */
#include "document/OVPagesCollection.h"

#include "document/OVNamedUndoStep.h"
#include "document/ObjectCommands.h"
#include "document/OutlineCommands.h"
#include "document/PDFOutline_Extensions.h"
#include "document/PDFOrvelDocument.h"
#include "foundation/NSMutableArray_Extensions.h"
#include "foundation/NSString_Extensions.h"
#include "foundation/OVNotFound.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFOutline.h"

#include <QCoreApplication>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {

// Looks texts up in the "PDFOrvelDocument" translation context, so their translations must be
// filed under that name and not under this class.
QString translated(const char *text)
{
    return QCoreApplication::translate("PDFOrvelDocument", text);
}

// Null when there is no destination or it leads to no page. The pointer serves only to compare
// pages by identity.
const PDFPage *destinationPage(const std::shared_ptr<PDFDestination> &destination)
{
    return destination ? destination->page().get() : nullptr;
}

} // namespace

// The outline items (outer before inner) and links that point at each page
// about to leave the master, gathered in one walk over the outline and the
// pages.
struct OVPagesCollection::Cascade
{
    OVOutlinesByPage outlines;
    // Keyed by the page pointed at, not the page the link lies on; a page no link leads to has no
    // entry.
    std::unordered_map<const PDFPage *, std::vector<std::shared_ptr<PDFAnnotationLink>>> links;
};

OVPDFOrvelPagesArray OVPagesCollection::pages() const
{
    return OVPDFOrvelPagesArray(&m_document.masterPDFDocument());
}

int OVPagesCollection::countOfPages() const
{
    return m_document.masterPDFDocument().pageCount();
}

std::shared_ptr<PDFPage> OVPagesCollection::objectInPagesAtIndex(int index) const
{
    if (index == OVNotFound)
        return nullptr;
    return m_document.masterPDFDocument().pageAtIndex(index);
}

// The document is the target of the registration. Inverses capture the document and reach the
// collection through pages(), and they hold the pages they need by shared pointer, which keeps a
// removed page alive for as long as its undo exists.
void OVPagesCollection::registerUndo(std::function<void()> inverse)
{
    m_document.undoManager().registerUndo(static_cast<QObject *>(&m_document), std::move(inverse));
}

// An index equal to the page count appends; a null page or an index outside that range changes
// nothing and registers nothing.
void OVPagesCollection::insertObjectInPagesAtIndex(const std::shared_ptr<PDFPage> &page, int index)
{
    OVPDFDocument &master = m_document.masterPDFDocument();
    if (!page || index < 0 || index > master.pageCount())
        return;
    PDFOrvelDocument *document = &m_document;
    registerUndo([document, index] { document->pages().removeObjectFromPagesAtIndex(index); });
    master.insertPageAtIndex(page, index);
    if (m_disableUIUpdates)
        return;
    pageListDidChange();
    // An insertion during undo brings back a page that was removed, so that page is selected. A
    // first insertion leaves the selection to the caller.
    if (m_document.undoManager().isUndoing())
        m_document.setSelectedPageIndexes({index});
}

void OVPagesCollection::removeObjectFromPagesAtIndex(int index)
{
    const std::shared_ptr<PDFPage> page = objectInPagesAtIndex(index);
    if (!page)
        return;
    OVNamedUndoStep step(m_document.undoManager(), translated("Remove page(s)"));
    PDFOrvelDocument *document = &m_document;
    // Registered before the cascade registers its own inverses, so on undo the outline items and
    // links return first and the page last.
    registerUndo([document, page, index] { document->pages().insertObjectInPagesAtIndex(page, index); });
    // Without a reading callback the walk cannot be stopped, so the result is dereferenced
    // unchecked.
    removePageWithCascade(index, *cascadeForPages({page}));
    if (!m_disableUIUpdates)
        pageListDidChange();
}

// Only reads, so stopping half way leaves the document as it was. The callback hears of each page
// before its annotations are fetched: for 3 pages it gets (0, 3), (1, 3) and (2, 3).
std::optional<OVPagesCollection::Cascade> OVPagesCollection::cascadeForPages(
    const QList<std::shared_ptr<PDFPage>> &leavingPages, const PageReading &reading) const
{
    Cascade cascade;
    std::unordered_set<const PDFPage *> leaving;
    for (const auto &page : leavingPages)
        leaving.insert(page.get());
    // Accepts null, so that links without a target page drop out of the walk below.
    auto isLeaving = [&leaving](const PDFPage *page) { return page && leaving.count(page) > 0; };

    cascade.outlines = collectOutlinesDestinedToPages(m_document.masterPDFDocument().outlineRoot(), leaving);
    for (int index = 0; index < countOfPages(); ++index) {
        if (reading && !reading(index, countOfPages()))
            return std::nullopt;
        // A leaving page takes its own links along, whatever they point at:
        // reading them would only keep them in memory with the page, and a
        // page never read keeps them in the file as they are.
        const std::shared_ptr<PDFPage> page = objectInPagesAtIndex(index);
        if (isLeaving(page.get()))
            continue;
        for (const auto &annotation : page->annotations()) {
            if (annotation->kind() != PDFAnnotation::Kind::Link)
                continue;
            auto link = std::static_pointer_cast<PDFAnnotationLink>(annotation);
            if (const PDFPage *target = destinationPage(link->destination()); isLeaving(target))
                cascade.links[target].push_back(std::move(link));
        }
    }
    return cascade;
}

// The index must be right for the master as it stands now, while the cascade may have been
// gathered for several pages at once; only the entries of the page at index are used. The callers
// refresh the lists.
void OVPagesCollection::removePageWithCascade(int index, const Cascade &cascade)
{
    OVPDFDocument &master = m_document.masterPDFDocument();
    const std::shared_ptr<PDFPage> page = master.pageAtIndex(index);
    if (const auto outlines = cascade.outlines.find(page.get()); outlines != cascade.outlines.end()) {
        for (const auto &item : outlines->second)
            m_document.outlineCommands().removeOutline(item, false);
    }
    // Links lying on other leaving pages are not in the cascade, so they stay on their page and
    // return with it.
    if (const auto links = cascade.links.find(page.get()); links != cascade.links.end()) {
        const bool multiple = links->second.size() > 1;
        for (const auto &link : links->second)
            m_document.objectCommands().undoableNoFeedbackRemoveAnnotation(link, multiple);
    }
    master.removePageAtIndex(index);
}

// The undo of removePagesCascade(). Places must be in ascending order, each index being the page's
// position in the full list. With B and D taken from A B C D E, A C E remains; B at 1 gives A B C
// E, then D at 3 gives A B C D E.
void OVPagesCollection::reinsertPages(const QList<std::pair<int, std::shared_ptr<PDFPage>>> &places)
{
    QList<int> indexes;
    for (const auto &entry : places)
        indexes.append(entry.first);
    PDFOrvelDocument *document = &m_document;
    // Redo goes through the whole removal again and gathers the outline items and links afresh.
    registerUndo([document, indexes] { removePagesCascade(*document, indexes); });
    OVPDFDocument &master = m_document.masterPDFDocument();
    for (const auto &[index, page] : places)
        master.insertPageAtIndex(page, index);
    pageListDidChange();
    m_document.setSelectedPageIndexes(indexes);
}

bool removePagesCascade(DocumentPagesContext &document, const QList<int> &indexes,
                        const OVPagesCollection::PageReading &reading)
{
    OVPagesCollection &collection = document.pages();
    const QList<int> ordered = OV_validIndexes(indexes, collection.countOfPages());
    // Having nothing to remove counts as done; false is kept for a removal stopped by the
    // callback.
    if (ordered.isEmpty())
        return true;

    QList<std::shared_ptr<PDFPage>> leaving;
    QList<std::pair<int, std::shared_ptr<PDFPage>>> places;
    for (const int index : ordered) {
        leaving.append(collection.objectInPagesAtIndex(index));
        places.append({index, leaving.last()});
    }
    // Gathered before the undo step opens, so a stopped removal leaves no step behind.
    const std::optional<OVPagesCollection::Cascade> cascade = collection.cascadeForPages(leaving, reading);
    if (!cascade)
        return false;
    OVNamedUndoStep step(collection.m_document.undoManager(),
                         ordered.size() == 1 ? translated("Remove page") : translated("Remove pages"));
    // Registered first, so undone last: the pages come back once their
    // outline items and links are in place again.
    collection.registerUndo([&document, places] { document.pages().reinsertPages(places); });
    // From the back, so that the indexes still to come stay right. Taking 1 before 3 from A B C D
    // E would move D to 2, and 3 would then hit E.
    for (auto index = ordered.crbegin(); index != ordered.crend(); ++index)
        collection.removePageWithCascade(*index, *cascade);
    collection.pageListDidChange();
    return true;
}

// Leaves outline items and links alone, since the page is expected back in the same change. Sends
// no signal either: the other half of the move does that, or the end of a quiet change. The caller
// must hold the page itself to put it back.
void OVPagesCollection::moveObjectOutOfPagesAtIndex(int index)
{
    const std::shared_ptr<PDFPage> page = objectInPagesAtIndex(index);
    if (!page)
        return;
    PDFOrvelDocument *document = &m_document;
    registerUndo([document, page, index] { document->pages().moveObjectIntoPagesAtIndex(page, index); });
    m_document.masterPDFDocument().removePageAtIndex(index);
}

void OVPagesCollection::moveObjectIntoPagesAtIndex(const std::shared_ptr<PDFPage> &page, int index)
{
    OVPDFDocument &master = m_document.masterPDFDocument();
    if (!page || index < 0 || index > master.pageCount())
        return;
    PDFOrvelDocument *document = &m_document;
    registerUndo([document, index] { document->pages().moveObjectOutOfPagesAtIndex(index); });
    // The inverse of this half is the other one at the same index, so undoing a move replays its
    // halves backwards.
    master.insertPageAtIndex(page, index);
    if (m_disableUIUpdates)
        return;
    emit m_document.documentSignals().editingViewNeedsLayout();
    emit m_document.documentSignals().pageListChanged();
}

bool OVPagesCollection::sortPagesByKeyAscending(const QString &key, bool ascending)
{
    std::function<QString(const OVPDFPage &)> value;
    QString keyWord;
    if (key == QLatin1String("label")) {
        value = [](const OVPDFPage &page) { return page.label(); };
        keyWord = translated("label");
    } else if (key == QLatin1String("sourceName")) {
        value = [](const OVPDFPage &page) { return page.sourceName(); };
        keyWord = translated("source name");
    } else {
        // Left before the step opens, so an unknown key leaves no undo step.
        return false;
    }
    const QString direction = ascending ? translated("ascending") : translated("descending");
    OVNamedUndoStep step(m_document.undoManager(), translated("Sort pages by %1 %2").arg(keyWord, direction));

    struct Keyed
    {
        QString value;
        std::shared_ptr<PDFPage> page;
    };
    // The values are read once per page here and not again in each comparison.
    std::vector<Keyed> keyed;
    for (const auto &page : pages()) {
        const auto *orvelPage = dynamic_cast<const OVPDFPage *>(page.get());
        // A page that is no OVPDFPage sorts under an empty text.
        keyed.push_back({orvelPage ? value(*orvelPage) : QString(), page});
    }
    // Ascending, the labels 2, 10, 1 become 1, 2, 10. Pages with equal values keep their present
    // order in both directions, since descending tests for greater and does not turn an ascending
    // result round.
    std::stable_sort(keyed.begin(), keyed.end(), [ascending](const Keyed &a, const Keyed &b) {
        const int order = OV_compareWithDigitsAsNumber(a.value, b.value);
        return ascending ? order < 0 : order > 0;
    });
    QList<std::shared_ptr<PDFPage>> order;
    for (const Keyed &entry : keyed)
        order.append(entry.page);
    arrangePagesInOrder(order);
    return true;
}

// The inverse is a call with the complete former order, so undo restores every place, even when
// only some pages were given.
void OVPagesCollection::arrangePagesInOrder(const QList<std::shared_ptr<PDFPage>> &order)
{
    OVPDFDocument &master = m_document.masterPDFDocument();
    QList<std::shared_ptr<PDFPage>> current;
    for (const auto &page : pages())
        current.append(page);
    PDFOrvelDocument *document = &m_document;
    registerUndo([document, current] { document->pages().arrangePagesInOrder(current); });
    int position = 0;
    // Each page given is exchanged with whichever stands at the next place. For C, A on A B C D
    // the first exchange gives C B A D, the second C A B D. The pages not given can change their
    // order among themselves: D alone gives D B C A.
    for (const auto &page : order) {
        // Places before position are already filled, so a smaller index means a page given before,
        // and a negative one a page that is not in the master.
        const int index = master.indexForPage(page.get());
        // A page of another document, or one given twice, cannot take a place.
        if (index < position)
            continue;
        master.exchangePageAtIndexWithPageAtIndex(position++, index);
    }
    emit m_document.documentSignals().pageListChanged();
    emit m_document.documentSignals().editingViewNeedsLayout();
}

// Only the set of pages counts, not the order they are given in: their places are sorted and
// exchanged from the outside in. Pages at 1, 4 and 6 exchange 1 with 6, while 4 stays.
void OVPagesCollection::reverseOrderOfPagesInArray(const QList<std::shared_ptr<PDFPage>> &reversed)
{
    OVPDFDocument &master = m_document.masterPDFDocument();
    QList<int> indexes;
    for (const auto &page : reversed) {
        const int index = master.indexForPage(page.get());
        if (index >= 0)
            indexes.append(index);
    }
    std::sort(indexes.begin(), indexes.end());
    // A page given twice would otherwise hold two places and upset the pairing.
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    for (int first = 0, last = int(indexes.size()) - 1; first < last; ++first, --last)
        master.exchangePageAtIndexWithPageAtIndex(indexes[first], indexes[last]);
    emit m_document.documentSignals().pageListChanged();
    emit m_document.documentSignals().editingViewNeedsLayout();
}

// Undo replays the inverses last registered first: the end of a quiet
// change registers its beginning, and the other way round.
void OVPagesCollection::beginQuietChange()
{
    // A plain flag, not a count, so these pairs must not be nested: an inner end would let the
    // lists follow again in the middle of the outer change.
    m_disableUIUpdates = true;
    PDFOrvelDocument *document = &m_document;
    registerUndo([document] { document->pages().endQuietChange(); });
}

void OVPagesCollection::endQuietChange()
{
    PDFOrvelDocument *document = &m_document;
    registerUndo([document] { document->pages().beginQuietChange(); });
    // Cleared before the refresh, which covers all the changes made since the beginning.
    m_disableUIUpdates = false;
    pageListDidChange();
}

void OVPagesCollection::pageListDidChange()
{
    // The selection is adjusted before the signal goes out, so that receivers of the new list do
    // not meet the old selection.
    m_document.keepSelectionWithinPages();
    emit m_document.documentSignals().pageListChanged();
    // With an imposition the sheets are built from the pages and must be made anew; in mode 0 a
    // new layout of the view is enough.
    if (m_document.impositionMode() != 0)
        m_document.reimpose();
    else
        emit m_document.documentSignals().editingViewNeedsLayout();
}
