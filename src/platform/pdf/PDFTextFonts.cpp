#include "platform/pdf/PDFTextFonts.h"

#include "platform/pdf/PDFSource.h"

namespace PDFTextFonts {

PDFPageText::FontReader reader(const std::shared_ptr<PDFSource> &source, int pageIndex)
{
    return [weakSource = std::weak_ptr<PDFSource>(source), pageIndex](const QStringList &words) {
        const std::shared_ptr<PDFSource> pdf = weakSource.lock();
        return pdf ? read(pdf->data(), pageIndex, words) : std::vector<PDFTextFont>(size_t(words.size()));
    };
}

} // namespace PDFTextFonts

#ifdef PDFORVEL_HAVE_POPPLER_CPP

#include <QHash>
#include <QMutex>
#include <QRegularExpression>

#include <poppler-document.h>
#include <poppler-page.h>

#include <deque>
#include <memory>

namespace {

QString fileFontName(const std::string &name)
{
    static const QRegularExpression subsetPrefix(QStringLiteral("^[A-Z]{6}\\+"));
    return QString::fromStdString(name).remove(subsetPrefix);
}

// The document last read, kept because a selection asks for the fonts of its
// pages one after the other. Callers hold the mutex.
QMutex mutex;

std::shared_ptr<poppler::document> documentOf(const QByteArray &pdf)
{
    static QByteArray lastData;
    static std::shared_ptr<poppler::document> lastDocument;
    if (!lastDocument || lastData.constData() != pdf.constData() || lastData.size() != pdf.size()) {
        lastData = pdf;
        lastDocument.reset(poppler::document::load_from_raw_data(pdf.constData(), int(pdf.size())));
        if (lastDocument && lastDocument->is_locked())
            lastDocument.reset();
    }
    return lastDocument;
}

} // namespace

namespace PDFTextFonts {

bool available()
{
    return true;
}

std::vector<PDFTextFont> read(const QByteArray &pdf, int pageIndex, const QStringList &words)
{
    std::vector<PDFTextFont> fonts(size_t(words.size()));
    QMutexLocker locker(&mutex);
    const std::shared_ptr<poppler::document> document = documentOf(pdf);
    if (!document || pageIndex < 0 || pageIndex >= document->pages())
        return fonts;
    const std::unique_ptr<poppler::page> page(document->create_page(pageIndex));
    if (!page)
        return fonts;
    QHash<QString, std::deque<PDFTextFont>> fontsByText;
    for (const poppler::text_box &box : page->text_list(poppler::page::text_list_include_font)) {
        const poppler::ustring text = box.text();
        const QString key = QString::fromUtf16(reinterpret_cast<const char16_t *>(text.data()), qsizetype(text.size()));
        if (box.has_font_info())
            fontsByText[key].push_back({fileFontName(box.get_font_name()), box.get_font_size()});
    }
    for (qsizetype i = 0; i < words.size(); ++i) {
        std::deque<PDFTextFont> &candidates = fontsByText[words[i]];
        if (!candidates.empty()) {
            fonts[size_t(i)] = candidates.front();
            candidates.pop_front();
        }
    }
    return fonts;
}

} // namespace PDFTextFonts

#else

namespace PDFTextFonts {

bool available()
{
    return false;
}

std::vector<PDFTextFont> read(const QByteArray &, int, const QStringList &words)
{
    return std::vector<PDFTextFont>(size_t(words.size()));
}

} // namespace PDFTextFonts

#endif
