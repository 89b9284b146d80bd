/*
 * Tests a shape made of a chain of points: its frame and handles, edits with undo, dragging and
 * archiving. Undo runs through a fake document, whose step call wraps an edit under a name and
 * whose undo manager is then driven directly. A drag is a series of calls, first setResize and a
 * move for each pointer position and finally finalizeResize. The archive test borrows its field
 * setters and comparisons from the shared support header.
 */
#include "FakeShapeDocument.h"
#include "ShapeArchiveSupport.h"
#include "model/shapes/OVPolyLine.h"
#include "model/shapes/OVShapeGeometry.h"
#include "platform/core/UndoManager.h"

#include <gtest/gtest.h>

namespace {

// The first point goes to the constructor and the rest are appended in order, so the list must not
// be empty. The plain addPoint is used here, not the undoable form.
std::shared_ptr<OVPolyLine> chainOn(OVShapeOwner *page, const QList<QPointF> &points)
{
    auto chain = std::make_shared<OVPolyLine>(page, points.first());
    for (qsizetype i = 1; i < points.size(); ++i)
        chain->addPoint(points.at(i));
    return chain;
}

// Mapping points through a rotation leaves small rounding errors, so exact comparison would not do
// for shown positions.
void expectNear(const QPointF &actual, const QPointF &expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-6);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-6);
}

// Where the user sees every point of chain.
QList<QPointF> shownPoints(const OVPolyLine &chain)
{
    QList<QPointF> shown;
    for (const QPointF &p : chain.points())
        shown.append(chain.currentTransform().map(p));
    return shown;
}

} // namespace

TEST(PolyLineGeometry, BoundsEncloseEveryPoint)
{
    // Covers fractions, negative coordinates, points that are not in rising order, and a lone
    // point.
    const QList<QList<QPointF>> chains = {
        {{10.7, 20.2}, {50.9, 80.6}},
        {{-3.5, 4}, {7.25, -9.75}, {2, 2}},
        {{5, 5}},
    };
    for (const auto &points : chains) {
        const auto chain = chainOn(nullptr, points);
        const QRectF b = chain->bounds();
        for (const QPointF &p : points) {
            EXPECT_GE(p.x(), b.left());
            EXPECT_LE(p.x(), b.right());
            EXPECT_GE(p.y(), b.top());
            EXPECT_LE(p.y(), b.bottom());
        }
        // The frame must match the path itself, with no margin added for line width.
        EXPECT_EQ(chain->drawnPath().boundingRect(), b);
    }
    // The width is 50.9 - 10.7 = 40.2 and the height 80.6 - 20.2 = 60.4, so the frame is not
    // widened to whole numbers. QRectF compares with a small tolerance, which absorbs the error of
    // the subtraction.
    EXPECT_EQ(chainOn(nullptr, {{10.7, 20.2}, {50.9, 80.6}})->bounds(), QRectF(10.7, 20.2, 40.2, 60.4));
}

TEST(PolyLineGeometry, MovingTheFrameMovesEveryPointAndOneHandlePerPoint)
{
    const auto chain = chainOn(nullptr, {{10, 10}, {30, 10}, {30, 40}});
    // Only the frame is moved, from (10, 10) to (15, 15) at the same size; each point has to
    // follow by the same (5, 5).
    chain->setBounds(chain->bounds().translated(5, 5));
    EXPECT_EQ(chain->points(), (QList<QPointF>{{15, 15}, {35, 15}, {35, 45}}));
    const QList<QRectF> handles = chain->selectionThumbsForScaleFactor(1);
    ASSERT_EQ(handles.size(), 3);
    EXPECT_EQ(handles[1].center(), QPointF(35, 15));

    chain->setClosesPath(true);
    chain->refresh();
    // One move to the first point, two lines to the others and one closing line back make four
    // elements. The path is read after refresh so that it reflects the new setting.
    EXPECT_EQ(chain->drawnPath().elementCount(), 4);
}

TEST(PolyLineChanges, PointEditsUndoAndRedoUnderTheCallersStepName)
{
    FakeShapeDocument document;
    const auto chain = chainOn(&document, {{10, 10}, {30, 10}});
    struct Edit {
        const char *name;
        std::function<void()> apply;
        // The full list expected after the edit, which is checked both after the first run and
        // after redo.
        QList<QPointF> after;
    };
    const std::vector<Edit> edits = {
        {"Add Point", [&] { chain->undoableAddPoint({50, 50}); }, {{10, 10}, {30, 10}, {50, 50}}},
        {"Insert Point", [&] { chain->undoableInsertPointAtIndex({20, 0}, 1); }, {{10, 10}, {20, 0}, {30, 10}}},
        {"Remove Point", [&] { chain->undoableRemovePointAtIndex({10, 10}, 0); }, {{30, 10}}},
        {"Move Point", [&] { chain->undoableMovePointAtIndexToPoint(1, {40, 60}); }, {{10, 10}, {40, 60}}},
    };
    const QList<QPointF> before = chain->points();
    for (const Edit &edit : edits) {
        SCOPED_TRACE(edit.name);
        const QString name = QString::fromLatin1(edit.name);
        document.step(name, edit.apply);
        EXPECT_EQ(chain->points(), edit.after);
        document.undo.undo();
        EXPECT_EQ(chain->points(), before);
        // After undo the step's name has to move to the redo side, and after redo back to the undo
        // side.
        EXPECT_EQ(document.undo.redoActionName(), name);
        document.undo.redo();
        EXPECT_EQ(chain->points(), edit.after);
        EXPECT_EQ(document.undo.undoActionName(), name);
        // Takes the edit back once more, so that each case starts from the same two points and its
        // expected list can be read by itself.
        document.undo.undo();
    }

    document.step(QStringLiteral("Close"), [&] { chain->undoableSetClosesPath(true); });
    document.undo.undo();
    EXPECT_FALSE(chain->closesPath());
}

TEST(PolyLineChanges, DraggingAPointOfATurnedChainIsOneUndoStep)
{
    FakeShapeDocument document;
    const auto chain = chainOn(&document, {{100, 100}, {200, 100}, {200, 180}});
    chain->setRotation(30);
    // The copy goes through the same drag and the same undo manager, which shows that copying
    // keeps both the turn and the link to the document.
    const auto copy = std::static_pointer_cast<OVPolyLine>(chain->copy());
    for (const auto &shape : {chain, copy}) {
        const QList<QPointF> pointsBefore = shape->points();
        const QList<QPointF> shownBefore = shownPoints(*shape);
        document.step(QStringLiteral("Move Point"), [&] {
            // Two positions stand for a drag in progress. Only the last may count in the result,
            // and a single undo has to go back past both.
            for (const QPointF target : {QPointF(250, 120), QPointF(260, 130)}) {
                shape->setResize(true);
                shape->movePointAtIndexToPoint(1, target);
            }
            shape->finalizeResize();
        });
        EXPECT_EQ(shape->rotation(), 30.0f);
        // Here -1 is the value at rest, when no drag is under way. It must be back after
        // finalizeResize.
        EXPECT_EQ(shape->savedRotation(), -1.0f);
        const QList<QPointF> shownAfter = shownPoints(*shape);
        // The target is given in shown coordinates, so the dragged point must appear at (260, 130)
        // while its neighbours appear not to move, even though the chain is turned by 30 degrees.
        expectNear(shownAfter[0], shownBefore[0]);
        expectNear(shownAfter[1], QPointF(260, 130));
        expectNear(shownAfter[2], shownBefore[2]);
        document.undo.undo();
        EXPECT_EQ(shape->points(), pointsBefore);
    }
}

TEST(PolyLineChanges, ALockedChainIgnoresDrags)
{
    const auto chain = chainOn(nullptr, {{10, 10}, {30, 10}});
    chain->setLocked(true);
    chain->setResize(true);
    // Makes the same calls as a real drag, including the final one, so the lock has to hold
    // through all three steps.
    chain->movePointAtIndexToPoint(0, {0, 0});
    chain->finalizeResize();
    EXPECT_EQ(chain->points(), (QList<QPointF>{{10, 10}, {30, 10}}));
}

TEST(PolyLineArchive, PointsAndClosingComeBackExactly)
{
    // These coordinates are exact in binary floating point, so the decoded points can be compared
    // without a tolerance.
    const auto chain = chainOn(nullptr, {{0.5, 1.25}, {-3, 1e6}, {2.125, 7}});
    giveDistinctFields(*chain);
    // Set after the chain has been locked by the helper above: a lock stops drags but not this
    // setter. The path is refreshed again because the final comparison includes it.
    chain->setClosesPath(true);
    chain->refresh();
    const auto decoded = roundTrip(chain);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->points(), chain->points());
    EXPECT_TRUE(decoded->closesPath());
    EXPECT_EQ(decoded->savedRotation(), -1.0f);
    expectSameFields(*decoded, *chain);

    // Writes no keys at all. The result has to be an open chain without points, a state the helper
    // above never builds.
    const auto bare = decodeWritten(QStringLiteral("OVPolyLine"), [](KeyedArchiver &) {});
    const auto empty = std::dynamic_pointer_cast<OVPolyLine>(bare);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->numberOfPoints(), 0);
    EXPECT_FALSE(empty->closesPath());
}
