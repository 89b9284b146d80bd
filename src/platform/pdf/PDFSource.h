#pragma once

#include "PDFRenderProcess.h"

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class PDFNamedDestinations;
class PDFPageGeometry;
class PDFPageWordReader;
class QPDF;
class QPDFObjectHandle;
namespace Poppler {
class Document;
class Page;
}
template <class T>
class PDFLeasePool;

// Why a PDF could not be opened, in the user's words.
class PDFSourceError : public std::runtime_error
{
public:
    enum Kind { Unreadable, PasswordRequired };
    PDFSourceError(Kind kind, const QString &message);
    Kind kind() const { return m_kind; }
    QString message() const { return m_message; }

private:
    Kind m_kind;
    QString m_message;
};

// The bytes of one PDF file and what is made of them: one QPDF holding its
// objects, for reading pages and copying them into written files, and on
// demand a poppler document of a render copy, for drawing and text.
//
// The render copy is the same file with every page's crop box widened to its
// media box and its rotation removed, so that a page can be drawn in any of
// its five boxes at any rotation by placing that one rendering. It holds no
// annotations and no form: the kit draws annotations itself. Where nothing
// needs a change the render copy is the file itself; where some pages do,
// the file with an update of those pages.
//
// Pages copied or moved between documents share their source. The QPDF
// belongs to the main thread. Poppler documents are not thread-safe: a
// thread that reads a page borrows a document of the render copy for as long
// as it holds the page. Drawing happens in render processes (see
// PDFRenderProcess), borrowed the same way from a few kept idle (see
// PDFRenderProcessPool), and killed with the source.
class PDFSource
{
public:
    // Reads a PDF. Damaged files are repaired where qpdf can. Throws
    // PDFSourceError when the bytes are no PDF that can be read, or when the
    // file is encrypted and the password opens it neither as user nor owner.
    static std::shared_ptr<PDFSource> fromData(const QByteArray &bytes, const QByteArray &password = {});
    ~PDFSource();

    PDFSource(const PDFSource &) = delete;
    PDFSource &operator=(const PDFSource &) = delete;

    const QByteArray &data() const;
    // The password the source was opened with; empty for unencrypted files.
    const QByteArray &password() const;
    // Only on the thread that opened the file (the main thread for the
    // model's files); a debug build stops elsewhere.
    QPDF &qpdf() const;
    int pageCount() const;
    // Pages are found as they are asked for: as qpdf(), on the thread that
    // opened the file only.
    QPDFObjectHandle pageObject(int index) const;
    // The page's boxes and rotation, inherited ones included; a letter-size
    // page, with a repair noted, where the page cannot be read.
    PDFPageGeometry pageGeometry(int index) const;
    // The index of the page a page object of this file is; -1 if none.
    int pageIndexOfObject(QPDFObjectHandle object) const;
    // An object of the file read alone, as a copy whose references are the
    // file's, where qpdf would parse every object of the object stream it
    // is in: a long file keeps its pages and their links in hundreds of
    // them. The object itself where it is no reference or cannot be read so
    // (in a file qpdf repaired). Main thread only, as the QPDF.
    QPDFObjectHandle readAlone(QPDFObjectHandle object) const;
    // The file's named destinations; main thread only, as the QPDF.
    const PDFNamedDestinations &namedDestinations() const;

    // What reading the file had to repair or guess, each once, in the
    // user's words: a part that could not be read is left out or given a
    // default, and noted here (from any thread).
    void noteRepair(const QString &repair) const;
    QStringList repairs() const;

    bool isEncrypted() const;
    // What qpdf repaired to read the file when it was opened, in its words.
    const QStringList &openingRepairs() const;
    // Whether reading the file took repairs, on opening or since: what qpdf
    // read is not what the file holds.
    bool isRepaired() const;
    // The entries of the file's identifier (the trailer's ID), in order;
    // none when it has none. Main thread only, as the QPDF.
    QList<QByteArray> fileIdentifier() const;
    // True when the password given opened the file as its owner.
    bool ownerPasswordMatched() const;

    // Hands a borrowed poppler document back to its source when the page
    // read from it goes.
    class RenderPageRelease
    {
    public:
        RenderPageRelease();
        RenderPageRelease(std::weak_ptr<PDFLeasePool<Poppler::Document>> pool,
                          std::unique_ptr<Poppler::Document> document);
        RenderPageRelease(RenderPageRelease &&) noexcept;
        RenderPageRelease &operator=(RenderPageRelease &&) noexcept;
        ~RenderPageRelease();
        void operator()(Poppler::Page *page);

    private:
        std::weak_ptr<PDFLeasePool<Poppler::Document>> m_pool;
        std::unique_ptr<Poppler::Document> m_document;
    };
    using RenderPage = std::unique_ptr<Poppler::Page, RenderPageRelease>;

    // The render copy's page at index, for reading on this thread while it
    // is held; null when poppler cannot read it.
    RenderPage renderPage(int index) const;
    // A reader of the render copy's page text lent to the calling thread
    // for as long as it holds it, for reading many pages with one; null when
    // poppler cannot read the copy.
    std::shared_ptr<PDFPageWordReader> wordReader() const;
    // Lets go of the word readers lent out before and given back: after a
    // read through many pages, each holds what it read of every page.
    void releaseIdleWordReaders() const;
    // The render copy's page drawn as request says, by a render process;
    // null when it cannot be drawn within PDFRenderProcess::timeLimit() or
    // cancelled became true meanwhile.
    QImage renderImage(const PDFRenderProcess::Request &request, const std::atomic_bool *cancelled = nullptr) const;
    // Starts a render process ahead of the first drawing, so that its start
    // overlaps the caller's work; once per source.
    void prepareRendering() const;
    // Whether sources opened from now on prepare their rendering before
    // reading the file, betting that it is its own render copy (an intact
    // file, as most are), so that the process starts while qpdf reads.
    // For programs that show what they open; off by default.
    static void setPreparesRenderingOnOpening(bool prepares);
    // The media box, in PDF user space, that the render copy's page covers.
    // A worker may ask for the pages the main thread has asked for.
    QRectF renderMediaBox(int index) const;

    // Every page's boxes and rotation as the file says, read in one pass
    // over its page tree when first asked for (looking each page up reads
    // most of a long file); nothing when the tree cannot be read so (see
    // PDFPageTreeReader). Main thread only.
    const std::optional<std::vector<PDFPageGeometry>> &pageGeometries() const;

private:
    PDFSource();
    void assertOpeningThread() const;
    struct Private;
    std::unique_ptr<Private> d;
};
