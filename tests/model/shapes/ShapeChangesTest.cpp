/*
 * Checks the undoable setters of shapes, polygons and lines. A change normally does up to four
 * things: alters the shape, registers an undo step, records the value as last used, and announces
 * a Redisplay followed by a Change. The tests pin down which of these still happen when the value
 * is unchanged, refused or out of range, or when the change is undone or redone. Most steps go
 * through document.step, which gives them a name, while PostedNotifications collects the
 * announcements made after it is created.
 */
#include "FakeShapeDocument.h"

#include "model/shapes/OVLine.h"
#include "model/shapes/OVPolygon.h"
#include "model/shapes/OVRectangle.h"
#include "model/shapes/OVShapeScriptingCodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// Many expected numbers below rest on this default frame: left edge 100, right edge 150, bottom
// 100, top 120, centre (125, 110).
std::shared_ptr<OVRectangle> rectangleOn(FakeShapeDocument &document, const QRectF &bounds = {100, 100, 50, 20})
{
    return std::make_shared<OVRectangle>(&document, bounds);
}

// One undoable setter with the last-used attribute it records.
struct RecordedSetter {
    const char *name;
    std::function<void(OVShape &)> change;
    // Tells whether the attributes hold the very value that change sets.
    std::function<bool(const OVLastUsedDrawingAttributes &)> recorded;
};

const std::vector<RecordedSetter> &recordedSetters()
{
    using A = const OVLastUsedDrawingAttributes &;
    // Each value has to differ from what reset attributes hold. The test clears them before
    // redoing, and a value equal to the cleared one would pass even if redo recorded nothing.
    static const std::vector<RecordedSetter> setters = {
        {"strokeStyle", [](OVShape &s) { s.undoableSetStrokeStyle(5); }, [](A a) { return a.lastStrokeStyle == 5; }},
        {"strokeColor", [](OVShape &s) { s.undoableSetStrokeColor(Qt::red); },
         [](A a) { return a.lastStrokeColor == QColor(Qt::red); }},
        {"fillColor", [](OVShape &s) { s.undoableSetFillColor(Qt::blue); },
         [](A a) { return a.lastFillColor == QColor(Qt::blue); }},
        {"lineWidth", [](OVShape &s) { s.undoableSetLineWidth(4); }, [](A a) { return a.lastLineWidth == 4; }},
        {"horizontalCornerRadius", [](OVShape &s) { s.undoableSetHorizontalCornerRadius(3); },
         [](A a) { return a.lastHorizontalCornerRadius == 3; }},
        {"verticalCornerRadius", [](OVShape &s) { s.undoableSetVerticalCornerRadius(2); },
         [](A a) { return a.lastVerticalCornerRadius == 2; }},
        {"dashPattern", [](OVShape &s) { s.undoableSetDashPattern({4, 1}); },
         [](A a) { return a.lastDashPattern == QList<double>{4, 1}; }},
        {"drawsFill", [](OVShape &s) { s.undoableSetDrawsFill(true); }, [](A a) { return a.lastDrawsFillState; }},
        {"opacity", [](OVShape &s) { s.undoableSetOpacity(0.25f); }, [](A a) { return a.lastOpacity == 0.25f; }},
        {"lineJoinStyle", [](OVShape &s) { s.undoableSetLineJoinStyle(2); },
         [](A a) { return a.lastLineJoinStyle == 2; }},
        {"lineCapStyle", [](OVShape &s) { s.undoableSetLineCapStyle(1); }, [](A a) { return a.lastLineCapStyle == 1; }},
        {"usesEvenOddRule", [](OVShape &s) { s.undoableSetUsesEvenOddRule(true); },
         [](A a) { return a.lastUsesEvenOddRuleState; }},
        {"linkStrokePatternToLineWidth", [](OVShape &s) { s.undoableLinkStrokePatternToLineWidth(false); },
         [](A a) { return !a.lastLinkStrokePatternToLineWidthState; }},
        {"strokePatternPhase", [](OVShape &s) { s.undoableSetStrokePatternPhase(1.5f); },
         [](A a) { return a.lastStrokePatternPhase == 1.5f; }},
        {"fillBlendMode", [](OVShape &s) { s.undoableSetFillBlendMode(1); }, [](A a) { return a.lastFillBlendMode == 1; }},
        {"hasCallout", [](OVShape &s) { s.undoableSetHasCallout(true); }, [](A a) { return a.lastHasCalloutState; }},
        {"hasCalloutKnee", [](OVShape &s) { s.undoableSetHasCalloutKnee(true); },
         [](A a) { return a.lastHasCalloutKneeState; }},
    };
    return setters;
}

} // namespace

TEST(ShapeChanges, AnnounceThemselvesWithThePairOfNotifications)
{
    FakeShapeDocument document;
    // The fixed margin of 7 is divided by the scale, so it counts 3.5 here.
    document.scale = 2;
    const auto shape = rectangleOn(document);
    shape->setLineWidth(3);
    PostedNotifications posted(document);

    shape->undoableSetOpacity(0.5f);
    EXPECT_EQ(posted.kinds(), redisplayThenChange);
    // The growth is 2 + 3.5 = 5.5 on each side: 100 - 5.5 = 94.5 for the origin, 50 + 11 = 61 for
    // the width and 20 + 11 = 31 for the height.
    EXPECT_EQ(posted.lastRect(), QRectF(94.5, 94.5, 61, 31)) << "grown by ceil(3/2) + 7/2";
    for (const Announcement &n : posted.posted)
        EXPECT_EQ(n.object.value<std::shared_ptr<OVShape>>(), shape);

    shape->setRotation(10);
    shape->undoableSetOpacity(0.4f);
    EXPECT_EQ(posted.lastRect(), document.media) << "a turned shape redraws the page";

    // The rotation goes back to 0 first, so that only the callout can be the cause of the full
    // redraw. A callout end that is set is enough for that; the callout flag itself is never
    // switched on here.
    shape->setRotation(0);
    shape->setCalloutEnd(QPointF(1, 1));
    shape->undoableSetOpacity(0.3f);
    EXPECT_EQ(posted.lastRect(), document.media) << "so does one with a callout";
}

TEST(ShapeChanges, UndoAndRedoKeepTheCallersStepName)
{
    FakeShapeDocument document;
    const auto shape = rectangleOn(document);
    document.step(QStringLiteral("Set Line Width"), [&] { shape->undoableSetLineWidth(3); });
    EXPECT_EQ(document.undo.undoActionName(), QStringLiteral("Set Line Width"));
    document.undo.undo();
    // A new shape has line width 0, which is what the undo step must bring back.
    EXPECT_EQ(shape->lineWidth(), 0.0f);
    EXPECT_EQ(document.undo.redoActionName(), QStringLiteral("Set Line Width"));
    document.undo.redo();
    EXPECT_EQ(shape->lineWidth(), 3.0f);
    EXPECT_EQ(document.undo.undoActionName(), QStringLiteral("Set Line Width"));
}

TEST(ShapeChanges, EverySetterRecordsItsLastUsedValueButNotWhenUndone)
{
    for (const RecordedSetter &setter : recordedSetters()) {
        SCOPED_TRACE(setter.name);
        // A new document for each setter keeps undo steps and last-used values from carrying over
        // to the next one.
        FakeShapeDocument document;
        const auto shape = rectangleOn(document);
        document.step(QStringLiteral("Change"), [&] { setter.change(*shape); });
        EXPECT_TRUE(setter.recorded(document.lastUsed));
        EXPECT_TRUE(document.undo.canUndo());

        document.undo.undo();
        EXPECT_TRUE(setter.recorded(document.lastUsed)) << "undoing does not record the old value";
        // Wiping the record makes the check after redo meaningful, as the value can only come back
        // if redo records it.
        document.lastUsed = OVLastUsedDrawingAttributes();
        // The matching check looks for false, so the flag must start as true or the check would
        // hold before the redo.
        document.lastUsed.lastLinkStrokePatternToLineWidthState = true;
        document.undo.redo();
        EXPECT_TRUE(setter.recorded(document.lastUsed)) << "redoing records again";
    }
}

TEST(ShapeChanges, SomeSettersSkipAnUnchangedValueButStillAnnounceAndRecordIt)
{
    struct Case {
        const char *name;
        std::function<void(OVShape &)> setCurrent;
        // Whether setting the current value again still registers an undo step.
        bool registers;
    };
    // Line width, stroke style and the corner radii compare with the current value and skip the
    // step when it is equal, while opacity and stroke colour register regardless. NaN compares
    // unequal to every number, so it never counts as unchanged.
    for (const Case &c : {
             Case{"strokeStyle", [](OVShape &s) { s.undoableSetStrokeStyle(s.strokeStyle()); }, false},
             Case{"lineWidth", [](OVShape &s) { s.undoableSetLineWidth(s.lineWidth()); }, false},
             Case{"horizontalCornerRadius", [](OVShape &s) { s.undoableSetHorizontalCornerRadius(0); }, false},
             Case{"verticalCornerRadius", [](OVShape &s) { s.undoableSetVerticalCornerRadius(0); }, false},
             Case{"lineWidth NaN", [](OVShape &s) { s.undoableSetLineWidth(std::numeric_limits<float>::quiet_NaN()); },
                  true},
             Case{"opacity", [](OVShape &s) { s.undoableSetOpacity(s.opacity()); }, true},
             Case{"strokeColor", [](OVShape &s) { s.undoableSetStrokeColor(s.strokeColor()); }, true},
         }) {
        SCOPED_TRACE(c.name);
        FakeShapeDocument document;
        document.lastUsed.lastStrokeStyle = 99;
        document.lastUsed.lastLineWidth = 99;
        const auto shape = rectangleOn(document);
        PostedNotifications posted(document);
        document.step(QStringLiteral("Change"), [&] { c.setCurrent(*shape); });
        EXPECT_EQ(document.undo.canUndo(), c.registers);
        // The Redisplay and the Change arrive in every case, including those that register no
        // step.
        EXPECT_EQ(posted.posted.size(), 2u);
    }
    FakeShapeDocument document;
    const auto shape = rectangleOn(document);
    // Style 1 is what a new shape already has, so this takes the path that skips the undo step.
    shape->undoableSetStrokeStyle(1);
    EXPECT_EQ(document.lastUsed.lastStrokeStyle, 1u) << "recorded although unchanged";
}

TEST(ShapeChanges, GoToTheUndoManagerOfTheShapesOwnDocument)
{
    FakeShapeDocument own;
    FakeShapeDocument other;
    const auto shape = rectangleOn(own);
    shape->undoableSetLineWidth(2);
    EXPECT_TRUE(own.undo.canUndo());
    EXPECT_FALSE(other.undo.canUndo());

    // A shape on no page applies its changes without recording them.
    const auto loose = std::make_shared<OVRectangle>();
    loose->undoableSetLineWidth(2);
    EXPECT_EQ(loose->lineWidth(), 2.0f);
}

TEST(ShapeChanges, UndoKeepsARemovedShapeAlive)
{
    FakeShapeDocument document;
    auto shape = rectangleOn(document);
    // A weak pointer does not count as an owner. Once shape is reset below, only the reference
    // held by the undo step can keep the object alive.
    std::weak_ptr<OVShape> watched = shape;
    document.step(QStringLiteral("Set Opacity"), [&] { shape->undoableSetOpacity(0.5f); });
    shape.reset();
    ASSERT_FALSE(watched.expired());
    document.undo.undo();
    EXPECT_EQ(watched.lock()->opacity(), 1.0f);
}

TEST(ShapeChanges, BoundsChangeOnlyForAFreeShapeAndANonEmptyRectangle)
{
    FakeShapeDocument document;
    const auto shape = rectangleOn(document);
    PostedNotifications posted(document);
    // Any non-null address marks the shape as grouped. It does not point to a real group, so
    // undoableSetBounds may compare the pointer with null but must not follow it.
    int groupStandIn = 0;
    shape->setGroup(reinterpret_cast<OVObjectGroup *>(&groupStandIn));
    // The rectangle itself is acceptable, which leaves the group as the only reason for refusal.
    shape->undoableSetBounds(QRectF(0, 0, 10, 10));
    shape->setGroup(nullptr);
    // With the group gone, a zero width, a negative height and the current bounds are refused in
    // turn. Unlike the setters that skip only the undo step, a refused bounds change announces
    // nothing either.
    shape->undoableSetBounds(QRectF(0, 0, 0, 10));
    shape->undoableSetBounds(QRectF(0, 0, 10, -1));
    shape->undoableSetBounds(shape->bounds());
    EXPECT_EQ(shape->bounds(), QRectF(100, 100, 50, 20));
    EXPECT_TRUE(posted.posted.empty());
    EXPECT_FALSE(document.undo.canUndo());

    document.step(QStringLiteral("Move"), [&] { shape->undoableSetBounds(QRectF(120, 100, 50, 20)); });
    // The old and new frames together span x 100 to 170 and y 100 to 120. Growing that by 14 on
    // each side gives origin 86, width 70 + 28 = 98 and height 20 + 28 = 48.
    EXPECT_EQ(posted.lastRect(), QRectF(86, 86, 98, 48)) << "both places, grown by 7 and again by 7";
    EXPECT_EQ(document.redisplays, 1);
    document.undo.undo();
    EXPECT_EQ(shape->bounds(), QRectF(100, 100, 50, 20));
}

TEST(ShapeChanges, MovingAShapeWithoutACalloutLeavesTheCalloutUnset)
{
    FakeShapeDocument document;
    const auto shape = rectangleOn(document);
    // These moves must not shift the null callout points. A shifted point would no longer be null
    // and would count as a callout that has been set up.
    shape->undoableSetBounds(QRectF(200, 300, 50, 20));
    shape->undoableSetBounds(QRectF(210, 290, 50, 20));
    EXPECT_EQ(shape->calloutStart(), QPointF());
    EXPECT_EQ(shape->calloutEnd(), QPointF());
    shape->undoableSetHasCallout(true);
    // The end lies below the middle of the frame: x is 210 + 25 = 235 and y is 290 - 30 = 260, as
    // y grows upwards.
    EXPECT_EQ(shape->calloutEnd(), QPointF(235, 260)) << "30 points below the bottom edge";

    // Once set up, the callout moves and its start stays on the frame.
    shape->undoableSetBounds(QRectF(300, 290, 50, 20));
    // The frame moved 90 to the right, so the end goes from x 235 to 325 and the start sits at the
    // middle of the bottom edge.
    EXPECT_EQ(shape->calloutEnd(), QPointF(325, 260));
    EXPECT_EQ(shape->calloutStart(), QPointF(325, 290));
}

TEST(ShapeChanges, CalloutFlagsUndoWithoutTouchingTheLastUsedState)
{
    FakeShapeDocument document;
    const auto shape = rectangleOn(document);
    document.step(QStringLiteral("Callout"), [&] { shape->undoableSetHasCallout(true); });
    EXPECT_TRUE(document.lastUsed.lastHasCalloutState);
    document.undo.undo();
    EXPECT_FALSE(shape->hasCallout());
    // Undo clears the flag on the shape alone; the record keeps the value the user last chose.
    EXPECT_TRUE(document.lastUsed.lastHasCalloutState);
    document.undo.redo();
    EXPECT_TRUE(shape->hasCallout());

    document.step(QStringLiteral("Knee"), [&] { shape->undoableSetCalloutKnee(QPointF(300, 110)); });
    // The knee lies to the right of the frame, so the start moves to that side: x is 100 + 50 =
    // 150, and y 110 is both the knee's height and the middle of the edge.
    EXPECT_EQ(shape->calloutStart(), QPointF(150, 110)) << "anchored on the right edge";
    document.undo.undo();
    // Switching the callout on had placed the knee halfway between the start at (125, 100) and the
    // end at (125, 70), and undo returns it there.
    EXPECT_EQ(shape->calloutKnee(), QPointF(125, 85));
}

TEST(ShapeChanges, RotationIsBroughtIntoOneTurn)
{
    struct Case {
        float given;
        float stored;
    };
    // Whole turns are added or taken away until the angle is at least 0 and below 360: -400 + 720
    // = 320, and 360 itself becomes 0.
    for (const Case &c : {Case{-30.5f, 329.5f}, Case{400, 40}, Case{-400, 320}, Case{360, 0}, Case{720.25f, 0.25f},
                          Case{90, 90}}) {
        FakeShapeDocument document;
        const auto shape = rectangleOn(document);
        shape->undoableSetRotation(c.given);
        EXPECT_FLOAT_EQ(shape->rotation(), c.stored) << c.given;
    }

    FakeShapeDocument document;
    const auto shape = rectangleOn(document, QRectF(0, 0, 100, 20));
    document.step(QStringLiteral("Rotate"), [&] { shape->undoableSetRotation(90); });
    PostedNotifications posted(document);
    // 450 - 360 = 90 equals the stored angle. The comparison has to use the reduced angle, or a
    // second step would be registered and the undo below would stop at 90.
    shape->undoableSetRotation(450);
    EXPECT_EQ(posted.posted.size(), 2u) << "the same angle again still announces";
    document.undo.undo();
    EXPECT_EQ(shape->rotation(), 0.0f) << "but registers no second step";
    // Infinity cannot be reduced to an angle within one turn, so the stored rotation must stay a
    // finite 0.
    shape->undoableSetRotation(std::numeric_limits<float>::infinity());
    EXPECT_EQ(shape->rotation(), 0.0f);
}

TEST(ShapeChanges, CentringUsesTheMediaBoxWhereverItLies)
{
    // The box does not start at the origin. Its centre is (100 + 200, 50 + 300) = (300, 350), so a
    // 100 by 20 frame centred on it starts at (250, 340).
    FakeShapeDocument document(QRectF(100, 50, 400, 600));
    const auto shape = rectangleOn(document, QRectF(0, 0, 100, 20));
    shape->undoableCenterOnPageHorizontally();
    // Centring horizontally leaves y alone.
    EXPECT_EQ(shape->bounds(), QRectF(250, 0, 100, 20));
    shape->undoableCenterOnPage();
    EXPECT_EQ(shape->bounds(), QRectF(250, 340, 100, 20));
}

TEST(ShapeChanges, ScriptingCodes)
{
    FakeShapeDocument document;
    const auto shape = rectangleOn(document);
    // A scripting code sets the style number and the dash pattern together, so a later code
    // without dashes must clear the pattern, as the next one does.
    shape->setScriptingStrokeStyle(OVFourCharCode("StLD"));
    EXPECT_EQ(shape->strokeStyle(), 7u);
    EXPECT_EQ(shape->dashPattern(), QList<double>({5, 2, 2, 2}));
    shape->setScriptingStrokeStyle(OVFourCharCode("StCt"));
    EXPECT_EQ(shape->strokeStyle(), 8u);
    EXPECT_TRUE(shape->dashPattern().isEmpty());
    EXPECT_EQ(shape->scriptingStrokeStyle(), OVFourCharCode("StCt"));
    // An unknown code falls back to style 0. In the other direction, a style number that has no
    // code, such as 9, reads as StNo.
    shape->setScriptingStrokeStyle(OVFourCharCode("xxxx"));
    EXPECT_EQ(shape->strokeStyle(), 0u);
    shape->setStrokeStyle(9);
    EXPECT_EQ(shape->scriptingStrokeStyle(), OVFourCharCode("StNo"));
    // The first character lands in the highest byte: B is 0x42, d 0x64, S 0x53 and l 0x6C.
    EXPECT_EQ(OVFourCharCode("BdSl"), 0x4264536Cu);

    shape->setScriptingFillBlendMode(OVFourCharCode("clBd"));
    EXPECT_EQ(shape->fillBlendMode(), 14);
    // Mode 2 reads back as nmBd, so a mode set by number does not always have a code of its own.
    shape->setFillBlendMode(2);
    EXPECT_EQ(shape->scriptingFillBlendMode(), OVFourCharCode("nmBd"));
    shape->setScriptingFillBlendMode(OVFourCharCode("dkBd"));
    EXPECT_EQ(shape->scriptingFillBlendMode(), OVFourCharCode("dkBd"));
    shape->setScriptingFillBlendMode(OVFourCharCode("zzzz"));
    EXPECT_EQ(shape->fillBlendMode(), 0);
}

TEST(PolygonChanges, NumberOfSidesUndoesAndIsRecordedUnlessUndone)
{
    FakeShapeDocument document;
    const auto polygon = std::make_shared<OVPolygon>(&document, QRectF(0, 0, 100, 100), 3);
    document.step(QStringLiteral("Sides"), [&] { polygon->undoableSetNumberOfPolygonSides(6); });
    EXPECT_EQ(document.lastUsed.lastNumberOfPolygonSides, 6u);
    // The path holds one move and one line for each side, so six sides give 7 elements and three
    // give 4. The count also shows that the path is rebuilt after a change and after undo.
    EXPECT_EQ(polygon->drawnPath().elementCount(), 7);
    document.undo.undo();
    EXPECT_EQ(polygon->numberOfSides(), 3u);
    EXPECT_EQ(document.lastUsed.lastNumberOfPolygonSides, 6u);
    EXPECT_EQ(polygon->drawnPath().elementCount(), 4);

    // Too large a number is cut to the maximum before it is stored and recorded, so the record
    // never holds more sides than a polygon may have.
    polygon->undoableSetNumberOfPolygonSides(4000000000u);
    EXPECT_EQ(polygon->numberOfSides(), OVPolygon::maximumNumberOfSides);
    EXPECT_EQ(document.lastUsed.lastNumberOfPolygonSides, OVPolygon::maximumNumberOfSides);
}

TEST(LineChanges, RedrawTheirSpanOrThePageAndUndo)
{
    FakeShapeDocument document;
    document.scale = 2;
    // The line is level, so its span has no height and the redraw area gets all of its height from
    // the margins: 2 * 5.5 = 11.
    const auto line = std::make_shared<OVLine>(&document, OVLine::boundsForPoints({10, 20}, {110, 20}));
    line->setLineWidth(3);
    PostedNotifications posted(document);
    // Setting the same width registers no undo step but still announces, which is enough to read
    // the area.
    line->undoableSetLineWidth(3);
    EXPECT_EQ(posted.lastRect(), QRectF(4.5, 14.5, 111, 11)) << "pointing right: its span, grown";

    document.step(QStringLiteral("Arrow"), [&] { line->undoableSetEndShapeType(OVLineEndClosedArrow); });
    // The line turns about its start (10, 20) and keeps its length of 100, so at 270 degrees it
    // points straight up to (10, 120). The end point is computed with rounding, hence the
    // tolerance.
    document.step(QStringLiteral("Turn"), [&] { line->undoableSetRotation(270); });
    EXPECT_EQ(posted.lastRect(), document.media);
    EXPECT_NEAR(line->endPoint().x(), 10, 1e-4);
    EXPECT_NEAR(line->endPoint().y(), 120, 1e-4);
    document.undo.undo();
    EXPECT_NEAR(line->endPoint().y(), 20, 1e-4);
    // The second undo reaches the arrow step, since the turn was registered after it.
    document.undo.undo();
    EXPECT_EQ(line->endShapeType(), quint32(OVLineEndNone));
    document.step(QStringLiteral("Move"), [&] { line->undoableSetBounds(OVLine::boundsForPoints({0, 0}, {5, 5})); });
    document.undo.undo();
    EXPECT_EQ(line->endPoint(), QPointF(110, 20));
}
