/*
 * Checks which shape, annotation or handle answers a point, or a dragged band, on a page, and the
 * handle arithmetic behind it. The page tests fill a fresh EditingDocument, build a selection in a
 * chosen order and ask the OVHitTesting functions for the object hit and a thumb code naming its
 * handle. Selection order matters as much as stacking order here, since selected objects are asked
 * before the page's topmost one. The remaining tests feed plain numbers to the rectangle, line and
 * split line helpers. Coordinates are page points with y growing upwards.
 */
#include "EditingViewFixtures.h"

#include "model/shapes/OVPolyLine.h"
#include "platform/pdf/PDFAnnotationLine.h"
#include "view/OVHitTesting.h"
#include "view/OVObjectSelection.h"

using namespace OVHitTesting;

namespace {

// Without an active object the last of the list becomes active; an empty list leaves it null. The
// list order is kept, and the overlap tests depend on it.
OVObjectSelection selecting(const QList<OVSelectableObject> &objects, const OVSelectableObject &active = {})
{
    OVObjectSelection selection;
    selection.setObjects(objects);
    selection.setActive(active.isNull() && !objects.isEmpty() ? objects.last() : active);
    return selection;
}

QPointF centreOf(const QRectF &rect)
{
    return rect.center();
}

} // namespace

// The line is 4 wide, so its stroke reaches 2 to either side of y = 100, yet it is caught further
// out: 103.9 hits and 104.1 misses.
TEST(HitTesting, LineAnswersItsEndsAndStrokeSelectedOrNot)
{
    EditingDocument doc;
    auto line = doc.addLine({100, 100}, {300, 100});
    line->setLineWidth(4);
    line->refresh();
    struct Case {
        QPointF point;
        int thumb;
        bool hit;
    };
    for (bool selected : {true, false}) {
        // Both rounds expect the same answers: a line names its ends and Centre even with nothing
        // selected, which a rectangle does not do with its handles.
        const OVObjectSelection selection = selected ? selecting({of(line)}) : OVObjectSelection();
        for (const Case &c : {Case{{200, 103.9}, Centre, true}, Case{{100, 100}, BottomLeft, true},
                              Case{{300, 101}, BottomRight, true}, Case{{200, 104.1}, NoThumb, false}}) {
            // Starts afresh for each case, so that a code left by the case before cannot pass for
            // this one's answer.
            int thumb = -1;
            const auto hit = hitTestShapesOnPage(*doc.page(), c.point, selection, 1, &thumb);
            EXPECT_EQ(hit != nullptr, c.hit) << c.point.x() << "," << c.point.y() << " selected " << selected;
            EXPECT_EQ(thumb, c.thumb) << c.point.x() << "," << c.point.y() << " selected " << selected;
        }
    }
}

// The rectangle turns about its centre (200, 150), so its top-left handle is drawn away from (100,
// 200). A selected shape is hit by its outline or its handles, an unselected one by its outline
// alone.
TEST(HitTesting, HandlesOfATurnedRectangleFollowItsOutlineOnlyWhenSelected)
{
    EditingDocument doc;
    auto rect = doc.addShape(QRectF(100, 100, 200, 100));
    rect->setRotation(90);
    rect->refresh();
    // The top-left handle as the turned rectangle shows it; a point of it
    // inside the outline and one outside.
    const QRectF topLeft = rect->selectionThumbsForScaleFactor(1).at(3);
    const QPointF corner = centreOf(topLeft);
    // The corner is about 112 points from the centre, so 2/150 of the way is about 1.5 points.
    // Both test points therefore stay inside the handle, which reaches 3.5 points from its middle
    // at scale 1.
    const QPointF towardsCentre = corner + (rect->bounds().center() - corner) * (2.0 / 150);
    const QPointF outward = corner - (rect->bounds().center() - corner) * (2.0 / 150);
    // The cases below mean something only if the two points really lie on opposite sides of the
    // turned outline, so the test stops here if they do not.
    ASSERT_TRUE(rect->drawnPath().contains(towardsCentre));
    ASSERT_FALSE(rect->drawnPath().contains(outward));
    ASSERT_FALSE(topLeft.contains(QPointF(100, 200))); // the unturned corner is elsewhere

    struct Case {
        QPointF point;
        bool selected;
        bool hit;
        int thumb;
    };
    for (const Case &c : {Case{towardsCentre, true, true, TopLeft}, Case{outward, true, true, TopLeft},
                          Case{towardsCentre, false, true, NoThumb}, Case{outward, false, false, NoThumb}}) {
        int thumb = -1;
        const auto hit = hitTestShapesOnPage(*doc.page(), c.point, c.selected ? selecting({of(rect)}) : OVObjectSelection(),
                                             1, &thumb);
        EXPECT_EQ(hit == rect, c.hit) << c.point.x() << "," << c.point.y() << " selected " << c.selected;
        EXPECT_EQ(thumb, c.thumb) << c.point.x() << "," << c.point.y() << " selected " << c.selected;
    }
}

TEST(HitTesting, EarliestSelectedOutlineWinsUnlessAHandleIsHit)
{
    EditingDocument doc;
    auto first = doc.addShape(QRectF(100, 100, 200, 200));
    auto second = doc.addShape(QRectF(150, 150, 200, 200));
    auto top = doc.addShape(QRectF(100, 100, 300, 300)); // unselected, over both
    int thumb = -1;
    // second is active and on top of first in the page: first still wins.
    const OVObjectSelection selection = selecting({of(first), of(second)}, of(second));
    // (200, 200) lies inside all three shapes. Neither being active nor lying higher on the page
    // beats coming earlier in the selection.
    EXPECT_EQ(hitTestShapesOnPage(*doc.page(), {200, 200}, selection, 1, &thumb), first);
    EXPECT_EQ(thumb, NoThumb);
    // second's top-right handle lies inside first's outline too.
    EXPECT_EQ(hitTestShapesOnPage(*doc.page(), {350, 350}, selection, 1, &thumb), second);
    // The corner of second is also covered by top, which reaches to 400, but the selected shape's
    // handle goes before the unselected shape.
    EXPECT_EQ(thumb, TopRight);
    // (300, 300) is the top-right corner of first and lies inside second as well.
    EXPECT_EQ(hitTestShapesOnPage(*doc.page(), {300, 300}, selection, 1, &thumb), first);
    EXPECT_EQ(thumb, TopRight);
    // Outside the selection the topmost shape of the page answers.
    EXPECT_EQ(hitTestShapesOnPage(*doc.page(), {390, 390}, selection, 1, &thumb), top);
    // The same point as in the first check: with nothing selected, stacking order alone decides.
    EXPECT_EQ(hitTestShapesOnPage(*doc.page(), {200, 200}, OVObjectSelection(), 1, &thumb), top);
    EXPECT_EQ(hitTestShapesOnPage(*doc.page(), {500, 500}, selection, 1, &thumb), nullptr);
}

// One hover call gives two answers: the shape found with handles counted, and the shape found
// without them.
TEST(HitTesting, HoverFindsTheShapeUnderAHandleAsTheTestWithoutHandlesDoes)
{
    EditingDocument doc;
    auto first = doc.addShape(QRectF(100, 100, 200, 200));
    auto second = doc.addShape(QRectF(150, 150, 200, 200));
    auto top = doc.addShape(QRectF(100, 100, 300, 300)); // unselected, over both
    auto line = doc.addLine({500, 100}, {600, 100});
    const OVObjectSelection selection = selecting({of(first), of(second), of(line)}, of(second));
    struct Case {
        QPointF point;
        std::shared_ptr<OVShape> shape;
        int thumb;
        // What the hit test returns when its thumb pointer is null, which leaves handles out. At
        // (352, 352), 2 points beyond the corner of second, the handle answers second but the
        // outlines answer top.
        std::shared_ptr<OVShape> under;
    } cases[] = {
        {{352, 352}, second, TopRight, top},  // just outside second, on its handle
        {{301, 299}, first, TopRight, second}, // first's handle, outside it, inside second
        {{200, 200}, first, NoThumb, first},
        {{390, 390}, top, NoThumb, top},
        {{550, 100}, line, Centre, line}, // a line's stroke is no handle
        {{700, 700}, nullptr, NoThumb, nullptr},
    };
    for (const Case &c : cases) {
        const ShapeHover hover = hoverShapesOnPage(*doc.page(), c.point, selection, 1);
        EXPECT_EQ(hover.shape, c.shape) << c.point.x();
        EXPECT_EQ(hover.thumb, c.thumb) << c.point.x();
        EXPECT_EQ(hover.under, c.under) << c.point.x();
        // Ties the two functions together: a change to the order of the search in one must be made
        // in the other.
        EXPECT_EQ(hover.under, hitTestShapesOnPage(*doc.page(), c.point, selection, 1, nullptr)) << c.point.x();
    }
}

// Both pages use the same coordinates, so a selected object must be matched by its page and not by
// position alone.
TEST(HitTesting, AnActiveObjectOnAnotherPageIsNotHit)
{
    EditingDocument doc;
    auto elsewhere = doc.addShape(QRectF(100, 100, 100, 100), 1);
    auto elsewhereNote = doc.addSquare(QRectF(100, 100, 100, 100), 1);
    int thumb = -1;
    EXPECT_EQ(hitTestShapesOnPage(*doc.page(0), {150, 150}, selecting({of(elsewhere)}), 1, &thumb), nullptr);
    EXPECT_EQ(hitTestAnnotationsOnPage(*doc.page(0), {150, 150}, selecting({of(elsewhereNote)}), 1, thumb),
              nullptr);
    // The same selection does answer on its own page, so the null results above come from the page
    // and not from the point.
    EXPECT_EQ(hitTestShapesOnPage(*doc.page(1), {150, 150}, selecting({of(elsewhere)}), 1, &thumb), elsewhere);
}

// The side in page points is 7 divided by the scale: 7 / 2 = 3.5 and 7 / 0.5 = 14.
TEST(HitTesting, HandlesMeasureSevenScreenPixelsAtAnyScale)
{
    struct Case {
        double scale;
        double side;
    };
    // Zoom 2 on a 72-dpi screen; zoom 1 on a screen of 2 pixels a point.
    for (const Case &c : {Case{2, 3.5}, Case{1, 7}, Case{0.5, 14}}) {
        const QList<QRectF> thumbs = resizeThumbsForRect(QRectF(0, 0, 100, 50), c.scale);
        ASSERT_EQ(thumbs.size(), 8);
        for (const QRectF &thumb : thumbs) {
            EXPECT_DOUBLE_EQ(thumb.width(), c.side);
            EXPECT_DOUBLE_EQ(thumb.height(), c.side);
        }
        // Codes 1, 2, 3, 4, 6, 7, 8, 9 in order: top-left, left middle, ….
        EXPECT_EQ(thumbs.at(0).center(), QPointF(0, 50));
        // The handles run column by column from the left, top to bottom. Code 5 is skipped, so
        // index 4 holds code 6, the bottom middle.
        EXPECT_EQ(thumbs.at(4).center(), QPointF(50, 0));
        EXPECT_EQ(thumbs.at(7).center(), QPointF(100, 0));
    }
    EXPECT_EQ(thumbForPointInRect({100, 25}, QRectF(0, 0, 100, 50), 2), RightMiddle);
    // At scale 2 a handle reaches 1.75 points from its middle, so the one at x = 100 ends at
    // 101.75: 101.7 is on it and 101.8 is not.
    EXPECT_EQ(thumbForPointInRect({101.7, 25}, QRectF(0, 0, 100, 50), 2), RightMiddle);
    EXPECT_EQ(thumbForPointInRect({101.8, 25}, QRectF(0, 0, 100, 50), 2), NoThumb);
    EXPECT_EQ(thumbForPointInRect({50, 25}, QRectF(0, 0, 100, 50), 2), NoThumb);
}

TEST(HitTesting, ShapeHandlesMapToKeypadCodesAndPolylinePointsToTheirIndex)
{
    // Shape handles are listed in another order than the resize handles above: corners from the
    // bottom left, then edge middles, then the callout's two points. Callers must translate an
    // index before comparing it with a thumb code.
    const int expected[] = {BottomLeft, BottomRight, TopRight, TopLeft, TopMiddle,
                            RightMiddle, BottomMiddle, LeftMiddle, CalloutEnd, CalloutKnee};
    for (int index = 0; index < 10; ++index) {
        EXPECT_EQ(thumbForShapeHandleIndex(index, false), expected[index]) << index;
        EXPECT_EQ(thumbForShapeHandleIndex(index, true), index + 1) << index;
    }

    EditingDocument doc;
    auto rect = doc.addShape(QRectF(100, 100, 100, 50));
    EXPECT_EQ(thumbForPointOnShape({200, 150}, *rect, 1), TopRight);
    EXPECT_EQ(thumbForPointOnShape({150, 100}, *rect, 1), BottomMiddle);
    // A callout's handles lie far from the frame, on either side of it.
    rect->setHasCallout(true);
    rect->setHasCalloutKnee(true);
    rect->setCalloutEnd(QPointF(400, 300));
    rect->setCalloutKnee(QPointF(20, 30));
    // 2 points off the callout's end each way, within the handle's 3.5.
    EXPECT_EQ(thumbForPointOnShape({402, 298}, *rect, 1), CalloutEnd);
    EXPECT_EQ(thumbForPointOnShape({20, 30}, *rect, 1), CalloutKnee);
    EXPECT_EQ(thumbForPointOnShape({300, 300}, *rect, 1), NoThumb);
    auto polyline = std::make_shared<OVPolyLine>(doc.page().get(), QPointF(10, 10));
    polyline->addPoint(QPointF(60, 10));
    polyline->addPoint(QPointF(60, 80));
    doc.page()->addShape(polyline);
    // The constructor's point is the first, so (60, 80) has index 2 and code 3.
    EXPECT_EQ(thumbForPointOnShape({60, 80}, *polyline, 1), 3);
    EXPECT_EQ(thumbForPointOnShape({10, 10}, *polyline, 1), 1);
}

TEST(HitTesting, UnselectedOverlappingAnnotationsAnswerTheTopmost)
{
    EditingDocument doc;
    auto lower = doc.addSquare(QRectF(100, 100, 100, 100));
    auto upper = doc.addSquare(QRectF(150, 150, 100, 100));
    int thumb = -1;
    EXPECT_EQ(hitTestAnnotationsOnPage(*doc.page(), {175, 175}, OVObjectSelection(), 1, thumb), upper);
    EXPECT_EQ(thumb, NoThumb);
    // A selected one wins by its handles too, over an unselected one on top.
    EXPECT_EQ(hitTestAnnotationsOnPage(*doc.page(), {200, 150}, selecting({of(lower)}, {}), 1, thumb), lower);
    EXPECT_EQ(thumb, RightMiddle);
    EXPECT_EQ(hitTestAnnotationsOnPage(*doc.page(), {300, 300}, OVObjectSelection(), 1, thumb), nullptr);
}

// The list is both input and result. A call appends what the band newly meets and drops what it no
// longer meets, but only for its own page and kind of object, so elsewhere stays throughout.
TEST(HitTesting, RubberBandsCatchAndReleaseAsTheyGrowAndShrink)
{
    EditingDocument doc;
    auto oval = doc.addShape(QRectF(100, 100, 100, 100));
    // Radii of 50 on a side of 100 make a circle around (150, 150). The small band ends at (103,
    // 103), about 66 points from that centre, and so misses it.
    oval->setHorizontalCornerRadius(50);
    oval->setVerticalCornerRadius(50);
    oval->refresh();
    auto note = doc.addSquare(QRectF(100, 100, 100, 100));
    auto elsewhere = doc.addShape(QRectF(0, 0, 10, 10), 1);
    QList<OVSelectableObject> caught{of(elsewhere)};
    // Over the rounded corner: the annotation's bounds meet the band, the
    // shape's outline does not.
    const QRectF corner(95, 95, 8, 8);
    hitTestShapesOnPageInRect(*doc.page(), corner, caught);
    hitTestAnnotationsOnPageInRect(*doc.page(), corner, caught);
    EXPECT_EQ(caught, (QList<OVSelectableObject>{of(elsewhere), of(note)}));
    const QRectF grown(95, 95, 60, 60);
    hitTestShapesOnPageInRect(*doc.page(), grown, caught);
    EXPECT_EQ(caught, (QList<OVSelectableObject>{of(elsewhere), of(note), of(oval)}));
    // Shrinking the band drops the oval, but the note goes only when the annotation call gets a
    // band that misses it.
    hitTestShapesOnPageInRect(*doc.page(), corner, caught);
    hitTestAnnotationsOnPageInRect(*doc.page(), QRectF(0, 0, 50, 50), caught);
    EXPECT_EQ(caught, (QList<OVSelectableObject>{of(elsewhere)}));
}

TEST(HitTesting, LineAnnotationHandlesStayFixedInPoints)
{
    PDFAnnotationLine line(QRectF(100, 200, 50, 50));
    line.setStartPoint({0, 0});
    line.setEndPoint({50, 50});
    // The line's points count from the corner of its bounds, so it runs from (100, 200) to (150,
    // 250). The start handle begins 2 points before its point; the end handle finishes exactly on
    // its own.
    EXPECT_EQ(lineStartThumbForLine(line), QRectF(98, 198, 10, 10));
    EXPECT_EQ(lineEndThumbForLine(line), QRectF(142, 242, 8, 8));
}

TEST(HitTesting, SplitLineGrabbedWithinFourPointsAndNudgesFollowThePageTurn)
{
    struct Grab {
        QPointF point;
        bool vertical;
        bool grabbed;
    };
    // Only the coordinate across the line counts: (96, 500) grabs the vertical line at x = 100
    // whatever its y. A distance of exactly 4 still grabs.
    for (const Grab &g : {Grab{{104, 0}, true, true}, Grab{{96, 500}, true, true}, Grab{{104.01, 0}, true, false},
                          Grab{{95.99, 0}, true, false}, Grab{{0, 54}, false, true}, Grab{{0, 54.01}, false, false}})
        EXPECT_EQ(pointGrabsSplitLine(g.point, {100, 50}, g.vertical), g.grabbed) << g.point.x() << "," << g.point.y();

    struct Nudge {
        int rotation;
        QPointF step;
    };
    // Up on the screen (0, 1): on a page turned 90° that is towards the left
    // of its upright content.
    for (const Nudge &n : {Nudge{0, {0, 1}}, Nudge{90, {-1, 0}}, Nudge{180, {0, -1}}, Nudge{270, {1, 0}}})
        EXPECT_EQ(nudgeStepForRotation(0, 1, n.rotation), n.step) << n.rotation;
}

TEST(HitTesting, CollectiveBoundsAndShapeTransforms)
{
    EXPECT_EQ(collectiveBoundsOfObjects({}), QRectF());
    EditingDocument doc;
    auto a = doc.addShape(QRectF(0, 0, 10, 10));
    auto b = doc.addShape(QRectF(20, 30, 10, 10));
    EXPECT_EQ(collectiveBoundsOfObjects({of(a), of(b)}), QRectF(0, 0, 30, 40));

    b->setRotation(90);
    b->refresh();
    // A quarter turn of this square about (25, 35) puts its top-left corner on another corner, so
    // an identity transform would fail the checks below.
    const QPointF shown = centreOf(b->selectionThumbsForScaleFactor(1).at(3)); // top-left as drawn
    // The transform takes a point as drawn back to the unturned shape, here to (20, 40); the
    // counter transform goes the other way.
    EXPECT_NEAR(transformForShape(of(b)).map(shown).x(), 20, 1e-9);
    EXPECT_NEAR(transformForShape(of(b)).map(shown).y(), 40, 1e-9);
    EXPECT_NEAR((counterTransformForShape(of(b)).map(QPointF(20, 40)) - shown).manhattanLength(), 0, 1e-9);
    // An annotation has no turn to undo here and gets the identity.
    EXPECT_TRUE(transformForShape(of(doc.addSquare(QRectF(0, 0, 5, 5)))).isIdentity());
}
