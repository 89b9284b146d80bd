#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QTextDocumentFragment>

#include <memory>

class PDFPage;

class OVLoadedContent;

// What a watermark draws when it does not draw its name: an image, rich text,
// or the first page of a PDF document, kept as the document's bytes so that
// it stays vector wherever it is drawn.
class OVWatermarkSource
{
public:
    enum class Kind { None, Image, Text, PDF };

    OVWatermarkSource() = default;
    static OVWatermarkSource image(const QImage &image);
    static OVWatermarkSource text(const QTextDocumentFragment &text);
    // Nothing when bytes are not a PDF document with a page.
    static OVWatermarkSource pdf(const QByteArray &bytes);
    // Nothing for content a watermark cannot draw.
    static OVWatermarkSource fromLoadedContent(const OVLoadedContent &content);

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::None; }
    // Images and PDF pages.
    bool isPicture() const { return m_kind == Kind::Image || m_kind == Kind::PDF; }

    const QImage &imageValue() const { return m_image; }
    const QTextDocumentFragment &textValue() const { return m_text; }
    const QByteArray &pdfData() const { return m_pdf; }
    // The size of a picture in points: an image at its resolution, a PDF page
    // at its crop box as seen.
    QSizeF pictureSize() const { return m_pictureSize; }
    // The PDF source's page.
    std::shared_ptr<PDFPage> pdfPage() const { return m_pdfPage; }

    bool operator==(const OVWatermarkSource &other) const;

private:
    Kind m_kind = Kind::None;
    QImage m_image;
    QTextDocumentFragment m_text;
    QByteArray m_pdf;
    QSizeF m_pictureSize;
    std::shared_ptr<PDFPage> m_pdfPage;
};
