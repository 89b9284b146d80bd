#pragma once

#include <QRect>
#include <QSize>

#include <optional>

class OVSplitView;
class QWidget;

// What a split view asks about its dividers and subviews. Dividers are
// numbered from 0, divider i lying after subview i; positions and coordinates
// run along the split view's axis, in its own pixels. Every question has a
// default that answers nothing (an empty optional, or false for the resize),
// so a delegate answers only what it cares about and the split view, or a
// delegate forwarding to another, takes its own default for the rest.
class OVSplitViewDelegate
{
public:
    virtual ~OVSplitViewDelegate() = default;

    // A further area, in the split view's coordinates, from which the divider
    // can be dragged.
    virtual std::optional<QRect> splitViewAdditionalEffectiveRectOfDividerAtIndex(OVSplitView *, int)
    {
        return std::nullopt;
    }
    virtual std::optional<double> splitViewConstrainMinCoordinateOfSubviewAt(OVSplitView *, double, int)
    {
        return std::nullopt;
    }
    virtual std::optional<double> splitViewConstrainMaxCoordinateOfSubviewAt(OVSplitView *, double, int)
    {
        return std::nullopt;
    }
    virtual std::optional<double> splitViewConstrainSplitPositionOfSubviewAt(OVSplitView *, double, int)
    {
        return std::nullopt;
    }
    // True when the delegate has laid the subviews out itself.
    virtual bool splitViewResizeSubviewsWithOldSize(OVSplitView *, const QSize &) { return false; }
    virtual std::optional<bool> splitViewCanCollapseSubview(OVSplitView *, QWidget *) { return std::nullopt; }
    virtual std::optional<QRect> splitViewEffectiveRectForDrawnRectOfDividerAtIndex(OVSplitView *, const QRect &,
                                                                                   const QRect &, int)
    {
        return std::nullopt;
    }
    virtual std::optional<bool> splitViewShouldCollapseSubviewForDoubleClickOnDividerAtIndex(OVSplitView *,
                                                                                               QWidget *, int)
    {
        return std::nullopt;
    }
    virtual std::optional<bool> splitViewShouldHideDividerAtIndex(OVSplitView *, int) { return std::nullopt; }
    virtual std::optional<bool> splitViewShouldAdjustSizeOfSubview(OVSplitView *, QWidget *) { return std::nullopt; }
};
