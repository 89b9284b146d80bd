#pragma once

#include <QByteArray>
#include <QRectF>
#include <QString>

#include <memory>
#include <stdexcept>

class QPDF;
class QPDFObjectHandle;
namespace Poppler {
class Document;
class Page;
}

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
// its five boxes at any rotation by placing that one rendering. Annotations
// are hidden when it is rendered. Where no page needs a change the render
// copy is the file itself.
//
// Pages copied or moved between documents share their source. The QPDF
// belongs to the main thread; poppler documents are not thread-safe, so each
// thread that renders gets its own from the same bytes.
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
    QPDF &qpdf() const;
    int pageCount() const;
    // Pages are found as they are asked for: main thread only.
    QPDFObjectHandle pageObject(int index) const;
    // The index of the page a page object of this file is; -1 if none.
    int pageIndexOfObject(QPDFObjectHandle object) const;

    bool isEncrypted() const;
    // True when the password given opened the file as its owner.
    bool ownerPasswordMatched() const;

    // The render copy's page at index, in this thread's poppler document;
    // null when poppler cannot read it.
    std::unique_ptr<Poppler::Page> renderPage(int index) const;
    // The media box, in PDF user space, that the render copy's page covers.
    // A worker may ask for the pages the main thread has asked for.
    QRectF renderMediaBox(int index) const;

private:
    PDFSource();
    struct Private;
    std::unique_ptr<Private> d;
};
