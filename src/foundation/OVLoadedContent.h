#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTextDocumentFragment>

// What a file held, as the richest form the application reads it in. The
// kind tells the caller what it got: the bytes of a PDF document (opened by
// the PDF kit), the raw bytes of an older single-file document (unarchived by
// its reader), an image, or rich text. When nothing loaded, errorString()
// says why in words fit to show the user.
class OVLoadedContent
{
public:
    enum class Kind { Nothing, ArchiveData, PDFDocument, Image, AttributedString };

    static OVLoadedContent archiveData(const QByteArray &bytes);
    static OVLoadedContent pdfDocument(const QByteArray &bytes);
    static OVLoadedContent image(const QImage &image);
    static OVLoadedContent attributedString(const QTextDocumentFragment &text);
    static OVLoadedContent failure(const QString &errorString);

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::Nothing; }

    // The bytes of an ArchiveData or PDFDocument content.
    const QByteArray &data() const { return m_data; }
    const QImage &image() const { return m_image; }
    const QTextDocumentFragment &attributedString() const { return m_text; }
    const QString &errorString() const { return m_errorString; }

private:
    Kind m_kind = Kind::Nothing;
    QByteArray m_data;
    QImage m_image;
    QTextDocumentFragment m_text;
    QString m_errorString;
};
