/*
 * Builds a loaded document and gives tests short ways to put shapes and annotations on its pages
 * and to wrap them for the view's selection. The add functions go straight to the page and return
 * the object they placed, so a test can read it again after the view has changed it.
 */
#pragma once

// A document of two letter-sized pages on which tests place shapes and
// annotations, for the editing view and its hit tests.

#include "../document/DocumentTestFixtures.h"
#include "support/HeldOrvelDocument.h"
#include "support/PDFFixtures.h"

#include "document/DocumentPagesContext.h"
#include "document/DocumentUndoContext.h"
#include "document/OVSelectableObject.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVLine.h"
#include "model/shapes/OVRectangle.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFAnnotationSquare.h"

#include <gtest/gtest.h>

namespace {

class EditingDocument
{
public:
    EditingDocument()
    {
        EXPECT_TRUE(master().loadData(PDFFixtures::textPDF(2, QSizeF(612, 792))));
        // Automatic grouping is off, so the grouping level that tests read reflects the groups
        // opened and closed by the code they run.
        undoManager().setGroupsByEvent(false);
    }

    OVPDFDocument &master() { return held.pages().masterPDFDocument(); }
    const OVPDFDocument &master() const { return held.pages().masterPDFDocument(); }
    UndoManager &undoManager() { return held.undo().undoManager(); }
    std::shared_ptr<OVPDFPage> page(int index = 0) { return master().orvelPageAtIndex(index); }

    template<class Shape = OVRectangle>
    std::shared_ptr<Shape> addShape(const QRectF &bounds, int pageIndex = 0)
    {
        auto shape = std::make_shared<Shape>(page(pageIndex).get(), bounds);
        page(pageIndex)->addShape(shape);
        return shape;
    }
    // A line from start to end (its frame holds the end point in its size).
    std::shared_ptr<OVLine> addLine(const QPointF &start, const QPointF &end, int pageIndex = 0)
    {
        // For a line from (300, 300) to (400, 350) the rectangle's width and height are 400 and
        // 350, the end point itself and not a distance.
        return addShape<OVLine>(QRectF(start.x(), start.y(), end.x(), end.y()), pageIndex);
    }
    std::shared_ptr<PDFAnnotation> addSquare(const QRectF &bounds, int pageIndex = 0)
    {
        auto square = std::make_shared<PDFAnnotationSquare>(bounds);
        page(pageIndex)->addAnnotation(square);
        return square;
    }

    // Declared before held, which is built from its defaults and is therefore destroyed first.
    TestDefaults test;
    HeldOrvelDocument held{test.defaults};
};

// A pointer to a derived shape or annotation converts to one of the two overloads, so both kinds
// can stand in one selection list.
inline OVSelectableObject of(const std::shared_ptr<OVShape> &shape)
{
    return OVSelectableObject::of(shape);
}
inline OVSelectableObject of(const std::shared_ptr<PDFAnnotation> &annotation)
{
    return OVSelectableObject::of(annotation);
}

} // namespace
