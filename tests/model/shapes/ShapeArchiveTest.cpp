/*
 * Tests that shapes survive archiving and copying with their fields intact. Whole shapes are
 * written and read back, then single keys are checked through a probe, in both directions: what a
 * real shape writes, and what it makes of missing, odd or oversized values. Common fields are
 * compared by the support header, so the tests here add the ones particular to polygons and lines.
 * The copy test then changes each copy to show that the original does not follow.
 */
#include "ShapeArchiveSupport.h"
#include "model/shapes/OVLine.h"
#include "model/shapes/OVOval.h"
#include "model/shapes/OVPolygon.h"
#include "model/shapes/OVRectangle.h"
#include "model/shapes/OVShapeArchiveClasses.h"
#include "platform/core/ArchiveClassRegistry.h"
#include "platform/core/ArchiveError.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

#include <gtest/gtest.h>

#include <functional>

TEST(ShapeArchive, EveryKindComesBackAsItWasWritten)
{
    auto rectangle = std::make_shared<OVRectangle>(nullptr, QRectF(10, 20, 100, 50));
    auto oval = std::make_shared<OVOval>(nullptr, QRectF(10, 20, 100, 50));
    auto polygon = std::make_shared<OVPolygon>(nullptr, QRectF(10, 20, 100, 50), 6);
    for (const std::shared_ptr<OVShape> &shape : std::initializer_list<std::shared_ptr<OVShape>>{rectangle, oval, polygon}) {
        SCOPED_TRACE(shape->archiveClassNames().first().toStdString());
        giveDistinctFields(*shape);
        const auto decoded = roundTrip(shape);
        ASSERT_NE(decoded, nullptr);
        // The loop holds base pointers, so the dynamic types are compared; a polygon that came
        // back as a rectangle would otherwise be told apart only by its path.
        EXPECT_EQ(typeid(*decoded), typeid(*shape));
        expectSameFields(*decoded, *shape);
    }
    // The common comparison does not look at the number of sides, so it is checked separately.
    EXPECT_EQ(roundTrip(polygon)->numberOfSides(), 6u);

    // A line has fields for its two ends that the common comparison leaves out. Start and end get
    // different types, scales and colours, so that swapped keys show.
    auto line = std::make_shared<OVLine>(nullptr, OVLine::boundsForPoints({10, 20}, {110, 70}));
    line->setLineWidth(2);
    line->setStartShapeType(OVLineEndCircle);
    line->setStartShapeScale(1.5f);
    line->setEndShapeType(OVLineEndBarOpenArrow);
    line->setEndShapeScale(3);
    line->setStartShapeFillColor(Qt::green);
    line->setEndShapeFillColor(QColor(1, 2, 3, 4));
    const auto decodedLine = roundTrip(line);
    ASSERT_NE(decodedLine, nullptr);
    expectSameFields(*decodedLine, *line);
    EXPECT_EQ(decodedLine->startShapeType(), quint32(OVLineEndCircle));
    EXPECT_EQ(decodedLine->startShapeScale(), 1.5f);
    EXPECT_EQ(decodedLine->endShapeType(), quint32(OVLineEndBarOpenArrow));
    EXPECT_EQ(decodedLine->endShapeScale(), 3.0f);
    EXPECT_EQ(decodedLine->startShapeFillColor(), QColor(Qt::green));
    EXPECT_EQ(decodedLine->endShapeFillColor(), QColor(1, 2, 3, 4));
    // The end shape's path is derived from type, scale and position, so equal paths show that the
    // decoded parts also work together.
    EXPECT_EQ(decodedLine->pathForEndShape(), line->pathForEndShape());
}

TEST(ShapeArchive, FieldsAreStoredUnderTheirOwnNames)
{
    auto polygon = std::make_shared<OVPolygon>(nullptr, QRectF(10, 20, 100, 50), 6);
    giveDistinctFields(*polygon);
    // The probe reads the keys by their literal names. A round trip alone would not notice a key
    // renamed on both the writing and the reading side, which would make existing archives
    // unreadable.
    readAs(QStringLiteral("OVPolygon"), polygon, [&](KeyedUnarchiver &coder) {
        const auto key = [](const char *name) { return QString::fromLatin1(name); };
        EXPECT_EQ(coder.decodeRectForKey(key("bounds")), QRectF(10, 20, 100, 50));
        EXPECT_TRUE(coder.decodeBoolForKey(key("constrainsProportions")));
        EXPECT_TRUE(coder.decodeBoolForKey(key("drawsFill")));
        EXPECT_EQ(coder.decodeIntForKey(key("strokeStyle")), 3);
        EXPECT_EQ(coder.decodeFloatForKey(key("rotation")), 30.0f);
        EXPECT_EQ(coder.decodeFloatForKey(key("lineWidth")), 2.5f);
        EXPECT_EQ(coder.decodeIntForKey(key("lineJoinStyle")), 1);
        EXPECT_EQ(coder.decodeIntForKey(key("lineCapStyle")), 2);
        EXPECT_EQ(coder.decodeFloatForKey(key("opacity")), 0.75f);
        EXPECT_EQ(coder.decodeColorForKey(key("strokeColor")), QColor(255, 0, 0));
        EXPECT_EQ(coder.decodeColorForKey(key("fillColor")), QColor(0, 0, 255, 128));
        EXPECT_EQ(coder.decodeIntForKey(key("fillBlendMode")), 4);
        EXPECT_EQ(coder.decodeFloatForKey(key("horizontalCornerRadius")), 6.0f);
        EXPECT_EQ(coder.decodeFloatForKey(key("verticalCornerRadius")), 3.0f);
        EXPECT_EQ(coder.decodeArrayForKey(key("dashPattern")), QVariantList({5.0, 4.0}));
        EXPECT_TRUE(coder.decodeBoolForKey(key("usesEvenOddRule")));
        EXPECT_EQ(coder.decodeSizeForKey(key("originalSize")), QSizeF(70, 35));
        EXPECT_TRUE(coder.decodeBoolForKey(key("locked")));
        // A missing key also reads as false, so its presence is checked first; otherwise the next
        // line would pass even if nothing had been written.
        EXPECT_TRUE(coder.containsValueForKey(key("linkStrokePatternToLineWidth")));
        EXPECT_FALSE(coder.decodeBoolForKey(key("linkStrokePatternToLineWidth")));
        EXPECT_EQ(coder.decodeFloatForKey(key("strokePatternPhase")), 1.25f);
        EXPECT_TRUE(coder.decodeBoolForKey(key("hasCallout")));
        EXPECT_TRUE(coder.decodeBoolForKey(key("hasCalloutKnee")));
        // Follows from the frame (10, 20, 100, 50): x is 10 + 100 / 2 = 60, the start lies on the
        // top edge at 20, the end 30 above it at -10, and the knee midway at 5.
        EXPECT_EQ(coder.decodePointForKey(key("calloutStart")), QPointF(60, 20));
        EXPECT_EQ(coder.decodePointForKey(key("calloutEnd")), QPointF(60, -10));
        EXPECT_EQ(coder.decodePointForKey(key("calloutKnee")), QPointF(60, 5));
        EXPECT_EQ(coder.decodeIntForKey(key("numberOfSides")), 6);
    });

    auto line = std::make_shared<OVLine>(nullptr, OVLine::boundsForPoints({1, 2}, {3, 4}));
    line->setStartShapeType(OVLineEndSquare);
    line->setStartShapeScale(2);
    line->setEndShapeType(OVLineEndBar);
    line->setEndShapeScale(0.5f);
    line->setEndShapeFillColor(Qt::yellow);
    readAs(QStringLiteral("OVLine"), line, [](KeyedUnarchiver &coder) {
        // A line's bounds are not an ordinary frame: the position holds the start point and the
        // size holds the end point. From (1, 2) to (3, 4) this gives (1, 2, 3, 4), where a frame
        // round both points would be (1, 2, 2, 2).
        EXPECT_EQ(coder.decodeRectForKey(QStringLiteral("bounds")), QRectF(1, 2, 3, 4));
        EXPECT_EQ(coder.decodeIntForKey(QStringLiteral("startShapeType")), int(OVLineEndSquare));
        EXPECT_EQ(coder.decodeFloatForKey(QStringLiteral("startShapeScale")), 2.0f);
        EXPECT_EQ(coder.decodeIntForKey(QStringLiteral("endShapeType")), int(OVLineEndBar));
        EXPECT_EQ(coder.decodeFloatForKey(QStringLiteral("endShapeScale")), 0.5f);
        // The start colour was never set on this line, and it is stored as fully transparent.
        EXPECT_EQ(coder.decodeColorForKey(QStringLiteral("startShapeFillColor")).alpha(), 0);
        EXPECT_EQ(coder.decodeColorForKey(QStringLiteral("endShapeFillColor")), QColor(Qt::yellow));
    });
}

TEST(ShapeArchive, MissingKeysReadAsNothingButALinesEndsKeepTheirSize)
{
    // Writes just the bounds and the type of the end shape, so each of the other fields shows what
    // a missing key gives.
    const auto decoded = decodeWritten(QStringLiteral("OVLine"), [](KeyedArchiver &coder) {
        coder.encodeRectForKey(QRectF(0, 0, 100, 0), QStringLiteral("bounds"));
        coder.encodeIntForKey(OVLineEndClosedArrow, QStringLiteral("endShapeType"));
    });
    const auto line = std::dynamic_pointer_cast<OVLine>(decoded);
    ASSERT_NE(line, nullptr);
    // The exception among the numbers: a missing scale reads as 1, not 0, since an end shape of
    // scale 0 would have no size.
    EXPECT_EQ(line->endShapeScale(), 1.0f);
    // The line runs from (0, 0) to (100, 0). The closed arrow at scale 1 takes up the last 8
    // units, so the stroke joins it at 92.
    EXPECT_EQ(line->pointForEndShapeJoin(), QPointF(92, 0));
    EXPECT_EQ(line->opacity(), 0.0f);
    EXPECT_FALSE(line->linkStrokePatternToLineWidth());
    // A missing colour stays invalid, which is not the same as black or transparent.
    EXPECT_FALSE(line->strokeColor().isValid());
    EXPECT_FALSE(line->hasCallout());
    EXPECT_EQ(line->calloutEnd(), QPointF());
    EXPECT_EQ(line->rotation(), 0.0f);

    // An older archive's rotation key does not turn a line's frame.
    const auto turned = std::dynamic_pointer_cast<OVLine>(decodeWritten(QStringLiteral("OVLine"), [](KeyedArchiver &coder) {
        coder.encodeRectForKey(QRectF(0, 0, 100, 0), QStringLiteral("bounds"));
        coder.encodeFloatForKey(45, QStringLiteral("rotation"));
    }));
    ASSERT_NE(turned, nullptr);
    // The path has to stay level. Turned by 45 degrees, a line of length 100 would fill a box of
    // about 70.7 by 70.7 instead.
    EXPECT_EQ(turned->drawnPath().boundingRect(), QRectF(0, 0, 100, 0));

    // A dash pattern with text among its numbers must make decoding fail with an ArchiveError,
    // rather than drop the entry or read it as 0.
    EXPECT_THROW(decodeWritten(QStringLiteral("OVRectangle"),
                               [](KeyedArchiver &coder) {
                                   coder.encodeObjectForKey(QVariantList({5, QStringLiteral("x")}),
                                                            QStringLiteral("dashPattern"));
                               }),
                 ArchiveError);
}

TEST(ShapeArchive, AHugeNumberOfSidesIsCapped)
{
    const auto polygon = std::dynamic_pointer_cast<OVPolygon>(decodeWritten(QStringLiteral("OVPolygon"), [](KeyedArchiver &coder) {
        coder.encodeRectForKey(QRectF(0, 0, 10, 10), QStringLiteral("bounds"));
        // Written as 64 bits because the number does not fit in 32. The reader has to bring it
        // down to the maximum, not merely cut off the upper bits; as a polygon's path has an
        // element for each side, the cap also limits the size of the path.
        coder.encodeInt64ForKey(4000000000000LL, QStringLiteral("numberOfSides"));
    }));
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->numberOfSides(), OVPolygon::maximumNumberOfSides);
}

TEST(ShapeCopy, CopiesAreIndependentAndKeepEverythingButTheGroup)
{
    // Only the address matters: it gives the originals a group pointer that is not null without
    // building a group. It is declared before the shapes and so outlives them.
    int groupStandIn = 0;
    const std::vector<std::shared_ptr<OVShape>> originals = {
        std::make_shared<OVRectangle>(nullptr, QRectF(10, 20, 100, 50)),
        std::make_shared<OVOval>(nullptr, QRectF(10, 20, 100, 50)),
        std::make_shared<OVPolygon>(nullptr, QRectF(10, 20, 100, 50), 6),
        std::make_shared<OVLine>(nullptr, OVLine::boundsForPoints({10, 20}, {100, 50})),
    };
    // The line made from (10, 20) and (100, 50) has the same bounds rectangle as the other shapes,
    // because its end point takes the place of the size.
    for (const auto &original : originals) {
        SCOPED_TRACE(original->archiveClassNames().first().toStdString());
        giveDistinctFields(*original);
        original->setGroup(reinterpret_cast<OVObjectGroup *>(&groupStandIn));
        const QRectF bounds = original->bounds();
        const auto copy = original->copy();
        EXPECT_EQ(typeid(*copy), typeid(*original));
        // A copy starts outside the original's group, while the comparison below expects the other
        // common fields, the lock included, to be carried over.
        EXPECT_EQ(copy->group(), nullptr);
        expectSameFields(*copy, *original);

        // Changes a list, a colour and the frame on the copy; if the two shapes shared any of
        // these, the original would change with it.
        copy->setDashPattern({1, 1});
        copy->setStrokeColor(Qt::green);
        copy->setBounds(QRectF(0, 0, 1, 1));
        EXPECT_EQ(original->dashPattern(), QList<double>({5, 4}));
        EXPECT_EQ(original->strokeColor(), QColor(255, 0, 0));
        EXPECT_EQ(original->bounds(), bounds);
    }
    // The path has one move and six lines, so seven elements. The callout set by the helper does
    // not count towards it.
    EXPECT_EQ(std::static_pointer_cast<OVPolygon>(originals[2]->copy())->drawnPath().elementCount(), 7)
        << "a copied hexagon draws as a hexagon";

    // Checks the fields of a line's ends, which the loop above neither sets nor compares.
    auto line = std::make_shared<OVLine>(nullptr, OVLine::boundsForPoints({10, 20}, {100, 50}));
    line->setStartShapeType(OVLineEndCurvedArrow);
    line->setEndShapeScale(4);
    line->setEndShapeFillColor(Qt::cyan);
    const auto lineCopy = std::static_pointer_cast<OVLine>(line->copy());
    EXPECT_EQ(lineCopy->startShapeType(), quint32(OVLineEndCurvedArrow));
    EXPECT_EQ(lineCopy->endShapeScale(), 4.0f);
    EXPECT_EQ(lineCopy->endShapeFillColor(), QColor(Qt::cyan));
    // The end point is held in the size part of the bounds, so this shows that the copied bounds
    // are still read as two points.
    EXPECT_EQ(lineCopy->endPoint(), QPointF(100, 50));
}
