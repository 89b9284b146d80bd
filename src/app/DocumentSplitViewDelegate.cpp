/*
 * Works out how two nested split views share their width when the window resizes, and limits and
 * records where their dividers go. Static functions do the arithmetic on plain numbers; the
 * overrides fetch the current sizes, call them and apply the result. The session, when set, holds
 * the divider positions and the outlines pane's reference width, which the layout both reads and
 * may initialise.
 */
#include "DocumentSplitViewDelegate.h"

#include "document/PDFOrvelDocumentSession.h"
#include "platform/ui/OVAnchoredButtonBar.h"
#include "platform/ui/OVSplitView.h"

namespace {

// A divider is at least a pixel thick.
int thickness(int divider)
{
    return divider > 0 ? divider : 1;
}

} // namespace

// With width 800, outlines 100, reference 200 and divider 1, the pane grows to 200 and the page
// view gets 599. With width 200 and outlines 150, the page view would have 50, so the pane is cut
// to 80, which is under the minimum, and the result is 199 and 0.
DocumentSplitViewDelegate::Widths DocumentSplitViewDelegate::outlineSplitWidths(int width, int outlinesWidth,
                                                                                int divider, float &referenceWidth)
{
    const int d = thickness(divider);
    // A collapsed pane stays collapsed, and the reference width is left untouched.
    if (outlinesWidth <= 0)
        return {width - d, 0};
    int w = outlinesWidth;
    if (width - w < PageViewMinimum) {
        w = width - int(PageViewMinimum);
    } else {
        // Written through the reference, so the caller's stored width is initialised too.
        if (referenceWidth < 0)
            referenceWidth = float(PageViewMinimum);
        if (referenceWidth > w) {
            w = int(referenceWidth);
            // Gives back what the page view lacks: at width 300 a reference of 200 shrinks to 180.
            while (width - w < PageViewMinimum)
                --w;
        }
    }
    if (w < PageViewMinimum)
        w = 0;
    return {width - w - d, w};
}

DocumentSplitViewDelegate::Widths DocumentSplitViewDelegate::mainSplitWidths(int width, int sideWidth,
                                                                             int secondWidth, int divider)
{
    if (secondWidth <= 0)
        return {width, 0};
    // For example, width 1000, side pane 186 and divider 1 leave 813 for the rest.
    return {sideWidth, width - sideWidth - thickness(divider)};
}

QRect DocumentSplitViewDelegate::gripRect(bool mainSplitter, int firstSubviewWidth, int splitViewHeight,
                                          int barHeight)
{
    // With a first pane 200 wide, the main splitter's grip starts at 184 and ends at the divider;
    // the other splitter's grip starts at 200.
    const int x = mainSplitter ? firstSubviewWidth - GripWidth : firstSubviewWidth;
    return QRect(x, splitViewHeight - barHeight, GripWidth, barHeight);
}

DocumentSplitViewDelegate::DocumentSplitViewDelegate(OVSplitView *mainSplitter, OVSplitView *outlineSplitter,
                                                     const OVAnchoredButtonBar *mainAnchor)
    : m_mainSplitter(mainSplitter), m_outlineSplitter(outlineSplitter), m_mainAnchor(mainAnchor)
{
}

std::optional<QRect> DocumentSplitViewDelegate::splitViewAdditionalEffectiveRectOfDividerAtIndex(
    OVSplitView *splitView, int)
{
    // value(0) gives 0 when the split view has no panes yet.
    const int firstWidth = splitView->sizes().value(0);
    return gripRect(splitView == m_mainSplitter, firstWidth, splitView->height(), m_mainAnchor->height());
}

std::optional<double> DocumentSplitViewDelegate::splitViewConstrainMinCoordinateOfSubviewAt(OVSplitView *splitView,
                                                                                           double proposed, int)
{
    if (splitView == m_mainSplitter)
        return SidePaneMinimum;
    if (splitView == m_outlineSplitter)
        return PageViewMinimum;
    return proposed;
}

std::optional<double> DocumentSplitViewDelegate::splitViewConstrainMaxCoordinateOfSubviewAt(OVSplitView *splitView,
                                                                                           double proposed, int)
{
    // An outline splitter 500 wide lets its divider go no further than 376; the main splitter's
    // proposal passes unchanged.
    if (splitView == m_outlineSplitter)
        return splitView->width() - OutlinesPaneMinimumInset;
    return proposed;
}

std::optional<double> DocumentSplitViewDelegate::splitViewConstrainSplitPositionOfSubviewAt(OVSplitView *splitView,
                                                                                           double proposed, int)
{
    // This override records the position and returns it unchanged; the limits come from the two
    // overrides above. Without a session nothing is recorded.
    if (m_session) {
        if (splitView == m_outlineSplitter)
            m_session->outlineSplitterPosition = float(proposed);
        else
            m_session->mainSplitterPosition = float(proposed);
    }
    return proposed;
}

bool DocumentSplitViewDelegate::isCollapsible(QWidget *subview) const
{
    return subview == m_mainSplitter->widget(0) || subview == m_outlineSplitter->widget(1);
}

std::optional<bool> DocumentSplitViewDelegate::splitViewCanCollapseSubview(OVSplitView *, QWidget *subview)
{
    return isCollapsible(subview);
}

std::optional<bool> DocumentSplitViewDelegate::splitViewShouldCollapseSubviewForDoubleClickOnDividerAtIndex(
    OVSplitView *, QWidget *subview, int)
{
    return isCollapsible(subview);
}

bool DocumentSplitViewDelegate::splitViewResizeSubviewsWithOldSize(OVSplitView *splitView, const QSize &oldSize)
{
    // An empty old size means there was no earlier layout to adapt, so false leaves this pass to
    // the split view itself.
    if (!splitView->isVisible() || oldSize.isEmpty())
        return false;
    if (splitView != m_mainSplitter) {
        layOutOutlineSplitter();
        return true;
    }
    const QList<int> lengths = splitView->sizes();
    if (lengths.size() < 2)
        return false;
    // The side pane's present length goes in and comes out unchanged, so the second pane takes up
    // the whole change in width.
    const Widths widths =
        mainSplitWidths(splitView->width(), lengths[0], lengths[1], splitView->dividerThickness());
    splitView->setSubviewLengths({widths.first, widths.second});
    return true;
}

void DocumentSplitViewDelegate::layOutOutlineSplitter()
{
    const QList<int> lengths = m_outlineSplitter->sizes();
    if (lengths.size() < 2)
        return;
    // Stands in when there is no session. A reference of 0 is neither negative nor wider than an
    // open pane, so the pane is not grown.
    float unkept = 0;
    float &reference = m_session ? m_session->outlineListReferenceWidth : unkept;
    const Widths widths = outlineSplitWidths(m_outlineSplitter->width(), lengths[1],
                                             m_outlineSplitter->dividerThickness(), reference);
    m_outlineSplitter->setSubviewLengths({widths.first, widths.second});
}
