/*
 * Checks the button bar by itself and inside a split view. Alone, its height, border, edge marks
 * and style index are read back after setting them. In a split view, each bar works out which
 * divider it lies next to, offers a grab area there, and can put itself in front of the split
 * view's delegate, passing questions on to the delegate behind it. Whether the last bar made has a
 * border is shared by all bars and read by new buttons, so the order of creation matters.
 */
#include "platform/ui/OVAnchoredButton.h"
#include "platform/ui/OVAnchoredButtonBar.h"
#include "platform/ui/OVSplitView.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A split view 400 × 300 with two panes, each holding a bar at its foot.
struct SplitWithBars {
    SplitWithBars()
    {
        split.resize(400, 300);
        for (int pane = 0; pane < 2; ++pane) {
            auto *widget = new QWidget;
            auto *layout = new QVBoxLayout(widget);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addStretch();
            bars[pane] = new OVAnchoredButtonBar;
            layout->addWidget(bars[pane]);
            split.addSubview(widget);
        }
        // The two lengths and the divider fill the 400 exactly, so the divider starts at x = 200,
        // on which the expected rectangles below rely.
        split.setSubviewLengths({200, 400 - 200 - split.dividerThickness()});
        split.show();
    }
    OVSplitView split{Qt::Horizontal};
    OVAnchoredButtonBar *bars[2] = {};
};

// Answers only whether a subview collapses.
struct CollapsingDelegate : OVSplitViewDelegate {
    std::optional<bool> splitViewCanCollapseSubview(OVSplitView *, QWidget *) override { return true; }
};

} // namespace

TEST(AnchoredButtonBar, HeightFollowsPlaceAndSize)
{
    // Away from the bottom a bar has a border and is one pixel higher: 24 instead of 23, or 16
    // instead of 15 when small.
    struct Case {
        bool small;
        bool atBottom;
        int height;
        bool bordered;
    } cases[] = {{false, true, 23, false}, {false, false, 24, true}, {true, true, 15, false}, {true, false, 16, true}};
    for (const Case &c : cases) {
        OVAnchoredButtonBar bar;
        bar.setSmallButtonBar(c.small);
        bar.setIsAtBottom(c.atBottom);
        EXPECT_EQ(bar.height(), c.height) << c.small << c.atBottom;
        EXPECT_EQ(OVAnchoredButtonBar::wasBorderedBar(), c.bordered);
        // Buttons made now take their inset from the last bar made.
        OVAnchoredButton button;
        EXPECT_EQ(button.topAndLeftInset(), c.bordered ? QPoint(0, 0) : QPoint(1, 1));
    }
}

TEST(AnchoredButtonBar, MarksButtonsAtTheEdgesAndTheLineAfterTheLast)
{
    OVAnchoredButtonBar bar;
    bar.resize(200, 23);
    OVAnchoredButton *buttons[3];
    for (int index = 0; index < 3; ++index) {
        buttons[index] = new OVAnchoredButton(&bar);
        // Buttons are 23 wide but 22 apart, so neighbours overlap by one pixel. They start at 0,
        // 22 and 44, and the last ends at 44 + 23 = 67, the position returned for the line.
        buttons[index]->setGeometry(22 * index, 0, 23, OVAnchoredButton::Height);
    }
    EXPECT_EQ(bar.markButtonEdges(), 67);
    EXPECT_TRUE(buttons[0]->isAtLeftEdgeOfBar());
    EXPECT_FALSE(buttons[1]->isAtLeftEdgeOfBar());
    for (const OVAnchoredButton *button : buttons)
        EXPECT_FALSE(button->isAtRightEdgeOfBar());
    // 177 + 23 = 200, the full width of the bar, so this button now touches the right edge.
    buttons[2]->setGeometry(177, 0, 23, OVAnchoredButton::Height);
    EXPECT_EQ(bar.markButtonEdges(), 200);
    EXPECT_TRUE(buttons[2]->isAtRightEdgeOfBar());
    // The rightmost child is no button: no line.
    OVAnchoredButtonBar other;
    auto *label = new QWidget(&other);
    // Ends at 190, to the right of the only button, which ends at 23.
    label->setGeometry(150, 0, 40, 20);
    (new OVAnchoredButton(&other))->setGeometry(0, 0, 23, 24);
    EXPECT_EQ(other.markButtonEdges(), std::nullopt);
}

TEST(AnchoredButtonBar, HandleAndGrabAreaLieNextToTheDivider)
{
    SplitWithBars s;
    const OVAnchoredButtonBar *first = s.bars[0];
    OVAnchoredButtonBar *last = s.bars[1];
    // The answer is false for the first bar, whose handle lies at its right end, and true for the
    // last, whose handle lies at its left end.
    EXPECT_FALSE(first->handleIsRightAligned());
    EXPECT_TRUE(last->handleIsRightAligned());
    // In the bar's own coordinates: x = 189 and y = 7, in a bar 200 wide and 23 high.
    EXPECT_EQ(first->resizeHandleRect(), QRect(200 - 11, 23 - 16, 6, 10));
    EXPECT_EQ(last->resizeHandleRect().x(), 4);
    EXPECT_EQ(first->dividerIndexNearestToHandle(), 0);
    EXPECT_EQ(last->dividerIndexNearestToHandle(), 0);
    const int lastPaneX = s.split.widget(1)->x();
    // In the split view's coordinates: the bar's full height of 23 at the foot, from y = 277, and
    // 15 wide, starting where the last pane does. The first bar's area covers x = 185 up to the
    // divider at 200.
    EXPECT_EQ(last->splitViewAdditionalEffectiveRectOfDividerAtIndex(&s.split, 0),
              QRect(lastPaneX, 300 - 23, 15, 23));
    EXPECT_EQ(s.bars[0]->splitViewAdditionalEffectiveRectOfDividerAtIndex(&s.split, 0),
              QRect(200 - 15, 300 - 23, 15, 23));
}

TEST(AnchoredButtonBar, BarsInOneSplitViewChainToItsDelegate)
{
    SplitWithBars s;
    CollapsingDelegate previous;
    s.split.setDelegate(&previous);
    s.bars[0]->setupSplitViewDelegate();
    s.bars[1]->setupSplitViewDelegate();
    s.bars[1]->setupSplitViewDelegate(); // once in the chain, never twice
    // The first bar stays in front and the second goes in behind it, so a question runs from the
    // split view through bar 0 and bar 1 to the earlier delegate.
    EXPECT_EQ(s.split.delegate(), s.bars[0]);
    EXPECT_EQ(s.bars[0]->splitViewDelegate(), s.bars[1]);
    EXPECT_EQ(s.bars[1]->splitViewDelegate(), &previous);
    // Only the delegate at the end says true; without one the bar itself answers false, as the
    // next test shows.
    EXPECT_EQ(s.bars[0]->splitViewCanCollapseSubview(&s.split, s.split.widget(0)), true);

    // A bar that is not resizable stays out.
    SplitWithBars other;
    other.bars[0]->setResizable(false);
    other.bars[0]->setupSplitViewDelegate();
    EXPECT_EQ(other.split.delegate(), nullptr);
}

TEST(AnchoredButtonBar, WithoutAPreviousDelegateAnswersTheDefaults)
{
    SplitWithBars s;
    s.bars[0]->setupSplitViewDelegate();
    ASSERT_EQ(s.split.delegate(), s.bars[0]);
    OVAnchoredButtonBar *bar = s.bars[0];
    EXPECT_EQ(bar->splitViewCanCollapseSubview(&s.split, s.split.widget(0)), false);
    // Coordinates come back as proposed, fractions included.
    EXPECT_EQ(bar->splitViewConstrainMaxCoordinateOfSubviewAt(&s.split, 321.5, 0), 321.5);
    EXPECT_EQ(bar->splitViewConstrainMinCoordinateOfSubviewAt(&s.split, 12, 0), 12);
    EXPECT_EQ(bar->splitViewShouldCollapseSubviewForDoubleClickOnDividerAtIndex(&s.split, s.split.widget(1), 0),
              false);
    // False leaves the resizing to the split view.
    EXPECT_FALSE(bar->splitViewResizeSubviewsWithOldSize(&s.split, QSize(300, 300)));
    // There is no divider 5, and the answer is an empty rectangle.
    EXPECT_EQ(bar->splitViewAdditionalEffectiveRectOfDividerAtIndex(&s.split, 5), QRect());
}

TEST(AnchoredButtonBar, StyleIndexSetsPlaceAndHandle)
{
    struct Case {
        int index;
        bool atBottom;
        bool resizable;
    } cases[] = {{0, true, true}, {1, true, false}, {2, false, false}};
    for (const Case &c : cases) {
        OVAnchoredButtonBar bar;
        // Both properties start out opposite to what is expected, so only the style index can set
        // them right.
        bar.setIsAtBottom(!c.atBottom);
        bar.setResizable(!c.resizable);
        bar.setSelectedIndex(c.index);
        EXPECT_EQ(bar.isAtBottom(), c.atBottom) << c.index;
        EXPECT_EQ(bar.isResizable(), c.resizable) << c.index;
    }
    OVAnchoredButtonBar bar;
    // An index outside the three styles is still kept as given.
    bar.setSelectedIndex(7);
    EXPECT_EQ(bar.selectedIndex(), 7);
    EXPECT_TRUE(bar.isAtBottom());
}
