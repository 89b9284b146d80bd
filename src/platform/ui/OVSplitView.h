#pragma once

#include <QHash>
#include <QList>
#include <QSplitter>

class OVSplitViewDelegate;

// A splitter whose divider drags, double-clicks and resizes ask a delegate
// (OVSplitViewDelegate): the delegate bounds and records where a divider may
// go, says which subviews may collapse, may lay the subviews out itself when
// the split view changes size, and may offer further areas to drag a divider
// from. Without a delegate it behaves as a plain splitter. A subview 0 wide
// (or high) is collapsed.
class OVSplitView : public QSplitter
{
    Q_OBJECT
public:
    explicit OVSplitView(Qt::Orientation orientation, QWidget *parent = nullptr);

    // Not owned.
    OVSplitViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(OVSplitViewDelegate *delegate) { m_delegate = delegate; }

    // Adds a subview that the split view, not its contents, sizes: it may
    // become as small as the delegate allows, down to collapsed.
    void addSubview(QWidget *subview);
    // Side by side, with vertical dividers between them.
    bool isVertical() const { return orientation() == Qt::Horizontal; }
    int dividerThickness() const { return handleWidth(); }
    int length() const { return isVertical() ? width() : height(); }
    bool isSubviewCollapsed(const QWidget *subview) const;

    // Moves a divider as a drag to position would: within the delegate's
    // bounds, collapsing a collapsible subview when dragged well past them,
    // and at the position the delegate settles on.
    void dragDivider(int index, double position);
    // Moves a divider to position, asking nobody.
    void setPositionOfDividerAtIndex(double position, int index);
    double positionOfDividerAtIndex(int index) const;
    // A double-click on the divider: collapses the first neighbour the
    // delegate lets collapse, or brings back a collapsed one.
    void collapseForDoubleClickOnDivider(int index);
    // The divider whose further area (the delegate's) holds point, in the
    // split view's coordinates; -1 for none.
    int dividerWithAdditionalRectAt(const QPoint &point) const;
    // Lays the subviews out at these lengths, in order, dividers between.
    void setSubviewLengths(const QList<int> &lengths);

protected:
    QSplitterHandle *createHandle() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int subviewLength(int index) const;
    QWidget *subviewAt(int index) const { return widget(index); }

    OVSplitViewDelegate *m_delegate = nullptr;
    // Lengths of subviews before a double-click collapsed them.
    QHash<const QWidget *, int> m_lengthsBeforeCollapse;
};
