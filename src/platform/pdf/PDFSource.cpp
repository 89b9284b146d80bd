#include "PDFSource.h"

#include "PDFObjects.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QThread>

#include <poppler-qt6.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cmath>
#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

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
// a crop box other than the media box, or a rotation.
struct RenderGeometry {
    QRectF media;
    bool needsChange = false;
};

RenderGeometry renderGeometry(QPDFObjectHandle page)
{
    QPDFPageObjectHelper helper(page);
    RenderGeometry result;
    result.media = PDFObjects::rectangle(helper.getMediaBox(false)).value_or(QRectF(0, 0, 612, 792));
    const auto crop = PDFObjects::rectangle(helper.getAttribute("/CropBox", false));
    QPDFObjectHandle rotate = helper.getAttribute("/Rotate", false);
    const int rotation = rotate.isInteger() ? normalisedRotation(rotate.getIntValue()) : 0;
    result.needsChange = rotation != 0 || (crop && *crop != result.media);
    return result;
}

// The page dictionary of the render copy: crop box widened to the media box,
// rotation removed.
void makeRenderPage(QPDFObjectHandle page, const QRectF &media)
{
    page.replaceKey("/MediaBox", PDFObjects::rectangleArray(media));
    page.replaceKey("/CropBox", PDFObjects::rectangleArray(media));
    page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(0));
}

// Where the last cross-reference section starts, from the file's last
// "startxref"; -1 when it cannot be found.
qint64 lastStartXref(const QByteArray &bytes)
{
    const qsizetype at = bytes.lastIndexOf("startxref");
    if (at < 0)
        return -1;
    qsizetype position = at + 9;
    while (position < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[position])))
        ++position;
    qsizetype end = position;
    while (end < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[end])))
        ++end;
    bool ok = false;
    const qint64 offset = bytes.mid(position, end - position).toLongLong(&ok);
    return ok ? offset : -1;
}

} // namespace

// A page found on its own, before the whole page list is read.
struct FoundPage {
    QPDFObjectHandle object;
    QRectF renderMediaBox; // read with the page, for workers
};

struct PDFSource::Private {
    QByteArray bytes;
    QByteArray password;
    QPDF qpdf;
    std::vector<QPDFObjectHandle> pages;
    std::vector<QRectF> renderMediaBoxes;
    QByteArray renderBytes;
    QByteArray renderPassword;

    mutable QMutex popplerLock;
    mutable std::map<Qt::HANDLE, std::unique_ptr<Poppler::Document>> popplerDocuments;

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
    std::atomic_bool renderCopyMade = false;
    std::atomic_bool makingRenderCopy = false;
    Qt::HANDLE mainThread = QThread::currentThreadId();
    mutable QMutex originalLock;
    mutable std::map<Qt::HANDLE, std::unique_ptr<Poppler::Document>> originalDocuments;

    void open();
    QString unreadableReason() const;
    void makeRenderCopy();
    QByteArray incrementalRenderCopy(const std::vector<int> &changed);
    QByteArray rewrittenRenderCopy() const;
    Poppler::Document *popplerDocument() const;

    int countedPages();
    QPDFObjectHandle page(int index);
    QPDFObjectHandle findPage(int index);
    int pageIndexOfObject(QPDFObjectHandle object);
    void readAllPages();
};

void PDFSource::Private::open()
{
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
    if (!count.isInteger() || !kids.isArray() || count.getIntValue() <= 0 ||
        count.getIntValue() > qlonglong(qpdf.getXRefTable().size()))
        return -1;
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
        if (object.isNull() || indexOfObject.count(object.getObjGen())) {
            readAllPages();
            return page(index);
        }
        const RenderGeometry geometry = renderGeometry(object);
        slot = FoundPage{object, geometry.media};
        indexOfObject.emplace(object.getObjGen(), index);
        if (geometry.needsChange && !renderCopyMade) {
            readAllPages();
            makingRenderCopy = true;
            makeRenderCopy();
            makingRenderCopy = false;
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
    for (int depth = 0; depth < maximumDepth; ++depth) {
        QPDFObjectHandle kids = node.getKey("/Kids");
        if (!kids.isArray())
            return QPDFObjectHandle::newNull();
        bool descended = false;
        for (int kidIndex = 0; kidIndex < kids.getArrayNItems() && !descended; ++kidIndex) {
            QPDFObjectHandle kid = kids.getArrayItem(kidIndex);
            if (!kid.isDictionary() || !kid.isIndirect())
                return QPDFObjectHandle::newNull();
            const bool isNode = kid.getKey("/Kids").isArray();
            QPDFObjectHandle count = kid.getKey("/Count");
            if (isNode && !count.isInteger())
                return QPDFObjectHandle::newNull();
            const long long pagesIn = isNode ? count.getIntValue() : 1;
            if (index >= pagesIn) {
                index -= int(std::max(0ll, pagesIn));
                continue;
            }
            if (!isNode)
                return kid;
            node = kid;
            descended = true;
        }
        if (!descended)
            return QPDFObjectHandle::newNull();
    }
    return QPDFObjectHandle::newNull();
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
    } else if (!indexOfObject.count(object.getObjGen()) && object.isDictionary()) {
        constexpr int maximumDepth = 64;
        long long index = 0;
        QPDFObjectHandle child = object;
        for (int depth = 0; depth < maximumDepth; ++depth) {
            QPDFObjectHandle parent = child.getKey("/Parent");
            QPDFObjectHandle kids = parent.getKey("/Kids");
            if (!kids.isArray())
                break;
            bool seen = false;
            for (int kidIndex = 0; kidIndex < kids.getArrayNItems() && !seen; ++kidIndex) {
                QPDFObjectHandle kid = kids.getArrayItem(kidIndex);
                seen = kid.getObjGen() == child.getObjGen();
                if (!seen && kid.isDictionary())
                    index += kid.getKey("/Kids").isArray() ? std::max(0ll, kid.getKey("/Count").isInteger()
                                                                               ? kid.getKey("/Count").getIntValue()
                                                                               : 0ll)
                                                           : 1;
            }
            if (!seen)
                return -1;
            child = parent;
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
    std::vector<int> changed;
    renderMediaBoxes.reserve(pages.size());
    for (size_t index = 0; index < pages.size(); ++index) {
        const RenderGeometry geometry = renderGeometry(pages[index]);
        renderMediaBoxes.push_back(geometry.media);
        if (geometry.needsChange)
            changed.push_back(int(index));
    }
    // The file itself serves where nothing changes and poppler reads it as
    // qpdf does; an update appended to it where few pages change; otherwise
    // a fresh copy of what qpdf read (repaired, decrypted).
    const bool intact = !qpdf.anyWarnings() && bytes.startsWith("%PDF");
    if (intact && changed.empty()) {
        renderBytes = bytes;
        renderPassword = password;
    } else if (intact && !qpdf.isEncrypted()) {
        renderBytes = incrementalRenderCopy(changed);
    }
    if (!renderBytes.isEmpty()) {
        const Poppler::Document *document = popplerDocument();
        if (document && document->numPages() == int(pages.size()))
            return;
        QMutexLocker locker(&popplerLock);
        popplerDocuments.clear();
    }
    renderBytes = rewrittenRenderCopy();
    renderPassword.clear();
}

QByteArray PDFSource::Private::incrementalRenderCopy(const std::vector<int> &changed)
{
    const qint64 previous = lastStartXref(bytes);
    if (previous < 0)
        return {};
    QByteArray update = bytes.endsWith('\n') ? QByteArray() : QByteArray("\n");
    std::vector<std::pair<QPDFObjGen, qint64>> offsets;
    for (int index : changed) {
        QPDFObjectHandle page = pages[size_t(index)];
        const QPDFObjGen id = page.getObjGen();
        QPDFObjectHandle copy = page.shallowCopy();
        makeRenderPage(copy, renderMediaBoxes[size_t(index)]);
        offsets.emplace_back(id, bytes.size() + update.size());
        update += QByteArray::number(id.getObj()) + ' ' + QByteArray::number(id.getGen()) + " obj\n";
        update += QByteArray::fromStdString(copy.unparse()) + "\nendobj\n";
    }
    const qint64 xref = bytes.size() + update.size();
    update += "xref\n";
    for (const auto &[id, offset] : offsets) {
        update += QByteArray::number(id.getObj()) + " 1\n";
        update += QByteArray::number(offset).rightJustified(10, '0') + ' '
                  + QByteArray::number(id.getGen()).rightJustified(5, '0') + " n \n";
    }
    QPDFObjectHandle trailer = qpdf.getTrailer();
    update += "trailer\n<<";
    for (const char *key : {"/Size", "/Root", "/Info", "/ID"}) {
        if (trailer.hasKey(key))
            update += QByteArray(" ") + key + ' ' + QByteArray::fromStdString(trailer.getKey(key).unparse());
    }
    update += " /Prev " + QByteArray::number(previous) + " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return bytes + update;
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
        QPDFWriter writer(copy);
        writer.setOutputMemory();
        writer.setPreserveEncryption(false);
        writer.write();
        const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
    } catch (const std::exception &) {
        return bytes;
    }
}

namespace {

// Poppler documents are not thread-safe: each thread gets its own of the same
// bytes, kept as long as the source.
Poppler::Document *documentForThisThread(QMutex &lock,
                                         std::map<Qt::HANDLE, std::unique_ptr<Poppler::Document>> &documents,
                                         const QByteArray &renderBytes, const QByteArray &renderPassword)
{
    QMutexLocker locker(&lock);
    std::unique_ptr<Poppler::Document> &document = documents[QThread::currentThreadId()];
    if (!document) {
        document = Poppler::Document::loadFromData(renderBytes, renderPassword, renderPassword);
        if (!document || document->isLocked()) {
            document.reset();
            return nullptr;
        }
        // Splash: on pages dense with shapes poppler's painter output is
        // several times slower, and it renders less faithfully.
        document->setRenderBackend(Poppler::Document::SplashBackend);
        document->setRenderHint(Poppler::Document::Antialiasing, true);
        document->setRenderHint(Poppler::Document::TextAntialiasing, true);
        document->setRenderHint(Poppler::Document::HideAnnotations, true);
        // Pages are drawn over the page's own layers beneath the content.
        document->setRenderHint(Poppler::Document::IgnorePaperColor, true);
        document->setPaperColor(Qt::transparent);
    }
    return document.get();
}

} // namespace

Poppler::Document *PDFSource::Private::popplerDocument() const
{
    // While the main thread makes the render copy, it tries the copy; the
    // workers keep drawing from the file itself until the copy is made.
    const bool makingCopy = makingRenderCopy && QThread::currentThreadId() == mainThread;
    if (lazy && !renderCopyMade && !makingCopy)
        return documentForThisThread(originalLock, originalDocuments, bytes, password);
    return documentForThisThread(popplerLock, popplerDocuments, renderBytes, renderPassword);
}

PDFSource::PDFSource() : d(std::make_unique<Private>()) {}

PDFSource::~PDFSource() = default;

std::shared_ptr<PDFSource> PDFSource::fromData(const QByteArray &bytes, const QByteArray &password)
{
    // Poppler reports every oddity of damaged files on the console; the kit
    // reports what matters to the user itself.
    static std::once_flag quietPoppler;
    std::call_once(quietPoppler, [] { Poppler::setDebugErrorFunction([](const QString &, const QVariant &) {}, {}); });
    std::shared_ptr<PDFSource> source(new PDFSource);
    source->d->bytes = bytes;
    source->d->password = password;
    source->d->open();
    return source;
}

const QByteArray &PDFSource::data() const
{
    return d->bytes;
}

QPDF &PDFSource::qpdf() const
{
    return d->qpdf;
}

int PDFSource::pageCount() const
{
    return d->pageCount;
}

QPDFObjectHandle PDFSource::pageObject(int index) const
{
    try {
        return d->page(index);
    } catch (const std::exception &) {
        // A page qpdf cannot read shows as blank.
        return QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] >>");
    }
}

int PDFSource::pageIndexOfObject(QPDFObjectHandle object) const
{
    try {
        return d->pageIndexOfObject(object);
    } catch (const std::exception &) {
        return -1;
    }
}

bool PDFSource::isEncrypted() const
{
    return d->qpdf.isEncrypted();
}

bool PDFSource::ownerPasswordMatched() const
{
    return d->qpdf.isEncrypted() && d->qpdf.ownerPasswordMatched();
}

std::unique_ptr<Poppler::Page> PDFSource::renderPage(int index) const
{
    Poppler::Document *document = d->popplerDocument();
    if (!document || index < 0 || index >= document->numPages())
        return nullptr;
    return document->page(index);
}

QRectF PDFSource::renderMediaBox(int index) const
{
    if (d->lazy && !d->renderCopyMade) {
        // The main thread finds the page; a worker draws pages found already.
        if (QThread::currentThreadId() == d->mainThread)
            pageObject(index);
        const std::optional<FoundPage> &found = d->found.at(size_t(index));
        if (!d->renderCopyMade)
            return found ? found->renderMediaBox : QRectF();
    }
    return d->renderMediaBoxes.at(size_t(index));
}
