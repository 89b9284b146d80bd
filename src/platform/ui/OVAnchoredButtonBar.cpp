/*
 * Draws a gradient strip with an optional resize handle and lets the user drag a split view's
 * divider from it. setupSplitViewDelegate() puts the bar into the chain of delegates the split
 * view asks, so that the search for a grab area can reach the bar's rectangle; a left press found
 * there starts a drag that goes through dragDivider(). That call does nothing until the bar lies
 * inside a split view and is resizable. Painting also brings the edge flags of the child buttons
 * up to date.
 */
#include "OVAnchoredButtonBar.h"

#include "OVAnchoredButton.h"
#include "OVSplitView.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace {

// Shared by all bars and written by setIsAtBottom(), which the constructor calls too, so making
// another bar resets it to false. A button reads it once, when constructed: create a bar's buttons
// after its setIsAtBottom() call and before the next bar is made.
bool lastBarWasBordered = false;

// A grey from 0, black, to 255, white; white(0, 0.598) is a translucent black.
QColor white(int level, double alpha = 1.0)
{
    QColor color(level, level, level);
    color.setAlphaF(float(alpha));
    return color;
}

const QColor bottomBarTopLineColor = white(202);
const QColor borderColor = white(170);
const QColor borderedBarTopLineColor = white(190);
const QColor lastButtonHighlightColor = white(255, 0.5);
const QColor handleColor = white(0, 0.598);
const QColor handleHighlightColor = white(255, 0.55);

// Lighter above, with a hard step just below the middle.
QLinearGradient barGradient(const QRect &area)
{
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, white(253));
    gradient.setColorAt(0.45454, white(242));
    gradient.setColorAt(0.45454, white(230));
    gradient.setColorAt(1, white(230));
    return gradient;
}

// Wider than the 6-pixel handle, so a press just beside the grooves still takes hold of the
// divider.
constexpr int GrabAreaWidth = 15;

} // namespace

OVAnchoredButtonBar::OVAnchoredButtonBar(QWidget *parent) : QWidget(parent)
{
    // Without tracking, moves arrive only while a button is down, and the cursor could not change
    // on hover.
    setMouseTracking(true);
    // m_atBottom is already true; the call is needed for the fixed height and the shared flag.
    setIsAtBottom(true);
}

bool OVAnchoredButtonBar::wasBorderedBar()
{
    return lastBarWasBordered;
}

void OVAnchoredButtonBar::setResizable(bool resizable)
{
    m_resizable = resizable;
    update();
}

void OVAnchoredButtonBar::setIsAtBottom(bool atBottom)
{
    m_atBottom = atBottom;
    // Reads m_smallButtonBar, so that flag has to be set before this call to count in the height.
    const int height = atBottom ? (m_smallButtonBar ? 15 : 23) : (m_smallButtonBar ? 16 : 24);
    setFixedHeight(height);
    lastBarWasBordered = !atBottom;
    update();
}

void OVAnchoredButtonBar::setHandleIsRightAligned(bool rightAligned)
{
    m_handleIsRightAligned = rightAligned;
    update();
}

void OVAnchoredButtonBar::setSmallButtonBar(bool small)
{
    m_smallButtonBar = small;
    update();
}

void OVAnchoredButtonBar::setSelectedIndex(int index)
{
    switch (index) {
    case 0:
        m_atBottom = true;
        m_resizable = true;
        break;
    case 1:
        m_atBottom = true;
        m_resizable = false;
        break;
    case 2:
        m_atBottom = false;
        m_resizable = false;
        break;
    default:
        break;
    }
    m_selectedIndex = index;
    update();
}

OVSplitView *OVAnchoredButtonBar::splitView() const
{
    for (QWidget *above = parentWidget(); above; above = above->parentWidget()) {
        if (auto *split = qobject_cast<OVSplitView *>(above))
            return split;
    }
    return nullptr;
}

bool OVAnchoredButtonBar::isInLastSubview() const
{
    const OVSplitView *split = splitView();
    // Compares the direct parent only: a bar nested deeper inside the last pane does not count.
    return split && split->count() > 0 && parentWidget() == split->widget(split->count() - 1);
}

int OVAnchoredButtonBar::dividerIndexNearestToHandle() const
{
    const OVSplitView *split = splitView();
    if (!split)
        return -1;
    // Divider i follows pane i, and the last pane has none after it. With three panes, bars in
    // panes 0, 1 and 2 get dividers 0, 1 and 1. A single pane, or a parent that is not itself a
    // subview, gives -1.
    return isInLastSubview() ? split->count() - 2 : split->indexOf(parentWidget());
}

void OVAnchoredButtonBar::setupSplitViewDelegate()
{
    OVSplitView *split = splitView();
    if (!split || !split->isVertical() || !m_resizable)
        return;
    auto *bar = dynamic_cast<OVAnchoredButtonBar *>(split->delegate());
    if (!bar) {
        // The first bar takes the split view's one delegate place and remembers whoever held it,
        // null included.
        m_splitViewDelegate = split->delegate();
        split->setDelegate(this);
        return;
    }
    // Walks to the last bar of the chain, stopping before a delegate that is no bar or is null.
    for (;;) {
        if (bar == this)
            return; // already in the chain
        auto *next = dynamic_cast<OVAnchoredButtonBar *>(bar->splitViewDelegate());
        if (!next)
            break;
        bar = next;
    }
    // Take over the tail before linking the new bar in; the other way round the bar would become
    // its own successor and forward questions to itself without end. Adding bar B to the chain A,
    // D gives A, B, D.
    m_splitViewDelegate = bar->splitViewDelegate();
    bar->setSplitViewDelegate(this);
}

QRect OVAnchoredButtonBar::resizeHandleRect() const
{
    if (!m_resizable)
        return {};
    const int handleHeight = m_smallButtonBar ? 8 : 10;
    const int fromBottom = m_smallButtonBar ? 4 : 6;
    const int x = m_handleIsRightAligned ? 4 : width() - 11;
    // A normal bar 200 wide and 23 high gives x 189 and y 7, with 6 rows free below the handle.
    return QRect(x, height() - fromBottom - handleHeight, 6, handleHeight);
}

std::optional<int> OVAnchoredButtonBar::markButtonEdges()
{
    const QList<QWidget *> children = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    if (children.isEmpty())
        return std::nullopt;
    // The first child starts as rightmost whatever its type; after that a button has to reach
    // strictly further right to replace it.
    QWidget *rightmost = children.first();
    auto rightEdge = [](const QWidget *child) { return child->x() + child->width(); };
    for (QWidget *child : children) {
        auto *button = qobject_cast<OVAnchoredButton *>(child);
        if (!button)
            continue;
        if (rightEdge(button) > rightEdge(rightmost))
            rightmost = button;
        button->setIsAtLeftEdgeOfBar(button->x() == 0);
        // In a bar 100 wide, a button at x 76 that is 24 wide ends at 100 and touches the right
        // edge.
        button->setIsAtRightEdgeOfBar(rightEdge(button) == width());
    }
    if (!qobject_cast<OVAnchoredButton *>(rightmost))
        return std::nullopt;
    // The first column past the button: one at x 23 that is 24 wide covers 23 to 46 and gives 47.
    return rightEdge(rightmost);
}

void OVAnchoredButtonBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect bounds = rect();
    // Row 0 is left to the top line, and in a bordered bar the last row to the bottom line.
    const QRect gradientArea = m_atBottom ? bounds.adjusted(0, 1, 0, 0) : bounds.adjusted(0, 1, 0, -1);
    painter.fillRect(gradientArea, barGradient(gradientArea));
    painter.setPen(m_atBottom ? bottomBarTopLineColor : borderedBarTopLineColor);
    painter.drawLine(0, 0, bounds.width() - 1, 0);
    if (m_resizable) {
        const QRect handle = resizeHandleRect();
        drawResizeHandle(painter, handle, handleColor);
        // The lighter copy, one pixel right and down, makes the grooves look engraved.
        drawResizeHandle(painter, handle.translated(1, 1), handleHighlightColor);
    }
    // Qt paints a parent before its children, so buttons painted in the same pass already see the
    // new edge flags.
    if (const std::optional<int> x = markButtonEdges()) {
        painter.setPen(lastButtonHighlightColor);
        painter.drawLine(*x, 1, *x, bounds.height());
    }
    if (!m_atBottom) {
        painter.setPen(borderColor);
        painter.drawLine(0, bounds.height() - 1, bounds.width() - 1, bounds.height() - 1);
        painter.drawLine(0, 1, 0, bounds.height() - 2);
        painter.drawLine(bounds.width() - 1, 1, bounds.width() - 1, bounds.height() - 2);
    }
}

// Three grooves.
void OVAnchoredButtonBar::drawResizeHandle(QPainter &painter, const QRect &rect, const QColor &color) const
{
    painter.setPen(color);
    for (int x : {0, 3, 6})
        painter.drawLine(rect.left() + x, rect.top(), rect.left() + x, rect.top() + rect.height() - 1);
}

void OVAnchoredButtonBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Worked out again at each show, since panes may have been added or moved while the bar was
    // hidden.
    if (splitView())
        setHandleIsRightAligned(isInLastSubview());
    raise();
}

int OVAnchoredButtonBar::dividerAt(const QPoint &point) const
{
    OVSplitView *split = splitView();
    // Asks through the split view, whose delegate chain leads back to this bar once it is set up.
    // The rectangles are in the split view's coordinates, hence mapTo().
    return split ? split->dividerWithAdditionalRectAt(mapTo(split, point)) : -1;
}

void OVAnchoredButtonBar::mousePressEvent(QMouseEvent *event)
{
    // Another button, or a point outside the grab areas, gives -1 and leaves the press to QWidget.
    m_draggedDivider = event->button() == Qt::LeftButton ? dividerAt(event->position().toPoint()) : -1;
    if (m_draggedDivider < 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_dragStartPosition = splitView()->positionOfDividerAtIndex(m_draggedDivider);
    // Global, because the bar moves or resizes with its pane during the drag and local coordinates
    // would shift under the mouse.
    m_dragStartX = event->globalPosition().toPoint().x();
}

void OVAnchoredButtonBar::mouseMoveEvent(QMouseEvent *event)
{
    if (m_draggedDivider >= 0) {
        // Measured from the press, not from the last move, so stops at a bound add up to no error.
        // A divider at 200, pressed at 610 and moved to 640, is asked to go to 230.
        splitView()->dragDivider(m_draggedDivider,
                                 m_dragStartPosition + event->globalPosition().toPoint().x() - m_dragStartX);
        return;
    }
    if (dividerAt(event->position().toPoint()) >= 0)
        setCursor(Qt::SplitHCursor);
    else
        unsetCursor();
}

void OVAnchoredButtonBar::mouseReleaseEvent(QMouseEvent *event)
{
    // Clears the drag and learns in one step whether there was one.
    if (std::exchange(m_draggedDivider, -1) < 0)
        QWidget::mouseReleaseEvent(event);
}

std::optional<QRect> OVAnchoredButtonBar::splitViewAdditionalEffectiveRectOfDividerAtIndex(OVSplitView *split,
                                                                                        int index)
{
    // The bar answers for its own divider first; the delegate it replaced is not asked about that
    // one.
    if (index == dividerIndexNearestToHandle()) {
        const QRect pane = parentWidget()->geometry();
        // The pane's geometry is already in the split view's coordinates. A pane at x 200 that is
        // 300 wide gives 200 to 214 at its left end, or 485 to 499 at its right.
        const int x = m_handleIsRightAligned ? pane.x() : pane.x() + pane.width() - GrabAreaWidth;
        return QRect(x, mapTo(split, QPoint(0, 0)).y(), GrabAreaWidth, height());
    }
    if (m_splitViewDelegate) {
        if (auto answer = m_splitViewDelegate->splitViewAdditionalEffectiveRectOfDividerAtIndex(split, index))
            return answer;
    }
    // An empty rectangle contains no point, so the split view's search goes on to the next
    // divider.
    return QRect();
}

std::optional<double> OVAnchoredButtonBar::splitViewConstrainMinCoordinateOfSubviewAt(OVSplitView *split,
                                                                                    double proposed, int index)
{
    if (m_splitViewDelegate) {
        if (auto answer = m_splitViewDelegate->splitViewConstrainMinCoordinateOfSubviewAt(split, proposed, index))
            return answer;
    }
    // With no answer from the chain the proposal stands, as it would for a split view without a
    // delegate.
    return proposed;
}

std::optional<double> OVAnchoredButtonBar::splitViewConstrainMaxCoordinateOfSubviewAt(OVSplitView *split,
                                                                                    double proposed, int index)
{
    if (m_splitViewDelegate) {
        if (auto answer = m_splitViewDelegate->splitViewConstrainMaxCoordinateOfSubviewAt(split, proposed, index))
            return answer;
    }
    return proposed;
}

std::optional<double> OVAnchoredButtonBar::splitViewConstrainSplitPositionOfSubviewAt(OVSplitView *split,
                                                                                    double proposed, int index)
{
    if (m_splitViewDelegate) {
        if (auto answer = m_splitViewDelegate->splitViewConstrainSplitPositionOfSubviewAt(split, proposed, index))
            return answer;
    }
    return proposed;
}

bool OVAnchoredButtonBar::splitViewResizeSubviewsWithOldSize(OVSplitView *split, const QSize &oldSize)
{
    // False, also without a further delegate, makes the split view lay out its subviews itself.
    return m_splitViewDelegate && m_splitViewDelegate->splitViewResizeSubviewsWithOldSize(split, oldSize);
}

std::optional<bool> OVAnchoredButtonBar::splitViewCanCollapseSubview(OVSplitView *split, QWidget *subview)
{
    if (m_splitViewDelegate) {
        if (auto answer = m_splitViewDelegate->splitViewCanCollapseSubview(split, subview))
            return answer;
    }
    // No answer counts as a refusal, which matches how the split view reads an empty one.
    return false;
}

std::optional<QRect> OVAnchoredButtonBar::splitViewEffectiveRectForDrawnRectOfDividerAtIndex(
    OVSplitView *split, const QRect &proposedEffectiveRect, const QRect &drawnRect, int index)
{
    if (m_splitViewDelegate) {
        if (auto answer = m_splitViewDelegate->splitViewEffectiveRectForDrawnRectOfDividerAtIndex(
                split, proposedEffectiveRect, drawnRect, index))
            return answer;
    }
    // Both rectangles are passed down the chain, but only the proposed one serves as the fallback.
    return proposedEffectiveRect;
}

std::optional<bool> OVAnchoredButtonBar::splitViewShouldCollapseSubviewForDoubleClickOnDividerAtIndex(
    OVSplitView *split, QWidget *subview, int index)
{
    if (m_splitViewDelegate) {
        if (auto answer =
                m_splitViewDelegate->splitViewShouldCollapseSubviewForDoubleClickOnDividerAtIndex(split, subview, index))
            return answer;
    }
    return false;
}

std::optional<bool> OVAnchoredButtonBar::splitViewShouldHideDividerAtIndex(OVSplitView *split, int index)
{
    if (m_splitViewDelegate) {
        if (auto answer = m_splitViewDelegate->splitViewShouldHideDividerAtIndex(split, index))
            return answer;
    }
    // With nobody further down to decide, the answer is not to hide the divider.
    return false;
}

std::optional<bool> OVAnchoredButtonBar::splitViewShouldAdjustSizeOfSubview(OVSplitView *split, QWidget *subview)
{
    if (m_splitViewDelegate) {
        if (auto answer = m_splitViewDelegate->splitViewShouldAdjustSizeOfSubview(split, subview))
            return answer;
    }
    return false;
}

#include "moc_OVAnchoredButtonBar.cpp"
