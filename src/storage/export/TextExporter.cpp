#include "TextExporter.h"

#include "RTFWriter.h"
#include "platform/core/WritableFileTarget.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFPageText.h"
#include "platform/pdf/PDFSelection.h"
#include "platform/pdf/PDFSource.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include <set>
#include <utility>

namespace {

// A reader of a file's text holds what it read of every page it read: it
// is let go of after this many pages, so that the file's pages are not all
// held at once.
constexpr int kPagesPerReader = 100;

QString tr(const char *text)
{
    return QCoreApplication::translate("PDFOrvelDocument", text);
}

void appendUtf16(QByteArray &data, QStringView text)
{
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        data += char(unit & 0xff);
        data += char(unit >> 8);
    }
}

// The page's string as the page holds it, else read for this one use: the
// page and the texts kept at hand keep none of it, so that writing a long
// document's text does not leave it all held by its pages.
QString pageString(const PDFPage &page)
{
    if (const std::optional<QString> known = page.knownString())
        return *known;
    return PDFPageText::fromSourcePage(*page.source(), page.sourcePageIndex())->string();
}

// The pages' text one page at a time, each as it is read: the document's
// whole text is never held, twice over, as one string and its bytes. Pages
// are joined by a line break unless one ends the text before. False when
// the pages have no text; nothing is committed then.
bool writePlainText(const PDFDocument &document, QSaveFile &file)
{
    QByteArray data;
    appendUtf16(data, QString(QChar(QChar::ByteOrderMark)));
    bool written = false;
    QChar last;
    std::set<const PDFSource *> read;
    for (int index = 0; index < document.pageCount(); ++index) {
        const std::shared_ptr<PDFPage> page = document.pageAtIndex(index);
        const QString text = pageString(*page);
        read.insert(page->source().get());
        if ((index + 1) % kPagesPerReader == 0) {
            for (const PDFSource *source : std::exchange(read, {}))
                source->releaseIdleWordReaders();
        }
        if (text.isEmpty())
            continue;
        if (written && last != QLatin1Char('\n'))
            appendUtf16(data, u"\n");
        appendUtf16(data, text);
        written = true;
        last = text.back();
        // A write that fails fails the commit too.
        if (file.write(data) != data.size())
            break;
        data.clear();
    }
    return written;
}

} // namespace

namespace TextExporter {

ExportResult saveDocumentText(const PDFDocument &document, const QString &path)
{
    ExportResult result;
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension != QLatin1String("rtf") && extension != QLatin1String("txt")) {
        result.errorMessage = tr("Text can be exported only to an RTF file (.rtf) or a plain text file (.txt).");
        return result;
    }
    if (const QString refusal = writableFileTargetError(path); !refusal.isEmpty()) {
        result.errorMessage = tr("The text could not be written: %1").arg(refusal);
        return result;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.errorMessage = tr("The text could not be written: %1").arg(file.errorString());
        return result;
    }
    bool hasText = false;
    if (extension == QLatin1String("rtf")) {
        const std::shared_ptr<PDFSelection> all = document.selectionForEntireDocument();
        const QList<PDFTextRun> runs = all ? all->attributedString() : QList<PDFTextRun>();
        hasText = std::any_of(runs.begin(), runs.end(), [](const PDFTextRun &run) { return !run.text.isEmpty(); });
        if (hasText)
            file.write(RTFWriter::data(runs));
    } else {
        hasText = writePlainText(document, file);
    }
    if (!hasText) {
        file.cancelWriting();
        result.errorMessage = tr("The document has no text to export.");
        return result;
    }
    if (!file.commit()) {
        result.errorMessage = tr("The text could not be written: %1").arg(file.errorString());
        return result;
    }
    result.writtenFiles.append(path);
    return result;
}

} // namespace TextExporter
