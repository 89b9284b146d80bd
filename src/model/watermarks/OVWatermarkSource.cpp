/*
 * Builds watermark sources from images, rich text, PDF bytes or loaded content. Each factory
 * starts from an empty source and sets the kind only once its input has proved usable, so a
 * rejected input comes back as a null source rather than an error. Picture sizes are worked out
 * here once and kept with the source.
 */
#include "OVWatermarkSource.h"

#include "foundation/OVImageResolution.h"
#include "foundation/OVLoadedContent.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"

OVWatermarkSource OVWatermarkSource::image(const QImage &image)
{
    OVWatermarkSource source;
    if (image.isNull())
        return source;
    source.m_kind = Kind::Image;
    source.m_image = image;
    source.m_pictureSize = OVImageSizeInPoints(image);
    return source;
}

// Empty text still makes a source of kind Text, so isNull() is false for it.
OVWatermarkSource OVWatermarkSource::text(const QTextDocumentFragment &text)
{
    OVWatermarkSource source;
    source.m_kind = Kind::Text;
    source.m_text = text;
    return source;
}

OVWatermarkSource OVWatermarkSource::pdf(const QByteArray &bytes)
{
    OVWatermarkSource source;
    const std::unique_ptr<PDFDocument> document = PDFDocument::makeWithData(bytes);
    if (!document || document->pageCount() == 0)
        return source;
    source.m_kind = Kind::PDF;
    // The bytes are kept beside the parsed page because comparison and archiving work on them.
    source.m_pdf = bytes;
    // The page keeps its source alive without the document.
    source.m_pdfPage = document->pageAtIndex(0);
    source.m_pictureSize = source.m_pdfPage->sizeForBox(PDFDisplayBox::Crop);
    return source;
}

OVWatermarkSource OVWatermarkSource::fromLoadedContent(const OVLoadedContent &content)
{
    switch (content.kind()) {
    case OVLoadedContent::Kind::Image:
        return image(content.image());
    case OVLoadedContent::Kind::AttributedString:
        return text(content.attributedString());
    // Passes the raw data on, so pdf() parses it again and applies its own check for a page.
    case OVLoadedContent::Kind::PDFDocument:
        return pdf(content.data());
    case OVLoadedContent::Kind::Nothing:
    case OVLoadedContent::Kind::ArchiveData:
        break;
    }
    return {};
}

// Text is compared as HTML because QTextDocumentFragment has no equality operator. The PDF page
// object is left out: two sources made from the same bytes hold separate pages yet are equal.
bool OVWatermarkSource::operator==(const OVWatermarkSource &other) const
{
    return m_kind == other.m_kind && m_image == other.m_image && m_text.toHtml() == other.m_text.toHtml()
           && m_pdf == other.m_pdf;
}
