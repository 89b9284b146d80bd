#pragma once

// An editing view over a document of two text pages, and gestures made by
// hand for its creation tools.

#include "EditingViewWindow.h"

#include "platform/core/UndoManager.h"
#include "view/OVCreationTools.h"

#include <functional>

namespace {

class CreationToolTest : public ::testing::Test
{
protected:
    // The whole document, which the creators add their objects to.
    DocumentParts &document() { return window.doc.held.parts(); }
    ViewState &viewState() { return *window.view.viewState(); }
    std::shared_ptr<OVPDFPage> page(int index = 0) { return window.doc.page(index); }
    UndoManager &undo() { return window.doc.undoManager(); }

    // A press at down on page index, the mouse now at current, the band
    // dragged (null for a click); the pages are unturned, so the objects'
    // space is the page's.
    OVCreationGesture gesture(const QPointF &down, const QPointF &current, const QRectF &band = QRectF(),
                              int index = 0)
    {
        return {page(index), down, current, band, down, current, band};
    }
    // Runs command as one step, as one event of the application would.
    void step(const std::function<void()> &command)
    {
        undo().beginUndoGrouping();
        command();
        undo().endUndoGrouping();
    }
    // What the armed tool makes of gesture, as one step.
    void create(const OVCreationGesture &gesture)
    {
        step([&] { OVCreationTools(window.view, gesture).createWithCurrentTool(); });
    }
    std::shared_ptr<OVShape> lastShape()
    {
        const auto objects = page()->pageObjects();
        return objects.isEmpty() ? nullptr : std::dynamic_pointer_cast<OVShape>(objects.last());
    }
    std::shared_ptr<PDFAnnotation> lastAnnotation(int index = 0)
    {
        const auto annotations = page(index)->annotations();
        return annotations.isEmpty() ? nullptr : annotations.last();
    }

    EditingViewWindow window;
};

} // namespace
