/*
 * Turns a text selection into annotations, one for each selected line that lies on an OVPDFPage,
 * and supplies the colour that goes with each kind. The annotations are built and paired with
 * their page here, but not added to it.
 */
#include "model/pages/OVLineMarkup.h"

#include "model/pages/OVPDFPage.h"
#include "platform/pdf/PDFAnnotationMarkup.h"
#include "platform/pdf/PDFSelection.h"

QColor defaultColorOfMarkupType(int type)
{
    switch (type) {
    case PDFAnnotationMarkup::StrikeOut:
        return Qt::blue;
    case PDFAnnotationMarkup::Underline:
        return Qt::red;
    default:
        return Qt::yellow;
    }
}

QList<OVLineMarkup> markupsOfSelectionByLine(const PDFSelection &selection, int type, const QColor &color,
                                             const PDFPage *onlyPage, double outset)
{
    QList<OVLineMarkup> markups;
    for (const auto &line : selection.selectionsByLine()) {
        const QList<std::shared_ptr<PDFPage>> pages = line->pages();
        // The line's first page decides, so a line that begins on another page is left out even if
        // it reaches onto onlyPage.
        if (pages.isEmpty() || (onlyPage && pages.first().get() != onlyPage))
            continue;
        const auto page = std::dynamic_pointer_cast<OVPDFPage>(pages.first());
        if (!page)
            continue;
        // An outset of 2 turns a line of 100 by 12 into 104 by 16.
        const QRectF bounds = line->boundsForPage(page.get()).adjusted(-outset, -outset, outset, outset);
        auto markup = std::make_shared<PDFAnnotationMarkup>(bounds);
        markup->setMarkupType(PDFAnnotationMarkup::MarkupType(type));
        markup->setColor(color);
        markups.append({markup, page});
    }
    return markups;
}
