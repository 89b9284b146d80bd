#include "TextExporter.h"

#include "RTFWriter.h"
#include "platform/core/WritableFileTarget.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFPageText.h"
#include "platform/pdf/PDFSource.h"
#include "platform/pdf/PDFTextFonts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include <functional>
#include <optional>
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

// Calls read with each page of document in order until it answers false.
// The file's text readers are let go of every kPagesPerReader pages and at
// the end, so that none is left holding the pages it read.
void forEachPage(const PDFDocument &document, const std::function<bool(const PDFPage &)> &read)
{
    std::set<const PDFSource *> sources;
    const auto release = [&sources] {
        for (const PDFSource *source : std::exchange(sources, {}))
            source->releaseIdleWordReaders();
    };
    for (int index = 0; index < document.pageCount(); ++index) {
        const std::shared_ptr<PDFPage> page = document.pageAtIndex(index);
        sources.insert(page->source().get());
        if (!read(*page))
            break;
        if ((index + 1) % kPagesPerReader == 0)
            release();
    }
    release();
}

// What the page holds of its text, else its text read for this one use: the
// page and the texts kept at hand keep none of it, so that writing a long
// document's text does not leave it all held by its pages.
QString pageString(const PDFPage &page)
{
    if (const std::optional<QString> known = page.knownString())
        return *known;
    return PDFPageText::fromSourcePage(*page.source(), page.sourcePageIndex())->string();
}

// As pageString, the page's text with its bounds and the fonts of its words,
// which are read when first asked for.
std::shared_ptr<const PDFPageText> pageTextWithFonts(const PDFPage &page)
{
    if (std::shared_ptr<const PDFPageText> known = page.knownTextLayout())
        return known;
    return PDFPageText::fromSourcePage(*page.source(), page.sourcePageIndex(), {},
                                       PDFTextFonts::reader(page.source(), page.sourcePageIndex()));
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
    forEachPage(document, [&](const PDFPage &page) {
        const QString text = pageString(page);
        if (text.isEmpty())
            return true;
        if (written && last != QLatin1Char('\n'))
            appendUtf16(data, u"\n");
        appendUtf16(data, text);
        written = true;
        last = text.back();
        // A write that fails fails the commit too.
        const bool wrote = file.write(data) == data.size();
        data.clear();
        return wrote;
    });
    return written;
}

// The pages' text in its fonts, read a page at a time as above and joined
// the same way; text in the font of the text before it continues its run,
// across pages too. False when the pages have no text.
bool writeRichText(const PDFDocument &document, QSaveFile &file)
{
    RTFWriter rtf;
    std::optional<PDFTextFont> runFont;
    const auto append = [&rtf, &runFont](QStringView text, const PDFTextFont &font) {
        if (runFont != font) {
            rtf.startRun(font);
            runFont = font;
        }
        rtf.appendText(text);
    };
    QChar last;
    forEachPage(document, [&](const PDFPage &page) {
        const std::shared_ptr<const PDFPageText> layout = pageTextWithFonts(page);
        const QString &text = layout->string();
        if (text.isEmpty())
            return true;
        if (runFont && last != QLatin1Char('\n'))
            append(u"\n", *runFont);
        const QList<std::pair<PDFTextRange, PDFTextFont>> fontRuns = layout->fontRuns({0, int(text.size())});
        if (fontRuns.isEmpty())
            append(text, PDFTextFont());
        for (const auto &[fragment, font] : fontRuns)
            append(QStringView(text).mid(fragment.location, fragment.length), font);
        last = text.back();
        return true;
    });
    if (!runFont)
        return false;
    rtf.writeTo(file);
    return true;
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
    const bool hasText =
        extension == QLatin1String("rtf") ? writeRichText(document, file) : writePlainText(document, file);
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
