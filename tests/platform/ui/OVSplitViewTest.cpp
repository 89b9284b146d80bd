/*
 * Drives a split view of two panes by drags, double clicks and resizing, with a delegate that sets
 * bounds and allows collapsing. The split view asks the delegate for limits, settles on a
 * position, and reports it through the split position call, where it is recorded. The panes always
 * share 500 pixels in the drag and double click tests, so one length gives the other.
 */
#include "platform/ui/OVSplitView.h"
#include "platform/ui/OVSplitViewDelegate.h"

#include <QSplitterHandle>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Keeps divider 0 between 100 and 300, lets the second subview collapse,
// records the positions it settles on and offers a grip at the foot.
struct BoundingDelegate : OVSplitViewDelegate {
    // The bounds ignore the proposed coordinate and the divider index, which is enough for a split
    // with a single divider.
    std::optional<double> splitViewConstrainMinCoordinateOfSubviewAt(OVSplitView *, double, int) override
    {
        return 100;
    }
    std::optional<double> splitViewConstrainMaxCoordinateOfSubviewAt(OVSplitView *, double, int) override
    {
        return 300;
    }
    std::optional<double> splitViewConstrainSplitPositionOfSubviewAt(OVSplitView *, double proposed, int) override
    {
        recorded.append(proposed);
        // Handing the position back unchanged lets the delegate record it without altering the
        // outcome.
        return proposed;
    }
    std::optional<bool> splitViewCanCollapseSubview(OVSplitView *split, QWidget *subview) override
    {
        return subview == split->widget(1);
    }
    std::optional<bool> splitViewShouldCollapseSubviewForDoubleClickOnDividerAtIndex(OVSplitView *split,
                                                                                     QWidget *subview, int) override
    {
        return subview == split->widget(1);
    }
    std::optional<QRect> splitViewAdditionalEffectiveRectOfDividerAtIndex(OVSplitView *, int) override
    {
        return QRect(0, 280, 16, 20);
    }
    QList<double> recorded;
};

struct Split {
    Split()
    {
        // The divider's thickness comes on top, so the panes' lengths add up to exactly 500.
        split.resize(500 + split.dividerThickness(), 300);
        split.addSubview(new QWidget);
        split.addSubview(new QWidget);
        split.setSubviewLengths({200, 300});
        split.setDelegate(&delegate);
        split.show();
    }
    int first() const { return split.sizes()[0]; }
    int second() const { return split.sizes()[1]; }
    // Declared before the split view, which is therefore destroyed first and never outlives its
    // delegate.
    BoundingDelegate delegate;
    OVSplitView split{Qt::Horizontal};
};

} // namespace

TEST(SplitView, DragsStopAtTheDelegatesBoundsUnlessASubviewCollapses)
{
    // The first pane starts at 0, so its length equals the divider's position. At the bound of 300
    // the second pane still has 200; dragging to 480 takes it to 0 and the first to 500, beyond
    // the bound.
    struct Case {
        double to;
        int first;
    } cases[] = {
        {150, 150}, {40, 100},  // the first subview may not collapse
        {350, 300},             // not far enough past the bound to collapse the second
        {480, 500},             // well past: the second collapses
    };
    for (const Case &c : cases) {
        Split s;
        s.split.dragDivider(0, c.to);
        EXPECT_EQ(s.first(), c.first) << c.to;
        EXPECT_EQ(s.first() + s.second(), 500);
        // The last recorded position is the final one, after bounds and collapsing, not the one
        // dragged to.
        ASSERT_FALSE(s.delegate.recorded.isEmpty());
        EXPECT_EQ(s.delegate.recorded.last(), c.first);
    }
}

TEST(SplitView, DoubleClickOnTheDividerCollapsesAndBringsBack)
{
    Split s;
    // QSplitter counts a hidden handle before the first widget, so divider 0 is handle 1.
    QSplitterHandle *handle = s.split.handle(1);
    QTest::mouseDClick(handle, Qt::LeftButton, {}, handle->rect().center());
    EXPECT_EQ(s.second(), 0);
    EXPECT_TRUE(s.split.isSubviewCollapsed(s.split.widget(1)));
    QTest::mouseDClick(handle, Qt::LeftButton, {}, handle->rect().center());
    // The pane gets back the length it had before collapsing.
    EXPECT_EQ(s.second(), 300);

    s.split.setDelegate(nullptr);
    s.split.collapseForDoubleClickOnDivider(0);
    EXPECT_EQ(s.second(), 300) << "without a delegate nothing collapses";
}

TEST(SplitView, FindsTheDividerOfAGrip)
{
    Split s;
    // The point lies in the delegate's grip, x 0 to 15 and y 280 to 299, far from the divider
    // itself at x = 200. The next point is above the grip, and -1 means no divider.
    EXPECT_EQ(s.split.dividerWithAdditionalRectAt(QPoint(5, 290)), 0);
    EXPECT_EQ(s.split.dividerWithAdditionalRectAt(QPoint(5, 100)), -1);
}

TEST(SplitView, ADelegateThatLaysOutReplacesTheSplittersOwnResize)
{
    struct KeepsFirst : OVSplitViewDelegate {
        bool splitViewResizeSubviewsWithOldSize(OVSplitView *split, const QSize &) override
        {
            split->setSubviewLengths({200, split->width() - 200 - split->dividerThickness()});
            // True tells the split view that the panes are laid out already.
            return true;
        }
    } keeps;
    Split s;
    s.split.setDelegate(&keeps);
    // All the added width goes to the second pane, as the delegate keeps the first at 200.
    s.split.resize(900, 300);
    EXPECT_EQ(s.first(), 200);
    EXPECT_EQ(s.second(), 900 - 200 - s.split.dividerThickness());
}
