/*
 * Leads from an annotation through its page to the document's services and undo manager.
 */
#include "OVAnnotationDocumentServices.h"

#include "model/pages/OVPDFPage.h"
#include "model/pages/PDFOrvelDocumentServices.h"
#include "platform/pdf/PDFAnnotation.h"

PDFOrvelDocumentServices *OVAnnotationDocumentServices(const PDFAnnotation &annotation)
{
    // The cast gives null for a missing page as well as for another kind of page, so one test
    // covers both.
    const auto *page = dynamic_cast<const OVPDFPage *>(annotation.page());
    return page ? page->services() : nullptr;
}

UndoManager *OVAnnotationUndoManager(const PDFAnnotation &annotation)
{
    PDFOrvelDocumentServices *services = OVAnnotationDocumentServices(annotation);
    return services ? &services->undoManager() : nullptr;
}
