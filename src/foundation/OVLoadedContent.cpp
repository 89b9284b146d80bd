/*
 * Builds results of reading a file through factories that set the kind together with the members
 * belonging to it. Plain text shares the rich text's kind and is converted to a fragment on first
 * request.
 */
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

OVLoadedContent OVLoadedContent::attributedString(const QTextDocumentFragment &text, const QString &notice)
{
    OVLoadedContent content;
    content.m_kind = Kind::AttributedString;
    content.m_text = text;
    content.m_notice = notice;
    return content;
}

OVLoadedContent OVLoadedContent::plainText(const QString &text)
{
    OVLoadedContent content;
    content.m_kind = Kind::AttributedString;
    // Plain text is never stored null, so an empty file still differs from content that is not
    // plain text.
    content.m_plainText = text.isNull() ? QStringLiteral("") : text;
    return content;
}

const QTextDocumentFragment &OVLoadedContent::attributedString() const
{
    // The fragment is kept in a mutable member, so a const call may write to the object and later
    // calls reuse the result.
    if (m_text.isEmpty() && !m_plainText.isEmpty())
        m_text = QTextDocumentFragment::fromPlainText(m_plainText);
    return m_text;
}

OVLoadedContent OVLoadedContent::failure(const QString &errorString)
{
    OVLoadedContent content;
    // The kind stays Nothing, which makes isNull() true.
    content.m_errorString = errorString;
    return content;
}
