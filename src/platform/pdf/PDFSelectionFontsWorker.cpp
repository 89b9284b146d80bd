/*
 * Collects the distinct fonts of a selection's text in a background job, in order of first
 * appearance. The constructor copies what is needed from the pages into parts, and run works from
 * those alone, reading a page's layout from its source where none was known. The list grows line
 * by line; long selections report it as they go, short ones deliver only the finished list.
 */
#include "platform/pdf/PDFSelectionFontsWorker.h"

#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFSelection.h"
#include "platform/pdf/PDFTextFonts.h"

PDFSelectionFontsWorker::PDFSelectionFontsWorker(const PDFSelection &selection, Delivery delivery)
    : BackgroundJob([parts = snapshot(selection), delivery = std::move(delivery)](const Context &context) {
        run(*parts, delivery, context);
    })
{
}

// Called while the job is being constructed, so that run touches neither the selection nor its
// pages.
std::shared_ptr<const std::vector<PDFSelectionFontsWorker::Part>>
PDFSelectionFontsWorker::snapshot(const PDFSelection &selection)
{
    auto parts = std::make_shared<std::vector<Part>>();
    for (const PDFSelection::Segment &segment : selection.m_segments) {
        const PDFPage &page = *segment.page;
        parts->push_back(
            {page.source(), page.sourcePageIndex(), page.knownTextLayout(), segment.ranges, segment.wholePage});
    }
    return parts;
}

void PDFSelectionFontsWorker::run(const std::vector<Part> &parts, const Delivery &delivery, const Context &context)
{
    const PDFPageText::ShouldAbort shouldAbort = [&context] { return context.isCancelled(); };
    QList<PDFTextFont> fonts;
    // The lists after each line not delivered yet: until the count of lines
    // reaches linesDeliveredOneByOne it is not known how they go out.
    std::vector<QList<PDFTextFont>> held;
    int lineCount = 0;
    for (const Part &part : parts) {
        if (context.isCancelled())
            return;
        const std::shared_ptr<const PDFPageText> layout =
            part.layout ? part.layout
                        : PDFPageText::fromSourcePage(*part.source, part.sourceIndex, shouldAbort,
                                                      PDFTextFonts::reader(part.source, part.sourceIndex));
        const std::vector<PDFTextRange> ranges =
            part.wholePage ? std::vector<PDFTextRange>{{0, layout->length()}} : part.ranges;
        for (const auto &[line, fragments] : layout->rangesByLine(ranges)) {
            for (const PDFTextRange &fragment : fragments) {
                for (const auto &[run, font] : layout->fontRuns(fragment)) {
                    if (font != PDFTextFont() && !fonts.contains(font))
                        fonts.append(font);
                }
            }
            held.push_back(fonts);
            if (++lineCount < linesDeliveredOneByOne)
                continue;
            // The last list waits for the end: it goes out as the job finishes.
            for (size_t i = 0; i + 1 < held.size(); ++i)
                context.report([delivery, list = held[i]] { delivery(list); });
            held.erase(held.begin(), held.end() - 1);
        }
    }
    // A reading that was aborted may have missed fonts, so its list is not delivered as the final
    // one.
    if (context.isCancelled())
        return;
    context.finish([delivery, fonts] { delivery(fonts); });
}
