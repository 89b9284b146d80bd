#include "OVWatermarkSource.h"

#include "foundation/OVLoadedContent.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"

namespace {

// An image's size in points: at its own resolution when it records one, else
// one pixel a point.
QSizeF imageSizeInPoints(const QImage &image)
{
    const double dotsPerPointX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 / 72.0 : 1.0;
    const double dotsPerPointY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * 0.0254 / 72.0 : 1.0;
    return QSizeF(image.width() / dotsPerPointX, image.height() / dotsPerPointY);
}

} // namespace

OVWatermarkSource OVWatermarkSource::image(const QImage &image)
{
    OVWatermarkSource source;
    if (image.isNull())
        return source;
    source.m_kind = Kind::Image;
    source.m_image = image;
    source.m_pictureSize = imageSizeInPoints(image);
    return source;
}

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
    case OVLoadedContent::Kind::PDFDocument:
        return pdf(content.data());
    case OVLoadedContent::Kind::Nothing:
    case OVLoadedContent::Kind::ArchiveData:
        break;
    }
    return {};
}

bool OVWatermarkSource::operator==(const OVWatermarkSource &other) const
{
    return m_kind == other.m_kind && m_image == other.m_image && m_text.toHtml() == other.m_text.toHtml()
           && m_pdf == other.m_pdf;
}
