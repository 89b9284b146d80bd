/*
 * Turns a local file into page content by settling its kind from its name and bytes and passing it
 * to a matching loader. OVContentFromURL deals with three extensions itself and sends everything
 * else to loadFile, which gets the bytes from readFile and then tests for PDF, image, office text,
 * HTML and plain text, in that order. HTML read directly and HTML produced by the converter both
 * end in richText, which limits nesting depth first and table size second. A failure travels back
 * as an OVLoadedContent carrying the message to show, so callers return it as they would a result.
 */
#include "foundation/OVContentHelpers.h"

#include "foundation/OVHtmlNesting.h"
#include "foundation/OVHtmlTables.h"
#include "foundation/OVImageResolution.h"
#include "foundation/OVOfficeConverter.h"
#include "platform/core/RegularFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace {

// Texts are looked up under the context "Localizable"; one without a translation comes back
// unchanged.
QString tr(const char *text)
{
    return QCoreApplication::translate("Localizable", text);
}

QString displayName(const QString &path)
{
    return QFileInfo(path).fileName();
}

OVLoadedContent notFound(const QString &path)
{
    return OVLoadedContent::failure(
        tr("The file \u201c%1\u201d couldn\u2019t be opened because there is no such file.").arg(displayName(path)));
}

OVLoadedContent notPermitted(const QString &path)
{
    return OVLoadedContent::failure(
        tr("The file \u201c%1\u201d couldn\u2019t be opened because you don\u2019t have permission to view it.")
            .arg(displayName(path)));
}

// For content that no loader here takes, whereas damaged is for a file that should have been
// readable but failed.
OVLoadedContent unreadableFormat(const QString &path)
{
    return OVLoadedContent::failure(
        tr("The file \u201c%1\u201d couldn\u2019t be opened because PDFOrvel Pro can\u2019t read files of this type.")
            .arg(displayName(path)));
}

OVLoadedContent damaged(const QString &path)
{
    return OVLoadedContent::failure(
        tr("The file \u201c%1\u201d couldn\u2019t be opened. It may be damaged or use a format PDFOrvel Pro "
           "doesn\u2019t recognise.")
            .arg(displayName(path)));
}

OVLoadedContent tooLarge(const QString &path)
{
    return OVLoadedContent::failure(
        tr("The file \u201c%1\u201d couldn\u2019t be opened because it is too large.").arg(displayName(path)));
}

// Far beyond any picture, text or document a page takes content from.
constexpr qint64 kLargestContentFile = qint64(2) << 30;

// Reads the whole of an ordinary file, or says in the user's words why it
// cannot: a named pipe would be waited on for ever and a device read without
// end, so neither is read from.
std::optional<QByteArray> readFile(const QString &path, OVLoadedContent &failure)
{
    // Every status but Open fills failure and returns nothing, so a caller may use failure only
    // when no bytes come back.
    const RegularFile file = RegularFile::open(path);
    switch (file.status()) {
    case RegularFile::Status::Missing:
        failure = notFound(path);
        return std::nullopt;
    case RegularFile::Status::NotAFile:
        failure = unreadableFormat(path);
        return std::nullopt;
    case RegularFile::Status::Unreadable:
        // The permissions tell the two causes apart: a file the user may read but that still would
        // not open is reported as damaged.
        failure = QFileInfo(path).isReadable() ? damaged(path) : notPermitted(path);
        return std::nullopt;
    case RegularFile::Status::Open:
        break;
    }
    // Checked before readAll, so an oversized file is never brought into memory. A file of exactly
    // 2 GiB still passes.
    if (file.size() > kLargestContentFile) {
        failure = tooLarge(path);
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    // A read error, or a file that changes size while being read, gives a different count; partial
    // content is never passed on.
    if (bytes.size() != file.size()) {
        failure = damaged(path);
        return std::nullopt;
    }
    return bytes;
}

bool inheritsAny(const QMimeType &type, std::initializer_list<const char *> names)
{
    // inherits also follows parent types, so a type derived from one of the names matches too.
    return std::any_of(names.begin(), names.end(),
                       [&](const char *name) { return type.inherits(QString::fromLatin1(name)); });
}

bool isOfficeDocument(const QMimeType &type)
{
    return inheritsAny(type, {"application/rtf", "text/rtf", "application/msword",
                              "application/vnd.openxmlformats-officedocument.wordprocessingml.document",
                              "application/vnd.oasis.opendocument.text"});
}

bool isHtml(const QMimeType &type)
{
    return inheritsAny(type, {"text/html", "application/xhtml+xml"});
}

// A file is tried as an image when its type says so or, for a file whose type
// is not text, when an image reader recognises its content: text files are not
// offered to the readers, some of which accept text that merely looks like a
// header of theirs.
bool looksLikeImage(const QMimeType &type, const QByteArray &bytes)
{
    // Must come before the text test: SVG is an image type that also inherits text/plain through
    // XML, and would otherwise be refused here.
    if (type.name().startsWith(QLatin1String("image/")))
        return true;
    if (type.inherits(QStringLiteral("text/plain")))
        return false;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return !QImageReader::imageFormat(&buffer).isEmpty();
}

OVLoadedContent loadImage(const QString &path, const QByteArray &bytes, const QMimeType &type)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Has to be set before read, which then applies the orientation stored in the picture, such as
    // a camera's EXIF rotation.
    reader.setAutoTransform(true);
    const QImage image = OVImageAtRecordedResolution(reader.read(), bytes);
    if (!image.isNull())
        return OVLoadedContent::image(image);
    // Chooses the message after a failed read: damaged if Qt has a reader for the type or still
    // recognises the content, otherwise a type that can't be read.
    const bool readableType = QImageReader::supportedMimeTypes().contains(type.name().toLatin1());
    return readableType || reader.canRead() ? damaged(path) : unreadableFormat(path);
}

QString decodePlainText(const QByteArray &bytes)
{
    // Without an expected first character, this finds an encoding only from a byte order mark;
    // most text files have none and go on to the UTF-8 attempt.
    if (const auto encoding = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*encoding);
        return decoder(bytes);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

QString decodeHtml(const QByteArray &bytes)
{
    // The encoding comes from a byte order mark or the charset in a meta tag; a charset Qt can't
    // convert is read as UTF-8.
    QStringDecoder decoder(QStringConverter::encodingForHtml(bytes).value_or(QStringConverter::Utf8));
    return decoder(bytes);
}

// Tables with more cells than this in all are read as text.
constexpr qsizetype MaxHtmlTableCells = 5000;

OVLoadedContent richText(const QString &path, const QString &html)
{
    // Each step works on the output of the one before, so table tags dropped for their depth no
    // longer count towards the cell limit. Both steps report what they changed, and each can add
    // its own notice.
    const OVShallowHtml shallow = OVHtmlWithDepthAtMost(html, OVMaxHtmlDepth);
    const OVSmallTablesHtml small = OVHtmlWithTableCellsAtMost(shallow.html, MaxHtmlTableCells);
    QStringList notices;
    if (shallow.flattenedTags > 0)
        notices.append(tr("The file \u201c%1\u201d nests its text more than %2 levels deep; the deeper levels were "
                          "read as plain text.")
                           .arg(displayName(path))
                           .arg(OVMaxHtmlDepth));
    if (small.rowsAsText > 0)
        notices.append(tr("The tables of \u201c%1\u201d have more than %2 cells: %3 of their rows were read as lines "
                          "of text, their cells separated by tabs.")
                           .arg(displayName(path))
                           .arg(MaxHtmlTableCells)
                           .arg(small.rowsAsText));
    return OVLoadedContent::attributedString(OVRichTextOfHtml(small), notices.join(QLatin1Char(' ')));
}

// documentName replaces path in the notices when the file converted is only a part of the
// document: for an RTFD folder the user sees the folder's name, not TXT.rtf.
OVLoadedContent loadConvertedText(const QString &path, const OVOfficeConverter::StillWanted &stillWanted,
                                  const QString &documentName = {})
{
    OVOfficeConverter converter;
    converter.setStillWanted(stillWanted);
    // Pictures embedded as data URLs travel with the text.
    const OVOfficeConverter::Result result =
        converter.convert(path, QStringLiteral("html:HTML (StarWriter):EmbedImages"), documentName);
    if (!result.succeeded())
        return OVLoadedContent::failure(result.errorString);
    return richText(documentName.isEmpty() ? path : documentName, decodeHtml(result.output));
}

OVLoadedContent loadFile(const QString &path, const OVOfficeConverter::StillWanted &stillWanted)
{
    OVLoadedContent failure;
    const std::optional<QByteArray> bytes = readFile(path, failure);
    if (!bytes)
        return failure;

    const QMimeDatabase mimeDatabase;
    // The bytes alone decide here, so a PDF loads as one whatever its name, even as "scan.txt".
    if (mimeDatabase.mimeTypeForData(*bytes).inherits(QStringLiteral("application/pdf")))
        return OVLoadedContent::pdfDocument(*bytes);
    // The name now counts as well: a .docx file, for instance, is a ZIP archive by its bytes, and
    // its extension helps to tell it from other archives.
    const QMimeType type = mimeDatabase.mimeTypeForFileNameAndData(path, *bytes);
    if (looksLikeImage(type, *bytes))
        return loadImage(path, *bytes, type);
    // The office and HTML tests must stay ahead of the plain text test, because HTML and RTF types
    // also inherit text/plain and would be shown as raw markup.
    if (isOfficeDocument(type))
        return loadConvertedText(path, stillWanted);
    if (isHtml(type))
        return richText(path, decodeHtml(*bytes));
    if (type.inherits(QStringLiteral("text/plain")))
        return OVLoadedContent::plainText(decodePlainText(*bytes));
    // Named as a PDF but not one.
    return type.inherits(QStringLiteral("application/pdf")) ? damaged(path) : unreadableFormat(path);
}

} // namespace

QString OVPathTypeString(const QString &path)
{
    const QFileInfo info(path);
    const QString extension = info.suffix().toLower();
    // A folder or a missing path without an extension stops here with an empty string; only an
    // existing file has its content examined.
    if (!extension.isEmpty() || !info.isFile())
        return extension;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchContent);
    return type.inherits(QStringLiteral("application/pdf")) ? QStringLiteral("pdf") : QString();
}

OVLoadedContent OVContentFromURL(const QUrl &url, const OVOfficeConverter::StillWanted &stillWanted)
{
    const QString path = url.toLocalFile();
    const QString type = OVPathTypeString(path);
    // Taken by extension before any content test, so the bytes are handed on whatever they hold.
    if (type == QLatin1String("pdfq")) {
        OVLoadedContent failure;
        const std::optional<QByteArray> bytes = readFile(path, failure);
        return bytes ? OVLoadedContent::archiveData(*bytes) : failure;
    }
    if (type == QLatin1String("textclipping"))
        return QFileInfo::exists(path) ? unreadableFormat(path) : notFound(path);
    if (type == QLatin1String("rtfd")) {
        // An RTFD document is a folder holding its text as TXT.rtf.
        const QString text = path + QStringLiteral("/TXT.rtf");
        // A folder without TXT.rtf is reported as not found under the folder's own name.
        return QFileInfo::exists(text) ? loadConvertedText(text, stillWanted, displayName(path)) : notFound(path);
    }
    return loadFile(path, stillWanted);
}

float OVTextHeightForWidth(const QTextDocumentFragment &text, float width)
{
    // The isfinite test is needed for NaN, for which width <= 0 is false.
    if (text.isEmpty() || !std::isfinite(width) || width <= 0)
        return 0;
    QTextDocument document;
    // Qt's default margin would narrow the lines and add to the height.
    document.setDocumentMargin(0);
    document.setTextWidth(width);
    QTextCursor(&document).insertFragment(text);
    return float(document.size().height());
}

qint16 OVSetHasBundleBit(const QString &path, bool)
{
    return QFileInfo::exists(path) ? 0 : OVFileNotFoundStatus;
}
