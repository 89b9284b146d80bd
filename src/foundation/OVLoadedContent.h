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
    // notice: what of the file's text was left out, in the user's words.
    static OVLoadedContent attributedString(const QTextDocumentFragment &text, const QString &notice = {});
    // Rich text that is plain: it keeps the text as read, which can be laid
    // out a stretch at a time, and makes the rich text only when asked.
    static OVLoadedContent plainText(const QString &text);
    static OVLoadedContent failure(const QString &errorString);

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::Nothing; }

    // The bytes of an ArchiveData or PDFDocument content.
    const QByteArray &data() const { return m_data; }
    const QImage &image() const { return m_image; }
    const QTextDocumentFragment &attributedString() const;
    // The text of plain text; null for any other content.
    const QString &plainText() const { return m_plainText; }
    const QString &errorString() const { return m_errorString; }
    // What reading left out of the file; empty when nothing was.
    const QString &notice() const { return m_notice; }

private:
    Kind m_kind = Kind::Nothing;
    QByteArray m_data;
    QImage m_image;
    mutable QTextDocumentFragment m_text;
    QString m_plainText;
    QString m_errorString;
    QString m_notice;
};
