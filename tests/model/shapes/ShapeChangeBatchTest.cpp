/*
 * Checks how OVShapeChangeBatch gathers redraw requests. While a batch is open, a changed shape
 * still sends its Change announcement at once, but its Redisplay is held until the outermost batch
 * leaves its scope. Each document then gets one Redisplay covering the areas of its own shapes.
 * The tests open batches in inner blocks so that the closing brace does the posting, then read
 * what each FakeShapeDocument logged in announced and counted in redisplays.
 */
#include "FakeShapeDocument.h"

#include "model/shapes/OVRectangle.h"
#include "model/shapes/OVShapeChangeBatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// What documents were told of kind, in order.
std::vector<Announcement> told(Announcement::Kind kind, std::initializer_list<const FakeShapeDocument *> documents)
{
    std::vector<Announcement> result;
    // The result is grouped by document in the order given, and is chronological only within one
    // document.
    for (const FakeShapeDocument *document : documents)
        for (const Announcement &a : document->announced)
            if (a.kind == kind)
                result.push_back(a);
    return result;
}

std::shared_ptr<OVShape> shapeOf(const Announcement &a)
{
    return a.object.value<std::shared_ptr<OVShape>>();
}

// The area a shape moved by dx alone asks to have redrawn.
QRectF areaOfMove(const QRectF &bounds, double dx)
{
    // A page of its own and no open batch give the area of a single move, unmerged with others.
    // Inside a batch the request would be held back and at(0) would throw.
    FakeShapeDocument page;
    const auto shape = std::make_shared<OVRectangle>(&page, bounds);
    shape->undoableSetBounds(bounds.translated(dx, 0));
    return told(Announcement::Redisplay, {&page}).at(0).rect;
}

} // namespace

TEST(ShapeChangeBatch, RedrawsOncePerPageWhatEveryShapeAskedForAfterTheyAllChanged)
{
    FakeShapeDocument first, second;
    const auto a = std::make_shared<OVRectangle>(&first, QRectF(10, 10, 20, 20));
    const auto b = std::make_shared<OVRectangle>(&second, QRectF(300, 300, 40, 10));
    const auto c = std::make_shared<OVRectangle>(&first, QRectF(200, 500, 30, 30));
    {
        OVShapeChangeBatch batch;
        a->undoableSetBounds(QRectF(15, 10, 20, 20));
        b->undoableSetBounds(QRectF(305, 300, 40, 10));
        c->undoableSetBounds(QRectF(205, 500, 30, 30));
        EXPECT_TRUE(told(Announcement::Redisplay, {&first, &second}).empty());
        EXPECT_EQ(first.redisplays + second.redisplays, 0);
        EXPECT_EQ(told(Announcement::Change, {&first, &second}).size(), 3u)
            << "inspectors still hear of each shape at once";
    }
    const std::vector<Announcement> onFirst = told(Announcement::Redisplay, {&first});
    const std::vector<Announcement> onSecond = told(Announcement::Redisplay, {&second});
    ASSERT_EQ(onFirst.size(), 1u);
    ASSERT_EQ(onSecond.size(), 1u);
    // The merged request names the shape that changed first on its page, so a stands for c as
    // well.
    EXPECT_EQ(shapeOf(onFirst[0]), a);
    EXPECT_EQ(shapeOf(onSecond[0]), b);
    // Uniting two QRectF values gives their bounding rectangle, so the request also covers the
    // empty space between the two moves, here from about x 10 to x 235 and y 10 to y 530 before
    // the margins.
    EXPECT_EQ(onFirst[0].rect, areaOfMove(QRectF(10, 10, 20, 20), 5) | areaOfMove(QRectF(200, 500, 30, 30), 5));
    EXPECT_EQ(first.redisplays, 1);
    EXPECT_EQ(second.redisplays, 1);
}

TEST(ShapeChangeBatch, AnInnerBatchAddsToTheOuterOneAndChangesAfterTheLastArePostedAtOnce)
{
    FakeShapeDocument page;
    const auto a = std::make_shared<OVRectangle>(&page, QRectF(10, 10, 20, 20));
    const auto b = std::make_shared<OVRectangle>(&page, QRectF(100, 10, 20, 20));
    {
        OVShapeChangeBatch outer;
        {
            OVShapeChangeBatch inner;
            a->undoableSetBounds(QRectF(20, 10, 20, 20));
        }
        // Closing the inner batch posts nothing, since the outer one is still open.
        EXPECT_TRUE(told(Announcement::Redisplay, {&page}).empty());
        b->undoableSetBounds(QRectF(110, 10, 20, 20));
    }
    const std::vector<Announcement> redisplays = told(Announcement::Redisplay, {&page});
    ASSERT_EQ(redisplays.size(), 1u);
    EXPECT_EQ(shapeOf(redisplays[0]), a);
    EXPECT_TRUE(redisplays[0].rect.contains(QRectF(20, 10, 20, 20) | QRectF(110, 10, 20, 20)));
    EXPECT_EQ(page.redisplays, 1);

    // With no batch open again, this change is posted directly and raises the count from 1 to 2.
    a->undoableSetBounds(QRectF(30, 10, 20, 20));
    EXPECT_EQ(told(Announcement::Redisplay, {&page}).size(), 2u);
    EXPECT_EQ(page.redisplays, 2);
}

TEST(ShapeChangeBatch, AShapeAnObserverChangesWhileTheBatchIsPostedIsRedrawnToo)
{
    FakeShapeDocument page;
    const auto a = std::make_shared<OVRectangle>(&page, QRectF(10, 10, 20, 20));
    const auto follower = std::make_shared<OVRectangle>(&page, QRectF(100, 100, 20, 20));
    bool followed = false;
    // This runs while the closing batch posts. The exchange sets the flag before the follower
    // changes, so the follower's own Redisplay does not enter the branch again.
    page.heard = [&](const Announcement &a) {
        if (a.kind == Announcement::Redisplay && !std::exchange(followed, true))
            follower->undoableSetBounds(QRectF(120, 100, 20, 20));
    };
    {
        OVShapeChangeBatch batch;
        a->undoableSetBounds(QRectF(20, 10, 20, 20));
    }
    const std::vector<Announcement> redisplays = told(Announcement::Redisplay, {&page});
    ASSERT_EQ(redisplays.size(), 2u);
    EXPECT_EQ(shapeOf(redisplays[1]), follower);
    EXPECT_EQ(page.redisplays, 2);
}
