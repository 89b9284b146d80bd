/*
 * Checks shapes held together as one group: the frame they share, moving and undoing, membership,
 * archiving, copying and drawing. The small helpers build a group from a rectangle and an oval
 * whose joint frame is (0, 0, 30, 30), and the expected numbers below mostly start from that.
 * Tests without a page pass a null owner, while those about undo or ownership use a fake document.
 * Members are reached both through the group and through pointers kept from before grouping, so a
 * change made by the group can be seen on the shapes themselves.
 */
#include "FakeShapeDocument.h"
#include "ShapeArchiveSupport.h"
#include "model/shapes/OVLine.h"
#include "model/shapes/OVObjectGroup.h"
#include "model/shapes/OVOval.h"
#include "model/shapes/OVRectangle.h"
#include "platform/core/UndoManager.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The group starts with an empty frame, so the bounds a test sees afterwards come from the shapes
// handed to group().
std::shared_ptr<OVObjectGroup> groupOf(OVShapeOwner *page, const std::vector<std::shared_ptr<OVShape>> &shapes)
{
    auto group = std::make_shared<OVObjectGroup>(page, QRectF());
    group->group(shapes);
    return group;
}

// A rectangle at (0, 0, 10, 10) and an oval at (20, 20, 10, 10).
std::vector<std::shared_ptr<OVShape>> rectangleAndOval(OVShapeOwner *page)
{
    return {std::make_shared<OVRectangle>(page, QRectF(0, 0, 10, 10)),
            std::make_shared<OVOval>(page, QRectF(20, 20, 10, 10))};
}

} // namespace

TEST(ObjectGroup, BoundsAreTheUnionOfTheMembersExtents)
{
    // The members reach from 0 to 10 and from 20 to 30 on both axes, so the union also covers the
    // gap between them.
    const auto group = groupOf(nullptr, rectangleAndOval(nullptr));
    EXPECT_EQ(group->bounds(), QRectF(0, 0, 30, 30));

    EXPECT_EQ(OVObjectGroup().bounds(), QRectF());
}

// Lines that run straight across or down have no area of their own; the group
// still takes them in as wide as they are drawn.
TEST(ObjectGroup, StraightLinesCountWithTheWidthTheyAreDrawn)
{
    const auto across = std::make_shared<OVLine>(nullptr, OVLine::boundsForPoints({0, 50}, {100, 50}));
    const auto down = std::make_shared<OVLine>(nullptr, OVLine::boundsForPoints({200, 0}, {200, 100}));
    // Centred on x = 200, a width of 4 reaches from 198 to 202. The probe at x = 201.5 therefore
    // hits only if the stroke counts towards the frame.
    down->setLineWidth(4);
    const auto lines = groupOf(nullptr, {across, down});
    for (const QPointF at : {QPointF(50, 50), QPointF(200, 80), QPointF(201.5, 10)})
        EXPECT_TRUE(lines->hasPointInRect(QRectF(at, QSizeF(0.1, 0.1)))) << at.x() << ", " << at.y();
    EXPECT_FALSE(lines->hasPointInRect(QRectF(300, 50, 1, 1)));

    const auto alone = groupOf(nullptr, {std::make_shared<OVLine>(nullptr, OVLine::boundsForPoints({0, 0}, {50, 0}))});
    // The end points give a height of 0, so any height must come from the stroke. The width stays
    // at 50 because the stroke adds nothing past the ends.
    EXPECT_GT(alone->bounds().height(), 0);
    EXPECT_EQ(alone->bounds().width(), 50);

    // Beside a rectangle the line lies inside the group's frame.
    const auto mixed = groupOf(nullptr, {std::make_shared<OVRectangle>(nullptr, QRectF(0, 0, 10, 10)),
                                         std::make_shared<OVLine>(nullptr, OVLine::boundsForPoints({0, 40}, {30, 40}))});
    EXPECT_TRUE(mixed->bounds().contains(QPointF(15, 40)));
    EXPECT_EQ(mixed->bounds().left(), 0);
    EXPECT_EQ(mixed->bounds().width(), 30);
}

TEST(ObjectGroup, MovesItsMembersButNeverResizesThem)
{
    FakeShapeDocument document;
    const auto members = rectangleAndOval(&document);
    // This line runs from lower left to upper right in numbers, (0, 30) to (30, 0), so a move that
    // rebuilt it from its frame corners would swap its direction.
    const auto line = std::make_shared<OVLine>(&document, OVLine::boundsForPoints({0, 30}, {30, 0}));
    const auto group = groupOf(&document, {members[0], members[1], line});

    // Only the origin of the new frame counts. The group stood at (0, 0), so every member shifts
    // by (5, 5) and the 999 by 999 size is ignored.
    document.step(QStringLiteral("Move"), [&] { group->undoableSetBounds(QRectF(5, 5, 999, 999)); });
    EXPECT_EQ(members[0]->bounds(), QRectF(5, 5, 10, 10));
    EXPECT_EQ(members[1]->bounds(), QRectF(25, 25, 10, 10));
    EXPECT_EQ(line->startPoint(), QPointF(5, 35));
    EXPECT_EQ(line->endPoint(), QPointF(35, 5));
    EXPECT_EQ(group->bounds(), QRectF(5, 5, 30, 30));

    members[0]->undoableSetBounds(QRectF(100, 100, 10, 10));
    EXPECT_EQ(members[0]->bounds(), QRectF(5, 5, 10, 10)) << "a member moves only with its group";

    // One undo takes back the whole step, for the members and for the group's frame alike.
    document.undo.undo();
    EXPECT_EQ(members[0]->bounds(), QRectF(0, 0, 10, 10));
    EXPECT_EQ(group->bounds(), QRectF(0, 0, 30, 30));
}

TEST(ObjectGroup, TakesOnlyShapesOfItsPageAndUngroupsCleanly)
{
    FakeShapeDocument document, other;
    const auto mine = std::make_shared<OVRectangle>(&document, QRectF(0, 0, 10, 10));
    const auto foreign = std::make_shared<OVRectangle>(&other, QRectF(0, 0, 10, 10));
    // Both rectangles are offered, but the one owned by the other document is left out and keeps
    // no link to the group.
    const auto group = groupOf(&document, {mine, foreign});
    ASSERT_EQ(group->objects().size(), 1u);
    EXPECT_EQ(mine->group(), group.get());
    EXPECT_EQ(foreign->group(), nullptr);
    // Ungrouping has to clear both directions: the group's list and the member's pointer back to
    // the group.
    group->ungroup();
    EXPECT_TRUE(group->objects().empty());
    EXPECT_EQ(mine->group(), nullptr);
}

TEST(ObjectGroup, AGroupOfGroupsGivesItsPageToEveryMember)
{
    FakeShapeDocument document;
    const auto inner = groupOf(nullptr, rectangleAndOval(nullptr));
    const auto outer = groupOf(nullptr, {inner, std::make_shared<OVRectangle>(nullptr, QRectF(50, 50, 5, 5))});
    const auto decoded = roundTrip(outer);
    ASSERT_NE(decoded, nullptr);
    // Nothing in the archive had a page, so the page set on the outer group must travel down
    // through the inner one.
    decoded->setPage(&document);
    const auto decodedInner = std::dynamic_pointer_cast<OVObjectGroup>(decoded->objects().at(0));
    ASSERT_NE(decodedInner, nullptr);
    EXPECT_EQ(decodedInner->page(), &document);
    for (const auto &member : decodedInner->objects()) {
        EXPECT_EQ(member->page(), &document);
        // A nested member belongs to its nearest group, not to the outermost one.
        EXPECT_EQ(member->group(), decodedInner.get());
    }
    EXPECT_EQ(decoded->objects().at(1)->page(), &document);
}

TEST(ObjectGroup, ArchivesAndCopiesItsMembersInOrder)
{
    const auto members = rectangleAndOval(nullptr);
    const auto group = groupOf(nullptr, members);
    giveDistinctFields(*group);
    const auto decoded = roundTrip(group);
    ASSERT_NE(decoded, nullptr);
    expectSameFields(*decoded, *group);
    const auto copied = std::static_pointer_cast<OVObjectGroup>(group->copy());
    for (const auto &result : {decoded, copied}) {
        ASSERT_EQ(result->objects().size(), 2u);
        EXPECT_EQ(typeid(*result->objects()[0]), typeid(OVRectangle));
        EXPECT_EQ(typeid(*result->objects()[1]), typeid(OVOval));
        for (size_t i = 0; i < 2; ++i) {
            // The members must be new objects with equal bounds, each pointing to the group that
            // now holds it.
            EXPECT_NE(result->objects()[i], members[i]);
            EXPECT_EQ(result->objects()[i]->bounds(), members[i]->bounds());
            EXPECT_EQ(result->objects()[i]->group(), result.get());
        }
    }
    copied->setBounds(QRectF(100, 100, 1, 1));
    EXPECT_EQ(members[0]->bounds(), QRectF(0, 0, 10, 10)) << "moving the copy leaves the original";

    // An archive with no keys written must still decode, giving a group without members.
    const auto bare = std::dynamic_pointer_cast<OVObjectGroup>(
        decodeWritten(QStringLiteral("OVObjectGroup"), [](KeyedArchiver &) {}));
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(bare->objects().empty());
}

TEST(ObjectGroup, DrawsItsMembersTurnedTogetherAndIsHitInItsFrame)
{
    auto members = rectangleAndOval(nullptr);
    // Strokes are off so that the sampled pixels can only show a fill.
    for (const auto &member : members) {
        member->setDrawsFill(true);
        member->setFillColor(Qt::red);
        member->setStrokeStyle(OVShape::NoStroke);
    }
    const auto group = groupOf(nullptr, members);
    // The group's own blue fill is switched on to show that it is not painted.
    group->setDrawsFill(true);
    group->setFillColor(Qt::blue);
    group->setRotation(90);

    QImage image(30, 30, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    group->drawWithBox(&painter, PDFDisplayBox::Media);
    painter.end();
    // A quarter turn about (15, 15) takes the rectangle at (0, 0) to (0, 20)
    // or (20, 0); either way (5, 5) is left bare and no blue shows.
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(25, 25), QColor(Qt::white));
    EXPECT_TRUE(image.pixelColor(5, 25) == QColor(Qt::red) || image.pixelColor(25, 5) == QColor(Qt::red));
    // (14, 14) lies in the gap between rectangle and oval, so the hit comes from the group's frame
    // and not from a member.
    EXPECT_TRUE(group->hasPointInRect(QRectF(14, 14, 1, 1)));
    EXPECT_FALSE(group->hasPointInRect(QRectF(40, 40, 1, 1)));
}
