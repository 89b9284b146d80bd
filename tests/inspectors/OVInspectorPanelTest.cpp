#include "InspectorFixtures.h"

#include "document/DocumentNotices.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentSignals.h"
#include "document/DocumentViewLink.h"
#include "document/PDFOutline_Extensions.h"
#include "foundation/OVUnits.h"
#include "inspectors/OVInspectorCapabilities.h"
#include "inspectors/OVInspectorSummary.h"
#include "model/shapes/OVLine.h"
#include "model/shapes/OVOval.h"
#include "model/shapes/OVPolyLine.h"
#include "model/shapes/OVPolygon.h"
#include "model/shapes/OVRectangle.h"
#include "model/shapes/OVTextBox.h"
#include "platform/core/NotificationCenter.h"
#include "platform/pdf/PDFAnnotationLine.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFAnnotationSquare.h"
#include "platform/pdf/PDFAnnotationText.h"
#include "platform/pdf/PDFAnnotationTextWidget.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFOutline.h"

#include <QPushButton>
#include <QSignalSpy>

namespace {

using Pane = OVInspectorPanelController::Pane;

// A pane that counts what the panel asks of it.
class RecordingPane : public OVInspectorPanelItemController
{
public:
    using OVInspectorPanelItemController::OVInspectorPanelItemController;
    // Counts and does nothing else; the base class is not called, so no control is touched.
    void updateAttributes() override { ++refreshes; }
    void resetMetricsFormatters() override { ++unitChanges; }
    // Showing a pane or selecting an object may refresh it as well, so tests set this to 0 right
    // before the change they measure.
    int refreshes = 0;
    // Not reset by the tests, so it is the total since this pane object was made.
    int unitChanges = 0;
};

// The static_cast is right only for a pane whose factory came from recordPanes().
RecordingPane *recordingPane(OVInspectorPanelController &panel, Pane pane)
{
    return static_cast<RecordingPane *>(panel.paneAt(pane));
}

// Must run before a listed pane is first selected, as it replaces the factory and not a pane
// already made. The factory keeps the made pointer and adds to it each time it runs, so that
// counter has to outlive the panel's use of the factory.
void recordPanes(OVInspectorPanelController &panel, std::initializer_list<Pane> panes, int *made = nullptr)
{
    for (Pane pane : panes)
        panel.setPaneFactory(pane, [made](OVInspectorPanelController &main) {
            if (made)
                ++*made;
            return new RecordingPane(main);
        });
}

// Adds nothing to InspectorTest; it gives these tests a suite name of their own.
class OVInspectorPanel : public InspectorTest
{
};

// The title depends on the pane as much as on the object: Security says "Document" even with a
// rectangle inspected, and Fonts has no title when nothing is. Page titles count from 1 while
// page() counts from 0. The host is on page(2), so "Current Page: 3" comes from the view and "Page
// 2" from the inspected page(1).
TEST_F(OVInspectorPanel, SummaryNamesWhatEachPaneWorksOn)
{
    auto rectangle = add(std::make_shared<OVRectangle>(page(0).get(), QRectF(10, 10, 50, 50)));
    auto line = add(std::make_shared<OVLine>(page(0).get(), QRectF(10, 10, 50, 50)));
    auto square = std::make_shared<PDFAnnotationSquare>(QRectF(10, 10, 20, 20));
    auto note = std::make_shared<PDFAnnotationText>(QRectF(10, 10, 20, 20));
    auto outline = std::make_shared<PDFOutline>();
    outline->setLabel(QStringLiteral("Chapter 1"));
    // The view shows the first page; the inspected page is the second.
    host.page = page(2);
    const struct {
        const char *name;
        OVInspectedObject object;
        Pane pane;
        QString title;
    } cases[] = {
        {"nothing on placement", {}, Pane::Placement, "No selection"},
        {"nothing on appearance", {}, Pane::Appearance, "No selection"},
        {"nothing on annotation", {}, Pane::Annotation, "No selection"},
        {"nothing on security", {}, Pane::Security, "Document"},
        {"nothing on display boxes", {}, Pane::DisplayBoxes, "Current Page: 3"},
        {"nothing on fonts", {}, Pane::Fonts, ""},
        {"rectangle", OVInspectedObject::of(OVSelectableObject::of(rectangle)), Pane::Placement, "Rectangle"},
        {"line", OVInspectedObject::of(OVSelectableObject::of(line)), Pane::Appearance, "Line"},
        {"square", OVInspectedObject::of(OVSelectableObject::of(square)), Pane::Placement, "Square Annotation"},
        {"note", OVInspectedObject::of(OVSelectableObject::of(note)), Pane::Annotation, "Note Annotation"},
        {"the inspected page's own number", OVInspectedObject::of(page(1)), Pane::Placement, "Page 2"},
        {"outline item", OVInspectedObject::of(outline), Pane::Placement, "Outline: Chapter 1"},
        {"a shape on the security pane", OVInspectedObject::of(OVSelectableObject::of(rectangle)), Pane::Security,
         "Document"},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.name);
        panel.selectView(each.pane);
        panel.setInspected(each.object);
        EXPECT_EQ(panel.objectIdentifierButton()->text(), each.title);
    }
}

TEST_F(OVInspectorPanel, RefreshesOnlyForTheInspectedObjectOrAnAction)
{
    recordPanes(panel, {Pane::Fonts});
    auto inspected = add(std::make_shared<OVRectangle>(page(0).get(), QRectF(10, 10, 50, 50)));
    auto other = add(std::make_shared<OVRectangle>(page(0).get(), QRectF(100, 10, 50, 50)));
    panel.selectView(Pane::Fonts);
    select({OVSelectableObject::of(inspected)});
    RecordingPane *pane = recordingPane(panel, Pane::Fonts);
    // The count is read straight after the signal, so a refresh has to happen during the emit; one
    // put off until later would read as 0.
    const auto refreshesAfter = [&](const QVariant &object) {
        pane->refreshes = 0;
        emit held.notices().documentSignals().objectAttributesChanged(object);
        return pane->refreshes;
    };
    // A QVariant keeps the exact type it was given, so the rectangle is stored as a pointer to
    // OVShape; as a pointer to OVRectangle it would be a different type to the receiver.
    EXPECT_EQ(refreshesAfter(QVariant::fromValue(std::static_pointer_cast<OVShape>(other))), 0);
    // An announcement that names no object refreshes nothing here.
    EXPECT_EQ(refreshesAfter(QVariant()), 0);
    EXPECT_EQ(refreshesAfter(QVariant::fromValue(std::static_pointer_cast<OVShape>(inspected))), 1);
}

// The front document sets whose changes the panel hears. With no document window in front it stays
// with the last one, and it lets go once that one's window closes.
TEST_F(OVInspectorPanel, HearsTheChangesOfTheFrontDocumentOnlyAndLetsGoOfItWhenItsWindowCloses)
{
    recordPanes(panel, {Pane::Fonts});
    panel.selectView(Pane::Fonts);
    HeldOrvelDocument second{test.defaults};
    ASSERT_TRUE(second.pages().masterPDFDocument().loadData(PDFFixtures::textPDF(1)));
    auto onFirst = add(std::make_shared<OVRectangle>(page(0).get(), QRectF(10, 10, 50, 50)));
    const auto secondPage = second.pages().masterPDFDocument().orvelPageAtIndex(0);
    auto onSecond = std::make_shared<OVRectangle>(secondPage.get(), QRectF(10, 10, 50, 50));
    secondPage->addShape(onSecond);
    const QSignalSpy heard(&panel, &OVInspectorPanelController::currentDocumentObjectChanged);
    // Which of the two shapes' changes reach the panel, in this order.
    const auto heardOf = [&] {
        // A change that is heard adds one to the count. If the first shape was heard, the count
        // already stands at before + 1, so the second has to take it past that to count as heard
        // too.
        const qsizetype before = heard.count();
        onFirst->propagateChangesWithRect(QRectF());
        const bool first = heard.count() > before;
        onSecond->propagateChangesWithRect(QRectF());
        return std::pair{first, heard.count() > before + (first ? 1 : 0)};
    };
    // The rows build on one another and must keep their order: the third expects the second
    // document because the row before brought it to the front, and the last starts from no
    // document at all.
    const struct {
        const char *name;
        DocumentParts *front;
        bool secondCloses;
        DocumentParts *current;
        std::pair<bool, bool> heard;
    } cases[] = {
        {"the first in front", &held.parts(), false, &held.parts(), {true, false}},
        {"the second comes to the front", &second.parts(), false, &second.parts(), {false, true}},
        {"no document window in front", nullptr, false, &second.parts(), {false, true}},
        {"the second's window closes", nullptr, true, nullptr, {false, false}},
        {"the first comes back", &held.parts(), false, &held.parts(), {true, false}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        host.front = c.front;
        // host.front only says which document is in front; the panel takes it up on this call.
        panel.followFrontDocument();
        if (c.secondCloses)
            panel.documentWindowWillClose(&second.parts());
        EXPECT_EQ(heardOf(), c.heard);
        EXPECT_EQ(panel.currentDocument(), c.current);
    }

    RecordingPane *pane = recordingPane(panel, Pane::Fonts);
    select({OVSelectableObject::of(onFirst)});
    pane->refreshes = 0;
    // The object named is the inspected one, but the announcement comes through the second
    // document while the first is current, so it must not count.
    second.viewLink().postObjectAttributesChangedNotification(
        QVariant::fromValue(std::static_pointer_cast<OVShape>(onFirst)));
    EXPECT_EQ(pane->refreshes, 0) << "another document's announcement";
    // The same shape changing by itself is announced through its own document and does refresh the
    // pane.
    onFirst->propagateChangesWithRect(QRectF());
    EXPECT_EQ(pane->refreshes, 1);
}

TEST_F(OVInspectorPanel, OutlineItemHandedOverIsInspectedAndRefreshedByItsChanges)
{
    recordPanes(panel, {Pane::Fonts});
    panel.selectView(Pane::Fonts);
    auto root = std::make_shared<PDFOutline>();
    auto item = std::make_shared<PDFOutline>();
    auto other = std::make_shared<PDFOutline>();
    item->setLabel(QStringLiteral("Chapter"));
    root->insertChildAtIndex(item, 0);
    root->insertChildAtIndex(other, 1);
    held.pages().masterPDFDocument().setOutlineRoot(root);

    // The item comes as a QVariant and has to turn back into the same outline pointer, not a copy,
    // for later changes to be matched to it.
    panel.setInspected(OVInspectedObject::fromVariant(QVariant::fromValue(item)));
    EXPECT_EQ(panel.inspectedObject().outline, item);
    // The title is read on the Placement pane; Fonts is brought back afterwards because the
    // counting pane sits there.
    panel.selectView(Pane::Placement);
    EXPECT_EQ(panel.objectIdentifierButton()->text(), QStringLiteral("Outline: Chapter"));
    panel.selectView(Pane::Fonts);

    RecordingPane *pane = recordingPane(panel, Pane::Fonts);
    const auto refreshesAfter = [&](const std::function<void()> &change) {
        pane->refreshes = 0;
        step(change);
        return pane->refreshes;
    };
    const auto page2 = std::make_shared<PDFDestination>(page(1), QPointF(0, 0));
    // Both items get the same destination, so the two results can differ only by which item is
    // inspected: 0 for the other, 1 for the inspected one.
    EXPECT_EQ(refreshesAfter([&] { undoableSetDestination(held.pages(), held.undo(), held.viewLink(), other, page2); }),
              0);
    EXPECT_EQ(refreshesAfter([&] { undoableSetDestination(held.pages(), held.undo(), held.viewLink(), item, page2); }),
              1);
    pane->refreshes = 0;
    // Undoing the change must announce it again, or the pane would go on showing the destination
    // that was taken back.
    undo().undo();
    EXPECT_EQ(pane->refreshes, 1);
}

// A tall pane shown once leaves the panel free to be as short as the next.
TEST_F(OVInspectorPanel, IsAsTallAsThePaneShown)
{
    panel.setPaneFactory(Pane::Fonts, [](OVInspectorPanelController &main) {
        auto *pane = new OVInspectorPanelItemController(main);
        pane->setMinimumHeight(900);
        return pane;
    });
    recordPanes(panel, {Pane::Security});
    panel.show();
    panel.selectView(Pane::Security);
    const int shortHeight = panel.targetFrame().height();
    // The rest says something only if this pane is shorter than the 900 forced on the other, so
    // the test stops here if it is not.
    ASSERT_LT(shortHeight, 900);
    panel.selectView(Pane::Fonts);
    // The window may reach its new height some time after selectView(), so the real height is
    // waited for, while targetFrame() gives the height it is heading for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.height() >= 900; }, 5000));
    panel.selectView(Pane::Security);
    // The target must return to the same number as before; a minimum height left over from the
    // tall pane would keep it at 900 or more.
    EXPECT_EQ(panel.targetFrame().height(), shortHeight);
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.height() < 900; }, 5000)) << panel.height();
}

// A pane out of sight is not told of a new unit at once but catches up when it is next shown, and
// does so a single time however often it is shown after that.
TEST_F(OVInspectorPanel, UnitChangeReachesOnlyTheShownPaneAndTheOthersWhenNextShown)
{
    recordPanes(panel, {Pane::DisplayBoxes, Pane::Fonts, Pane::Security});
    panel.selectView(Pane::DisplayBoxes);
    panel.selectView(Pane::Fonts);
    NotificationCenter::defaultCenter().post(OVDefaultUnitsChanged);
    EXPECT_EQ(recordingPane(panel, Pane::Fonts)->unitChanges, 1);
    EXPECT_EQ(recordingPane(panel, Pane::DisplayBoxes)->unitChanges, 0);

    // Display boxes is shown twice here and still counts 1, so the first showing must settle what
    // was owed. Fonts had its change while visible and gets no second one.
    panel.selectView(Pane::DisplayBoxes);
    panel.selectView(Pane::Fonts);
    panel.selectView(Pane::DisplayBoxes);
    EXPECT_EQ(recordingPane(panel, Pane::DisplayBoxes)->unitChanges, 1) << "once, on being shown again";
    EXPECT_EQ(recordingPane(panel, Pane::Fonts)->unitChanges, 1);
    panel.selectView(Pane::Security);
    // This pane's factory first runs now, after the change, so it has nothing to catch up on.
    EXPECT_EQ(recordingPane(panel, Pane::Security)->unitChanges, 0) << "made after the change, with the new unit";
}

TEST_F(OVInspectorPanel, AnnotationPaneIsMadeAnewWhenBroughtBackAndKeptWhileShown)
{
    int made = 0;
    recordPanes(panel, {Pane::Annotation}, &made);
    panel.selectView(Pane::Annotation);
    // A QPointer turns null when its object is deleted, which lets the test see the end of the old
    // pane without touching freed memory.
    const QPointer<OVInspectorPanelItemController> first = panel.paneAt(Pane::Annotation);
    // Selecting the pane already shown must keep it: the factory does not run again and the
    // pointer stays the same.
    panel.selectView(Pane::Annotation);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(panel.paneAt(Pane::Annotation), first.data());

    panel.selectView(Pane::Placement);
    panel.selectView(Pane::Annotation);
    EXPECT_EQ(made, 2);
    // The old pane is gone by now, not merely hidden or waiting to be deleted.
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(panel.activeController(), panel.paneAt(Pane::Annotation));
}

TEST_F(OVInspectorPanel, CurrentDocumentOutlivesLosingTheFrontButNotItsWindow)
{
    auto rectangle = add(std::make_shared<OVRectangle>(page(0).get(), QRectF(10, 10, 50, 50)));
    EXPECT_EQ(panel.currentDocument(), &held.parts());
    // Losing the front alone, as when a window of another kind comes forward, leaves the current
    // document in place.
    host.front = nullptr;
    EXPECT_EQ(panel.currentDocument(), &held.parts());

    select({OVSelectableObject::of(rectangle)});
    // Closing the window ends both: the document is dropped, and the rectangle on its page is no
    // longer inspected.
    panel.documentWindowWillClose(&held.parts());
    EXPECT_EQ(panel.currentDocument(), nullptr);
    EXPECT_TRUE(panel.inspectedObject().isNull());
}

// One page may replace another as the inspected object, but a page chosen in the list does not
// push aside a selected shape.
TEST_F(OVInspectorPanel, PagesListShowsItsPageOnlyWhileNoObjectIsInspected)
{
    auto rectangle = add(std::make_shared<OVRectangle>(page(0).get(), QRectF(10, 10, 50, 50)));
    panel.pagesListSelectionChanged(page(1));
    EXPECT_EQ(panel.inspectedObject().page, page(1));
    panel.pagesListSelectionChanged(page(2));
    EXPECT_EQ(panel.inspectedObject().page, page(2));
    select({OVSelectableObject::of(rectangle)});
    panel.pagesListSelectionChanged(page(1));
    EXPECT_EQ(panel.inspectedObject().shape(), rectangle);
}

TEST(OVInspectorCapabilities, EachKindAnswersWhatItHas)
{
    using C = OVInspectorCapability;
    // Taking the base pointer lets callers pass any shape class and still hands of() one and the
    // same type; the lambda below does this for annotations.
    const auto shape = [](std::shared_ptr<OVShape> made) { return OVSelectableObject::of(std::move(made)); };
    const auto annotation = [](std::shared_ptr<PDFAnnotation> made) { return OVSelectableObject::of(std::move(made)); };
    const QRectF frame(0, 0, 10, 10);
    // Most capabilities appear with a kind that has them and one that does not. The shapes here
    // are made without a page or with a null one, so the answer must not need a page, and an empty
    // object answers false even for Bounds.
    const struct {
        const char *name;
        OVSelectableObject object;
        C capability;
        bool answers;
    } cases[] = {
        {"rectangle radii", shape(std::make_shared<OVRectangle>(nullptr, frame)), C::CornerRadii, true},
        {"oval radii", shape(std::make_shared<OVOval>(nullptr, frame)), C::CornerRadii, false},
        {"text box callout", shape(std::make_shared<OVTextBox>()), C::Callout, true},
        {"polygon callout", shape(std::make_shared<OVPolygon>(nullptr, frame, 5)), C::Callout, false},
        {"polygon sides", shape(std::make_shared<OVPolygon>(nullptr, frame, 5)), C::PolygonSides, true},
        {"line ends", shape(std::make_shared<OVLine>(nullptr, frame)), C::LineEnds, true},
        {"polyline closes", shape(std::make_shared<OVPolyLine>(nullptr, frame)), C::ClosesPath, true},
        {"oval closes", shape(std::make_shared<OVOval>(nullptr, frame)), C::ClosesPath, false},
        {"every shape strokes", shape(std::make_shared<OVOval>(nullptr, frame)), C::ShapeStroke, true},
        {"every shape locks", shape(std::make_shared<OVLine>(nullptr, frame)), C::Lock, true},
        {"annotation strokes as a shape", annotation(std::make_shared<PDFAnnotationSquare>(frame)), C::ShapeStroke,
         false},
        {"annotation locks", annotation(std::make_shared<PDFAnnotationSquare>(frame)), C::Lock, false},
        {"square fill", annotation(std::make_shared<PDFAnnotationSquare>(frame)), C::InteriorColor, true},
        {"link fill", annotation(std::make_shared<PDFAnnotationLink>(frame)), C::InteriorColor, false},
        {"text field turns", annotation(std::make_shared<PDFAnnotationTextWidget>(frame)), C::Rotation, true},
        {"square turns", annotation(std::make_shared<PDFAnnotationSquare>(frame)), C::Rotation, false},
        {"line annotation styles", annotation(std::make_shared<PDFAnnotationLine>(frame)), C::LineStyles, true},
        {"nothing moves", OVSelectableObject(), C::Bounds, false},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(answers(each.object, each.capability), each.answers);
    }
}

} // namespace
