/*
 * Hands back a closure that reads nothing until called, then goes through the source's word
 * reader; lacking source or reader, it still answers one default font per word.
 */
#include "platform/pdf/PDFTextFonts.h"

#include "platform/pdf/PDFPageWordReader.h"
#include "platform/pdf/PDFSource.h"

namespace PDFTextFonts {

PDFPageText::FontReader reader(const std::shared_ptr<PDFSource> &source, int pageIndex)
{
    return [weakSource = std::weak_ptr<PDFSource>(source), pageIndex](const QStringList &words) {
        const std::shared_ptr<PDFSource> pdf = weakSource.lock();
        const std::shared_ptr<PDFPageWordReader> reader = pdf ? pdf->wordReader() : nullptr;
        return reader ? reader->fonts(pageIndex, words) : std::vector<PDFTextFont>(size_t(words.size()));
    };
}

} // namespace PDFTextFonts
