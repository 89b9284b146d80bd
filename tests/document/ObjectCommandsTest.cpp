/*
 * Checks the commands that add, remove, resize, group and ungroup objects on a page, by what they
 * leave on the page, in the undo history and in the signals sent. step gathers the commands run
 * inside it into one undo step, so a single undo takes them back together. Shapes and annotations
 * sit in separate lists of the page and have their own commands for adding and removing, while one
 * command sets the bounds of either through OVSelectableObject. Groups are compared by pointer,
 * since later steps in the history act on the very group they were made with.
 */
#include "DocumentCommandFixtures.h"
#include "document/DocumentCommandFamilies.h"
#include "document/DocumentNotices.h"

#include "document/DocumentSignals.h"
#include "document/ObjectCommands.h"
#include "model/shapes/OVEditTextAnnotationTextBox.h"
#include "model/shapes/OVFreehandSketch.h"
#include "model/shapes/OVImageShape.h"
#include "model/shapes/OVLine.h"
#include "model/shapes/OVObjectGroup.h"
#include "model/shapes/OVOval.h"
#include "model/shapes/OVPDFPageShape.h"
#include "model/shapes/OVPolyLine.h"
#include "model/shapes/OVPolygon.h"
#include "model/shapes/OVRectangle.h"
#include "model/shapes/OVTextBox.h"
#include "platform/pdf/PDFAnnotationFreeText.h"
#include "platform/pdf/PDFAnnotationLine.h"
#include "platform/pdf/PDFAnnotationSquare.h"
#include "platform/pdf/PDFAnnotationText.h"

#include <QSignalSpy>

namespace {

// word is what follows "Add " or "Remove " in the name of the undo step. make is called inside the
// test, so each test gets a shape of its own and none is built while the suite is being
// registered.
struct ShapeKind {
    const char *word;
    std::function<std::shared_ptr<OVShape>()> make;
};

class ObjectCommandsShapeNames : public DocumentCommandTest, public ::testing::WithParamInterface<ShapeKind>
{
};

// The shape is told its page here, but the tests put it into the page's list by a command.
std::shared_ptr<OVShape> rectangleAt(OVPDFPage &page, const QRectF &bounds)
{
    return std::make_shared<OVRectangle>(&page, bounds);
}

// An object that is no OVShape comes out as a null entry and is not skipped, so a comparison with
// the expected shapes fails on it.
std::vector<std::shared_ptr<OVShape>> shapesOf(const OVPDFPage &page)
{
    std::vector<std::shared_ptr<OVShape>> shapes;
    for (const auto &object : page.pageObjects())
        shapes.push_back(std::dynamic_pointer_cast<OVShape>(object));
    return shapes;
}

// Adds its helpers to whichever document fixture it is given, so tests with and without a view
// share them. The base depends on the template argument, which is why its members are reached
// through this->.
template<class Document>
class ObjectCommandsOn : public Document
{
protected:
    ObjectCommands &objects() { return this->held.families().objectCommands(); }
    void addShapes(const std::shared_ptr<OVPDFPage> &target, const std::vector<std::shared_ptr<OVShape>> &shapes)
    {
        // The whole list goes in as one step. The shapes are stacked in the order given, the last
        // one on top.
        this->step([&] {
            for (const auto &shape : shapes)
                objects().undoableAddShapeToPageMultiple(shape, target, true);
        });
    }
};

// What the commands leave on the pages and in the history.
using ObjectCommandsTest = ObjectCommandsOn<DocumentCommandTest>;
// How they keep the view's mode, selection and inspected object in step.
using ObjectCommandsInViewTest = ObjectCommandsOn<DocumentInEditingViewTest>;

} // namespace

TEST_P(ObjectCommandsShapeNames, addingAndRemovingOneShapeIsNamedByItsExactKindAndSeveralByObjects)
{
    const std::shared_ptr<OVShape> shape = GetParam().make();
    const QString word = QString::fromLatin1(GetParam().word);

    // With the last argument false the name tells the exact kind, for instance "Add Oval".
    step([&] { held.families().objectCommands().undoableAddShapeToPageMultiple(shape, page(0), false); });
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Add ") + word);
    EXPECT_TRUE(page(0)->pageObjects().contains(shape));
    step([&] { held.families().objectCommands().undoableRemoveShapeMultiple(shape, false); });
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Remove ") + word);
    EXPECT_FALSE(page(0)->pageObjects().contains(shape));

    // The last argument alone changes the wording to "objects", even though it is still one shape.
    // The same shape now goes to page 1, having been removed from page 0.
    step([&] { held.families().objectCommands().undoableAddShapeToPageMultiple(shape, page(1), true); });
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Add objects"));
    step([&] { held.families().objectCommands().undoableRemoveShapeMultiple(shape, true); });
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Remove objects"));

    // The undo has to put the shape back on page 1, where it was last, and not on page 0 from the
    // first round. The name of the step passes over to redo.
    undo().undo();
    EXPECT_TRUE(page(1)->pageObjects().contains(shape));
    EXPECT_EQ(undo().redoActionName(), QStringLiteral("Remove objects"));
}

// A new kind of shape needs a line here, with its word spelled exactly as it shows in the name of
// the step.
INSTANTIATE_TEST_SUITE_P(EveryKind, ObjectCommandsShapeNames,
                         ::testing::Values(ShapeKind{"Text Box", [] { return std::make_shared<OVTextBox>(); }},
                                           ShapeKind{"Oval", [] { return std::make_shared<OVOval>(); }},
                                           ShapeKind{"Rectangle", [] { return std::make_shared<OVRectangle>(); }},
                                           ShapeKind{"Line", [] { return std::make_shared<OVLine>(); }},
                                           ShapeKind{"Polygon", [] { return std::make_shared<OVPolygon>(); }},
                                           ShapeKind{"Sketch", [] { return std::make_shared<OVFreehandSketch>(); }},
                                           ShapeKind{"Polyline", [] { return std::make_shared<OVPolyLine>(); }},
                                           ShapeKind{"Image", [] { return std::make_shared<OVImageShape>(); }},
                                           ShapeKind{"PDF Page", [] { return std::make_shared<OVPDFPageShape>(); }},
                                           ShapeKind{"Group", [] { return std::make_shared<OVObjectGroup>(); }},
                                           // A kind derived from a text box is not a text box by name.
                                           ShapeKind{"", [] {
                                                         // This kind wraps an annotation, so it is given one
                                                         // of its own, and no page.
                                                         return std::make_shared<OVEditTextAnnotationTextBox>(
                                                             nullptr, std::make_shared<PDFAnnotationFreeText>(
                                                                          QRectF(0, 0, 50, 20)));
                                                     }}));

// The commands only tell the view what they did; how the user sees it is
// the view's to decide.
TEST_F(ObjectCommandsTest, eachCommandTellsWhatItAddedOrRemovedAndHowPlainlyToShowIt)
{
    using Kind = OVObjectsChange::Kind;
    using Shown = OVObjectsChange::Presentation;
    QSignalSpy told(&held.notices().documentSignals(), &DocumentSignals::objectsChanged);
    const auto square = std::make_shared<PDFAnnotationSquare>(QRectF(10, 10, 50, 50));
    const auto markup = std::make_shared<PDFAnnotationSquare>(QRectF(10, 70, 50, 50));
    const auto shape = rectangleAt(*page(0), QRectF(10, 10, 20, 20));
    // The cases run in this order and lean on one another, since a removal needs what an earlier
    // case added. Plain adding and removing are shown as Edited and an added markup as Selected,
    // while the quiet removal and the removal of a markup are Quiet.
    const struct {
        const char *command;
        std::function<void()> run;
        Kind kind;
        OVSelectableObject object;
        Shown shown;
    } cases[] = {
        {"add", [&] { objects().undoableAddAnnotationToPageMultiple(square, page(0), false); }, Kind::Added,
         OVSelectableObject::of(square), Shown::Edited},
        {"remove", [&] { objects().undoableRemoveAnnotationMultiple(square, false); }, Kind::Removed,
         OVSelectableObject::of(square), Shown::Edited},
        {"remove quietly", [&] { objects().undoableNoFeedbackRemoveAnnotationMultiple(square, false); }, Kind::Removed,
         OVSelectableObject::of(square), Shown::Quiet},
        {"add markup", [&] { objects().addMarkupToPage(markup, page(0)); }, Kind::Added, OVSelectableObject::of(markup),
         Shown::Selected},
        {"remove markup", [&] { objects().removeMarkupFromPage(markup, page(0)); }, Kind::Removed,
         OVSelectableObject::of(markup), Shown::Quiet},
        {"add shape", [&] { objects().undoableAddShapeToPageMultiple(shape, page(0), false); }, Kind::Added,
         OVSelectableObject::of(shape), Shown::Edited},
        {"remove shape", [&] { objects().undoableRemoveShapeMultiple(shape, false); }, Kind::Removed,
         OVSelectableObject::of(shape), Shown::Edited},
    };
    for (const auto &c : cases) {
        // Forgets the signals of the case before, so the first one recorded belongs to this
        // command.
        told.clear();
        step(c.run);
        // Two cases remove the square, so it has to be on the page again for the second. The
        // markup is a square annotation too but a different object, and is not put back.
        if (c.kind == Kind::Removed && c.object.annotation == square) {
            // Put back quietly: the view has nothing to show of it.
            step([&] { objects().undoableNoFeedbackAddAnnotationToPageMultiple(square, page(0), false); });
            // The one signal is that of the removal; putting the square back added none. So a
            // quiet removal is still told, marked Quiet, while a quiet adding is not told at all.
            EXPECT_EQ(told.size(), 1) << "nothing told of " << c.command << "'s quiet undoing";
        }
        ASSERT_GE(told.size(), 1) << c.command;
        // The outer first is the earliest signal, the inner one its first argument.
        const auto change = told.first().first().value<OVObjectsChange>();
        EXPECT_EQ(change.kind, c.kind) << c.command;
        EXPECT_EQ(change.objects, QList{c.object}) << c.command;
        EXPECT_EQ(change.presentation, c.shown) << c.command;
    }
}

// The order of a page's shapes is their stacking order; that of its
// annotations their drawing and tab order.
TEST_F(ObjectCommandsTest, undoingARemovalPutsTheObjectBackAtItsPlaceInThePageOrder)
{
    // Shapes and annotations differ in their commands and in the type of their list, so those are
    // passed in. Inside this lambda objects is the list under test and not the method of that
    // name.
    const auto removalsAreUndoneInPlace = [this](const auto &objects, const auto &add, const auto &remove,
                                                 const auto &order, const char *kind) {
        for (const auto &object : objects)
            step([&] { add(object); });
        // Takes the first, the middle and the last object in turn. Each round ends with an undo,
        // so the next one starts from the full list.
        for (const auto &removed : objects) {
            step([&] { remove(removed); });
            undo().undo();
            EXPECT_EQ(order(), objects) << kind;
            // The redo has to leave the object's place known to the undo that follows it.
            undo().redo();
            undo().undo();
            EXPECT_EQ(order(), objects) << kind << " after redo and undo again";
        }
        // From A, B, C the first command takes A out of place 0, and C then leaves place 1, not 2.
        // Put back last first, C returns to place 1 behind B and A to place 0. The other way
        // round, the same places would give A, C, B.
        step([&] {
            remove(objects.front());
            remove(objects.back());
        });
        undo().undo();
        EXPECT_EQ(order(), objects) << kind << " two removed in one step";
    };
    // The list has the type that pageObjects returns, so the two compare as wholes. Its elements
    // are not typed as shapes, hence the casts before the commands.
    removalsAreUndoneInPlace(
        OVPageObjectList{rectangleAt(*page(0), QRectF(10, 10, 20, 20)), rectangleAt(*page(0), QRectF(15, 15, 20, 20)),
                         rectangleAt(*page(0), QRectF(20, 20, 20, 20))},
        [this](const auto &object) {
            objects().undoableAddShapeToPageMultiple(std::static_pointer_cast<OVShape>(object), page(0), false);
        },
        [this](const auto &object) {
            objects().undoableRemoveShapeMultiple(std::static_pointer_cast<OVShape>(object), false);
        },
        [this] { return page(0)->pageObjects(); }, "shapes");
    removalsAreUndoneInPlace(
        QList<std::shared_ptr<PDFAnnotation>>{std::make_shared<PDFAnnotationSquare>(QRectF(10, 10, 20, 20)),
                                              std::make_shared<PDFAnnotationSquare>(QRectF(15, 15, 20, 20)),
                                              std::make_shared<PDFAnnotationSquare>(QRectF(20, 20, 20, 20))},
        [this](const auto &annotation) { objects().undoableAddAnnotationToPageMultiple(annotation, page(0), false); },
        [this](const auto &annotation) { objects().undoableRemoveAnnotationMultiple(annotation, false); },
        [this] { return page(0)->annotations(); }, "annotations");
}

TEST_F(ObjectCommandsInViewTest, boundsStepsAreNamedByWhatTheInspectorShowsAndEqualBoundsRegisterNothing)
{
    const auto annotation = std::make_shared<PDFAnnotationSquare>(QRectF(10, 10, 50, 50));
    const auto shape = rectangleAt(*page(0), QRectF(100, 100, 40, 40));
    step([&] {
        objects().undoableAddAnnotationToPageMultiple(annotation, page(0), false);
        objects().undoableAddShapeToPageMultiple(shape, page(0), false);
    });
    // Drops the two additions, so the history holds nothing but the steps made below.
    undo().removeAllActions();

    struct Case {
        // active is what the inspector shows, changed is what the command acts on; the two may
        // differ.
        OVSelectableObject active;
        OVSelectableObject changed;
        QRectF bounds;
        QString name;
    };
    const auto a = OVSelectableObject::of(annotation);
    const auto s = OVSelectableObject::of(shape);
    // A case starts from the bounds that earlier cases left on its object. The annotation first
    // grows from 50 by 50 to 80 by 90 at the same origin, a resize, then goes from x 10 to 20 at
    // the same size, a move. In the fourth case a shape goes from x 100 to 110, yet the step
    // speaks of an annotation, because one is inspected. With a shape or nothing inspected the
    // wording is the general one.
    const Case cases[] = {
        {a, a, QRectF(10, 10, 80, 90), QStringLiteral("Resize annotation")},
        {a, a, QRectF(20, 10, 80, 90), QStringLiteral("Move annotation")},
        {s, s, QRectF(100, 100, 60, 60), QStringLiteral("Adjust bounds")},
        // The name follows the inspector's object, not the one changed.
        {a, s, QRectF(110, 100, 60, 60), QStringLiteral("Move annotation")},
        {{}, a, QRectF(30, 10, 80, 90), QStringLiteral("Adjust bounds")},
    };
    for (const Case &c : cases) {
        // The step gets its name while the command runs, so the inspected object has to be set
        // before.
        view.active = c.active;
        step([&] { objects().undoableSetBoundsOfObject(c.bounds, c.changed); });
        EXPECT_EQ(undo().undoActionName(), c.name);
        EXPECT_EQ(c.changed.bounds(), c.bounds);
    }

    // canUndo speaks for the whole history, so it has to be empty before it can show that a
    // command added nothing.
    undo().removeAllActions();
    for (const auto &object : {a, s}) {
        step([&] { objects().undoableSetBoundsOfObject(object.bounds(), object); });
        EXPECT_FALSE(undo().canUndo());
    }
    // An object that holds neither an annotation nor a shape has no bounds to set, so the call
    // leaves no step.
    step([&] { objects().undoableSetBoundsOfObject(QRectF(1, 2, 3, 4), {}); });
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(ObjectCommandsTest, shrinkingALineAnnotationBringsItsEndsBackInsideInTheSameStep)
{
    const auto line = std::make_shared<PDFAnnotationLine>(QRectF(0, 0, 100, 100));
    line->setStartPoint(QPointF(90, 90));
    line->setEndPoint(QPointF(5, 5));
    step([&] { objects().undoableAddAnnotationToPageMultiple(line, page(0), false); });

    // The start at 90, 90 falls outside the new 50 by 50 and has to come in. The end at 5, 5 lies
    // inside and must stay as it is.
    step([&] { objects().undoableSetBoundsOfObject(QRectF(0, 0, 50, 50), OVSelectableObject::of(line)); });
    EXPECT_EQ(line->bounds(), QRectF(0, 0, 50, 50));
    EXPECT_EQ(line->endPoint(), QPointF(5, 5));
    // Where exactly the start comes to lie is left open; what counts is that it has moved.
    EXPECT_NE(line->startPoint(), QPointF(90, 90));

    // One undo has to restore the bounds and the start point together, so both changes belong to
    // the same step.
    undo().undo();
    EXPECT_EQ(line->bounds(), QRectF(0, 0, 100, 100));
    EXPECT_EQ(line->startPoint(), QPointF(90, 90));
}

TEST_F(ObjectCommandsInViewTest, groupingThenUndoAndRedoRestoreTheStackingOrderAndTheSameGroup)
{
    const auto p = page(0);
    const auto bottom = rectangleAt(*p, QRectF(0, 0, 10, 10));
    const auto middle = rectangleAt(*p, QRectF(20, 0, 10, 10));
    const auto top = rectangleAt(*p, QRectF(40, 0, 10, 10));
    addShapes(p, {bottom, middle, top});
    // Belongs to page 1, so grouping on page 0 has to pass over it and still group the other two.
    const auto otherPage = rectangleAt(*page(1), QRectF(0, 0, 10, 10));

    step([&] { objects().undoableGroupShapesOnPage({bottom, top, otherPage}, p); });
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Group static annotations"));
    // The two grouped shapes leave the page's list and the group goes on top of middle, so three
    // entries become two.
    ASSERT_EQ(p->pageObjects().size(), 2);
    EXPECT_EQ(p->pageObjects().at(0), middle);
    const auto group = std::dynamic_pointer_cast<OVObjectGroup>(p->pageObjects().at(1));
    ASSERT_TRUE(group);
    // Inside the group the members keep the order they were stacked in.
    EXPECT_EQ(group->objects(), (std::vector<std::shared_ptr<OVShape>>{bottom, top}));
    EXPECT_EQ(bottom->group(), group.get());

    // A later step acts on the group; undoing both and redoing both must
    // find the group that step moved.
    step([&] { objects().undoableSetBoundsOfObject(QRectF(5, 5, 50, 10), OVSelectableObject::of(group)); });
    // The members span 50 by 10 from the origin, so the new bounds keep that size and shift it by
    // 5 each way. The result is noted and not worked out, to be compared after the redo.
    const QRectF movedTop = top->bounds();

    // Two undos for two steps: first the bounds, then the grouping.
    undo().undo();
    undo().undo();
    // middle lies between the other two again, so each member has to return to its own old place;
    // putting both on top would not do.
    EXPECT_EQ(shapesOf(*p), (std::vector<std::shared_ptr<OVShape>>{bottom, middle, top}));
    EXPECT_EQ(bottom->group(), nullptr);
    EXPECT_EQ(top->bounds(), QRectF(40, 0, 10, 10));

    undo().redo();
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Group static annotations"));
    // The group is compared by pointer. A redo that built a new one would fail here, and the next
    // redo would then move a group that is no longer on the page.
    EXPECT_EQ(shapesOf(*p), (std::vector<std::shared_ptr<OVShape>>{middle, group}));
    undo().redo();
    EXPECT_EQ(top->bounds(), movedTop);
}

TEST_F(ObjectCommandsTest, ungroupingASelectionLeavesPlainShapesAndUndoRebuildsEachGroup)
{
    const auto p = page(0);
    std::vector<std::shared_ptr<OVShape>> shapes;
    for (int i = 0; i < 5; ++i)
        shapes.push_back(rectangleAt(*p, QRectF(20 * i, 0, 10, 10)));
    addShapes(p, shapes);
    step([&] { objects().undoableGroupShapesOnPage({shapes[0], shapes[1]}, p); });
    step([&] { objects().undoableGroupShapesOnPage({shapes[2], shapes[3]}, p); });
    // Grouping 0 and 1 leaves 2, 3, 4 and the first group; grouping 2 and 3 then leaves 4 and the
    // two groups. Hence three entries, with the groups at 1 and 2.
    const std::vector<std::shared_ptr<OVShape>> before = shapesOf(*p);
    ASSERT_EQ(before.size(), 3u);
    const auto first = std::dynamic_pointer_cast<OVObjectGroup>(before[1]);
    const auto second = std::dynamic_pointer_cast<OVObjectGroup>(before[2]);

    // The selection includes the plain shape, which has nothing to ungroup and stays where it is.
    step([&] { objects().undoableUngroupShapesOnPage(before, p); });
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Ungroup static annotations"));
    // The groups are opened in their stacking order and each gives up its members in theirs, so 0,
    // 1 come before 2, 3.
    EXPECT_EQ(shapesOf(*p),
              (std::vector<std::shared_ptr<OVShape>>{shapes[4], shapes[0], shapes[1], shapes[2], shapes[3]}));
    // The emptied group is not thrown away: the undo fills the same object again.
    EXPECT_TRUE(first->objects().empty());

    undo().undo();
    EXPECT_EQ(shapesOf(*p), before);
    EXPECT_EQ(first->objects(), (std::vector<std::shared_ptr<OVShape>>{shapes[0], shapes[1]}));
    EXPECT_EQ(second->objects(), (std::vector<std::shared_ptr<OVShape>>{shapes[2], shapes[3]}));
    // The members' link back to their group has to be set again too, while the shape that was in
    // none must not gain one.
    EXPECT_EQ(shapes[3]->group(), second.get());
    EXPECT_EQ(shapes[4]->group(), nullptr);
}

TEST_F(ObjectCommandsTest, ungroupingOneGroupPutsItsMembersOnTopAndIsUndoneToTheSameGroup)
{
    const auto p = page(0);
    const auto a = rectangleAt(*p, QRectF(0, 0, 10, 10));
    const auto b = rectangleAt(*p, QRectF(20, 0, 10, 10));
    const auto c = rectangleAt(*p, QRectF(40, 0, 10, 10));
    addShapes(p, {a, b, c});
    step([&] { objects().undoableGroupShapesOnPage({a, b}, p); });
    // Grouping a and b leaves c and the group, so the group is at index 1.
    const auto group = std::dynamic_pointer_cast<OVObjectGroup>(p->pageObjects().at(1));
    ASSERT_TRUE(group);
    step([&] { objects().undoableAddShapeToPageMultiple(group, p, false); });
    EXPECT_EQ(p->pageObjects().size(), 2) << "an object already on the page is not added again";

    step([&] { objects().undoableUngroup(group); });
    EXPECT_EQ(shapesOf(*p), (std::vector<std::shared_ptr<OVShape>>{c, a, b}));
    EXPECT_EQ(a->group(), nullptr);
    // One undo takes both members off the page's list and puts the group back in their place.
    undo().undo();
    EXPECT_EQ(shapesOf(*p), (std::vector<std::shared_ptr<OVShape>>{c, group}));
    EXPECT_EQ(a->group(), group.get());
}

TEST_F(ObjectCommandsTest, groupingOrUngroupingNothingRegistersNothing)
{
    const auto p = page(0);
    const auto plain = rectangleAt(*p, QRectF(0, 0, 10, 10));
    step([&] { objects().undoableAddShapeToPageMultiple(plain, p, false); });
    // Clears the adding of the plain shape, so canUndo stays false unless one of the three calls
    // below registers a step.
    undo().removeAllActions();

    step([&] { objects().undoableGroupShapesOnPage({}, p); });
    // The only shape given belongs to page 1. Once it is passed over nothing is left to group,
    // just as with the empty list above.
    step([&] { objects().undoableGroupShapesOnPage({rectangleAt(*page(1), QRectF(0, 0, 5, 5))}, p); });
    // A plain shape is no group, so there is nothing to take apart and the page stays as it was.
    step([&] { objects().undoableUngroupShapesOnPage({plain}, p); });
    EXPECT_FALSE(undo().canUndo());
    EXPECT_EQ(shapesOf(*p), std::vector<std::shared_ptr<OVShape>>{plain});
}

TEST_F(ObjectCommandsTest, theRedrawStepRedrawsWhenUndoneAndRedone)
{
    QSignalSpy redraws(&held.notices().documentSignals(), &DocumentSignals::editingViewNeedsDisplay);
    step([&] { objects().undoableRedrawPDFView(); });
    undo().undo();
    undo().redo();
    // One redraw for the step itself, one for the undo and one for the redo. For the last to
    // happen, the undo has to register the redraw again for redo, and the redo in turn for undo,
    // which is why canUndo is true at the end.
    EXPECT_EQ(redraws.size(), 3);
    EXPECT_TRUE(undo().canUndo());
}
