#include "OVPDFPage_FDF.h"

#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFAnnotationPopup.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFFDF.h"
#include "platform/pdf/PDFPage.h"

namespace {

// What the export writes is every annotation that has a subtype.
bool isWritten(const PDFAnnotation &annotation)
{
    return !annotation.type().isEmpty();
}

// The number the export gives the popup of the annotation at index, which it
// numbers objectNumber; none when the popup is not on the page's list.
std::optional<int> popupObjectNumber(const QList<std::shared_ptr<PDFAnnotation>> &annotations, int index,
                                     int objectNumber)
{
    const std::shared_ptr<PDFAnnotationPopup> popup = annotations[index]->popup();
    const int popupIndex = popup ? int(annotations.indexOf(popup)) : -1;
    if (popupIndex < 0)
        return std::nullopt;
    int number = objectNumber;
    for (int between = index + 1; between <= popupIndex; ++between)
        number += isWritten(*annotations[between]);
    for (int between = popupIndex; between < index; ++between)
        number -= isWritten(*annotations[between]);
    return number;
}

} // namespace

std::optional<QByteArray> FDFStringForAnnotationAtIndexForObjectRefNumber(const PDFPage &page, int index,
                                                                          int objectNumber)
{
    const int pageIndex = page.document() ? page.document()->indexForPage(&page) : -1;
    const QList<std::shared_ptr<PDFAnnotation>> annotations = page.annotations();
    if (pageIndex < 0 || index < 0 || index >= annotations.size() || !isWritten(*annotations[index]))
        return std::nullopt;
    return PDFFDF::annotationEntries(*annotations[index], pageIndex,
                                     popupObjectNumber(annotations, index, objectNumber));
}
