#include "foundation/OVLoadedContent.h"

OVLoadedContent OVLoadedContent::archiveData(const QByteArray &bytes)
{
    OVLoadedContent content;
    content.m_kind = Kind::ArchiveData;
    content.m_data = bytes;
    return content;
}

OVLoadedContent OVLoadedContent::pdfDocument(const QByteArray &bytes)
{
    OVLoadedContent content;
    content.m_kind = Kind::PDFDocument;
    content.m_data = bytes;
    return content;
}

OVLoadedContent OVLoadedContent::image(const QImage &image)
{
    OVLoadedContent content;
    content.m_kind = Kind::Image;
    content.m_image = image;
    return content;
}

OVLoadedContent OVLoadedContent::attributedString(const QTextDocumentFragment &text)
{
    OVLoadedContent content;
    content.m_kind = Kind::AttributedString;
    content.m_text = text;
    return content;
}

OVLoadedContent OVLoadedContent::failure(const QString &errorString)
{
    OVLoadedContent content;
    content.m_errorString = errorString;
    return content;
}
