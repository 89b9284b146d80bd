/*
 * Turns printed text into link annotations. A character range becomes one rectangle per line, and
 * add makes an undoable annotation from each rectangle, leading to the link's own point, a guessed
 * one or the top of the target page. A guess can come from pointsOnPages, which reads the target
 * page's text when asked.
 */
#include "automation/OVTextLinks.h"

#include "document/DocumentPagesContext.h"
#include "document/DocumentViewLink.h"
#include "document/ObjectCommands.h"
#include "document/ObjectCommands.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/pages/OVPermissiveTextSearch.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFPageText.h"
#include "platform/pdf/PDFSelection.h"

#include <algorithm>
#include <vector>

namespace OVTextLinks {

PointGuess pointsOnPages(const DocumentPagesContext &document, Locate locate)
{
    // The guess keeps this pointer, so it serves only while the same master stands; once reading
    // or reverting replaces the master, a new guess is needed.
    const OVPDFDocument *master = &document.masterPDFDocument();
    return [master, locate](int pageIndex, const QString &sought) -> std::optional<QPointF> {
        const std::shared_ptr<PDFPage> page = master->pageAtIndex(pageIndex);
        const std::shared_ptr<const PDFPageText> text = page ? page->textLayout() : nullptr;
        return text ? locate(*text, OVPermissiveTextSearch(text->string()), sought) : std::nullopt;
    };
}

QList<QRectF> lineBoundsOfRange(const PDFPage &page, int location, int length)
{
    QList<QRectF> bounds;
    const auto selection = page.selectionForRange(location, length);
    // A range without a selection gives an empty list, and lines with empty bounds are dropped
    // below.
    if (!selection)
        return bounds;
    for (const auto &line : selection->selectionsByLine()) {
        const QRectF lineBounds = line->boundsForPage(&page);
        if (!lineBounds.isEmpty())
            bounds.append(lineBounds);
    }
    return bounds;
}

QRectF insetVertically(const QRectF &bounds, float inset)
{
    // With inset 1, a line at y 100 and 12 high becomes y 101 and 10 high; an inset over half the
    // height makes the height negative.
    return QRectF(bounds.x(), bounds.y() + inset, bounds.width(), bounds.height() - 2 * double(inset));
}

int add(const DocumentPagesContext &document, ObjectCommands &objects, DocumentViewLink &view,
        const QList<OVTextLink> &links, float inset, const PointGuess &guess,
        const std::function<void(int source)> &progress)
{
    const OVPDFDocument &master = document.masterPDFDocument();
    int added = 0;
    // Each page is drawn again once, after all its links are made.
    std::vector<OVPDFPage *> changed;
    for (const OVTextLink &link : links) {
        const std::shared_ptr<PDFPage> target = master.pageAtIndex(link.targetPageIndex);
        if (!target || !link.page)
            continue;
        if (progress)
            progress(link.source);
        // The fallback leaves x unspecified and takes the media box height as y, 800 for a page
        // 800 high. A guess that finds nothing keeps it.
        QPointF point(kPDFDestinationUnspecifiedValue, target->boundsForBox(PDFDisplayBox::Media).height());
        if (link.point)
            point = *link.point;
        else if (guess && !link.sought.isEmpty())
            point = guess(link.targetPageIndex, link.sought).value_or(point);
        for (const QRectF &line : link.lines) {
            auto annotation = std::make_shared<PDFAnnotationLink>(insetVertically(line, inset));
            annotation->setDestination(std::make_shared<PDFDestination>(target, point));
            objects.undoableNoFeedbackAddAnnotationToPageMultiple(annotation, link.page, true);
            ++added;
        }
        // The bare pointers stay valid because links holds the pages during the whole call.
        if (std::find(changed.begin(), changed.end(), link.page.get()) == changed.end())
            changed.push_back(link.page.get());
    }
    for (OVPDFPage *page : changed)
        view.annotationsChangedOnPage(*page);
    return added;
}

} // namespace OVTextLinks
