/*
 * Covers the freehand shape: how its path is stored and stretched, filled, archived, copied and
 * closed with undo. The path comes in as page coordinates, is kept relative to the frame's corner,
 * and is scaled back onto the frame whenever the stretched path is asked for. Resizing therefore
 * changes the drawn stroke without touching the stored one.
 */
#include "FakeShapeDocument.h"
#include "ShapeArchiveSupport.h"
#include "ShapeDrawingSupport.h"
#include "model/shapes/OVFreehandSketch.h"
#include "platform/core/UndoManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A zig-zag drawn over (100, 200, 50, 40), given in page space.
std::shared_ptr<OVFreehandSketch> zigZagOn(OVShapeOwner *page)
{
    QPainterPath stroke(QPointF(100, 200));
    stroke.lineTo(125, 240);
    stroke.lineTo(150, 200);
    return std::make_shared<OVFreehandSketch>(page, QRectF(100, 200, 50, 40), stroke);
}

} // namespace

TEST(FreehandSketch, KeepsItsPathRelativeToTheFrameAndStretchesItToIt)
{
    const auto sketch = zigZagOn(nullptr);
    EXPECT_EQ(sketch->sketchPath().boundingRect(), QRectF(0, 0, 50, 40));
    EXPECT_EQ(sketch->stretchedPath().boundingRect(), QRectF(100, 200, 50, 40));
    // The middle point is stored at x = 125 - 100 = 25. Doubling the width moves it to 50, which
    // is 150 on the page, while its y stays at 240.
    sketch->setBounds(QRectF(100, 200, 100, 40));
    EXPECT_EQ(sketch->stretchedPath().elementAt(1), QPointF(150, 240)) << "twice as wide";
    EXPECT_EQ(sketch->path().boundingRect(), QRectF(100, 200, 100, 40)) << "hit and handles use the frame";
}

TEST(FreehandSketch, AStraightStrokeStretchesOnlyAlongItself)
{
    QPainterPath flat(QPointF(10, 50));
    flat.lineTo(60, 50);
    // The frame has no height, so there is no vertical factor to divide out. The y of 50 must
    // survive as it is, while x runs from 10 to 10 + 50 × 2 = 110.
    OVFreehandSketch sketch(nullptr, QRectF(10, 50, 50, 0), flat);
    sketch.setBounds(QRectF(10, 50, 100, 0));
    const QPainterPath drawnStroke = sketch.stretchedPath();
    EXPECT_EQ(drawnStroke.elementAt(0), QPointF(10, 50));
    EXPECT_EQ(drawnStroke.elementAt(1), QPointF(110, 50));
}

TEST(FreehandSketch, AClosedSketchFilledEvenOddShowsHolesWhereItCrosses)
{
    // Two squares overlapping in (50, 50, 25, 25), drawn as one stroke.
    QPainterPath stroke(QPointF(25, 25));
    for (const QPointF p : {QPointF(75, 25), QPointF(75, 75), QPointF(50, 75), QPointF(50, 50), QPointF(100, 50),
                            QPointF(100, 100), QPointF(50, 100), QPointF(50, 75), QPointF(25, 75)})
        stroke.lineTo(p);
    OVFreehandSketch sketch(nullptr, QRectF(25, 25, 75, 75), stroke);
    // The stroke ends at (25, 75), so closing it supplies the left edge of the first square.
    sketch.setClosesPath(true);
    sketch.setDrawsFill(true);
    sketch.setFillColor(Qt::red);
    sketch.setStrokeStyle(OVShape::NoStroke);
    // The path winds twice around the overlap in the same direction. A nonzero winding rule would
    // fill the point (60, 60); even-odd leaves it white.
    sketch.setUsesEvenOddRule(true);
    const QImage image = drawn(sketch);
    EXPECT_EQ(pixelAt(image, 35, 35), QColor(Qt::red));
    EXPECT_EQ(pixelAt(image, 60, 60), QColor(Qt::white));
}

TEST(FreehandSketch, ArchivesAndCopiesItsPath)
{
    const auto sketch = zigZagOn(nullptr);
    giveDistinctFields(*sketch);
    sketch->setClosesPath(true);
    const auto decoded = roundTrip(sketch);
    ASSERT_NE(decoded, nullptr);
    expectSameFields(*decoded, *sketch);
    EXPECT_EQ(decoded->sketchPath(), sketch->sketchPath());
    EXPECT_TRUE(decoded->closesPath());
    const auto copied = std::static_pointer_cast<OVFreehandSketch>(sketch->copy());
    EXPECT_EQ(copied->sketchPath(), sketch->sketchPath());
    EXPECT_TRUE(copied->closesPath());

    // An archive with none of the sketch's keys must still decode, to an empty open path.
    const auto bare = std::dynamic_pointer_cast<OVFreehandSketch>(
        decodeWritten(QStringLiteral("OVFreehandSketch"), [](KeyedArchiver &) {}));
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(bare->sketchPath().isEmpty());
    EXPECT_FALSE(bare->closesPath());
}

TEST(FreehandSketch, ClosingUndoes)
{
    FakeShapeDocument document;
    const auto sketch = zigZagOn(&document);
    // The change is made inside a named group, and the name has to follow it to the redo side
    // after the undo.
    document.step(QStringLiteral("Close Sketch"), [&] { sketch->undoableSetClosesPath(true); });
    EXPECT_TRUE(sketch->closesPath());
    document.undo.undo();
    EXPECT_FALSE(sketch->closesPath());
    EXPECT_EQ(document.undo.redoActionName(), QStringLiteral("Close Sketch"));
}
