#include "PDFSource.h"

#include "PDFIncrementalUpdate.h"
#include "PDFLeasePool.h"
#include "PDFObjects.h"
#include "PDFRenderProtocol.h"

#include <QCoreApplication>

#include <poppler-qt6.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cmath>
#include <mutex>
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
// a crop box other than the media box, a rotation, or annotations.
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
    result.needsChange = rotation != 0 || (crop && *crop != result.media) || page.hasKey("/Annots");
    return result;
}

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

} // namespace

struct PDFSource::Private {
    QByteArray bytes;
    QByteArray password;
    QPDF qpdf;
    std::vector<QPDFObjectHandle> pages;
    std::vector<QRectF> renderMediaBoxes;
    QByteArray renderBytes;
    QByteArray renderPassword;

    // A few of each stay ready for the next borrower; the source's end
    // ends them all, and kills the processes whatever they are doing.
    std::shared_ptr<PDFLeasePool<Poppler::Document>> popplerDocuments =
        std::make_shared<PDFLeasePool<Poppler::Document>>(2);
    PDFLeasePool<PDFRenderProcess> renderProcesses{2};
    // The render copy for the render processes, made when first needed.
    std::once_flag renderFileMade;
    int renderFile = -1;
    std::once_flag renderingPrepared;

    ~Private();

    void open();
    QString unreadableReason() const;
    void makeRenderCopy();
    QByteArray incrementalRenderCopy(const std::vector<int> &changed, bool changesCatalog);
    QByteArray rewrittenRenderCopy() const;
    std::unique_ptr<Poppler::Document> popplerDocument() const;
    std::unique_ptr<PDFRenderProcess> startRenderProcess();
};

void PDFSource::Private::open()
{
    qpdf.setSuppressWarnings(true);
    qpdf.setAttemptRecovery(true);
    try {
        qpdf.processMemoryFile("document", bytes.constData(), size_t(bytes.size()), password.constData());
        pages = qpdf.getAllPages();
    } catch (const QPDFExc &error) {
        if (error.getErrorCode() == qpdf_e_password)
            throw PDFSourceError(PDFSourceError::PasswordRequired, tr("The password is not correct."));
        throw PDFSourceError(PDFSourceError::Unreadable, unreadableReason());
    } catch (const std::exception &) {
        throw PDFSourceError(PDFSourceError::Unreadable, unreadableReason());
    }
    makeRenderCopy();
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
    const bool hasForm = qpdf.getRoot().hasKey("/AcroForm");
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
    if (intact && changed.empty() && !hasForm) {
        renderBytes = bytes;
        renderPassword = password;
    } else if (intact && !qpdf.isEncrypted()) {
        renderBytes = incrementalRenderCopy(changed, hasForm);
    }
    if (!renderBytes.isEmpty()) {
        std::unique_ptr<Poppler::Document> document = popplerDocument();
        if (document && document->numPages() == int(pages.size()))
            return popplerDocuments->give(std::move(document));
    }
    renderBytes = rewrittenRenderCopy();
    renderPassword.clear();
}

QByteArray PDFSource::Private::incrementalRenderCopy(const std::vector<int> &changed, bool changesCatalog)
{
    PDFIncrementalUpdate update(bytes);
    QPDFObjectHandle catalog = qpdf.getRoot();
    if (changesCatalog && !catalog.isIndirect())
        return {};
    for (int index : changed) {
        QPDFObjectHandle page = pages[size_t(index)];
        QPDFObjectHandle copy = page.shallowCopy();
        makeRenderPage(copy, renderMediaBoxes[size_t(index)]);
        update.replaceObject(page.getObjGen(), QByteArray::fromStdString(copy.unparse()));
    }
    if (changesCatalog) {
        QPDFObjectHandle copy = catalog.shallowCopy();
        makeRenderCatalog(copy);
        update.replaceObject(catalog.getObjGen(), QByteArray::fromStdString(copy.unparse()));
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
        writer.write();
        const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
    } catch (const std::exception &) {
        return bytes;
    }
}

std::unique_ptr<Poppler::Document> PDFSource::Private::popplerDocument() const
{
    if (std::unique_ptr<Poppler::Document> document = popplerDocuments->take())
        return document;
    std::unique_ptr<Poppler::Document> document =
        Poppler::Document::loadFromData(renderBytes, renderPassword, renderPassword);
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
    std::call_once(renderFileMade, [this] { renderFile = PDFRenderProcess::makeDocumentFile(renderBytes); });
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

const QByteArray &PDFSource::password() const
{
    return d->password;
}

QPDF &PDFSource::qpdf() const
{
    return d->qpdf;
}

int PDFSource::pageCount() const
{
    return int(d->pages.size());
}

QPDFObjectHandle PDFSource::pageObject(int index) const
{
    return d->pages.at(size_t(index));
}

bool PDFSource::isEncrypted() const
{
    return d->qpdf.isEncrypted();
}

bool PDFSource::ownerPasswordMatched() const
{
    return d->qpdf.isEncrypted() && d->qpdf.ownerPasswordMatched();
}

PDFSource::RenderPage PDFSource::renderPage(int index) const
{
    std::unique_ptr<Poppler::Document> document = d->popplerDocument();
    if (!document)
        return nullptr;
    Poppler::Page *page = index >= 0 && index < document->numPages() ? document->page(index).release() : nullptr;
    if (!page) {
        d->popplerDocuments->give(std::move(document));
        return nullptr;
    }
    return RenderPage(page, RenderPageRelease(d->popplerDocuments, std::move(document)));
}

QImage PDFSource::renderImage(const PDFRenderProcess::Request &request, const std::atomic_bool *cancelled) const
{
    std::unique_ptr<PDFRenderProcess> process = d->renderProcesses.take();
    // One that ended while it waited (killed for memory) is replaced.
    if (!process || !process->isAlive())
        process = d->startRenderProcess();
    const QImage image = process->render(request, cancelled);
    if (process->isAlive())
        d->renderProcesses.give(std::move(process));
    return image;
}

void PDFSource::prepareRendering() const
{
    std::call_once(d->renderingPrepared, [this] { d->renderProcesses.give(d->startRenderProcess()); });
}

QRectF PDFSource::renderMediaBox(int index) const
{
    return d->renderMediaBoxes.at(size_t(index));
}
