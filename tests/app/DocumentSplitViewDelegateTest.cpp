/*
 * Checks how the window's two nested splitters share out their width, first as plain arithmetic
 * and then through a delegate attached to real splitters. The width and grip functions are static,
 * so those tests pass numbers in and compare numbers coming out, with no widget involved. The last
 * test puts the outline splitter inside the main one, attaches a session and asks the delegate for
 * limits, collapsing and positions. The positions it accepts end up in the session.
 */
#include "app/DocumentSplitViewDelegate.h"
#include "document/PDFOrvelDocumentSession.h"
#include "platform/ui/OVAnchoredButtonBar.h"
#include "platform/ui/OVSplitView.h"

#include <gtest/gtest.h>

using Widths = DocumentSplitViewDelegate::Widths;

// The pane may take at most the width less 120, and the divider comes out of the page view's
// share: 300 wide with a pane of 250 gives 300 - 120 = 180 and leaves 300 - 180 - 1 = 119. A pane
// that ends up under 120 drops to 0, as with 200 - 120 = 80.
TEST(DocumentSplitViewDelegate, OutlinesPaneWidthOnResize)
{
    struct Case {
        const char *what;
        int width;
        int outlines;
        float reference;
        Widths widths;
        float referenceAfter;
    } cases[] = {
        {"kept", 800, 200, 0, {599, 200}, 0},
        {"page view kept at 120", 300, 250, 0, {119, 180}, 0},
        {"page view kept at 120, pane too narrow then", 200, 150, 0, {199, 0}, 0},
        {"grows back to the reference", 800, 130, 300, {499, 300}, 300},
        {"grows back as far as the page view allows", 400, 130, 300, {119, 280}, 300},
        {"negative reference becomes 120", 800, 50, -1, {679, 120}, 120},
        {"narrower than 120 disappears", 800, 100, 0, {799, 0}, 0},
        {"collapsed stays collapsed", 800, 0, 300, {799, 0}, 300},
    };
    for (const Case &c : cases) {
        // The reference is read and written by the call, so each case passes a copy; -1 goes in
        // and 120 comes back.
        float reference = c.reference;
        EXPECT_EQ(DocumentSplitViewDelegate::outlineSplitWidths(c.width, c.outlines, 1, reference), c.widths)
            << c.what;
        EXPECT_EQ(reference, c.referenceAfter) << c.what;
    }
    float reference = 0;
    EXPECT_EQ(DocumentSplitViewDelegate::outlineSplitWidths(800, 200, 0, reference), (Widths{599, 200}))
        << "a divider is at least a pixel";
}

TEST(DocumentSplitViewDelegate, SidePaneKeepsItsWidthOnResize)
{
    EXPECT_EQ(DocumentSplitViewDelegate::mainSplitWidths(1000, 186, 800, 5), (Widths{186, 809}));
    EXPECT_EQ(DocumentSplitViewDelegate::mainSplitWidths(1000, 0, 800, 5), (Widths{0, 995}));
    // With nothing in the second pane the first takes all 1000, and the 5 of the divider is not
    // subtracted.
    EXPECT_EQ(DocumentSplitViewDelegate::mainSplitWidths(1000, 186, 0, 5), (Widths{1000, 0}));
}

TEST(DocumentSplitViewDelegate, GripsLieAtTheFootOfEachDivider)
{
    // The flag picks the side of the divider: true ends the grip there, 200 - 16 = 184, and false
    // starts it there. Its top is 600 - 23 = 577.
    EXPECT_EQ(DocumentSplitViewDelegate::gripRect(true, 200, 600, 23), QRect(184, 577, 16, 23));
    EXPECT_EQ(DocumentSplitViewDelegate::gripRect(false, 500, 600, 23), QRect(500, 577, 16, 23));
}

TEST(DocumentSplitViewDelegate, BoundsCollapsingAndRecordedPositions)
{
    OVSplitView mainSplitter(Qt::Horizontal);
    auto *outlineSplitter = new OVSplitView(Qt::Horizontal);
    auto *sidePane = new QWidget;
    mainSplitter.addSubview(sidePane);
    mainSplitter.addSubview(outlineSplitter);
    auto *pageView = new QWidget;
    auto *outlinesPane = new QWidget;
    outlineSplitter->addSubview(pageView);
    outlineSplitter->addSubview(outlinesPane);
    outlineSplitter->resize(700, 400);
    OVAnchoredButtonBar anchor;
    PDFOrvelDocumentSession session;
    DocumentSplitViewDelegate delegate(&mainSplitter, outlineSplitter, &anchor);
    delegate.setSession(&session);
    OVSplitView other(Qt::Horizontal);

    EXPECT_EQ(delegate.splitViewConstrainMinCoordinateOfSubviewAt(&mainSplitter, 0, 0), 186);
    EXPECT_EQ(delegate.splitViewConstrainMinCoordinateOfSubviewAt(outlineSplitter, 0, 0), 120);
    EXPECT_EQ(delegate.splitViewConstrainMinCoordinateOfSubviewAt(&other, 7, 0), 7);
    // This limit is worked out from the splitter's current width, which is why it was resized to
    // 700 above.
    EXPECT_EQ(delegate.splitViewConstrainMaxCoordinateOfSubviewAt(outlineSplitter, 699, 0), 700 - 124);
    EXPECT_EQ(delegate.splitViewConstrainMaxCoordinateOfSubviewAt(&mainSplitter, 900, 0), 900);

    struct Collapse {
        QWidget *subview;
        bool may;
    } collapses[] = {{sidePane, true}, {outlinesPane, true}, {outlineSplitter, false}, {pageView, false}};
    // The main splitter is passed even for the panes of the inner one, so the answer has to come
    // from the subview.
    for (const Collapse &c : collapses) {
        EXPECT_EQ(delegate.splitViewCanCollapseSubview(&mainSplitter, c.subview), c.may);
        EXPECT_EQ(delegate.splitViewShouldCollapseSubviewForDoubleClickOnDividerAtIndex(&mainSplitter, c.subview, 0),
                  c.may);
    }

    // The position comes back unchanged; the effect to check is the copy kept in the session, one
    // field per splitter.
    EXPECT_EQ(delegate.splitViewConstrainSplitPositionOfSubviewAt(outlineSplitter, 432, 0), 432);
    EXPECT_EQ(delegate.splitViewConstrainSplitPositionOfSubviewAt(&mainSplitter, 210, 0), 210);
    EXPECT_EQ(session.outlineSplitterPosition, 432);
    EXPECT_EQ(session.mainSplitterPosition, 210);
}
