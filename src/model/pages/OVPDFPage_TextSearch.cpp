/*
 * Finds text in a page's string and turns a found range into a point on the page. The page search
 * passes the page's string to the plain text search, which builds a searcher for that one call, so
 * its folded text is not kept for the next needle.
 */
#include "OVPDFPage_TextSearch.h"

#include "model/pages/OVPermissiveTextSearch.h"
#include "foundation/OVNotFound.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFSelection.h"

#include <cfloat>

PDFTextRange rangeOfStringInTextInRangeCaseSensitivePermissive(const QString &text, const QString &needle,
                                                               PDFTextRange range, bool caseSensitive,
                                                               bool permissive)
{
    return OVPermissiveTextSearch(text, range).rangeOfString(needle, caseSensitive, permissive);
}

PDFTextRange rangeOfStringInRangeCaseSensitivePermissive(const PDFPage &page, const QString &needle,
                                                         PDFTextRange range, bool caseSensitive, bool permissive)
{
    return rangeOfStringInTextInRangeCaseSensitivePermissive(page.string(), needle, range, caseSensitive,
                                                             permissive);
}

// With y pointing up, y plus height is the top edge: bounds at (100, 200) sized 50 by 12 with a
// slop of 2 give (98, 214).
QPointF basePointForRangeSlop(const PDFPage &page, PDFTextRange range, float slop)
{
    // The not-found marker is no real position, so it is caught before the page is asked for a
    // selection.
    const std::shared_ptr<PDFSelection> selection =
        range.location == OVNotFound ? nullptr : page.selectionForRange(range.location, range.length);
    if (!selection)
        return {FLT_MAX, page.boundsForBox(PDFDisplayBox::Media).height()};
    const QRectF bounds = selection->boundsForPage(&page);
    return {bounds.x() - slop, bounds.y() + bounds.height() + slop};
}
