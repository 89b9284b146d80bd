#include "document/DocumentCommandFixtures.h"

#include "document/DocumentCommandFamilies.h"
#include "document/DocumentNotices.h"
#include "document/DocumentSignals.h"
#include "document/DocumentViewLink.h"
#include "document/ObjectCommands.h"
#include "model/shapes/OVObjectGroup.h"
#include "model/shapes/OVRectangle.h"
#include "platform/pdf/PDFAnnotationSquare.h"
#include "platform/pdf/PDFAnnotationText.h"
#include "view/OVObjectsChangeFollower.h"

#include <QSignalSpy>

namespace {

// The document's object commands with a view that follows what they tell,
// as the editing view does: its mode, its selection and the object its
// inspector shows.
class FollowedObjectCommandsTest : public DocumentInEditingViewTest
{
protected:
    // Wires the document's signal to the follower, so the tests never call the follower
    // themselves: whatever the view shows has come through the signal.
    FollowedObjectCommandsTest()
    {
        QObject::connect(&held.notices().documentSignals(), &DocumentSignals::objectsChanged, &receiver,
                         [this](const OVObjectsChange &change) { follower.follow(change); });
    }

    ObjectCommands &objects() { return held.families().objectCommands(); }
    std::shared_ptr<OVShape> rectangleAt(OVPDFPage &page, const QRectF &bounds)
    {
        return std::make_shared<OVRectangle>(&page, bounds);
    }

    // Declared before receiver, so it is destroyed after it: the connection is gone by the time
    // the follower goes.
    OVObjectsChangeFollower follower{view};
    // Context object of the connection. Destroying it disconnects the lambda, which captures this
    // fixture.
    QObject receiver;
};

} // namespace

TEST_F(FollowedObjectCommandsTest, addingAnAnnotationSwitchesToAnnotationEditingUnlessItIsANoteOrBothKindsAreEdited)
{
    struct Case {
        std::function<std::shared_ptr<PDFAnnotation>()> make;
        int modeBefore;
        int modeAfter;
    };
    const auto square = [] { return std::make_shared<PDFAnnotationSquare>(QRectF(10, 10, 50, 50)); };
    const auto note = [] { return std::make_shared<PDFAnnotationText>(QRectF(10, 10, 20, 20)); };
    // A note leaves mode 0 as it is, while a square switches to 1 from 0 and even from shape
    // editing, 2. In mode 3 annotations can be edited already, so it stays.
    const Case cases[] = {{note, 0, 0}, {square, 0, 1}, {square, 2, 1}, {square, 3, 3}};
    for (const Case &c : cases) {
        view.mode = c.modeBefore;
        const auto annotation = c.make();
        step([&] { objects().undoableAddAnnotationToPageMultiple(annotation, page(0), false); });
        EXPECT_EQ(view.mode, c.modeAfter) << "from mode " << c.modeBefore;
        // The new annotation replaces the selection. Those added by earlier cases are still on the
        // page but no longer selected.
        EXPECT_EQ(view.selection, QList{OVSelectableObject::of(annotation)});
        EXPECT_EQ(undo().undoActionName(), QStringLiteral("Add annotation"));
    }
    // The list is not emptied between cases, so four entries mean one for each addition, the
    // note's included, although the note changed no mode.
    EXPECT_EQ(view.changedAnnotationPages.size(), 4);
}

TEST_F(FollowedObjectCommandsTest, addingOrRemovingAShapeSwitchesToShapeEditingUnlessBothKindsAreEdited)
{
    const struct {
        int modeBefore;
        int modeAfter;
    } cases[] = {{0, 2}, {1, 2}, {2, 2}, {3, 3}};
    // Mode 2 results from every starting mode except 3, where shapes are editable already.
    for (const auto &c : cases) {
        const auto shape = rectangleAt(*page(0), QRectF(10, 10, 20, 20));
        view.mode = c.modeBefore;
        step([&] { objects().undoableAddShapeToPageMultiple(shape, page(0), false); });
        EXPECT_EQ(view.mode, c.modeAfter) << "adding from mode " << c.modeBefore;
        EXPECT_EQ(view.selection, QList{OVSelectableObject::of(shape)});
        // The addition may have switched the mode, so it is put back to test the removal from the
        // same start.
        view.mode = c.modeBefore;
        // Made active by hand, so that the check below shows the removal letting go of the object
        // instead of finding nothing there.
        view.active = OVSelectableObject::of(shape);
        step([&] { objects().undoableRemoveShapeMultiple(shape, false); });
        EXPECT_EQ(view.mode, c.modeAfter) << "removing from mode " << c.modeBefore;
        EXPECT_TRUE(view.selection.isEmpty());
        EXPECT_TRUE(view.active.isNull());
    }
}

TEST_F(FollowedObjectCommandsTest, undoingTheAdditionOfAnAnnotationRemovesItAndEmptiesTheInspector)
{
    QSignalSpy inspected(&held.notices().documentSignals(), &DocumentSignals::objectShouldBeInspected);
    const auto annotation = std::make_shared<PDFAnnotationSquare>(QRectF(10, 10, 50, 50));
    step([&] { objects().undoableAddAnnotationToPageMultiple(annotation, page(1), true); });
    // The name is plural though a single annotation was added: the command's last argument decides
    // it, as the same call with false is named "Add annotation".
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Add annotations"));
    ASSERT_EQ(view.active, OVSelectableObject::of(annotation));

    undo().undo();
    EXPECT_FALSE(page(1)->annotations().contains(annotation));
    EXPECT_TRUE(view.active.isNull());
    EXPECT_TRUE(view.selection.isEmpty());
    ASSERT_FALSE(inspected.isEmpty());
    // An invalid variant in the last signal tells the inspector to show nothing. The last emission
    // is read because adding the annotation may have sent one of its own.
    EXPECT_FALSE(inspected.last().at(0).isValid());

    undo().redo();
    EXPECT_TRUE(page(1)->annotations().contains(annotation));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Add annotations"));
}

TEST_F(FollowedObjectCommandsTest, withoutFeedbackOnlyThePageAndTheHistoryChange)
{
    view.mode = 0;
    const auto annotation = std::make_shared<PDFAnnotationSquare>(QRectF(10, 10, 50, 50));
    // The variant without feedback still records an undo step, but the view's mode, selection and
    // list of changed pages must stay untouched, also when the step is undone.
    step([&] { objects().undoableNoFeedbackAddAnnotationToPageMultiple(annotation, page(0), false); });
    EXPECT_TRUE(page(0)->annotations().contains(annotation));
    EXPECT_EQ(view.mode, 0);
    EXPECT_TRUE(view.selection.isEmpty());
    EXPECT_TRUE(view.changedAnnotationPages.isEmpty());
    undo().undo();
    EXPECT_FALSE(page(0)->annotations().contains(annotation));
    EXPECT_EQ(view.mode, 0);

    // Put back directly on the page, not by a command, so the history gains no entry and the
    // removal below is the next step in it.
    page(0)->addAnnotation(annotation);
    view.active = OVSelectableObject::of(annotation);
    step([&] { objects().undoableNoFeedbackRemoveAnnotationMultiple(annotation, false); });
    EXPECT_FALSE(page(0)->annotations().contains(annotation));
    // The one thing the view does follow without feedback: an active object that has left the page
    // must not stay in the inspector.
    EXPECT_TRUE(view.active.isNull()) << "the inspector lets go of it";
    EXPECT_EQ(view.mode, 0);
    EXPECT_TRUE(view.changedAnnotationPages.isEmpty());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Remove annotation"));
    undo().undo();
    EXPECT_TRUE(page(0)->annotations().contains(annotation));
    EXPECT_EQ(view.mode, 0);
}

TEST_F(FollowedObjectCommandsTest, aNewGroupJoinsTheSelectionAndItsMembersLeaveIt)
{
    const auto p = page(0);
    const auto first = rectangleAt(*p, QRectF(0, 0, 10, 10));
    const auto second = rectangleAt(*p, QRectF(20, 0, 10, 10));
    step([&] { objects().undoableAddShapesToPage({first, second}, p); });
    view.selection = {OVSelectableObject::of(first), OVSelectableObject::of(second)};

    step([&] { objects().undoableGroupShapesOnPage({first, second}, p); });
    // The group is a new object that the command does not hand back. It is found as the last
    // object on the page, where grouping puts it.
    const auto group = std::static_pointer_cast<OVShape>(p->pageObjects().last());
    EXPECT_EQ(view.selection, QList{OVSelectableObject::of(group)});

    // Undoing takes the group out of the selection but does not select its former members again,
    // so nothing is left selected.
    undo().undo();
    EXPECT_TRUE(view.selection.isEmpty()) << "the unbound group leaves the selection";
}

TEST_F(FollowedObjectCommandsTest, linksMadeOnAPageShowItWithItsAnnotationsEdited)
{
    // Reaches the view through the document's link to it, not through objectsChanged, so the
    // follower plays no part here.
    held.viewLink().showAnnotationsForEditing(page(2));
    EXPECT_EQ(view.mode, OVEditingView::Annotations);
    EXPECT_EQ(view.shownPage, page(2));
}
