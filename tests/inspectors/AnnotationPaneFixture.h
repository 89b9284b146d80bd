/*
 * Sets up an inspector panel with the annotation pane in front, and puts annotations or outline
 * items into the document before inspecting them, so the pane works on something the document
 * holds. Annotations go through the view's selection; outline items are handed to the panel
 * directly.
 */
#pragma once

// The inspector panel showing its annotation pane, and annotations or
// outline items of the test's document inspected in it.
#include "InspectorFixtures.h"

#include "document/DocumentPagesContext.h"
#include "inspectors/OVAnnotationInspectorController.h"
#include "platform/pdf/PDFOutline.h"

namespace {

class OVAnnotationPane : public InspectorTest
{
protected:
    OVAnnotationPane()
    {
        panel.setPaneFactory(OVInspectorPanelController::Annotation, [](OVInspectorPanelController &main) {
            return new OVAnnotationInspectorController(main);
        });
        panel.selectView(OVInspectorPanelController::Annotation);
    }

    OVAnnotationInspectorController &pane()
    {
        // The cast is unchecked and holds because the factory set in the constructor builds this
        // very type.
        return *static_cast<OVAnnotationInspectorController *>(panel.paneAt(OVInspectorPanelController::Annotation));
    }

    template <class Annotation>
    std::shared_ptr<Annotation> inspect(std::shared_ptr<Annotation> annotation)
    {
        page(0)->addAnnotation(annotation);
        // The conversion to the base type lets of() see a PDFAnnotation whatever Annotation is.
        select({OVSelectableObject::of(std::shared_ptr<PDFAnnotation>(annotation))});
        return annotation;
    }

    std::shared_ptr<PDFOutline> inspectOutline(const std::shared_ptr<PDFAction> &action)
    {
        auto item = std::make_shared<PDFOutline>();
        item->setAction(action);
        auto root = std::make_shared<PDFOutline>();
        root->insertChildAtIndex(item, 0);
        // A null action is allowed and gives an item that leads nowhere.
        held.pages().masterPDFDocument().setOutlineRoot(root);
        panel.setInspected(OVInspectedObject::of(item));
        return item;
    }
};

} // namespace
