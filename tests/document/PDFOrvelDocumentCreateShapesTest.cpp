/*
 * Shapes are created from mouse gestures that a fake view reports, and the result is checked on
 * the first page. A test sets the gesture and the tool number, lets createWithCurrentTool() read
 * both, and then takes the last object on the page as the new shape. Other tests cover the shift
 * of a text box on a rotated page and the choice armShapeTool() makes between waiting for a drag
 * and drawing at once.
 */
#include "DocumentCommandFixtures.h"

#include "model/shapes/OVLine.h"
#include "model/shapes/OVOval.h"
#include "model/shapes/OVPolygon.h"
#include "model/shapes/OVRectangle.h"
#include "model/shapes/OVTextBox.h"
#include "platform/pdf/PDFSelection.h"

#include <QTextDocument>

#include <typeinfo>

namespace {

// The view's gesture must be set before a creation command runs, because the command takes its
// points from there.
class PDFOrvelDocumentCreateShapes : public DocumentCommandTest
{
protected:
    // The gesture the view reports: a press at down on the first page, the
    // mouse now at current, band dragged (null for a click).
    void gesture(const QPointF &down, const QPointF &current, const QRectF &band = QRectF())
    {
        view.downPage = page(0);
        view.downPoint = down;
        view.currentPoint = current;
        view.band = band;
    }
    // Null when the page is empty or its last object is not an OVShape. New objects are appended,
    // so the last one is the newest even when earlier cases left shapes behind.
    std::shared_ptr<OVShape> lastShape()
    {
        const auto objects = page(0)->pageObjects();
        return objects.isEmpty() ? nullptr : std::dynamic_pointer_cast<OVShape>(objects.last());
    }
};

} // namespace

TEST_F(PDFOrvelDocumentCreateShapes, ShapesTakeTheBandElseASquareAboutTheClick)
{
    struct Case {
        int tool;
        // A reference, because std::type_info cannot be copied; the object lives until the program
        // ends.
        const std::type_info &kind;
        QRectF band;
        QRectF bounds;
        const char *undo;
    } cases[] = {
        {16, typeid(OVRectangle), {100, 200, 80, 40}, {100, 200, 80, 40}, "Undo Add Rectangle"},
        {16, typeid(OVRectangle), {}, {88, 288, 24, 24}, "Undo Add Rectangle"},
        {17, typeid(OVOval), {100, 200, 80, 40}, {100, 200, 80, 40}, "Undo Add Oval"},
        {18, typeid(OVPolygon), {}, {88, 288, 24, 24}, "Undo Add Polygon"},
    };
    // A null band gives a 24 by 24 square centred on the press: 100 - 12 = 88 and 300 - 12 = 288.
    // The current point (180, 240) plays no part in it.
    for (const Case &c : cases) {
        gesture({100, 300}, {180, 240}, c.band);
        document.setCurrentActionType(c.tool);
        step([this] { document.createWithCurrentTool(); });
        const std::shared_ptr<OVShape> shape = lastShape();
        ASSERT_TRUE(shape) << c.undo;
        // Compares the exact dynamic type, so a subclass of the expected shape would not pass.
        EXPECT_EQ(typeid(*shape), c.kind) << c.undo;
        EXPECT_EQ(shape->bounds(), c.bounds) << c.undo;
        EXPECT_EQ(undo().undoMenuItemTitle(), QString::fromLatin1(c.undo));
        // A new shape also becomes the view's active object.
        EXPECT_EQ(view.activePageObject(), OVSelectableObject::of(shape)) << c.undo;
    }
}

TEST_F(PDFOrvelDocumentCreateShapes, LinesRunFromThePressToTheMouseElse24PointsUpAndRight)
{
    struct Case {
        QPointF current;
        QPointF end;
    } cases[] = {{{250, 320}, {250, 320}}, {{100, 300}, {124, 324}}};
    // With the mouse away from the press, the line ends at the mouse. With both at (100, 300) it
    // would have no length, so 24 is added to each coordinate, giving (124, 324).
    for (const Case &c : cases) {
        gesture({100, 300}, c.current);
        document.setCurrentActionType(19);
        step([this] { document.createWithCurrentTool(); });
        const auto line = std::dynamic_pointer_cast<OVLine>(lastShape());
        ASSERT_TRUE(line);
        EXPECT_EQ(line->startPoint(), QPointF(100, 300));
        EXPECT_EQ(line->endPoint(), c.end);
        EXPECT_EQ(undo().undoMenuItemTitle(), QStringLiteral("Undo Add Line"));
    }
}

TEST_F(PDFOrvelDocumentCreateShapes, AClickedTextBoxStartsAtTheClickAndGrowsWithItsText)
{
    gesture({100, 300}, {100, 300});
    document.setCurrentActionType(15);
    step([this] { document.createWithCurrentTool(); });
    const auto box = std::dynamic_pointer_cast<OVTextBox>(lastShape());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text().toPlainText(), QStringLiteral("New Text Box"));
    EXPECT_EQ(box->bounds().topLeft(), QPointF(100, 300));
    // The width depends on the font, so the test asks only that the text gave the box some width.
    EXPECT_GT(box->bounds().width(), 0);
    EXPECT_FALSE(box->fixedSize());
    EXPECT_EQ(undo().undoMenuItemTitle(), QStringLiteral("Undo Add Text Box"));

    // With a band the box takes the band's bounds instead. The tool is not set again, so this
    // relies on type 15 still being current.
    gesture({100, 300}, {300, 340}, QRectF(100, 300, 200, 40));
    step([this] { document.createWithCurrentTool(); });
    EXPECT_EQ(lastShape()->bounds(), QRectF(100, 300, 200, 40));
}

TEST_F(PDFOrvelDocumentCreateShapes, AClickedTextBoxOnATurnedPageMovesToReadFromTheClick)
{
    // Unequal sides show which one each shift uses. At 90 degrees x is 20 - 60 = -40 and y is 20;
    // at 180 the shift is the full size negated; at 270 x is -20 and y is 20 - 60 = -40.
    const QSizeF size(60, 20);
    struct Case {
        int rotation;
        QPointF shift;
    } cases[] = {{0, {0, 0}}, {90, {-40, 20}}, {180, {-60, -20}}, {270, {-20, -40}}};
    for (const Case &c : cases)
        EXPECT_EQ(PDFOrvelDocument::textBoxClickShift(c.rotation, size), c.shift) << c.rotation;
}

TEST_F(PDFOrvelDocumentCreateShapes, ArmingAShapeToolDrawsAtOnceOnlyOverTextSelectedWhileBrowsing)
{
    // The selection covers the whole media box, so the page needs some text for it to be
    // non-empty.
    const std::shared_ptr<PDFSelection> selection = page(0)->selectionForRect(page(0)->boundsForBox(PDFDisplayBox::Media));
    ASSERT_TRUE(selection && !selection->isEmpty());
    struct Case {
        int mode;
        bool textSelected;
        bool armed;
    } cases[] = {{OVEditingView::Browse, false, true},
                 {OVEditingView::Browse, true, false},
                 {OVEditingView::Annotations, true, true},
                 {OVEditingView::Shapes, false, true}};
    // Arming leaves the view in Shapes mode and may have set the crosshair, so each case puts
    // mode, crosshair, tool and selection back first.
    for (const Case &c : cases) {
        gesture({100, 300}, {100, 300});
        view.mode = c.mode;
        view.crosshair = false;
        document.setCurrentActionType(PDFOrvelDocument::NoActionType);
        document.setCurrentSelection(c.textSelected ? selection : nullptr);
        const qsizetype before = page(0)->pageObjects().size();
        QAction trigger;
        document.armShapeTool(16, &trigger);
        EXPECT_EQ(view.mode, OVEditingView::Shapes);
        EXPECT_EQ(view.crosshair, c.armed) << c.mode << c.textSelected;
        EXPECT_EQ(document.currentActionTrigger() == &trigger, c.armed);
        // Only browsing with selected text adds a shape at once; the other cases add none. The
        // count is relative because shapes from earlier cases stay on the page.
        EXPECT_EQ(page(0)->pageObjects().size(), before + (c.armed ? 0 : 1)) << c.mode << c.textSelected;
        EXPECT_EQ(document.currentActionType(), 16);
        if (!c.armed) {
            // The selection is used up when the shape is drawn.
            EXPECT_FALSE(document.currentSelection());
        }
    }
}
