/*
 * Covers the tools that put new shapes on a page: rectangles, ovals, polygons, lines, text boxes,
 * form marks and sketches. A tool number is stored in the view state, a gesture supplies the press
 * point, the current point and an optional band, and the shape is then read back from the page.
 * Besides geometry, the tests check the undo title, what ends up active, and whether a tool waits
 * for the mouse or draws at once.
 */
#include "CreationToolFixtures.h"

#include "document/ViewState.h"
#include "model/shapes/OVFreehandSketch.h"
#include "model/shapes/OVLine.h"
#include "model/shapes/OVOval.h"
#include "model/shapes/OVPolygon.h"
#include "model/shapes/OVRectangle.h"
#include "model/shapes/OVTextBox.h"
#include "platform/pdf/PDFSelection.h"
#include "view/OVShapeCreator.h"

#include <QAction>
#include <QTextDocument>

#include <typeinfo>

namespace {

using ShapeCreator = CreationToolTest;

} // namespace

TEST_F(ShapeCreator, ShapesTakeTheBandElseASquareAboutTheClick)
{
    // An empty band means a click. The shape is then 24 points square and centred on the press
    // point, not on the mouse: (100, 300) gives x 100 - 12 = 88 and y 300 - 12 = 288.
    struct Case {
        int tool;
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
    for (const Case &c : cases) {
        viewState().setCurrentActionType(c.tool);
        create(gesture({100, 300}, {180, 240}, c.band));
        const std::shared_ptr<OVShape> shape = lastShape();
        ASSERT_TRUE(shape) << c.undo;
        // typeid of the dereferenced pointer gives the object's own class, so a subclass or a
        // sibling of the expected shape fails, which a dynamic cast would not catch for a
        // subclass.
        EXPECT_EQ(typeid(*shape), c.kind) << c.undo;
        EXPECT_EQ(shape->bounds(), c.bounds) << c.undo;
        EXPECT_EQ(undo().undoMenuItemTitle(), QString::fromLatin1(c.undo));
        EXPECT_EQ(window.view.activePageObject(), OVSelectableObject::of(shape)) << c.undo;
    }
}

TEST_F(ShapeCreator, LinesRunFromThePressToTheMouseElse24PointsUpAndRight)
{
    struct Case {
        QPointF current;
        QPointF end;
    } cases[] = {{{250, 320}, {250, 320}}, {{100, 300}, {124, 324}}};
    // A line has no use for the band: its end is the current mouse point. When that equals the
    // press point, the line would have no length, so it ends 24 points away on both axes, at (124,
    // 324).
    for (const Case &c : cases) {
        viewState().setCurrentActionType(19);
        create(gesture({100, 300}, c.current));
        const auto line = std::dynamic_pointer_cast<OVLine>(lastShape());
        ASSERT_TRUE(line);
        EXPECT_EQ(line->startPoint(), QPointF(100, 300));
        EXPECT_EQ(line->endPoint(), c.end);
        EXPECT_EQ(undo().undoMenuItemTitle(), QStringLiteral("Undo Add Line"));
    }
}

TEST_F(ShapeCreator, AClickedTextBoxStartsAtTheClickAndGrowsWithItsText)
{
    viewState().setCurrentActionType(15);
    create(gesture({100, 300}, {100, 300}));
    const auto box = std::dynamic_pointer_cast<OVTextBox>(lastShape());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text().toPlainText(), QStringLiteral("New Text Box"));
    // For a QRectF, topLeft is the corner of smallest x and y. As y grows upwards in page space,
    // that is the lower left corner of the box.
    EXPECT_EQ(box->bounds().topLeft(), QPointF(100, 300));
    EXPECT_GT(box->bounds().width(), 0);
    // Not fixed in size, so the box can follow its text while the user types.
    EXPECT_FALSE(box->fixedSize());
    EXPECT_EQ(undo().undoMenuItemTitle(), QStringLiteral("Undo Add Text Box"));
    EXPECT_EQ(window.view.textBoxBeingEdited(), box.get()) << "a new text box opens for typing";

    // With a band the box takes the drawn size instead of the size of its text.
    create(gesture({100, 300}, {300, 340}, QRectF(100, 300, 200, 40)));
    EXPECT_EQ(lastShape()->bounds(), QRectF(100, 300, 200, 40));
}

TEST_F(ShapeCreator, AClickedTextBoxOnATurnedPageMovesToReadFromTheClick)
{
    const QSizeF size(60, 20);
    struct Case {
        int rotation;
        QPointF shift;
    } cases[] = {{0, {0, 0}}, {90, {-40, 20}}, {180, {-60, -20}}, {270, {-20, -40}}};
    // The numbers keep a corner of the box on the click once it is turned about its centre. For 90
    // degrees the centre (30, 10) moves to (-10, 30), and the turned box, 20 wide and 60 high,
    // covers x -20 to 0 and y 0 to 60. For 180 degrees the shift is the whole size, back and down.
    for (const Case &c : cases)
        EXPECT_EQ(OVShapeCreator::textBoxClickShift(c.rotation, size), c.shift) << c.rotation;
}

TEST_F(ShapeCreator, ArmingAShapeToolDrawsAtOnceOnlyOverTextSelectedWhileBrowsing)
{
    // Selects the text of the whole page. The assertion guards the cases below, which mean nothing
    // if the page has no text.
    const std::shared_ptr<PDFSelection> selection = page()->selectionForRect(page()->boundsForBox(PDFDisplayBox::Media));
    ASSERT_TRUE(selection && !selection->isEmpty());
    struct Case {
        int mode;
        bool textSelected;
        bool armed;
    } cases[] = {{OVPDFView::Browse, false, true},
                 {OVPDFView::Browse, true, false},
                 {OVPDFView::Annotations, true, true},
                 {OVPDFView::Shapes, false, true}};
    // Each case resets the mode, the crosshair, the tool and the selected text, since the case
    // before leaves them changed.
    for (const Case &c : cases) {
        window.view.setViewMode(c.mode);
        window.view.setTrackingCrosshairCursor(false);
        viewState().setCurrentActionType(ViewState::NoActionType);
        viewState().setCurrentSelection(c.textSelected ? selection : nullptr);
        const qsizetype before = page()->pageObjects().size();
        QAction trigger;
        // Selected text makes the tool act at once only from Browse; in Annotations the same
        // selection is passed over and the tool is armed. All cases end in Shapes mode.
        OVCreationTools(window.view, gesture({100, 300}, {100, 300})).armShapeTool(16, &trigger);
        EXPECT_EQ(window.view.viewMode(), OVPDFView::Shapes);
        EXPECT_EQ(window.view.trackingCrosshairCursor(), c.armed) << c.mode << c.textSelected;
        // The trigger is recorded only while the tool waits for the mouse. A tool that drew at
        // once has nothing left to wait for.
        EXPECT_EQ(viewState().currentActionTrigger() == &trigger, c.armed);
        // Drawing at once adds exactly one shape, while arming adds none until the mouse is used.
        EXPECT_EQ(page()->pageObjects().size(), before + (c.armed ? 0 : 1)) << c.mode << c.textSelected;
        EXPECT_EQ(viewState().currentActionType(), 16);
        // The text has served as the place for the shape, so it must not stay selected.
        if (!c.armed) {
            EXPECT_FALSE(viewState().currentSelection());
        }
    }
}

TEST_F(ShapeCreator, FormMarksAreFilledBlackFiguresAtThePointedPlace)
{
    struct Case {
        int kind;
        // Both marks start 3 points left of and below the click, at (97, 297). The 6 x 6 mark is
        // therefore centred on it, while the one of 7.6 x 10 reaches further right and up.
        QRectF bounds;
    } cases[] = {{0, {97, 297, 7.6, 10}}, {1, {97, 297, 6, 6}}};
    for (const Case &c : cases) {
        window.view.setViewMode(OVPDFView::Shapes);
        step([&] { OVShapeCreator(window.view, document(), gesture({100, 300}, {100, 300})).addFormMark(c.kind); });
        auto mark = std::dynamic_pointer_cast<OVFreehandSketch>(lastShape());
        ASSERT_TRUE(mark) << c.kind;
        // The bounds come from a path, so they are compared with a small tolerance instead of
        // exactly.
        EXPECT_NEAR(mark->bounds().x(), c.bounds.x(), 1e-4) << c.kind;
        EXPECT_NEAR(mark->bounds().y(), c.bounds.y(), 1e-4) << c.kind;
        EXPECT_NEAR(mark->bounds().width(), c.bounds.width(), 1e-4) << c.kind;
        EXPECT_NEAR(mark->bounds().height(), c.bounds.height(), 1e-4) << c.kind;
        EXPECT_TRUE(mark->drawsFill());
        EXPECT_EQ(mark->fillColor(), QColor(Qt::black));
        // With no line width, the black filling alone makes up the figure, and the outline adds
        // nothing to its bounds.
        EXPECT_EQ(mark->lineWidth(), 0);
        EXPECT_TRUE(window.view.selectedObjects().isEmpty());
    }
}

TEST_F(ShapeCreator, ASketchWithoutExtentAddsNothing)
{
    struct Case {
        // A lone point and a line back to the same point both lack extent. A flat stroke has width
        // but no height and still counts, so testing for an empty rectangle would wrongly drop it.
        QList<QPointF> points;
        bool added;
    } cases[] = {{{{100, 300}}, false}, {{{100, 300}, {100, 300}}, false}, {{{100, 300}, {160, 300}}, true}};
    for (const Case &c : cases) {
        QPainterPath path(c.points.first());
        for (const QPointF &point : c.points.mid(1))
            path.lineTo(point);
        const qsizetype before = page()->pageObjects().size();
        step([&] {
            OVShapeCreator(window.view, document(), gesture({100, 300}, {100, 300})).addFreehandShapeWithPath(path);
        });
        EXPECT_EQ(page()->pageObjects().size(), before + (c.added ? 1 : 0)) << c.points.size();
        if (c.added) {
            EXPECT_EQ(undo().undoMenuItemTitle(), QStringLiteral("Undo Add Sketch"));
        }
    }
}
