/*
 * Builds a document from PDF bytes and keeps its pages, attributes and outline together as pages
 * come and go. loadFile() ends in loadData(), which parses first, then drops the old contents and
 * either adopts the source or stays locked, keeping the bytes for unlockWithPassword() to parse
 * again. Two lookup maps, from page and from file page to index, are filled on demand and have to
 * be emptied or corrected when m_pages changes. Pages and the outline root point back through
 * m_document without owning the document. Destinations read from the file are resolved through the
 * page replacements recorded here.
 */
#include "PDFDocument.h"

#include "PDFActionGoTo.h"
#include "PDFAnnotationLink.h"
#include "PDFDestination.h"

#include "private/PDFObjects.h"
#include "PDFOutline.h"
#include "PDFPage.h"
#include "PDFPageReplacement.h"
#include "PDFPasswordEncoding.h"
#include "PDFSource.h"

#include "platform/core/MainThread.h"
#include "platform/core/NativePath.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RegularFile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <qpdf/QPDF.hh>

#include <algorithm>
#include <map>
#include <utility>

namespace {

// Only the attributes kept as plain strings are listed; attributesInSource() reads keywords and
// dates apart, as they become a list and QDateTime values.
const std::pair<const QString *, const char *> textAttributes[] = {
    {&PDFDocumentTitleAttribute, "/Title"},     {&PDFDocumentAuthorAttribute, "/Author"},
    {&PDFDocumentSubjectAttribute, "/Subject"}, {&PDFDocumentCreatorAttribute, "/Creator"},
    {&PDFDocumentProducerAttribute, "/Producer"}};

} // namespace

PDFDocument::PDFDocument(QObject *parent) : QObject(parent) {}

PDFDocument::~PDFDocument()
{
    for (const auto &page : m_pages) {
        // A page since inserted into another document points to that one, and must go on doing so
        // when this document is destroyed.
        if (page->m_document == this)
            page->m_document = nullptr;
    }
    if (m_outlineRoot)
        m_outlineRoot->m_document = nullptr;
}

bool PDFDocument::loadFile(const QString &path, QString *errorMessage)
{
    // A pipe or a device is refused unread: one may never end.
    const RegularFile file = RegularFile::open(path);
    if (!file.isOpen()) {
        if (errorMessage)
            *errorMessage = file.status() == RegularFile::Status::NotAFile
                                ? tr("The file “%1” could not be opened. %2")
                                      .arg(NativePath::displayed(QFileInfo(path).fileName()), file.errorString())
                                : tr("The file “%1” could not be opened because you don’t have permission to view "
                                     "it or it does not exist.")
                                      .arg(NativePath::displayed(QFileInfo(path).fileName()));
        return false;
    }
    return loadDataOfFile(file.readAll(), path, errorMessage);
}

bool PDFDocument::loadDataOfFile(const QByteArray &data, const QString &path, QString *errorMessage)
{
    if (!loadData(data, errorMessage))
        return false;
    // Set after loadData(), because reset() clears it there. A didLoad() override therefore still
    // sees an empty documentURL().
    m_url = QFileInfo(path).absoluteFilePath();
    return true;
}

bool PDFDocument::loadData(const QByteArray &data, QString *errorMessage)
{
    std::shared_ptr<PDFSource> source;
    bool locked = false;
    try {
        source = PDFSource::fromData(data);
    } catch (const PDFSourceError &error) {
        // A missing password is not a failure: the document opens locked, without a source. Any
        // other error returns before reset(), so the former contents stay as they were.
        if (error.kind() != PDFSourceError::PasswordRequired) {
            if (errorMessage)
                *errorMessage = error.message();
            return false;
        }
        locked = true;
    }
    reset();
    m_data = data;
    // Testing locked first matters: source is null in that case and must not be dereferenced.
    m_encrypted = locked || source->isEncrypted();
    m_locked = locked;
    if (source)
        adoptSource(source);
    didLoad();
    return true;
}

void PDFDocument::reset()
{
    for (const auto &page : m_pages)
        page->m_document = nullptr;
    m_pages.clear();
    forgetPageIndexes();
    m_url.clear();
    m_source.reset();
    m_encrypted = m_locked = m_ownerUnlocked = false;
    m_permissions = {};
    m_attributes.clear();
    m_pageLabels = {};
    adoptOutlineRoot(nullptr);
    m_replacements.clear();
    m_replacedSourcePages.clear();
}

void PDFDocument::adoptSource(const std::shared_ptr<PDFSource> &source)
{
    m_source = source;
    m_ownerUnlocked = source->ownerPasswordMatched();
    QPDF &pdf = source->qpdf();
    // The file's restrictions count only for someone who opened it without the owner password;
    // otherwise the defaults, which allow everything, apply.
    if (source->isEncrypted() && !m_ownerUnlocked) {
        m_permissions.printing = pdf.allowPrintLowRes();
        m_permissions.copying = pdf.allowExtractAll();
        m_permissions.assembly = pdf.allowModifyAssembly();
    } else {
        m_permissions = {};
    }
    m_pages.clear();
    m_pages.reserve(size_t(source->pageCount()));
    for (int index = 0; index < source->pageCount(); ++index) {
        std::shared_ptr<PDFPage> page = makePage(source, index);
        page->m_document = this;
        m_pages.push_back(std::move(page));
    }
    forgetPageIndexes();
    noteStructureRepairs(*source);
    m_pageLabels = PDFPageLabels::read(*source);
    // A damaged information dictionary or outline costs what it holds, not
    // the document.
    try {
        m_attributes = attributesInSource();
    } catch (const std::exception &) {
        m_attributes.clear();
        source->noteRepair(tr("The document’s information (title, author…) could not be read and is left empty."));
    }
    adoptOutlineRoot(nullptr);
    // From here the outline waits for the first outlineRoot() call, which reads it from the new
    // source.
    m_outlineRead = false;
}

void PDFDocument::noteStructureRepairs(const PDFSource &source)
{
    // qpdf's own words are for developers; what it did is told instead.
    const QStringList &warnings = source.openingRepairs();
    if (warnings.isEmpty())
        return;
    const auto mention = [&warnings](const char *word) {
        return std::any_of(warnings.begin(), warnings.end(),
                           [word](const QString &warning) { return warning.contains(QLatin1String(word)); });
    };
    // One note is enough, so the gravest repair is looked for first: warnings that mention both a
    // reconstruction and the xref table give only the first message.
    if (mention("reconstruct"))
        source.noteRepair(tr("Its table of objects was missing or damaged; the objects were found by searching the "
                             "file."));
    else if (mention("xref"))
        source.noteRepair(tr("Entries of its table of objects were damaged and were read as well as they could be."));
    else
        source.noteRepair(tr("Damaged parts of its structure were read as far as they could be."));
}

QStringList PDFDocument::openingWarnings() const
{
    return m_source ? m_source->repairs() : QStringList();
}

std::shared_ptr<PDFPage> PDFDocument::makePage(const std::shared_ptr<PDFSource> &source, int sourceIndex)
{
    return std::make_shared<PDFPage>(source, sourceIndex);
}

QVariantMap PDFDocument::attributesInSource() const
{
    QVariantMap attributes;
    QPDFObjectHandle info = m_source->qpdf().getTrailer().getKey("/Info");
    if (!info.isDictionary())
        return attributes;
    for (const auto &[key, pdfKey] : textAttributes) {
        const QString value = PDFObjects::text(info.getKey(pdfKey));
        // A null text leaves the attribute out of the map, while an empty one is kept as an empty
        // string.
        if (!value.isNull())
            attributes.insert(*key, value);
    }
    const QString keywords = PDFObjects::text(info.getKey("/Keywords"));
    if (!keywords.isNull()) {
        // Parts are trimmed and blank ones dropped: "tax, 2023,, ,draft" gives the three keywords
        // tax, 2023 and draft. Text holding nothing but commas still inserts an empty list.
        QStringList list;
        for (const QString &keyword : keywords.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (!keyword.trimmed().isEmpty())
                list.append(keyword.trimmed());
        }
        attributes.insert(PDFDocumentKeywordsAttribute, list);
    }
    for (const auto &[key, pdfKey] : {std::pair{&PDFDocumentCreationDateAttribute, "/CreationDate"},
                                      std::pair{&PDFDocumentModificationDateAttribute, "/ModDate"}}) {
        const QDateTime date = PDFObjects::date(PDFObjects::text(info.getKey(pdfKey)));
        if (date.isValid())
            attributes.insert(*key, date);
    }
    return attributes;
}

QString PDFDocument::documentURL() const
{
    return m_url;
}

// Stays true after unlocking, since it tells how the file was stored; isLocked() tells whether a
// password is still needed.
bool PDFDocument::isEncrypted() const
{
    return m_encrypted;
}

bool PDFDocument::isLocked() const
{
    return m_locked;
}

// Tries each byte form of the password in turn. While locked, the first form that opens the data
// gives the document its pages, and the notification goes out once they are in place. In an open
// document a matching user password also answers true, but changes no permission. False means that
// no form opened the data.
bool PDFDocument::unlockWithPassword(const QString &password)
{
    if (!m_encrypted)
        return true;
    for (const QByteArray &form : PDFPasswordEncoding::candidates(password)) {
        if (m_locked) {
            try {
                std::shared_ptr<PDFSource> source = PDFSource::fromData(m_data, form);
                m_locked = false;
                adoptSource(source);
                post(PDFDocumentDidUnlockNotification);
                didLoad();
                return true;
            } catch (const PDFSourceError &) {
                continue;
            }
        }
        // Open already: the password lifts the restrictions when it is the
        // owner's.
        try {
            // A second QPDF over the same bytes tests the password, so m_source and the pages made
            // from it are left alone.
            QPDF check;
            check.setSuppressWarnings(true);
            check.processMemoryFile("check", m_data.constData(), size_t(m_data.size()), form.constData());
            if (check.ownerPasswordMatched() && !m_ownerUnlocked) {
                m_ownerUnlocked = true;
                m_permissions = {};
                post(PDFDocumentDidUnlockNotification);
            }
            return true;
        } catch (const std::exception &) {
            continue;
        }
    }
    return false;
}

// The permissions of a locked document are still the defaults, which allow everything, so the lock
// has to be tested as well. The same holds for copying and assembly.
bool PDFDocument::allowsPrinting() const
{
    return !m_locked && m_permissions.printing;
}

bool PDFDocument::allowsCopying() const
{
    return !m_locked && m_permissions.copying;
}

bool PDFDocument::allowsDocumentAssembly() const
{
    return !m_locked && m_permissions.assembly;
}

QVariantMap PDFDocument::documentAttributes() const
{
    return m_attributes;
}

void PDFDocument::setDocumentAttributes(const QVariantMap &attributes)
{
    m_attributes = attributes;
}

int PDFDocument::pageCount() const
{
    return int(m_pages.size());
}

std::shared_ptr<PDFPage> PDFDocument::pageAtIndex(int index) const
{
    if (index < 0 || index >= pageCount())
        return nullptr;
    return m_pages[size_t(index)];
}

// An empty map means not made yet, so it is filled here from all pages, and later calls cost one
// lookup. A page outside the document, or null, answers -1. The lock covers the map, not m_pages.
int PDFDocument::indexForPage(const PDFPage *page) const
{
    std::lock_guard locker(m_indexOfPageLock);
    if (m_indexOfPage.empty()) {
        m_indexOfPage.reserve(m_pages.size());
        for (int index = pageCount() - 1; index >= 0; --index)
            m_indexOfPage[m_pages[size_t(index)].get()] = index; // the first one wins
    }
    const auto found = m_indexOfPage.find(page);
    return found == m_indexOfPage.end() ? -1 : found->second;
}

// Both maps hold positions in m_pages, so inserting, removing or exchanging pages makes them
// stale. The next lookup fills them again.
void PDFDocument::forgetPageIndexes()
{
    m_pageOfSourcePage.clear();
    std::lock_guard locker(m_indexOfPageLock);
    m_indexOfPage.clear();
}

// An index equal to pageCount() appends. The page now points to this document, even if another one
// still lists it.
void PDFDocument::insertPageAtIndex(const std::shared_ptr<PDFPage> &page, int index)
{
    assertMainThread();
    if (!page || index < 0 || index > pageCount())
        return;
    forgetPageIndexes();
    m_pages.insert(m_pages.begin() + index, page);
    page->m_document = this;
}

namespace {

using PageCopies = std::map<const PDFPage *, std::shared_ptr<PDFPage>>;

// The destination on the copy of its page; itself when its page was not
// copied.
std::shared_ptr<PDFDestination> onCopiedPage(const std::shared_ptr<PDFDestination> &destination,
                                             const PageCopies &copies)
{
    // A destination whose page is gone looks up null, which is never a key, and so comes back
    // unchanged.
    const auto found = copies.find(destination->page().get());
    return found == copies.end() ? destination : destination->copyOnPage(found->second);
}

void leadToCopies(PDFAnnotation &annotation, const PageCopies &copies)
{
    const std::shared_ptr<PDFAction> action = annotation.mouseUpAction();
    // An action takes precedence: the link's own destination is looked at only when there is no
    // action. The kind is checked before each cast.
    if (action && action->kind() == PDFAction::Kind::GoTo) {
        auto &goTo = static_cast<PDFActionGoTo &>(*action);
        if (goTo.destination())
            goTo.setDestination(onCopiedPage(goTo.destination(), copies));
    } else if (!action && annotation.kind() == PDFAnnotation::Kind::Link) {
        auto &link = static_cast<PDFAnnotationLink &>(annotation);
        if (link.destination())
            link.setDestination(onCopiedPage(link.destination(), copies));
    }
}

} // namespace

void PDFDocument::appendCopiesOfPages(const PDFDocument &from, const QList<int> &indexes)
{
    PageCopies copies;
    std::vector<std::shared_ptr<PDFPage>> added;
    // All copies are made before any link is led, because a page may link to one that comes later
    // in the list.
    for (int index : indexes) {
        const std::shared_ptr<PDFPage> original = from.pageAtIndex(index);
        if (!original)
            continue;
        added.push_back(original->copy());
        insertPageAtIndex(added.back(), pageCount());
        // With an index given twice, both copies are added but emplace() keeps the first, so links
        // to that page lead to its first copy.
        copies.emplace(original.get(), added.back());
    }
    // Annotations a copy reads only now lead to the pages of this document
    // already.
    for (const std::shared_ptr<PDFPage> &copy : added) {
        if (!copy->hasReadAnnotations())
            continue;
        for (const std::shared_ptr<PDFAnnotation> &annotation : copy->annotations())
            leadToCopies(*annotation, copies);
    }
}

void PDFDocument::removePageAtIndex(int index)
{
    assertMainThread();
    if (index < 0 || index >= pageCount())
        return;
    forgetPageIndexes();
    const std::shared_ptr<PDFPage> page = m_pages[size_t(index)];
    m_pages.erase(m_pages.begin() + index);
    // The same page may stand at another index too, and then still belongs here. indexForPage()
    // fills its map anew after the erase, so it answers for the remaining pages.
    if (page->m_document == this && indexForPage(page.get()) < 0)
        page->m_document = nullptr;
}

void PDFDocument::replacePageAtIndex(int index, const std::shared_ptr<PDFPage> &page)
{
    assertMainThread();
    if (!page || index < 0 || index >= pageCount())
        return;
    const std::shared_ptr<PDFPage> old = std::exchange(m_pages[size_t(index)], page);
    page->m_document = this;
    m_pageOfSourcePage.clear();
    const bool oldStays = std::find(m_pages.begin(), m_pages.end(), old) != m_pages.end();
    if (old->m_document == this && !oldStays)
        old->m_document = nullptr;
    // This mutex is not recursive: forgetPageIndexes() and indexForPage() take it themselves and
    // must not be called from here on.
    std::lock_guard locker(m_indexOfPageLock);
    // An empty map has to stay empty: with a single entry it would pass for complete, and
    // indexForPage() would answer -1 for the other pages.
    if (m_indexOfPage.empty())
        return;
    // A page shown twice answers its first index, which may have moved.
    if (oldStays || m_indexOfPage.count(page.get())) {
        m_indexOfPage.clear();
        return;
    }
    // No other index moves. With pages A, B, C and D put in place of B, the entry for B goes, D
    // gets 1, and A and C keep 0 and 2.
    m_indexOfPage.erase(old.get());
    m_indexOfPage[page.get()] = index;
}

void PDFDocument::exchangePageAtIndexWithPageAtIndex(int first, int second)
{
    assertMainThread();
    if (first < 0 || second < 0 || first >= pageCount() || second >= pageCount())
        return;
    forgetPageIndexes();
    std::swap(m_pages[size_t(first)], m_pages[size_t(second)]);
}

std::shared_ptr<PDFOutline> PDFDocument::outlineRoot() const
{
    // Long documents have long outlines, which opening need not wait for.
    if (!m_outlineRead) {
        // Set before reading, so that a failed read is not tried again at each call and a call
        // made during the read does not start another.
        m_outlineRead = true;
        // A damaged outline costs what it holds, not the document.
        auto *self = const_cast<PDFDocument *>(this);
        try {
            self->readOutline();
        } catch (const std::exception &) {
            self->adoptOutlineRoot(nullptr);
            m_source->noteRepair(tr("The document’s outline could not be read and is left out."));
        }
    }
    return m_outlineRoot;
}

void PDFDocument::setOutlineRoot(const std::shared_ptr<PDFOutline> &root)
{
    // Counts as read, or the next outlineRoot() would put the file's outline in place of this one.
    m_outlineRead = true;
    adoptOutlineRoot(root);
}

std::shared_ptr<PDFPage> PDFDocument::pageShowingSourcePage(const PDFSource &source, int sourceIndex) const
{
    // The key pairs the source with its page index, since pages of several files can stand in one
    // document and share index numbers.
    if (m_pageOfSourcePage.empty()) {
        for (int index = pageCount() - 1; index >= 0; --index) {
            const PDFPage &page = *m_pages[size_t(index)];
            m_pageOfSourcePage[{page.source().get(), page.sourcePageIndex()}] = index; // the first one wins
        }
    }
    const auto found = m_pageOfSourcePage.find({&source, sourceIndex});
    return found == m_pageOfSourcePage.end() ? nullptr : m_pages[size_t(found->second)];
}

void PDFDocument::addPageReplacement(const std::shared_ptr<PDFPageReplacement> &replacement)
{
    assertMainThread();
    const std::shared_ptr<PDFPage> &former = replacement->formerPage();
    const std::pair<const PDFSource *, int> shown{former->source().get(), former->sourcePageIndex()};
    // Of pages that show the same file page, destinations start from the
    // first, or from the one replaced before: a half of a page cut in two,
    // cut again, does not take its other half's destinations.
    const auto replaced = m_replacedSourcePages.find(shown);
    const std::shared_ptr<PDFPage> start =
        replaced != m_replacedSourcePages.end() ? replaced->second : pageShowingSourcePage(*shown.first, shown.second);
    // Say P shows file page 4 and is replaced by halves H1 and H2, which show it too: P is
    // recorded as the start. When H1 is cut later, the start found is P, not H1, so the record
    // stays and destinations pass through P's replacement before H1's.
    if (start == former)
        m_replacedSourcePages[shown] = former;
    m_replacements[former.get()] = replacement;
}

void PDFDocument::withdrawPageReplacement(const std::shared_ptr<PDFPageReplacement> &replacement)
{
    assertMainThread();
    const std::shared_ptr<PDFPage> &former = replacement->formerPage();
    const auto replaced = m_replacedSourcePages.find({former->source().get(), former->sourcePageIndex()});
    // The record is erased only by the replacement that set it: withdrawing a later cut of a half
    // leaves the whole page as the start.
    if (replaced != m_replacedSourcePages.end() && replaced->second == former)
        m_replacedSourcePages.erase(replaced);
    m_replacements.erase(former.get());
    replacement->leadBack();
}

std::shared_ptr<PDFDestination> PDFDocument::destinationOnSourcePage(const PDFSource &source, int sourceIndex,
                                                                     const PDFDestination &read) const
{
    const auto replaced = m_replacedSourcePages.find({&source, sourceIndex});
    const std::shared_ptr<PDFPage> page =
        replaced != m_replacedSourcePages.end() ? replaced->second : pageShowingSourcePage(source, sourceIndex);
    if (!page)
        return nullptr;
    const std::shared_ptr<PDFDestination> destination = read.copyOnPage(page);
    // Follows the chain: each replacement may put the destination on a page that was itself
    // replaced later. It ends at a page without a replacement. Working on a copy leaves read
    // unchanged.
    for (auto found = m_replacements.find(page.get()); found != m_replacements.end();
         found = m_replacements.find(destination->page().get()))
        found->second->lead(destination);
    // The page reached may have been removed from the document since, and a destination on it
    // would lead nowhere.
    return indexForPage(destination->page().get()) < 0 ? nullptr : destination;
}

void PDFDocument::adoptOutlineRoot(const std::shared_ptr<PDFOutline> &root)
{
    // The former root is released before the new one is set, so passing the same root again still
    // leaves it pointing to this document.
    if (m_outlineRoot)
        m_outlineRoot->m_document = nullptr;
    m_outlineRoot = root;
    if (m_outlineRoot) {
        // The root may come from inside another outline; it is detached there so that it does not
        // hang in two places.
        m_outlineRoot->removeFromParent();
        m_outlineRoot->m_document = this;
    }
}

void PDFDocument::post(const QString &name, const QVariantMap &userInfo) const
{
    NotificationCenter::defaultCenter().post(name, this, userInfo);
}

#include "moc_PDFDocument.cpp"
