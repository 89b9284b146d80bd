/*
 * Turns divider drags and double-clicks into new subview lengths, with a delegate consulted on the
 * way. Both paths end in setPositionOfDividerAtIndex(), which shifts length between the two
 * neighbours of one divider and leaves the others alone. Positions run along the split direction
 * and name the leading edge of a divider, so lengths and divider thickness together give them.
 */
#include "OVSplitView.h"

#include "OVSplitViewDelegate.h"
#include "OVSplitViewHandle.h"

#include <QResizeEvent>

#include <algorithm>
#include <cmath>

OVSplitView::OVSplitView(Qt::Orientation orientation, QWidget *parent) : QSplitter(orientation, parent)
{
    // Lets setSizes() bring a subview down to length 0, which is what collapsed means here.
    setChildrenCollapsible(true);
}

void OVSplitView::addSubview(QWidget *subview)
{
    addWidget(subview);
    subview->setMinimumSize(0, 0);
    QSizePolicy policy = subview->sizePolicy();
    // An ignored policy keeps the contents' minimum size hint from limiting the subview along the
    // split direction; the other direction keeps its policy.
    if (isVertical())
        policy.setHorizontalPolicy(QSizePolicy::Ignored);
    else
        policy.setVerticalPolicy(QSizePolicy::Ignored);
    subview->setSizePolicy(policy);
}

bool OVSplitView::isSubviewCollapsed(const QWidget *subview) const
{
    const int index = indexOf(const_cast<QWidget *>(subview));
    // A widget that is no subview has index -1 and is reported as not collapsed.
    return index >= 0 && subviewLength(index) == 0;
}

int OVSplitView::subviewLength(int index) const
{
    const QList<int> lengths = sizes();
    return index >= 0 && index < lengths.size() ? lengths[index] : 0;
}

double OVSplitView::positionOfDividerAtIndex(int index) const
{
    double position = 0;
    const QList<int> lengths = sizes();
    // Lengths 100, 200 and 300 with dividers 9 thick put divider 0 at 100 and divider 1 at 100 + 9
    // + 200 = 309.
    for (int subview = 0; subview <= index && subview < lengths.size(); ++subview)
        position += lengths[subview] + (subview < index ? dividerThickness() : 0);
    return position;
}

void OVSplitView::setSubviewLengths(const QList<int> &lengths)
{
    setSizes(lengths);
}

void OVSplitView::setPositionOfDividerAtIndex(double position, int index)
{
    QList<int> lengths = sizes();
    if (index < 0 || index + 1 >= lengths.size())
        return;
    const int start = index == 0 ? 0 : int(positionOfDividerAtIndex(index - 1)) + dividerThickness();
    const int both = lengths[index] + lengths[index + 1];
    // The clamp keeps both neighbours at 0 or more and their sum unchanged. With 100, 200, 300 and
    // thickness 9, moving divider 1 to 250 starts from 109 and gives 141 and 359.
    lengths[index] = std::clamp(int(std::lround(position)) - start, 0, both);
    lengths[index + 1] = both - lengths[index];
    setSizes(lengths);
}

void OVSplitView::dragDivider(int index, double position)
{
    if (index < 0 || index + 1 >= count())
        return;
    // The proposed range runs from length 0 for the subview before the divider to length 0 for the
    // one after it.
    const double proposedMin = index == 0 ? 0 : positionOfDividerAtIndex(index - 1) + dividerThickness();
    const double proposedMax = (index + 2 < count() ? positionOfDividerAtIndex(index + 1) : length()) -
                               dividerThickness();
    double minimum = proposedMin;
    double maximum = proposedMax;
    auto canCollapse = [this](QWidget *subview) {
        return m_delegate && m_delegate->splitViewCanCollapseSubview(this, subview).value_or(false);
    };
    if (m_delegate) {
        minimum = m_delegate->splitViewConstrainMinCoordinateOfSubviewAt(this, proposedMin, index).value_or(minimum);
        maximum = m_delegate->splitViewConstrainMaxCoordinateOfSubviewAt(this, proposedMax, index).value_or(maximum);
    }
    // Dragged more than half-way past a bound, a subview that may collapse does.
    if (position < minimum)
        position = canCollapse(subviewAt(index)) && position < (proposedMin + minimum) / 2 ? proposedMin : minimum;
    else if (position > maximum)
        position = canCollapse(subviewAt(index + 1)) && position > (proposedMax + maximum) / 2 ? proposedMax
                                                                                                : maximum;
    if (m_delegate)
        position = m_delegate->splitViewConstrainSplitPositionOfSubviewAt(this, position, index).value_or(position);
    setPositionOfDividerAtIndex(position, index);
}

void OVSplitView::collapseForDoubleClickOnDivider(int index)
{
    if (index < 0 || index + 1 >= count())
        return;
    const double start = index == 0 ? 0 : positionOfDividerAtIndex(index - 1) + dividerThickness();
    const double end = (index + 2 < count() ? positionOfDividerAtIndex(index + 1) : length()) - dividerThickness();
    // Bringing back comes first and needs no delegate. take() drops the stored length, so a later
    // double-click can collapse the subview again.
    for (int subview : {index, index + 1}) {
        QWidget *neighbour = subviewAt(subview);
        if (!isSubviewCollapsed(neighbour) || !m_lengthsBeforeCollapse.contains(neighbour))
            continue;
        const int restored = m_lengthsBeforeCollapse.take(neighbour);
        // The first neighbour grows from its start, the second back from its end: with an end of
        // 300 and a stored 200, the divider returns to 100.
        setPositionOfDividerAtIndex(subview == index ? start + restored : end - restored, index);
        return;
    }
    if (!m_delegate)
        return;
    for (int subview : {index, index + 1}) {
        QWidget *neighbour = subviewAt(subview);
        if (!m_delegate->splitViewCanCollapseSubview(this, neighbour).value_or(false) ||
            !m_delegate->splitViewShouldCollapseSubviewForDoubleClickOnDividerAtIndex(this, neighbour, index)
                 .value_or(false))
            continue;
        // Stored before the move, which sets the length to 0.
        m_lengthsBeforeCollapse.insert(neighbour, subviewLength(subview));
        setPositionOfDividerAtIndex(subview == index ? start : end, index);
        return;
    }
}

int OVSplitView::dividerWithAdditionalRectAt(const QPoint &point) const
{
    if (!m_delegate)
        return -1;
    // The delegate's methods take a non-const split view.
    auto *self = const_cast<OVSplitView *>(this);
    // There is one divider fewer than subviews; where areas overlap, the lowest index wins.
    for (int index = 0; index + 1 < count(); ++index) {
        const std::optional<QRect> rect = m_delegate->splitViewAdditionalEffectiveRectOfDividerAtIndex(self, index);
        if (rect && rect->contains(point))
            return index;
    }
    return -1;
}

QSplitterHandle *OVSplitView::createHandle()
{
    return new OVSplitViewHandle(orientation(), this);
}

void OVSplitView::resizeEvent(QResizeEvent *event)
{
    if (m_delegate && m_delegate->splitViewResizeSubviewsWithOldSize(this, event->oldSize())) {
        // Skips QSplitter's own handler, which would share out the lengths again over the
        // delegate's layout.
        QFrame::resizeEvent(event);
        return;
    }
    QSplitter::resizeEvent(event);
}

#include "moc_OVSplitView.cpp"
