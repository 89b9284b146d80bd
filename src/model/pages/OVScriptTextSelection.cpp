/*
 * Maps positions or matches in the text of pages to selections made of character ranges within
 * each page. The functions walk the pages in list order and read their strings anew on each call.
 * Both selection functions add a part only for a page that contributes characters.
 */
#include "model/pages/OVScriptTextSelection.h"

#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFSelection.h"

std::shared_ptr<PDFSelection> selectionOfCharacterRange(const QList<std::shared_ptr<PDFPage>> &pages, qint64 start,
                                                        qint64 end)
{
    if (start < 0 || start >= end)
        return nullptr;
    auto selection = std::make_shared<PDFSelection>();
    qint64 pageStart = 0;
    for (const auto &page : pages) {
        const qint64 length = page->string().size();
        // pageStart is where this page begins in the joined text. With pages of 10 and 5
        // characters, [8, 12) takes 2 characters from index 8 of the first and 2 from index 0 of
        // the second.
        const qint64 from = std::max(start, pageStart);
        const qint64 to = std::min(end, pageStart + length);
        if (from < to)
            selection->addSelection(PDFSelection(page, {PDFTextRange {int(from - pageStart), int(to - from)}}));
        pageStart += length;
        if (pageStart >= end)
            break;
    }
    return selection->isEmpty() ? nullptr : selection;
}

std::shared_ptr<PDFSelection> selectionOfOccurrences(const QList<std::shared_ptr<PDFPage>> &pages,
                                                     const QString &text, Qt::CaseSensitivity sensitivity)
{
    // An empty text would match without moving the search on, so the loop below would not end.
    if (text.isEmpty())
        return nullptr;
    auto selection = std::make_shared<PDFSelection>();
    for (const auto &page : pages) {
        const QString string = page->string();
        QList<PDFTextRange> ranges;
        // Going on behind the match keeps ranges apart: "aa" in "aaaa" is found at 0 and 2, not at
        // 1.
        for (qsizetype found = string.indexOf(text, 0, sensitivity); found >= 0;
             found = string.indexOf(text, found + text.size(), sensitivity))
            ranges.append(PDFTextRange {int(found), int(text.size())});
        if (!ranges.isEmpty())
            selection->addSelection(PDFSelection(page, ranges));
    }
    return selection->isEmpty() ? nullptr : selection;
}

qint64 lengthOfText(const QList<std::shared_ptr<PDFPage>> &pages)
{
    qint64 length = 0;
    for (const auto &page : pages)
        length += page->string().size();
    return length;
}
