#pragma once

#include "OVSplitViewDelegate.h"

#include <QWidget>

#include <optional>

class OVSplitView;

// A thin gradient bar at the foot of a pane of a split view, holding small
// square buttons (OVAnchoredButton), with an optional resize handle from
// which the split view's divider is dragged. A resizable bar in a split view
// with vertical dividers becomes the split view's delegate: it answers for
// the grab area beside its handle and forwards every other question to the
// delegate it replaced, so bars in one split view form a chain ending in the
// split view's own delegate.
class OVAnchoredButtonBar : public QWidget, public OVSplitViewDelegate
{
    Q_OBJECT
public:
    // Resizable and at the bottom.
    explicit OVAnchoredButtonBar(QWidget *parent = nullptr);

    bool isResizable() const { return m_resizable; }
    void setResizable(bool resizable);
    // At the very bottom of its window; otherwise a bordered bar inside it.
    bool isAtBottom() const { return m_atBottom; }
    // Also sizes the bar: 23 high at the bottom, 24 bordered (small: 15, 16).
    void setIsAtBottom(bool atBottom);
    // The handle sits at the bar's left end: the bar lies in the split view's
    // last pane, next to the divider on its left.
    bool handleIsRightAligned() const { return m_handleIsRightAligned; }
    void setHandleIsRightAligned(bool rightAligned);
    bool isSmallButtonBar() const { return m_smallButtonBar; }
    void setSmallButtonBar(bool small);
    // The bar's style: 0 at the bottom and resizable, 1 at the bottom, 2
    // bordered; another index is only kept.
    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);
    // The split view's delegate the bar replaced; not owned.
    OVSplitViewDelegate *splitViewDelegate() const { return m_splitViewDelegate; }
    void setSplitViewDelegate(OVSplitViewDelegate *delegate) { m_splitViewDelegate = delegate; }

    // True when the last bar told setIsAtBottom() became a bordered bar.
    static bool wasBorderedBar();

    // The nearest split view above the bar, or null.
    OVSplitView *splitView() const;
    // The bar's parent is the split view's last subview.
    bool isInLastSubview() const;
    int dividerIndexNearestToHandle() const;
    // Becomes the delegate of its split view, when that has vertical
    // dividers and the bar is resizable.
    void setupSplitViewDelegate();

    // Where the handle is drawn; empty for a bar that is not resizable.
    QRect resizeHandleRect() const;
    // The x of the highlight line after the rightmost button, marking the
    // buttons at either edge of the bar; none when the rightmost child is no
    // button.
    std::optional<int> markButtonEdges();

    std::optional<QRect> splitViewAdditionalEffectiveRectOfDividerAtIndex(OVSplitView *splitView,
                                                                         int index) override;
    std::optional<double> splitViewConstrainMinCoordinateOfSubviewAt(OVSplitView *splitView, double proposed,
                                                                     int index) override;
    std::optional<double> splitViewConstrainMaxCoordinateOfSubviewAt(OVSplitView *splitView, double proposed,
                                                                     int index) override;
    std::optional<double> splitViewConstrainSplitPositionOfSubviewAt(OVSplitView *splitView, double proposed,
                                                                     int index) override;
    bool splitViewResizeSubviewsWithOldSize(OVSplitView *splitView, const QSize &oldSize) override;
    std::optional<bool> splitViewCanCollapseSubview(OVSplitView *splitView, QWidget *subview) override;
    std::optional<QRect> splitViewEffectiveRectForDrawnRectOfDividerAtIndex(OVSplitView *splitView,
                                                                           const QRect &proposedEffectiveRect,
                                                                           const QRect &drawnRect,
                                                                           int index) override;
    std::optional<bool> splitViewShouldCollapseSubviewForDoubleClickOnDividerAtIndex(OVSplitView *splitView,
                                                                                     QWidget *subview,
                                                                                     int index) override;
    std::optional<bool> splitViewShouldHideDividerAtIndex(OVSplitView *splitView, int index) override;
    std::optional<bool> splitViewShouldAdjustSizeOfSubview(OVSplitView *splitView, QWidget *subview) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void drawResizeHandle(QPainter &painter, const QRect &rect, const QColor &color) const;
    // The divider whose grab area holds point (the bar's coordinates); -1 for none.
    int dividerAt(const QPoint &point) const;

    bool m_resizable = true;
    bool m_atBottom = true;
    bool m_handleIsRightAligned = false;
    bool m_smallButtonBar = false;
    int m_selectedIndex = 0;
    OVSplitViewDelegate *m_splitViewDelegate = nullptr;
    int m_draggedDivider = -1;
    double m_dragStartPosition = 0;
    int m_dragStartX = 0;
};
