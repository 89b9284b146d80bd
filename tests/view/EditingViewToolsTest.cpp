/*
 * Checks the tools that create objects, from arming to the finished object on the page. A tool is
 * armed on the view state, the gesture is sent as hovers, clicks, drags or keys at page points,
 * and the test then looks at the page's objects or annotations, at the view's creation state and
 * at the undo manager. Shapes land among the page objects and annotations in a list of their own,
 * so the tests look in the one that fits. A finished gesture must leave no undo group open, which
 * is why the grouping level is checked so often. Two tests cover text selection by dragging
 * instead.
 */
#include "EditingViewWindow.h"

#include "document/ViewState.h"
#include "model/shapes/OVFreehandSketch.h"
#include "model/shapes/OVPolyLine.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFAnnotationLine.h"
#include "platform/pdf/PDFAnnotationMarkup.h"
#include "platform/pdf/PDFAnnotationText.h"
#include "platform/pdf/PDFSelection.h"
#include "support/ExternalPDFTools.h"
#include "support/TextPdfBuilder.h"
#include "view/OVCreationTools.h"
#include "view/OVNotePopup.h"

#include <QPlainTextEdit>

#include <QSignalSpy>

namespace {

// Gives null both when the page has no objects and when the last one is not a shape. The empty
// check comes first because last() needs an element.
std::shared_ptr<OVShape> lastShape(EditingViewWindow &window)
{
    const auto objects = window.doc.page()->pageObjects();
    return objects.isEmpty() ? nullptr : std::dynamic_pointer_cast<OVShape>(objects.last());
}

// Handles pending events after the key, so that work the key puts in the queue is done before the
// caller checks.
void pressKey(EditingViewWindow &window, Qt::Key key)
{
    QTest::keyClick(&window.view, key);
    QCoreApplication::processEvents();
}

// Clicks at each point, the mouse moving there first as the user's does.
void clickThrough(EditingViewWindow &window, const QList<QPointF> &points)
{
    for (const QPointF &point : points) {
        window.hover(point);
        window.click(point);
    }
}

} // namespace

// The first stroke rises from y = 300 to 320 and returns, giving bounds 100 wide and 20 high. The
// second ends where it began, so no sketch is added, yet the tool must still be disarmed and the
// undo group closed.
TEST(EditingViewTools, AFreehandStrokeIsOneSketchAndAClickIsNone)
{
    struct Case {
        QList<QPointF> through; // from (100, 300)
        bool added;
    } cases[] = {{{{150, 320}, {200, 300}}, true}, {{{100, 300}}, false}};
    for (const Case &c : cases) {
        EditingViewWindow window;
        UndoManager &undo = window.doc.undoManager();
        window.view.viewState()->armTool(ViewState::FreehandTool, nullptr);
        EXPECT_TRUE(window.view.creatingFreehandObject());
        Dragging(window).drag({100, 300}, c.through);
        EXPECT_FALSE(window.view.creatingFreehandObject());
        EXPECT_EQ(undo.groupingLevel(), 0);
        const auto sketch = std::dynamic_pointer_cast<OVFreehandSketch>(lastShape(window));
        ASSERT_EQ(bool(sketch), c.added);
        if (!c.added)
            continue;
        EXPECT_EQ(sketch->bounds(), QRectF(100, 300, 100, 20));
        EXPECT_EQ(undo.undoMenuItemTitle(), QStringLiteral("Undo Add Sketch"));
        undo.undo();
        EXPECT_FALSE(lastShape(window));
    }
}

// Armed to stay on, the tool collects strokes until Return. The first spans x from 100 to 150 at y
// = 300, the second reaches y = 450, so the one sketch measures 50 by 150.
TEST(EditingViewTools, StickyStrokesMakeOneSketchThatUndoesAsOneStep)
{
    EditingViewWindow window;
    UndoManager &undo = window.doc.undoManager();
    OVCreationTools(window.view, {}).armFreehandTool(ViewState::FreehandTool, nullptr, true);
    Dragging(window).drag({100, 300}, {{150, 300}});
    Dragging(window).drag({100, 400}, {{120, 450}});
    // Nothing is on the page between strokes; the sketch is added when Return ends the creation.
    EXPECT_FALSE(lastShape(window));
    EXPECT_TRUE(window.view.creatingFreehandObject());
    pressKey(window, Qt::Key_Return);
    EXPECT_FALSE(window.view.creatingFreehandObject());
    // Both must be back to normal after Return: with registration left off or a group left open,
    // later edits could not be undone properly.
    EXPECT_TRUE(undo.isUndoRegistrationEnabled());
    EXPECT_EQ(undo.groupingLevel(), 0);
    const auto sketch = std::dynamic_pointer_cast<OVFreehandSketch>(lastShape(window));
    ASSERT_TRUE(sketch);
    EXPECT_EQ(sketch->bounds(), QRectF(100, 300, 50, 150));
    EXPECT_EQ(undo.undoMenuItemTitle(), QStringLiteral("Undo Add Sketch"));
    undo.undo();
    EXPECT_FALSE(lastShape(window));
    // One undo took both strokes away and left nothing on the stack, so the strokes did not
    // register steps of their own.
    EXPECT_FALSE(undo.canUndo());
}

// While the polyline is being made, its last point follows the pointer and the ones before it are
// fixed by clicks. That is why points() holds one more point than was clicked once the mouse has
// moved on.
TEST(EditingViewTools, APolylineTakesAPointPerClickAndADoubleClickClosesIt)
{
    EditingViewWindow window;
    const Dragging onePixelAPoint(window);
    UndoManager &undo = window.doc.undoManager();
    window.view.viewState()->armTool(ViewState::PolyLineTool, nullptr);
    clickThrough(window, {{100, 300}, {200, 300}, {200, 400}});
    ASSERT_TRUE(window.view.polyLine());
    window.hover({150, 450});
    // Two fixed points, the third fixed at its click, the last under the
    // pointer.
    EXPECT_EQ(window.view.polyLine()->points(),
              QList<QPointF>({{100, 300}, {200, 300}, {200, 400}, {150, 450}}));
    // A double click: a click, then a second press that the system counts as
    // the second click.
    window.click({150, 450});
    // The extra press and release at the same place must not add the point again: the finished
    // line still has four points.
    window.doubleClick({150, 450});
    Dragging(window).release({150, 450});
    EXPECT_FALSE(window.view.creatingFreehandObject());
    const auto polyLine = std::dynamic_pointer_cast<OVPolyLine>(lastShape(window));
    ASSERT_TRUE(polyLine);
    EXPECT_EQ(polyLine->points(), QList<QPointF>({{100, 300}, {200, 300}, {200, 400}, {150, 450}}));
    EXPECT_TRUE(polyLine->closesPath());
    EXPECT_EQ(undo.undoMenuItemTitle(), QStringLiteral("Undo Add Polyline"));
    EXPECT_EQ(undo.groupingLevel(), 0);
}

// Escape removes the last fixed point, not the one under the pointer. From (100, 300), (200, 300)
// and the pointer at (250, 350), the first press drops (200, 300), the second (100, 300), and the
// third finds only the pointer's point left and ends the creation.
TEST(EditingViewTools, EscapeTakesBackThePolylinesLastFixedPointThenEndsIt)
{
    EditingViewWindow window;
    const Dragging onePixelAPoint(window);
    window.view.viewState()->armTool(ViewState::PolyLineTool, nullptr);
    clickThrough(window, {{100, 300}, {200, 300}});
    window.hover({250, 350});
    ASSERT_EQ(window.view.polyLine()->points(), QList<QPointF>({{100, 300}, {200, 300}, {250, 350}}));
    struct Step {
        QList<QPointF> left; // empty: creation ended
    } steps[] = {{{{100, 300}, {250, 350}}}, {{{250, 350}}}, {{}}};
    for (const Step &step : steps) {
        pressKey(window, Qt::Key_Escape);
        if (step.left.isEmpty()) {
            EXPECT_FALSE(window.view.creatingFreehandObject());
            EXPECT_FALSE(window.view.polyLine());
        } else {
            // Asserted before use, because polyLine() is null once the creation has ended.
            ASSERT_TRUE(window.view.polyLine());
            EXPECT_EQ(window.view.polyLine()->points(), step.left);
        }
    }
    // One point made nothing.
    EXPECT_FALSE(lastShape(window));
    EXPECT_EQ(window.doc.undoManager().groupingLevel(), 0);
}

// One click and a hover make two points, enough for a line, so the change of mode finishes it
// instead of throwing it away. Unlike a double click, this leaves the path open.
TEST(EditingViewTools, ChangingTheModeAddsThePolylineWithThePointerPoint)
{
    EditingViewWindow window;
    const Dragging onePixelAPoint(window);
    window.view.viewState()->armTool(ViewState::PolyLineTool, nullptr);
    clickThrough(window, {{100, 300}});
    window.hover({180, 320});
    window.view.doSetViewMode(OVEditingView::Annotations);
    EXPECT_FALSE(window.view.creatingFreehandObject());
    const auto polyLine = std::dynamic_pointer_cast<OVPolyLine>(lastShape(window));
    ASSERT_TRUE(polyLine);
    EXPECT_EQ(polyLine->points(), QList<QPointF>({{100, 300}, {180, 320}}));
    EXPECT_FALSE(polyLine->closesPath());
}

TEST(EditingViewTools, EscapeDisarmsACrosshairToolAndKeepsTheSelection)
{
    EditingViewWindow window;
    auto shape = window.doc.addShape(QRectF(100, 100, 50, 50));
    window.view.setViewMode(OVEditingView::Shapes);
    window.view.setSelectedObjects({of(shape)});
    // The crosshair and the action type are set separately here, without armTool. Escape has to
    // clear the crosshair first of all and must not go on to empty the selection.
    window.view.setTrackingCrosshairCursor(true);
    window.view.viewState()->setCurrentActionType(ViewState::OvalTool);
    pressKey(window, Qt::Key_Escape);
    EXPECT_FALSE(window.view.trackingCrosshairCursor());
    EXPECT_EQ(window.view.selectedObjects(), QList<OVSelectableObject>{of(shape)});
    // The next click is an ordinary one.
    window.click({400, 600});
    // Still the one shape from the start: with the oval tool disarmed, the click drew nothing.
    EXPECT_EQ(window.doc.page()->pageObjects().size(), 1);
}

// The note is 16 by 16 and centred on the press, so (100, 300) gives a corner at (92, 292). It
// exists before the button goes up, and the release must neither place a second one nor leave the
// tool armed.
TEST(EditingViewTools, ANoteIsPlacedAtThePressAndTheReleaseIsOrdinary)
{
    EditingViewWindow window;
    Dragging dragging(window);
    window.view.viewState()->armTool(ViewState::NoteTool, nullptr);
    ASSERT_TRUE(window.view.trackingCrosshairCursor());
    dragging.press({100, 300});
    const auto annotations = window.doc.page()->annotations();
    ASSERT_EQ(annotations.size(), 1);
    EXPECT_EQ(annotations.first()->bounds(), QRectF(92, 292, 16, 16));
    EXPECT_FALSE(window.view.trackingCrosshairCursor());
    dragging.release({100, 300});
    EXPECT_EQ(window.doc.page()->annotations().size(), 1);
    EXPECT_EQ(window.view.viewState()->currentActionType(), ViewState::NoActionType);
    EXPECT_EQ(window.doc.undoManager().groupingLevel(), 0);
}

// A new note opens its pop-up, where what the user types becomes the note's
// text in one undo step; in browse mode a click on the note opens it again.
TEST(EditingViewTools, ANewNoteOpensItsPopUpForItsText)
{
    EditingViewWindow window;
    window.view.viewState()->armTool(ViewState::NoteTool, nullptr);
    Dragging dragging(window);
    dragging.press({100, 300});
    dragging.release({100, 300});
    // Lets queued events run before the pop-up is looked for, in case its opening waits in the
    // queue.
    QCoreApplication::processEvents();
    const auto annotations = window.doc.page()->annotations();
    ASSERT_EQ(annotations.size(), 1);
    const std::shared_ptr<PDFAnnotation> note = annotations.first();
    OVNotePopup *popup = OVNotePopup::of(window.view);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->note(), note);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(window.view.viewport()->rect().contains(popup->geometry()));
    // The text a new note starts with is kept, because undo must bring back exactly this. The
    // underscore is there since signed is a keyword.
    const QString signed_ = note->contents();
    EXPECT_EQ(popup->textEdit()->toPlainText(), signed_);

    // Selecting everything makes the typed words replace the starting text instead of joining it.
    popup->textEdit()->selectAll();
    QTest::keyClicks(popup->textEdit(), QStringLiteral("Check the totals"));
    // Escape closes the pop-up and keeps what was typed; it does not cancel the edit.
    QTest::keyClick(popup->textEdit(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(note->contents(), QStringLiteral("Check the totals"));
    UndoManager &undo = window.doc.undoManager();
    EXPECT_EQ(undo.undoMenuItemTitle(), QStringLiteral("Undo Set annotation contents"));
    // qWait also carries out deferred deletions, which a plain processEvents call leaves waiting,
    // so a pop-up deleted that way is gone before the lookup.
    QTest::qWait(0);
    EXPECT_FALSE(OVNotePopup::of(window.view));
    undo.undo();
    EXPECT_EQ(note->contents(), signed_);
    // The undo took back the text alone; adding the note is a separate step and stays.
    EXPECT_EQ(window.doc.page()->annotations().size(), 1);

    window.view.setViewMode(OVPDFView::Browse);
    window.click({100, 300});
    ASSERT_TRUE(OVNotePopup::of(window.view));
    EXPECT_EQ(OVNotePopup::of(window.view)->note(), note);
    EXPECT_EQ(OVNotePopup::of(window.view)->textEdit()->toPlainText(), signed_);
    // A click beside it opens nothing new.
    OVNotePopup::of(window.view)->dismiss();
    QTest::qWait(0);
    window.click({300, 300});
    EXPECT_FALSE(OVNotePopup::of(window.view));
}

TEST(EditingViewTools, AHighlightDraggedOverTextCoversItsLine)
{
    EditingViewWindow window;
    const std::shared_ptr<OVPDFPage> page = window.doc.page();
    const QRectF band(10, 700, 300, 80);
    const std::shared_ptr<PDFSelection> text = page->selectionForRect(band);
    // Makes sure the fixture has text in the band, since the expected bounds below come from this
    // selection.
    ASSERT_TRUE(text && !text->isEmpty());
    // The action's data tells the tool which kind of markup to make. The action is declared after
    // the window and so destroyed before it, and the last check wants the view state to have let
    // go of it by the end of the gesture.
    QAction highlight;
    highlight.setData(int(PDFAnnotationMarkup::Highlight));
    window.view.viewState()->armTool(ViewState::MarkupTool, &highlight);
    // Page y runs upwards while Qt's names assume it runs down, so bottomLeft() is (10, 780), the
    // upper left on the page. The drag goes from there to the lower right at (310, 700), as one
    // reads.
    Dragging(window).drag(band.bottomLeft(), {band.center(), band.topRight()});
    const auto annotations = page->annotations();
    ASSERT_EQ(annotations.size(), 1);
    // The annotation follows the text found, not the band dragged, with 1 point added on each
    // side.
    EXPECT_EQ(annotations.first()->bounds(), text->boundsForPage(page.get()).adjusted(-1, -1, 1, 1));
    EXPECT_EQ(window.doc.undoManager().undoMenuItemTitle(), QStringLiteral("Undo Highlight selection"));
    EXPECT_EQ(window.doc.undoManager().groupingLevel(), 0);
    EXPECT_FALSE(window.view.trackingCrosshairCursor());
    EXPECT_FALSE(window.view.currentSelection());
    EXPECT_FALSE(window.view.viewState()->currentActionTrigger());
}

// The rows share one window and one spy, so announced is a running total: the drag brings it to 1,
// the click that drops the selection to 2, and a click with nothing to drop leaves it there. The
// order of the rows matters.
TEST(EditingViewTools, TheTextSelectionIsAnnouncedOncePerGestureThatChangedIt)
{
    EditingViewWindow window;
    QSignalSpy signalled(&window.view, &OVPDFView::textSelectionChanged);
    struct Case {
        const char *gesture;
        QList<QPointF> through; // from (10, 770)
        bool selected;
        int announced;
    } cases[] = {
        {"a drag over the text", {{40, 760}, {120, 740}, {300, 730}}, true, 1},
        {"a click that lets go of it", {{10, 770}}, false, 2},
        {"a click with nothing selected", {{10, 770}}, false, 2},
    };
    for (const Case &c : cases) {
        Dragging(window).drag({10, 770}, c.through);
        EXPECT_EQ(bool(window.view.currentSelection()), c.selected) << c.gesture;
        EXPECT_EQ(signalled.size(), c.announced) << c.gesture;
    }
}

// A new sketch shows its strokes in its frame and the paper between them.
TEST(EditingViewTools, ANewSketchShowsItsStrokeOverThePaper)
{
    EditingViewWindow window;
    window.view.viewState()->armTool(ViewState::FreehandTool, nullptr);
    // A V: the left arm runs through (130, 360).
    Dragging(window).drag({100, 300}, {{150, 400}, {200, 300}});
    ASSERT_TRUE(std::dynamic_pointer_cast<OVFreehandSketch>(lastShape(window)));
    QCoreApplication::processEvents();
    const QImage shown = window.view.viewport()->grab().toImage();
    const auto colourAt = [&](const QPointF &pagePoint) {
        // The grabbed image is in device pixels, so the viewport position is scaled up on dense
        // screens.
        const QPoint at = window.at(pagePoint) * shown.devicePixelRatio();
        return shown.pixelColor(at);
    };
    // Both white points lie in the sketch's frame, 100 to 200 by 300 to 400. At y = 320 the arms
    // are at x = 110 and 190, so 125 is between them; at y = 390 the left arm is at 145, so 105 is
    // outside.
    EXPECT_EQ(colourAt({125, 320}), QColor(Qt::white)) << "inside the V";
    EXPECT_EQ(colourAt({105, 390}), QColor(Qt::white)) << "beside the V";
    // A lightness limit instead of an exact colour allows for smoothed edges.
    EXPECT_LT(colourAt({130, 360}).lightness(), 200) << "on the stroke";
}

// A line annotation dragged out runs from the press to the release, in the
// file written as on screen, and another reader draws it there.
TEST(EditingViewTools, ALineAnnotationRunsWhereItWasDragged)
{
    // The second drag goes backwards, so swapped ends would show, and the third is on a page
    // turned a quarter.
    const struct {
        int rotation;
        QPointF from, to;
    } drags[] = {{0, {300, 300}, {400, 340}}, {0, {400, 340}, {300, 300}}, {90, {300, 300}, {400, 340}}};
    for (const auto &drag : drags) {
        EditingViewWindow window;
        window.doc.page(0)->setRotation(drag.rotation);
        // The page was turned directly, so the view is laid out again before page points are
        // mapped to mouse positions.
        window.view.layoutDocumentView();
        window.view.viewState()->armTool(ViewState::LineAnnotationTool, nullptr);
        Dragging(window).drag(drag.from, {(drag.from + drag.to) / 2, drag.to});
        const QByteArray written = window.doc.master().dataRepresentation();
        const std::shared_ptr<PDFDocument> reopened = PDFDocument::makeWithData(written);
        ASSERT_TRUE(reopened) << drag.rotation;
        const auto annotations = reopened->pageAtIndex(0)->annotations();
        ASSERT_EQ(annotations.size(), 1) << drag.rotation;
        const auto line = std::dynamic_pointer_cast<PDFAnnotationLine>(annotations.first());
        ASSERT_TRUE(line) << drag.rotation;
        // The annotation keeps its end points relative to its own corner; adding the corner gives
        // page coordinates to compare with the drag.
        const QPointF origin = line->bounds().topLeft();
        EXPECT_EQ(line->startPoint() + origin, drag.from) << drag.rotation;
        EXPECT_EQ(line->endPoint() + origin, drag.to) << drag.rotation;
        if (drag.rotation != 0)
            continue;
        const QImage drawn = ExternalPDFTools::render(written);
        // (350, 320) is the midpoint of the line. At x = 310 the line is at y = 304, so (310, 336)
        // is inside the frame but 32 points off the stroke.
        EXPECT_LT(ExternalPDFTools::colorAt(drawn, 350, 320).lightness(), 200) << "on the line";
        EXPECT_EQ(ExternalPDFTools::colorAt(drawn, 310, 336), QColor(Qt::white)) << "in its frame, off the line";
    }
}

// With Alt held a drag in browsing selects the text inside its rectangle:
// a block, here one column of two.
TEST(EditingViewTools, AnAltDragSelectsTheTextInsideItsRectangle)
{
    // The lines have baselines at 700, 680 and 660, with the columns starting at x = 72 and x =
    // 350.
    TextPdfBuilder::Page columns;
    for (int row = 0; row < 3; ++row) {
        const double baseline = 700 - 20 * row;
        columns.lines.append({QStringLiteral("left%1").arg(row), QPointF(72, baseline)});
        columns.lines.append({QStringLiteral("right%1").arg(row), QPointF(350, baseline)});
    }
    EditingViewWindow window;
    // As many pages as the view shows already.
    ASSERT_TRUE(window.doc.master().loadData(TextPdfBuilder::build({columns, columns})));
    window.view.setDocument(&window.doc.master());
    // The rectangle runs from 340 to 500 across and from 655 to 720 up, taking in the three
    // right-hand lines and staying clear of the left column. Selecting from line to line would
    // pick up left-hand words in between.
    Dragging(window).drag({340, 720}, {{400, 690}, {500, 655}}, Qt::AltModifier);
    ASSERT_TRUE(window.view.currentSelection());
    const QString text = window.view.currentSelection()->string();
    EXPECT_TRUE(text.contains(QStringLiteral("right0")) && text.contains(QStringLiteral("right2"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("left"))) << text.toStdString();
}

namespace {

// Compares edge by edge with a tolerance, since bounds worked out through a rotation may carry
// small rounding errors.
bool near(const QRectF &a, const QRectF &b)
{
    return std::abs(a.left() - b.left()) < 0.01 && std::abs(a.top() - b.top()) < 0.01
           && std::abs(a.right() - b.right()) < 0.01 && std::abs(a.bottom() - b.bottom()) < 0.01;
}

} // namespace

// Every tool dragged over an empty part of an upright page and of a page
// turned a quarter makes its object of the drag: in the band (a square or a
// circle with room for its border), along it for lines, at the press for the
// tools that place their object there.
TEST(EditingViewTools, EveryToolMakesWhatWasDraggedOnAnyTurn)
{
    // The band is 100 by 80 with its corner at the press. Tools that ignore the drag's size place
    // theirs from the press: the note, choice and button start 8 points left of and below it, and
    // the stamp is centred on it, 200 - 50 = 150. The square and circle grow by 2 points on each
    // side.
    const QPointF from(200, 300), to(300, 380);
    const QRectF band(from, to);
    const struct {
        int tool;
        QRectF made; // null: a line from the press to the release
    } tools[] = {
        {ViewState::MarkupTool, band},
        {ViewState::InternalLinkTool, band},
        {ViewState::WebLinkTool, band},
        {ViewState::NoteTool, QRectF(192, 292, 16, 16)},
        {ViewState::FormFieldTool, band},
        {ViewState::LineAnnotationTool, QRectF()},
        {ViewState::SquareAnnotationTool, band.adjusted(-2, -2, 2, 2)},
        {ViewState::CircleAnnotationTool, band.adjusted(-2, -2, 2, 2)},
        {ViewState::StampTool, QRectF(150, 250, 100, 100)},
        {ViewState::FreeTextTool, band},
        {ViewState::ChoiceTool, QRectF(192, 292, 100, 64)},
        {ViewState::ButtonTool, QRectF(192, 292, 24, 24)},
        {ViewState::TextBoxTool, band},
        {ViewState::RectangleTool, band},
        {ViewState::OvalTool, band},
        {ViewState::PolygonTool, band},
        {ViewState::LineTool, QRectF()},
    };
    for (const int rotation : {0, 90}) {
        for (const auto &t : tools) {
            const std::string name = std::to_string(t.tool) + " at " + std::to_string(rotation);
            // A new window per tool and turn keeps the page empty, so whatever is found afterwards
            // came from this drag.
            EditingViewWindow window;
            window.doc.page(0)->setRotation(rotation);
            window.view.layoutDocumentView();
            window.view.viewState()->armTool(t.tool, nullptr);
            Dragging(window).drag(from, {(from + to) / 2, to});
            const std::shared_ptr<OVPDFPage> page = window.doc.page(0);
            // A shape on the page means the tool draws shapes; otherwise exactly one annotation
            // must have been made.
            if (const std::shared_ptr<OVShape> shape = lastShape(window)) {
                if (const auto line = std::dynamic_pointer_cast<OVLine>(shape)) {
                    // For a line shape the corner of bounds() is its start, and endPoint() is
                    // already in page coordinates, unlike the line annotation's points below.
                    EXPECT_EQ(line->bounds().topLeft(), from) << name;
                    EXPECT_EQ(line->endPoint(), to) << name;
                } else {
                    EXPECT_TRUE(near(shape->rotatedBounds(), t.made)) << name;
                }
                continue;
            }
            ASSERT_EQ(page->annotations().size(), 1) << name;
            const std::shared_ptr<PDFAnnotation> made = page->annotations().first();
            if (const auto line = std::dynamic_pointer_cast<PDFAnnotationLine>(made)) {
                EXPECT_EQ(line->startPoint() + line->bounds().topLeft(), from) << name;
                EXPECT_EQ(line->endPoint() + line->bounds().topLeft(), to) << name;
            } else {
                EXPECT_EQ(made->bounds(), t.made) << name;
            }
        }
    }
}
