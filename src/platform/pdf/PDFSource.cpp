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
#include <map>
#include <mutex>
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

    void open();
    QString unreadableReason() const;
    void makeRenderCopy();
    QByteArray incrementalRenderCopy(const std::vector<int> &changed);
    QByteArray rewrittenRenderCopy() const;
    Poppler::Document *popplerDocument() const;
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
    // Poppler walks a form's whole field tree, which fields sharing their
    // kids make exponential; the kit draws the fields itself.
    const bool intact = !qpdf.anyWarnings() && bytes.startsWith("%PDF") && !qpdf.getRoot().hasKey("/AcroForm");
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
        copy.getRoot().removeKey("/AcroForm");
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

Poppler::Document *PDFSource::Private::popplerDocument() const
{
    QMutexLocker locker(&popplerLock);
    std::unique_ptr<Poppler::Document> &document = popplerDocuments[QThread::currentThreadId()];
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

std::unique_ptr<Poppler::Page> PDFSource::renderPage(int index) const
{
    Poppler::Document *document = d->popplerDocument();
    if (!document || index < 0 || index >= document->numPages())
        return nullptr;
    return document->page(index);
}

QRectF PDFSource::renderMediaBox(int index) const
{
    return d->renderMediaBoxes.at(size_t(index));
}
