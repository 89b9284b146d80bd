/*
 * Checks what a mouse drag does in the editing view: moving, resizing, turning and drawing
 * objects, picking them with a band, and reordering annotations. A test typically fills an
 * EditingViewWindow, sets the view mode and the selection, and plays a press, moves and a release
 * through Dragging. It then reads the model back in page coordinates, and often the name of the
 * undo step too. A grouping level of zero shows that a group opened during the drag was closed
 * again.
 */
#include "EditingViewWindow.h"

#include "document/DocumentSettingsContext.h"
#include "document/PDFOrvelDocumentSettings.h"
#include "document/ViewState.h"
#include "model/shapes/OVPolyLine.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFAnnotationLine.h"

#include <QApplication>
#include <QMouseEvent>

#include <cmath>

// With Alt the first move picks the axis by its larger part, and the choice stays. After (160,
// 153) the sideways part wins, 10 against 3, so ending at (190, 200) moves the shape by 40 in x
// and 0 in y, although the y part is larger by then.
TEST(EditingViewDrag, MovesGoFromThePressKeepToAnAxisAndSnapBackOffThePage)
{
    struct Case {
        const char *name;
        Qt::KeyboardModifiers keys;
        QList<QPointF> through; // from (150, 150)
        QPointF origin;
    } cases[] = {
        {"free", Qt::NoModifier, {{160, 155}, {180, 170}}, {130, 120}},
        {"Alt, mostly sideways", Qt::AltModifier, {{160, 153}, {190, 200}}, {140, 100}},
        {"Alt, mostly down", Qt::AltModifier, {{152, 140}, {190, 100}}, {100, 50}},
        {"Alt and Shift: free", Qt::AltModifier | Qt::ShiftModifier, {{160, 153}, {190, 200}}, {140, 150}},
        {"back on the page after leaving it", Qt::NoModifier, {{-50, 150}, {170, 150}}, {120, 100}},
        {"let go off the page", Qt::NoModifier, {{170, 150}, {-50, 150}}, {100, 100}},
    };
    // A fresh window keeps one case's move and undo state out of the next. The shape starts at
    // (100, 100) and is held at (150, 150), so a free move ends at the last point minus 50: (180,
    // 170) gives (130, 120).
    for (const Case &c : cases) {
        EditingViewWindow window;
        auto shape = window.doc.addShape(QRectF(100, 100, 100, 100));
        window.view.setViewMode(2);
        Dragging(window).drag({150, 150}, c.through, c.keys);
        // The shape goes home only if the button comes up off the page. Passing (-50, 150) on the
        // way does no harm when the drag ends at (170, 150).
        EXPECT_EQ(shape->bounds(), QRectF(c.origin, QSizeF(100, 100))) << c.name;
        EXPECT_EQ(window.doc.undoManager().groupingLevel(), 0) << c.name;
    }
}

TEST(EditingViewDrag, ADragIsOneUndoStepForEverySelectedObject)
{
    EditingViewWindow window;
    UndoManager &undo = window.doc.undoManager();
    auto shape = window.doc.addShape(QRectF(100, 100, 100, 100));
    auto line = window.doc.addLine({300, 300}, {400, 350});
    auto locked = window.doc.addShape(QRectF(100, 400, 50, 50));
    locked->setLocked(true);
    window.view.setViewMode(2);
    window.view.setSelectedObjects({of(line), of(locked), of(shape)});
    window.view.setActivePageObject(of(shape));
    Dragging(window).drag({150, 150}, {{160, 150}, {170, 160}, {175, 160}});

    EXPECT_EQ(shape->bounds(), QRectF(125, 110, 100, 100));
    EXPECT_EQ(line->startPoint(), QPointF(325, 310));
    EXPECT_EQ(line->endPoint(), QPointF(425, 360));
    EXPECT_EQ(locked->bounds(), QRectF(100, 400, 50, 50));
    EXPECT_EQ(undo.groupingLevel(), 0);
    EXPECT_EQ(undo.undoMenuItemTitle(), QStringLiteral("Undo Move objects"));
    undo.undo();
    EXPECT_EQ(shape->bounds(), QRectF(100, 100, 100, 100));
    EXPECT_EQ(line->endPoint(), QPointF(400, 350));
    // Nothing is left after one undo, so the mouse moves made a single step, and placing the
    // objects in the setup recorded none.
    EXPECT_FALSE(undo.canUndo());
}

TEST(EditingViewDrag, TheGridTakesTheActiveObjectsOriginAndTheRestFollow)
{
    EditingViewWindow window;
    PDFOrvelDocumentSettings &settings = window.doc.held.settings().settings();
    settings.snapToGrid = true;
    settings.gridSize = QSizeF(72, 72);
    settings.gridStepsHorizontal = 4; // 18 pt
    settings.gridStepsVertical = 4;
    settings.gridOffset = QPointF(5, 3);
    auto shape = window.doc.addShape(QRectF(100, 100, 100, 100));
    auto other = window.doc.addShape(QRectF(300, 320, 40, 40));
    window.view.setViewMode(2);
    window.view.setSelectedObjects({of(other), of(shape)});
    window.view.setActivePageObject(of(shape));
    Dragging(window).drag({150, 150}, {{180, 160}});
    // (130, 110) on the 18-point grid is (126, 108), plus the offset.
    EXPECT_EQ(shape->bounds().topLeft(), QPointF(131, 111));
    // The snapped origin has moved by (31, 11), and the other shape takes that same shift. Snapped
    // by itself it would go from (330, 330) to (329, 327), so this tells the two ways apart.
    EXPECT_EQ(other->bounds().topLeft(), QPointF(331, 331));
}

TEST(EditingViewDrag, AnnotationsLandOnWholePointsAndLineEndsStayInsideTheirBounds)
{
    EditingViewWindow window;
    auto square = window.doc.addSquare(QRectF(100, 100, 50, 50));
    window.view.setViewMode(1);
    // Off the index badge in its middle, which would reorder it.
    Dragging(window, 1.37).drag({108, 140}, {{119.3, 147.9}, {131.7, 142.2}});
    // Without this the checks for whole numbers would also pass for a square that stayed put. The
    // path has fractions, so an unrounded move would end near (123.7, 102.2).
    EXPECT_NE(square->bounds().topLeft(), QPointF(100, 100));
    EXPECT_EQ(square->bounds().x(), std::round(square->bounds().x()));
    EXPECT_EQ(square->bounds().y(), std::round(square->bounds().y()));
    EXPECT_EQ(square->bounds().size(), QSizeF(50, 50));
    EXPECT_EQ(window.doc.undoManager().undoMenuItemTitle(), QStringLiteral("Undo Move annotation"));

    auto line = std::make_shared<PDFAnnotationLine>(QRectF(300, 300, 100, 50));
    // The ends are stored relative to the origin of the bounds: (10, 10) is (310, 310) on the
    // page, so the press at (313, 313) is near enough to take the start.
    line->setStartPoint(QPointF(10, 10));
    line->setEndPoint(QPointF(90, 40));
    window.doc.page()->addAnnotation(line);
    struct Case {
        QPointF grab;
        QPointF to;
        QPointF start;
        QPointF end;
        const char *undo;
    } cases[] = {
        {{313, 313}, {250, 500}, {0, 50}, {90, 40}, "Undo Set line start"},
        {{386, 336}, {500, 200}, {0, 50}, {100, 0}, "Undo Set line end"},
    };
    // Both cases use the same line, so the second begins with the start that the first left at (0,
    // 50). Each coordinate is cut to the bounds by itself: (250, 500) is (-50, 200) within the
    // frame and becomes (0, 50), while (500, 200) is (200, -100) and becomes (100, 0).
    for (const Case &c : cases) {
        window.view.setSelectedObjects({of(line)});
        window.view.setActivePageObject(of(line));
        Dragging(window).drag(c.grab, {c.to});
        EXPECT_EQ(line->startPoint(), c.start) << c.undo;
        EXPECT_EQ(line->endPoint(), c.end) << c.undo;
        EXPECT_EQ(line->bounds(), QRectF(300, 300, 100, 50));
        EXPECT_EQ(window.doc.undoManager().undoMenuItemTitle(), QString::fromLatin1(c.undo));
    }
}

// The press takes the corner at (110, 10), so the opposite corner (10, 60) stays put. Ending at
// (150, 0) gives 140 by 60. With Alt the 2 to 1 proportion of 100 by 50 holds and the height
// decides: 60 high makes 120 wide.
TEST(EditingViewDrag, HandlesResizeAndCtrlOnAnEdgeTurns)
{
    struct Case {
        const char *name;
        Qt::KeyboardModifiers keys;
        bool locked;
        QRectF bounds;
        const char *undo; // none for no step
    } cases[] = {
        {"plain", Qt::NoModifier, false, {10, 0, 140, 60}, "Undo Resize object"},
        {"Alt keeps the proportions", Qt::AltModifier, false, {10, 0, 120, 60}, "Undo Resize object"},
        {"locked", Qt::NoModifier, true, {10, 10, 100, 50}, nullptr},
    };
    for (const Case &c : cases) {
        EditingViewWindow window;
        auto shape = window.doc.addShape(QRectF(10, 10, 100, 50));
        shape->setLocked(c.locked);
        window.view.setViewMode(2);
        window.view.setSelectedObjects({of(shape)});
        window.view.setActivePageObject(of(shape));
        Dragging(window).drag({110, 10}, {{130, 5}, {150, 0}}, c.keys);
        EXPECT_EQ(shape->bounds(), c.bounds) << c.name;
        UndoManager &undo = window.doc.undoManager();
        EXPECT_EQ(undo.canUndo(), c.undo != nullptr) << c.name;
        if (c.undo) {
            EXPECT_EQ(undo.undoMenuItemTitle(), QString::fromLatin1(c.undo)) << c.name;
        }
        EXPECT_EQ(undo.groupingLevel(), 0);
    }

    EditingViewWindow window;
    auto shape = window.doc.addShape(QRectF(100, 100, 100, 100));
    window.view.setViewMode(2);
    window.view.setSelectedObjects({of(shape)});
    window.view.setActivePageObject(of(shape));
    // The right edge's handle, turned to point straight up.
    Dragging(window).drag({200, 150}, {{190, 200}, {150, 250}}, Qt::ControlModifier);
    // The handle goes from the right of the centre (150, 150) to (150, 250), a quarter turn
    // towards larger y. It reads 270 and not 90 because the rotation counts the other way round.
    EXPECT_FLOAT_EQ(shape->rotation(), 270);
    EXPECT_EQ(window.doc.undoManager().undoMenuItemTitle(), QStringLiteral("Undo Rotate object"));
}

TEST(EditingViewDrag, APolylinesHandleMovesItsPoint)
{
    EditingViewWindow window;
    auto chain = window.doc.addShape<OVPolyLine>(QRectF(100, 100, 200, 200));
    chain->resetPointsWithBezierPath([] {
        QPainterPath path;
        path.moveTo(100, 100);
        for (const QPointF &p : {QPointF(300, 100), QPointF(300, 300), QPointF(100, 300)})
            path.lineTo(p);
        return path;
    }());
    window.view.setViewMode(2);
    window.view.setSelectedObjects({of(chain)});
    window.view.setActivePageObject(of(chain));
    Dragging(window).drag({100, 300}, {{80, 320}, {60, 340}});
    // Index 3 is the last point of the path, which also sits on a corner of the frame. The press
    // there must take the point and not resize the shape, as the step's name confirms.
    EXPECT_EQ(chain->points().value(3), QPointF(60, 340));
    UndoManager &undo = window.doc.undoManager();
    EXPECT_EQ(undo.undoMenuItemTitle(), QStringLiteral("Undo Move control point"));
    EXPECT_EQ(undo.groupingLevel(), 0);
    undo.undo();
    EXPECT_EQ(chain->points().value(3), QPointF(100, 300));
}

TEST(EditingViewDrag, TheRubberBandSelectsWhatItMeetsLiveAndLeavesNoStep)
{
    EditingViewWindow window;
    auto first = window.doc.addShape(QRectF(100, 100, 50, 50));
    auto second = window.doc.addShape(QRectF(200, 100, 50, 50));
    auto third = window.doc.addShape(QRectF(400, 400, 50, 50));
    window.view.setViewMode(2);
    Dragging dragging(window);
    dragging.press({90, 90});
    dragging.move({220, 160});
    // The band ends at x = 220 and covers just part of the second shape, which starts at 200.
    // Touching is enough, and the last object selected becomes the active one.
    EXPECT_EQ(window.view.selectedObjects(), QList<OVSelectableObject>({of(first), of(second)}));
    EXPECT_EQ(window.view.activePageObject(), of(second));
    EXPECT_EQ(window.view.feedbackRect(), QRectF(90, 90, 130, 70));
    dragging.move({120, 160});
    // The selection is worked out afresh: the band now ends at x = 120, so the second shape drops
    // out and the first becomes active.
    EXPECT_EQ(window.view.selectedObjects(), QList<OVSelectableObject>({of(first)}));
    EXPECT_EQ(window.view.activePageObject(), of(first));
    dragging.release({120, 160});
    EXPECT_TRUE(window.view.feedbackRect().isNull());
    EXPECT_FALSE(window.doc.undoManager().canUndo());
    EXPECT_EQ(window.doc.undoManager().groupingLevel(), 0);
    EXPECT_EQ(third->bounds(), QRectF(400, 400, 50, 50));
}

TEST(EditingViewDrag, ABadgeDroppedOnAnotherAnnotationSwapsTheirOrder)
{
    struct Case {
        const char *name;
        QPointF dropAt;
        bool swapped;
    } cases[] = {{"on the other", {325, 125}, true}, {"on empty paper", {325, 400}, false}};
    for (const Case &c : cases) {
        EditingViewWindow window;
        auto first = window.doc.addSquare(QRectF(100, 100, 50, 50));
        auto second = window.doc.addSquare(QRectF(300, 100, 50, 50));
        window.view.setViewMode(1);
        // The press is at the centre of the first square, where its index badge is, so the badge
        // is dragged. The unchanged bounds below show that the square stays.
        Dragging(window).drag({125, 125}, {{200, 125}, c.dropAt});
        const QList<std::shared_ptr<PDFAnnotation>> order = window.doc.page()->annotations();
        EXPECT_EQ(order.indexOf(first) > order.indexOf(second), c.swapped) << c.name;
        EXPECT_EQ(first->bounds(), QRectF(100, 100, 50, 50)) << c.name;
        EXPECT_EQ(window.doc.undoManager().groupingLevel(), 0);
    }
}

// Tags 1 and 2 turn a shape by 45 either way and a page by 90, tag 3 turns both by 180, and 0
// turns nothing. A shape's angle wraps: 10 - 45 is -35 and reads 325.
TEST(EditingViewDrag, RotateTurnsTheActiveShapeOrElseThePage)
{
    struct Case {
        int tag;
        float shapeRotation;
        int pageRotation;
    } cases[] = {{1, 55, 90}, {2, 325, 270}, {3, 190, 180}, {0, 10, 0}};
    for (const Case &c : cases) {
        EditingViewWindow window;
        auto shape = window.doc.addShape(QRectF(100, 100, 100, 100));
        shape->setRotation(10);
        window.view.setViewMode(2);
        window.view.setActivePageObject(of(shape));
        window.view.rotate(c.tag);
        EXPECT_FLOAT_EQ(shape->rotation(), c.shapeRotation) << c.tag;
        EXPECT_EQ(window.doc.page()->rotation(), 0);

        window.view.setActivePageObject({});
        window.view.rotate(c.tag);
        EXPECT_EQ((window.doc.page()->rotation() + 360) % 360, c.pageRotation) << c.tag;
        EXPECT_FLOAT_EQ(shape->rotation(), c.shapeRotation);
    }
}

// The shape fills the band from press to release, cut to the page: ending at (-40, 900) leaves x
// from 0 to 100 and y from 300 to 792, hence 100 by 492. A click without movement gives 24 by 24
// centred on the point, so it begins at (88, 288).
TEST(EditingViewDrag, AnArmedShapeToolDrawsItsShapeInTheBandOnce)
{
    struct Case {
        QList<QPointF> through; // from (100, 300)
        QRectF bounds;
    } cases[] = {{{{150, 280}, {180, 240}}, {100, 240, 80, 60}},
                 {{{100, 300}}, {88, 288, 24, 24}},
                 // Cut to the page.
                 {{{150, 280}, {-40, 900}}, {0, 300, 100, 492}}};
    for (const Case &c : cases) {
        EditingViewWindow window;
        window.view.setViewMode(0);
        window.view.viewState()->armTool(16, nullptr);
        EXPECT_EQ(window.view.viewMode(), 2);
        EXPECT_TRUE(window.view.trackingCrosshairCursor());
        Dragging(window).drag({100, 300}, c.through);
        const auto objects = window.doc.page()->pageObjects();
        ASSERT_EQ(objects.size(), 1);
        EXPECT_EQ(std::static_pointer_cast<OVShape>(objects.first())->bounds(), c.bounds);
        EXPECT_EQ(window.doc.undoManager().undoMenuItemTitle(), QStringLiteral("Undo Add Rectangle"));
        EXPECT_EQ(window.doc.undoManager().groupingLevel(), 0);
        EXPECT_FALSE(window.view.trackingCrosshairCursor());
        EXPECT_TRUE(window.view.feedbackRect().isNull());
        // The next press is an ordinary one.
        Dragging(window).drag({300, 600}, {{350, 650}});
        EXPECT_EQ(window.doc.page()->pageObjects().size(), 1);
        // One undo clears the page, so the second drag, on empty paper, added no step of its own.
        window.doc.undoManager().undo();
        EXPECT_TRUE(window.doc.page()->pageObjects().isEmpty());
    }
}
