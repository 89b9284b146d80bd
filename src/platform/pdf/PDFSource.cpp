#include "PDFSource.h"

#include "private/PDFIncrementalUpdate.h"
#include "PDFLaunchRendering.h"
#include "PDFLeasePool.h"
#include "PDFPageWordReader.h"
#include "PDFRenderProcessPool.h"
#include "private/PDFNamedDestinations.h"
#include "private/PDFObjects.h"
#include "PDFPageGeometry.h"
#include "private/PDFPageTreeReader.h"
#include "private/PDFPageWidgets.h"
#include "private/PDFRenderProtocol.h"
#include "private/PDFWrittenNames.h"
#include "private/PopplerSharedState.h"
#include "platform/core/MainThread.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QMutex>
#include <QThread>

#include <poppler-qt6.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include <unistd.h>

PDFSourceError::PDFSourceError(Kind kind, const QString &message)
    : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message)
{
}

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PDFSource", text);
}

int normalisedRotation(long long degrees)
{
    return int(((degrees % 360) + 360) % 360) / 90 * 90;
}

// The media box of a page and whether the render copy must change the page:
// a crop box other than the media box, a rotation, or form fields.
struct RenderGeometry {
    QRectF media;
    bool needsChange = false;
};

// Poppler gives up on a page whose annotation list is longer than this,
// drawing not even its content.
constexpr int popplerAnnotationLimit = 10000;

bool isOverlongForPoppler(QPDFObjectHandle annotations)
{
    return annotations.isArray() && annotations.getArrayNItems() > popplerAnnotationLimit;
}

// Poppler's hint hides every annotation but form fields, which only the
// render copy can hide.
bool hasWidget(QPDFObjectHandle page)
{
    QPDFObjectHandle annotations = page.getKey("/Annots");
    if (!annotations.isArray())
        return false;
    for (QPDFObjectHandle annotation : annotations.getArrayAsVector()) {
        if (annotation.isDictionary() && annotation.getKey("/Subtype").isNameAndEquals("/Widget"))
            return true;
    }
    return false;
}

// media, crop and rotate: the page's entries, inherited ones included;
// dropsAnnotations: the render copy must leave out the page's annotations.
RenderGeometry renderGeometry(QPDFObjectHandle media, QPDFObjectHandle crop, QPDFObjectHandle rotate,
                              bool dropsAnnotations)
{
    RenderGeometry result;
    result.media = PDFObjects::rectangle(media).value_or(QRectF(0, 0, 612, 792));
    const auto cropBox = PDFObjects::rectangle(crop);
    const int rotation = rotate.isInteger() ? normalisedRotation(rotate.getIntValue()) : 0;
    result.needsChange = rotation != 0 || (cropBox && *cropBox != result.media) || dropsAnnotations;
    return result;
}

RenderGeometry renderGeometry(QPDFObjectHandle page, bool dropsAnnotations)
{
    QPDFPageObjectHelper helper(page);
    return renderGeometry(helper.getMediaBox(false), helper.getAttribute("/CropBox", false),
                          helper.getAttribute("/Rotate", false), dropsAnnotations);
}

RenderGeometry renderGeometry(QPDFObjectHandle page)
{
    return renderGeometry(page, isOverlongForPoppler(page.getKey("/Annots")) || hasWidget(page));
}

// Nothing where the boxes cannot be read: the page's own object tells why.
std::optional<PDFPageGeometry> geometryOf(QPDFObjectHandle page)
{
    try {
        return PDFPageGeometry::ofPage(page);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// A page the render copy replaces: its object and the entries to change.
struct RenderPageChange {
    QPDFObjGen id;
    QPDFObjectHandle dictionary;
    QRectF media;
};

// The page dictionary of the render copy: crop box widened to the media box,
// rotation removed, and no annotations: the kit draws them itself, form
// fields too, so that a changed or removed one never shows its old look.
void makeRenderPage(QPDFObjectHandle page, const QRectF &media)
{
    page.replaceKey("/MediaBox", PDFObjects::rectangleArray(media));
    page.replaceKey("/CropBox", PDFObjects::rectangleArray(media));
    page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(0));
    page.removeKey("/Annots");
}

// The catalogue of the render copy has no form: without widgets on its pages
// it draws nothing, and poppler reads a form's whole field tree on opening,
// which never ends on trees whose fields share their kids.
void makeRenderCatalog(QPDFObjectHandle catalog)
{
    catalog.removeKey("/AcroForm");
}

std::atomic_bool preparesRenderingOnOpening = false;

} // namespace

// The kids of a node of the page tree, each with the index of its first page,
// up to the first kid that is no indirect dictionary or a node without a
// count; end is where the last of those ends. Read once per node, so that
// finding every page of a wide tree takes one look at each kid, not one per
// page before it.
struct PageTreeKids {
    std::vector<QPDFObjectHandle> kids;
    std::vector<long long> starts;
    std::vector<bool> isNode;
    long long end = 0;

    // Where a kid is among these; none when it is not one of them. Made on
    // the first question: finding a page by its index never asks, and a
    // tree as qpdf writes it has thousands of kids in one node.
    std::optional<size_t> positionOf(QPDFObjGen kid);

private:
    std::map<QPDFObjGen, size_t> positions;
};

std::optional<size_t> PageTreeKids::positionOf(QPDFObjGen kid)
{
    if (positions.empty()) {
        for (size_t index = 0; index < kids.size(); ++index)
            positions.emplace(kids[index].getObjGen(), index);
    }
    const auto found = positions.find(kid);
    return found == positions.end() ? std::nullopt : std::optional(found->second);
}

// A page found on its own, before the whole page list is read.
struct FoundPage {
    QPDFObjectHandle object;
    QRectF renderMediaBox; // read with the page, for workers
    // Read with the page where it was found alone: qpdf resolving the page
    // to read its boxes parses every entry, a list of 100 000 annotations
    // too.
    std::optional<PDFPageGeometry> geometry;
};

struct PDFSource::Private {
    QByteArray bytes;
    QByteArray password;
    QPDF qpdf;
    PDFStreamedObjects streamedObjects{qpdf, &bytes};
    PDFNamedDestinations namedDestinations{qpdf, streamedObjects};
    mutable std::mutex repairsLock;
    QStringList repairs; // under repairsLock
    std::vector<QPDFObjectHandle> pages;
    std::vector<QRectF> renderMediaBoxes;
    QByteArray renderBytes;
    QByteArray renderPassword;

    // A few of each stay ready for the next borrower; the source's end
    // ends them all, and kills the processes whatever they are doing. Both
    // pools are replaced when a lazily opened file's render copy is made, so
    // that nothing drawn from then on comes from the file itself; what is
    // lent out at that moment goes with its old pool.
    std::shared_ptr<PDFLeasePool<Poppler::Document>> popplerDocuments =
        std::make_shared<PDFLeasePool<Poppler::Document>>(2);
    std::shared_ptr<PDFRenderProcessPool> renderProcesses = std::make_shared<PDFRenderProcessPool>();
    std::shared_ptr<PDFLeasePool<PDFPageWordReader>> wordReaders =
        std::make_shared<PDFLeasePool<PDFPageWordReader>>(2);
    // The render copy for the render processes, made when first needed.
    int renderFile = -1;
    // Guards the render bytes, the pools and the render file, which the
    // main thread replaces while workers draw.
    mutable QMutex renderLock;
    std::once_flag renderingPrepared;

    ~Private();

    // An intact file whose page tree's counts agree opens without reading
    // every page (qpdf takes a while over each object stream): its pages are
    // found one by one as they are asked for, through the tree's counts, and
    // drawn from the file itself until a page that needs the render copy is
    // found. Everything is read as usual once the tree turns out to be other
    // than its counts say.
    int pageCount = 0;
    bool lazy = false;
    std::vector<std::optional<FoundPage>> found;
    std::map<QPDFObjGen, int> indexOfObject;
    // Every page's index as the one pass over the tree read it: looking a
    // page up through qpdf parses the object streams around it, which for
    // the pages a long file's links lead to reads most of the file.
    std::map<QPDFObjGen, int> indexInTree;
    std::map<QPDFObjGen, PageTreeKids> treeKids;
    std::atomic_bool renderCopyMade = false;
    // The thread that opened the file: the main thread for every file the
    // model holds, a worker for one it opens for itself (a filtered export).
    Qt::HANDLE openingThread = QThread::currentThreadId();
    bool pageGeometriesRead = false;
    std::optional<std::vector<PDFPageGeometry>> pageGeometries;
    // qpdf's warnings, taken from it once the file is open: it forgets
    // them as they are taken.
    QStringList openingRepairs;

    void open();
    QString unreadableReason() const;
    void makeRenderCopy();
    bool makeRenderCopyFromTree(QPDFObjGen pageRead, QPDFObjectHandle entries, bool readListsOverlong);
    void adoptRenderCopy(const QByteArray &copy, const QByteArray &copyPassword);
    bool growRenderFile(const QByteArray &copy, const QByteArray &copyPassword);
    QByteArray incrementalRenderCopy(const std::vector<RenderPageChange> &changed, bool changesCatalog);
    bool adoptIncrementalRenderCopy(const std::vector<RenderPageChange> &changed, bool changesCatalog);
    QByteArray rewrittenRenderCopy() const;
    std::unique_ptr<Poppler::Document> popplerDocument() const;
    bool popplerReadsEveryPage(const QByteArray &copy, const QByteArray &copyPassword) const;
    std::unique_ptr<PDFRenderProcess> startRenderProcess();
    void prepareRendering();
    std::shared_ptr<PDFLeasePool<Poppler::Document>> documentPool() const;
    std::shared_ptr<PDFRenderProcessPool> processPool() const;

    int countedPages();
    QPDFObjectHandle page(int index);
    QPDFObjectHandle findPage(int index);
    PageTreeKids &kidsOf(QPDFObjectHandle node);
    static bool holdsOnlyPages(QPDFObjectHandle node);
    int pageIndexOfObject(QPDFObjectHandle object);
    void readAllPages();
    QPDFObjectHandle readAlone(QPDFObjectHandle object);
    QPDFObjectHandle readAloneWithout(QPDFObjectHandle object, std::string_view key);
    bool listsOverlongAlone(QPDFObjectHandle page);
    bool hasWidgetAlone(QPDFObjectHandle page);
};

void PDFSource::Private::open()
{
    if (preparesRenderingOnOpening && bytes.startsWith("%PDF")) {
        renderBytes = bytes;
        renderPassword = password;
        prepareRendering();
    }
    qpdf.setSuppressWarnings(true);
    qpdf.setAttemptRecovery(true);
    try {
        qpdf.processMemoryFile("document", bytes.constData(), size_t(bytes.size()), password.constData());
        pageCount = countedPages();
        // A form makes poppler draw its fields, which the render copy hides.
        lazy = pageCount > 0 && !qpdf.anyWarnings() && bytes.startsWith("%PDF") &&
               !qpdf.getRoot().hasKey("/AcroForm");
        if (lazy) {
            found.resize(size_t(pageCount));
            renderBytes = bytes;
            renderPassword = password;
            return;
        }
        pages = qpdf.getAllPages();
        pageCount = int(pages.size());
    } catch (const QPDFExc &error) {
        if (error.getErrorCode() == qpdf_e_password)
            throw PDFSourceError(PDFSourceError::PasswordRequired, tr("The password is not correct."));
        throw PDFSourceError(PDFSourceError::Unreadable, unreadableReason());
    } catch (const std::exception &) {
        throw PDFSourceError(PDFSourceError::Unreadable, unreadableReason());
    }
    makeRenderCopy();
}

// The number of pages the page tree's root counts, when the counts of its
// kids add up to it; -1 otherwise.
int PDFSource::Private::countedPages()
{
    QPDFObjectHandle root = qpdf.getRoot().getKey("/Pages");
    QPDFObjectHandle count = root.getKey("/Count");
    QPDFObjectHandle kids = root.getKey("/Kids");
    // Every page is an object of its own, so there are no more pages than
    // the objects the trailer counts (a copy of the whole cross-reference
    // table would say the same, slowly, for a long file).
    QPDFObjectHandle objects = qpdf.getTrailer().getKey("/Size");
    if (!count.isInteger() || !kids.isArray() || !objects.isInteger() || count.getIntValue() <= 0 ||
        count.getIntValue() >= objects.getIntValue())
        return -1;
    if (holdsOnlyPages(root))
        return int(count.getIntValue());
    long long sum = 0;
    for (int index = 0; index < kids.getArrayNItems(); ++index) {
        QPDFObjectHandle kid = kids.getArrayItem(index);
        if (!kid.isDictionary())
            return -1;
        QPDFObjectHandle kidCount = kid.getKey("/Count");
        if (kid.getKey("/Kids").isArray() && !kidCount.isInteger())
            return -1;
        sum += kid.getKey("/Kids").isArray() ? kidCount.getIntValue() : 1;
    }
    return sum == count.getIntValue() ? int(sum) : -1;
}

QPDFObjectHandle PDFSource::Private::page(int index)
{
    if (!lazy)
        return pages.at(size_t(index));
    std::optional<FoundPage> &slot = found.at(size_t(index));
    if (!slot) {
        QPDFObjectHandle object = findPage(index);
        // An overlong list is dropped whatever it holds, unparsed: parsing
        // 100 000 references takes longer than the rest of the file.
        const bool overlong = listsOverlongAlone(object);
        QPDFObjectHandle entries = overlong ? readAloneWithout(object, "/Annots") : readAlone(object);
        // A kid taken for a page by its node's count may be none.
        if (!entries.isDictionary() || entries.getKey("/Kids").isArray() ||
            indexOfObject.count(object.getObjGen())) {
            readAllPages();
            return page(index);
        }
        // Its form fields are not looked for either, which takes reading
        // every annotation's text.
        const RenderGeometry geometry = renderGeometry(
            entries, overlong || isOverlongForPoppler(readAlone(entries.getKey("/Annots"))) || hasWidgetAlone(entries));
        slot = FoundPage{object, geometry.media, geometryOf(entries)};
        indexOfObject.emplace(object.getObjGen(), index);
        if (geometry.needsChange && !renderCopyMade) {
            if (!makeRenderCopyFromTree(object.getObjGen(), entries, overlong)) {
                readAllPages();
                makeRenderCopy();
            }
            renderCopyMade = true;
        }
    }
    return slot->object;
}

// Descends from the root through the kids whose counts hold the index; null
// when the tree does not hold what its counts say.
QPDFObjectHandle PDFSource::Private::findPage(int index)
{
    constexpr int maximumDepth = 64;
    QPDFObjectHandle node = qpdf.getRoot().getKey("/Pages");
    for (int depth = 0; depth < maximumDepth && node.isIndirect(); ++depth) {
        const PageTreeKids &kids = kidsOf(node);
        if (index < 0 || index >= kids.end)
            return QPDFObjectHandle::newNull();
        // The last kid starting at or before the index: kids of no pages
        // start where the next one does.
        const auto after = std::upper_bound(kids.starts.begin(), kids.starts.end(), index);
        const size_t kid = size_t(after - kids.starts.begin()) - 1;
        if (!kids.isNode[kid])
            return kids.kids[kid];
        index -= int(kids.starts[kid]);
        node = kids.kids[kid];
    }
    return QPDFObjectHandle::newNull();
}

// Whether a node's count says every kid is a page: a tree as qpdf writes
// it lists thousands of pages in one node, and reading each kid to tell a
// page from a node reads most of the file. A kid that turns out to be no
// page when found sends the page back to what qpdf reads.
bool PDFSource::Private::holdsOnlyPages(QPDFObjectHandle node)
{
    QPDFObjectHandle kids = node.getKey("/Kids");
    QPDFObjectHandle count = node.getKey("/Count");
    if (!kids.isArray() || !count.isInteger() || count.getIntValue() != kids.getArrayNItems())
        return false;
    for (int index = 0; index < kids.getArrayNItems(); ++index) {
        if (!kids.getArrayItem(index).isIndirect())
            return false;
    }
    return true;
}

PageTreeKids &PDFSource::Private::kidsOf(QPDFObjectHandle node)
{
    const auto known = treeKids.find(node.getObjGen());
    if (known != treeKids.end())
        return known->second;
    PageTreeKids result;
    QPDFObjectHandle kids = node.getKey("/Kids");
    const int count = kids.isArray() ? kids.getArrayNItems() : 0;
    const bool onlyPages = holdsOnlyPages(node);
    for (int kidIndex = 0; kidIndex < count && onlyPages; ++kidIndex) {
        QPDFObjectHandle kid = kids.getArrayItem(kidIndex);
        result.kids.push_back(kid);
        result.starts.push_back(result.end++);
        result.isNode.push_back(false);
    }
    for (int kidIndex = 0; kidIndex < count && !onlyPages; ++kidIndex) {
        QPDFObjectHandle kid = kids.getArrayItem(kidIndex);
        if (!kid.isDictionary() || !kid.isIndirect())
            break;
        const bool isNode = kid.getKey("/Kids").isArray();
        QPDFObjectHandle pages = kid.getKey("/Count");
        if (isNode && !pages.isInteger())
            break;
        result.kids.push_back(kid);
        result.starts.push_back(result.end);
        result.isNode.push_back(isNode);
        result.end += isNode ? std::max(0ll, pages.getIntValue()) : 1;
    }
    return treeKids.emplace(node.getObjGen(), std::move(result)).first->second;
}

// The index of a page object, found by climbing its parents and counting the
// pages before it; -1 when it is no page of this file.
int PDFSource::Private::pageIndexOfObject(QPDFObjectHandle object)
{
    if (!object.isIndirect())
        return -1;
    if (!lazy) {
        if (indexOfObject.empty()) {
            for (size_t index = 0; index < pages.size(); ++index)
                indexOfObject.emplace(pages[index].getObjGen(), int(index));
        }
    } else if (const auto inTree = indexInTree.find(object.getObjGen());
               pages.empty() && !indexOfObject.count(object.getObjGen()) && inTree != indexInTree.end()) {
        return inTree->second;
    } else if (!indexOfObject.count(object.getObjGen())) {
        // The page read alone: the object stream it is in holds the links of
        // its neighbours too.
        QPDFObjectHandle entries = readAlone(object);
        if (!entries.isDictionary())
            return -1;
        constexpr int maximumDepth = 64;
        long long index = 0;
        QPDFObjectHandle child = object;
        for (int depth = 0; depth < maximumDepth; ++depth) {
            // The root has no parent: asking a null for its kids would make
            // qpdf note a repair the file does not need.
            QPDFObjectHandle parent = entries.getKey("/Parent");
            if (!parent.isIndirect() || !parent.isDictionary())
                break;
            QPDFObjectHandle parentKids = parent.getKey("/Kids");
            if (!parentKids.isArray())
                break;
            PageTreeKids &kids = kidsOf(parent);
            const std::optional<size_t> position = kids.positionOf(child.getObjGen());
            if (!position && int(kids.kids.size()) == parentKids.getArrayNItems())
                return -1;
            if (!position) {
                // Beyond a kid the counts cannot place: what qpdf reads decides.
                readAllPages();
                break;
            }
            index += kids.starts[*position];
            child = parent;
            entries = parent;
        }
        if (!pages.empty()) {
            const auto at = indexOfObject.find(object.getObjGen());
            return at == indexOfObject.end() ? -1 : at->second;
        }
        // Whatever the climb says, the page at that index must be the object.
        if (index < pageCount && page(int(index)).getObjGen() != object.getObjGen())
            return -1;
    }
    const auto at = indexOfObject.find(object.getObjGen());
    return at == indexOfObject.end() ? -1 : at->second;
}

// What qpdf reads of the page tree, repairs included, for everything that
// needs every page. It stands for every index from now on, also where a tree
// unlike its counts had a page found at another index.
void PDFSource::Private::readAllPages()
{
    if (!lazy || !pages.empty())
        return;
    pages = qpdf.getAllPages();
    // Pages counted but not there are blank.
    while (int(pages.size()) < pageCount)
        pages.push_back(qpdf.makeIndirectObject(
            QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] >>")));
    pages.resize(size_t(pageCount));
    indexOfObject.clear();
    for (size_t index = 0; index < pages.size(); ++index) {
        indexOfObject.emplace(pages[index].getObjGen(), int(index));
        if (!found[index] || found[index]->object.getObjGen() != pages[index].getObjGen())
            found[index] = FoundPage{pages[index], renderGeometry(pages[index]).media};
    }
}

QPDFObjectHandle PDFSource::Private::readAlone(QPDFObjectHandle object)
{
    return qpdf.anyWarnings() ? object : streamedObjects.copied(object);
}

QPDFObjectHandle PDFSource::Private::readAloneWithout(QPDFObjectHandle object, std::string_view key)
{
    if (qpdf.anyWarnings() || !object.isIndirect())
        return readAlone(object);
    try {
        return streamedObjects.objectWithout(object.getObjGen(), key);
    } catch (const std::exception &) {
        return object;
    }
}

// Whether a page found alone lists more annotations than poppler draws,
// told from the list's text; false where the text does not tell.
bool PDFSource::Private::listsOverlongAlone(QPDFObjectHandle page)
{
    if (qpdf.anyWarnings() || !page.isIndirect())
        return false;
    try {
        const std::optional<size_t> listed = streamedObjects.referencesListed(page.getObjGen(), "/Annots");
        return listed && *listed > size_t(popplerAnnotationLimit);
    } catch (const std::exception &) {
        return false;
    }
}

// Whether a page found alone has form fields, read without parsing the
// object streams of its annotations where the file allows.
bool PDFSource::Private::hasWidgetAlone(QPDFObjectHandle page)
{
    if (qpdf.anyWarnings())
        return hasWidget(page);
    try {
        return PDFPageWidgets::hasWidget(streamedObjects, page);
    } catch (const std::exception &) {
        return hasWidget(page);
    }
}

// Readers look for the header within the first kilobyte; without one the file
// was never a PDF, which tells the user more than "damaged" would.
QString PDFSource::Private::unreadableReason() const
{
    if (!bytes.left(1024).contains("%PDF-"))
        return tr("The file is not a PDF document.");
    return tr("The file is damaged and could not be repaired.");
}

void PDFSource::Private::makeRenderCopy()
{
    std::vector<RenderPageChange> changed;
    const bool hasForm = qpdf.getRoot().hasKey("/AcroForm");
    renderMediaBoxes.reserve(pages.size());
    for (QPDFObjectHandle page : pages) {
        const RenderGeometry geometry = renderGeometry(page);
        renderMediaBoxes.push_back(geometry.media);
        if (geometry.needsChange)
            changed.push_back({page.getObjGen(), page, geometry.media});
    }
    if (!adoptIncrementalRenderCopy(changed, hasForm))
        adoptRenderCopy(rewrittenRenderCopy(), {});
}

// The render copy of a lazily opened file, its pages read through the tree
// alone: looking each page up through qpdf reads most of a long file. False,
// with nothing changed, when the tree cannot be read so or holds other pages
// than those found already.
// pageRead: the page whose entries its caller has read already;
// readListsOverlong: its list of annotations, left out of its entries, is
// overlong.
bool PDFSource::Private::makeRenderCopyFromTree(QPDFObjGen pageRead, QPDFObjectHandle entries,
                                                bool readListsOverlong)
{
    if (qpdf.isEncrypted())
        return false;
    PDFPageTreeReader reader(qpdf, streamedObjects);
    reader.readAlready(pageRead, entries);
    std::optional<std::vector<PDFPageTreeReader::Page>> read = reader.pages(pageCount, PDFPageTreeReader::Entries::All);
    if (!read)
        return false;
    for (size_t index = 0; index < read->size(); ++index) {
        if (found[index] && found[index]->object.getObjGen() != (*read)[index].id)
            return false;
    }
    std::vector<QRectF> media;
    media.reserve(read->size());
    std::vector<RenderPageChange> changed;
    for (const PDFPageTreeReader::Page &page : *read) {
        QPDFObjectHandle dictionary = page.dictionary;
        const bool overlong = (page.id == pageRead && readListsOverlong) ||
                              isOverlongForPoppler(readAlone(dictionary.getKey("/Annots")));
        const RenderGeometry geometry =
            renderGeometry(page.media, page.crop, page.rotate, overlong || hasWidgetAlone(dictionary));
        media.push_back(geometry.media);
        if (geometry.needsChange)
            changed.push_back({page.id, page.dictionary, geometry.media});
    }
    renderMediaBoxes = std::move(media);
    if (adoptIncrementalRenderCopy(changed, false))
        return true;
    adoptRenderCopy(rewrittenRenderCopy(), {});
    return true;
}

// The file itself serves where nothing changes and poppler reads it as qpdf
// does; an update appended to it where few pages change. False when neither
// serves: the caller makes a fresh copy of what qpdf read (repaired,
// decrypted).
bool PDFSource::Private::adoptIncrementalRenderCopy(const std::vector<RenderPageChange> &changed,
                                                    bool changesCatalog)
{
    const bool intact = !qpdf.anyWarnings() && bytes.startsWith("%PDF");
    QByteArray copy;
    QByteArray copyPassword;
    if (intact && changed.empty() && !changesCatalog) {
        copy = bytes;
        copyPassword = password;
    } else if (intact && !qpdf.isEncrypted()) {
        copy = incrementalRenderCopy(changed, changesCatalog);
    }
    if (copy.isEmpty())
        return false;
    adoptRenderCopy(copy, copyPassword);
    return popplerReadsEveryPage(copy, copyPassword);
}

// Read through a device, which poppler does not copy whole as it copies
// bytes handed to it, and let go at once: nothing here draws with it.
bool PDFSource::Private::popplerReadsEveryPage(const QByteArray &copy, const QByteArray &copyPassword) const
{
    QBuffer file;
    file.setData(copy);
    file.open(QIODevice::ReadOnly);
    preparePopplerSharedState();
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(&file, copyPassword, copyPassword);
    return document && !document->isLocked() && document->numPages() == pageCount;
}

void PDFSource::Private::adoptRenderCopy(const QByteArray &copy, const QByteArray &copyPassword)
{
    QMutexLocker locker(&renderLock);
    // What is drawing the file already goes on when the file is the copy.
    if (copy.isSharedWith(renderBytes) && copyPassword == renderPassword)
        return;
    const bool grown = growRenderFile(copy, copyPassword);
    const std::shared_ptr<PDFRenderProcessPool> previous =
        std::exchange(renderProcesses, std::make_shared<PDFRenderProcessPool>());
    renderBytes = copy;
    renderPassword = copyPassword;
    popplerDocuments = std::make_shared<PDFLeasePool<Poppler::Document>>(2);
    wordReaders = std::make_shared<PDFLeasePool<PDFPageWordReader>>(2);
    if (!grown) {
        if (renderFile >= 0)
            ::close(renderFile);
        renderFile = -1;
        return;
    }
    // An idle process, the one started at launch above all, draws the copy
    // once told of the update instead of a new one being started for it.
    while (std::unique_ptr<PDFRenderProcess> process = previous->take()) {
        if (process->drawGrownDocument(copy.size()))
            renderProcesses->give(std::move(process));
    }
}

// Appends to the render file what the copy adds to the bytes drawn so far,
// where it is those bytes with an update after them; false where it is not,
// or the file cannot take it.
bool PDFSource::Private::growRenderFile(const QByteArray &copy, const QByteArray &copyPassword)
{
    if (renderFile < 0 || copyPassword != renderPassword || copy.size() <= renderBytes.size()
        || !copy.startsWith(renderBytes))
        return false;
    return PDFRenderProcess::writeDocumentFile(renderFile, copy, renderBytes.size());
}

QByteArray PDFSource::Private::incrementalRenderCopy(const std::vector<RenderPageChange> &changed,
                                                      bool changesCatalog)
{
    PDFIncrementalUpdate update(bytes);
    QPDFObjectHandle catalog = qpdf.getRoot();
    if (changesCatalog && !catalog.isIndirect())
        return {};
    for (const RenderPageChange &page : changed) {
        QPDFObjectHandle copy = QPDFObjectHandle(page.dictionary).shallowCopy();
        makeRenderPage(copy, page.media);
        update.replaceObject(page.id, QByteArray::fromStdString(PDFWrittenNames::syntax(copy)));
    }
    if (changesCatalog) {
        QPDFObjectHandle copy = catalog.shallowCopy();
        makeRenderCatalog(copy);
        update.replaceObject(catalog.getObjGen(), QByteArray::fromStdString(PDFWrittenNames::syntax(copy)));
    }
    QPDFObjectHandle trailer = qpdf.getTrailer();
    QByteArray entries;
    for (const char *key : {"/Size", "/Root", "/Info", "/ID"}) {
        if (trailer.hasKey(key))
            entries += QByteArray(" ") + key + ' ' + QByteArray::fromStdString(trailer.getKey(key).unparse());
    }
    return update.updatedFile(entries);
}

QByteArray PDFSource::Private::rewrittenRenderCopy() const
{
    try {
        QPDF copy;
        copy.setSuppressWarnings(true);
        copy.setAttemptRecovery(true);
        copy.processMemoryFile("render copy", bytes.constData(), size_t(bytes.size()), password.constData());
        const std::vector<QPDFObjectHandle> copyPages = copy.getAllPages();
        for (size_t index = 0; index < copyPages.size() && index < renderMediaBoxes.size(); ++index)
            makeRenderPage(copyPages[index], renderMediaBoxes[index]);
        makeRenderCatalog(copy.getRoot());
        QPDFWriter writer(copy);
        writer.setOutputMemory();
        writer.setPreserveEncryption(false);
        const PDFWrittenNames names(copy);
        writer.write();
        const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
    } catch (const std::exception &) {
        return bytes;
    }
}

std::shared_ptr<PDFLeasePool<Poppler::Document>> PDFSource::Private::documentPool() const
{
    QMutexLocker locker(&renderLock);
    return popplerDocuments;
}

std::shared_ptr<PDFRenderProcessPool> PDFSource::Private::processPool() const
{
    QMutexLocker locker(&renderLock);
    return renderProcesses;
}

std::unique_ptr<Poppler::Document> PDFSource::Private::popplerDocument() const
{
    if (std::unique_ptr<Poppler::Document> document = documentPool()->take())
        return document;
    QMutexLocker locker(&renderLock);
    const QByteArray copy = renderBytes, copyPassword = renderPassword;
    locker.unlock();
    preparePopplerSharedState();
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(copy, copyPassword, copyPassword);
    if (!document || document->isLocked())
        return nullptr;
    PDFRenderProtocol::prepareDocument(*document);
    return document;
}

PDFSource::Private::~Private()
{
    if (renderFile >= 0)
        ::close(renderFile);
}

std::unique_ptr<PDFRenderProcess> PDFSource::Private::startRenderProcess()
{
    QMutexLocker locker(&renderLock);
    if (renderFile < 0)
        renderFile = PDFRenderProcess::makeDocumentFile(renderBytes);
    return std::make_unique<PDFRenderProcess>(renderFile, renderPassword);
}

PDFSource::RenderPageRelease::RenderPageRelease() = default;

PDFSource::RenderPageRelease::RenderPageRelease(std::weak_ptr<PDFLeasePool<Poppler::Document>> pool,
                                                std::unique_ptr<Poppler::Document> document)
    : m_pool(std::move(pool)), m_document(std::move(document))
{
}

PDFSource::RenderPageRelease::RenderPageRelease(RenderPageRelease &&) noexcept = default;
PDFSource::RenderPageRelease &PDFSource::RenderPageRelease::operator=(RenderPageRelease &&) noexcept = default;
PDFSource::RenderPageRelease::~RenderPageRelease() = default;

void PDFSource::RenderPageRelease::operator()(Poppler::Page *page)
{
    delete page;
    if (const std::shared_ptr<PDFLeasePool<Poppler::Document>> pool = m_pool.lock())
        pool->give(std::move(m_document));
    m_document.reset();
}

PDFSource::PDFSource() : d(std::make_unique<Private>()) {}

PDFSource::~PDFSource() = default;

std::shared_ptr<PDFSource> PDFSource::fromData(const QByteArray &bytes, const QByteArray &password)
{
    // Poppler reports every oddity of damaged files on the console; the kit
    // reports what matters to the user itself.
    static std::once_flag quietPoppler;
    std::call_once(quietPoppler, PDFRenderProtocol::silencePoppler);
    // The QPDF belongs to the main thread, and a worker may hold the last
    // reference (a page drawn after its document closed): qpdf's teardown
    // of the objects then runs where the rest of the objects live.
    std::shared_ptr<PDFSource> source(new PDFSource,
                                      [](PDFSource *ended) { performOnMainThread([ended] { delete ended; }); });
    source->d->bytes = bytes;
    source->d->password = password;
    source->d->open();
    for (const QPDFExc &warning : source->d->qpdf.getWarnings())
        source->d->openingRepairs.append(QString::fromStdString(warning.what()));
    return source;
}

const QByteArray &PDFSource::data() const
{
    return d->bytes;
}

const QByteArray &PDFSource::password() const
{
    return d->password;
}

// qpdf's objects are not safe to share between threads.
void PDFSource::assertOpeningThread() const
{
    Q_ASSERT_X(QThread::currentThreadId() == d->openingThread, "PDFSource", "called off the thread that opened it");
}

QPDF &PDFSource::qpdf() const
{
    assertOpeningThread();
    return d->qpdf;
}

int PDFSource::pageCount() const
{
    return d->pageCount;
}

QPDFObjectHandle PDFSource::pageObject(int index) const
{
    assertOpeningThread();
    try {
        return d->page(index);
    } catch (const std::exception &) {
        noteRepair(tr("Page %1 could not be read and shows as a blank letter-size page.").arg(index + 1));
        return QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] >>");
    }
}

PDFPageGeometry PDFSource::pageGeometry(int index) const
{
    QPDFObjectHandle object = pageObject(index);
    if (d->lazy) {
        const std::optional<FoundPage> &found = d->found.at(size_t(index));
        if (found && found->geometry)
            return *found->geometry;
    }
    return PDFPageGeometry::ofPage(object);
}

int PDFSource::pageIndexOfObject(QPDFObjectHandle object) const
{
    try {
        return d->pageIndexOfObject(object);
    } catch (const std::exception &) {
        return -1;
    }
}

QPDFObjectHandle PDFSource::readAlone(QPDFObjectHandle object) const
{
    assertOpeningThread();
    return d->readAlone(object);
}

const PDFNamedDestinations &PDFSource::namedDestinations() const
{
    return d->namedDestinations;
}

void PDFSource::noteRepair(const QString &repair) const
{
    std::lock_guard locker(d->repairsLock);
    if (!d->repairs.contains(repair))
        d->repairs.append(repair);
}

QStringList PDFSource::repairs() const
{
    std::lock_guard locker(d->repairsLock);
    return d->repairs;
}

QList<QByteArray> PDFSource::fileIdentifier() const
{
    QPDFObjectHandle identifier = qpdf().getTrailer().getKey("/ID");
    if (!identifier.isArray())
        return {};
    QList<QByteArray> entries;
    for (QPDFObjectHandle entry : identifier.getArrayAsVector()) {
        if (entry.isString())
            entries += QByteArray::fromStdString(entry.getStringValue());
    }
    return entries;
}

bool PDFSource::isEncrypted() const
{
    return d->qpdf.isEncrypted();
}

const QStringList &PDFSource::openingRepairs() const
{
    return d->openingRepairs;
}

bool PDFSource::isRepaired() const
{
    return !d->openingRepairs.isEmpty() || d->qpdf.anyWarnings();
}

bool PDFSource::ownerPasswordMatched() const
{
    return d->qpdf.isEncrypted() && d->qpdf.ownerPasswordMatched();
}

PDFSource::RenderPage PDFSource::renderPage(int index) const
{
    const std::shared_ptr<PDFLeasePool<Poppler::Document>> pool = d->documentPool();
    std::unique_ptr<Poppler::Document> document = d->popplerDocument();
    if (!document)
        return nullptr;
    Poppler::Page *page = index >= 0 && index < document->numPages() ? document->page(index).release() : nullptr;
    if (!page) {
        pool->give(std::move(document));
        return nullptr;
    }
    return RenderPage(page, RenderPageRelease(pool, std::move(document)));
}

std::shared_ptr<PDFPageWordReader> PDFSource::wordReader() const
{
    QMutexLocker locker(&d->renderLock);
    const std::weak_ptr<PDFLeasePool<PDFPageWordReader>> pool = d->wordReaders;
    std::unique_ptr<PDFPageWordReader> reader = d->wordReaders->take();
    const QByteArray copy = d->renderBytes, copyPassword = d->renderPassword;
    locker.unlock();
    if (!reader)
        reader = PDFPageWordReader::open(copy, copyPassword);
    if (!reader)
        return nullptr;
    return std::shared_ptr<PDFPageWordReader>(reader.release(), [pool](PDFPageWordReader *lent) {
        std::unique_ptr<PDFPageWordReader> returned(lent);
        if (const std::shared_ptr<PDFLeasePool<PDFPageWordReader>> owner = pool.lock())
            owner->give(std::move(returned));
    });
}

void PDFSource::releaseIdleWordReaders() const
{
    QMutexLocker locker(&d->renderLock);
    const std::shared_ptr<PDFLeasePool<PDFPageWordReader>> pool = d->wordReaders;
    locker.unlock();
    pool->clear();
}

QImage PDFSource::renderImage(const PDFRenderProcess::Request &request, const std::atomic_bool *cancelled) const
{
    const std::shared_ptr<PDFRenderProcessPool> pool = d->processPool();
    std::unique_ptr<PDFRenderProcess> process = pool->take();
    // One that ended while it waited (killed for memory) is replaced.
    const bool wasIdle = process && process->isAlive();
    if (!wasIdle)
        process = d->startRenderProcess();
    QImage image = process->render(request, cancelled);
    // One can also be ending just as it is handed the page: a fresh one
    // tries once more. A page that crashes poppler fails twice.
    if (image.isNull() && wasIdle && process->endedWhileDrawing()) {
        process = d->startRenderProcess();
        image = process->render(request, cancelled);
    }
    if (process->isAlive())
        pool->give(std::move(process));
    return image;
}

void PDFSource::Private::prepareRendering()
{
    std::call_once(renderingPrepared, [this] {
        std::optional<PDFLaunchRendering::Adopted> launched = PDFLaunchRendering::take(renderBytes, renderPassword);
        if (!launched) {
            processPool()->give(startRenderProcess());
            return;
        }
        QMutexLocker locker(&renderLock);
        if (renderFile >= 0)
            ::close(renderFile);
        renderFile = launched->documentFile;
        locker.unlock();
        processPool()->give(std::move(launched->process));
    });
}

void PDFSource::prepareRendering() const
{
    d->prepareRendering();
}

void PDFSource::setPreparesRenderingOnOpening(bool prepares)
{
    preparesRenderingOnOpening = prepares;
}

QRectF PDFSource::renderMediaBox(int index) const
{
    if (d->lazy && !d->renderCopyMade) {
        // The main thread finds the page; a worker draws pages found already.
        if (QThread::currentThreadId() == d->openingThread)
            pageObject(index);
        const std::optional<FoundPage> &found = d->found.at(size_t(index));
        if (!d->renderCopyMade)
            return found ? found->renderMediaBox : QRectF();
    }
    return d->renderMediaBoxes.at(size_t(index));
}

const std::optional<std::vector<PDFPageGeometry>> &PDFSource::pageGeometries() const
{
    if (!d->pageGeometriesRead) {
        d->pageGeometriesRead = true;
        if (isRepaired())
            return d->pageGeometries;
        const std::optional<std::vector<PDFPageTreeReader::Page>> read = PDFPageTreeReader(d->qpdf, d->streamedObjects)
                                                                             .pages(d->pageCount, PDFPageTreeReader::Entries::Boxes);
        if (!read)
            return d->pageGeometries;
        d->pageGeometries.emplace();
        d->pageGeometries->reserve(read->size());
        for (const PDFPageTreeReader::Page &page : *read) {
            d->indexInTree.emplace(page.id, int(d->pageGeometries->size()));
            d->pageGeometries->push_back(page.geometry);
        }
    }
    return d->pageGeometries;
}
