// Select All in the editing view: what it selects follows what clicks act on.

#include "OVPDFView.h"

#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVShape.h"
#include "platform/pdf/PDFAnnotation.h"

void OVPDFView::selectAll()
{
    if (m_viewMode == Browse) {
        PDFView::selectAll();
        return;
    }
    OVPDFPage *page = orvelPage(currentPage());
    if (!page || (m_viewMode != Annotations && m_viewMode != Shapes && m_viewMode != AnnotationsAndShapes))
        return;
    // Shapes go in before annotations, so in the combined mode the last annotation, if there is
    // one, becomes the active object.
    QList<OVSelectableObject> objects;
    // Page objects that are not shapes are passed over.
    if (m_viewMode != Annotations)
        for (const std::shared_ptr<OVPageObject> &object : page->pageObjects())
            if (auto shape = std::dynamic_pointer_cast<OVShape>(object))
                objects.append(OVSelectableObject::of(shape));
    if (m_viewMode != Shapes)
        for (const std::shared_ptr<PDFAnnotation> &annotation : page->annotations())
            objects.append(OVSelectableObject::of(annotation));
    // The old selection goes even when the page has nothing to select; in that case no new active
    // object is set.
    drainSelectedObjects();
    setSelectedObjects(objects);
    if (!objects.isEmpty())
        setActivePageObject(objects.last());
}
