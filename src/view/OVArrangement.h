#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

// The geometry of arranging objects on a page, over their frames: the
// rectangle from an object's lower-left to its upper-right corner (for a
// line, the one its two ends span), page space, y up. Each command answers
// how far to shift each object, in the order of the frames given.
namespace OVArrangement {

enum class Alignment { LeftEdges, RightEdges, BottomEdges, TopEdges, VerticalCentres, HorizontalCentres };

// Every frame onto the smallest left (bottom) or largest right (top) edge,
// or onto the middle of the span of all on one axis.
QList<QPointF> alignmentShifts(Alignment alignment, const QList<QRectF> &frames);

// With three frames or more, the extreme two stay and those between get
// evenly spaced centres, or even gaps between neighbours, along
// orientation; nothing for fewer.
QList<QPointF> centreDistributionShifts(Qt::Orientation orientation, const QList<QRectF> &frames);
QList<QPointF> freeSpaceDistributionShifts(Qt::Orientation orientation, const QList<QRectF> &frames);

// The index of the frame reaching furthest that way, the other edge
// breaking ties and the earlier frame a full tie; -1 for none.
int leftmost(const QList<QRectF> &frames);
int rightmost(const QList<QRectF> &frames);
int bottommost(const QList<QRectF> &frames);
int topmost(const QList<QRectF> &frames);

// indexes of frames ordered by centre along orientation; equal centres
// by left edge, the later after the earlier.
QList<int> orderedByCentre(Qt::Orientation orientation, const QList<QRectF> &frames, const QList<int> &indexes);

// Of a stacking list (bottom first) where selected marks the selected
// objects: the indexes of those that can move one place up (forward) or
// down, nearest the destination first; a selected object can when an
// unselected one lies beyond it that way.
QList<int> movable(const QList<bool> &selected, bool forward);

} // namespace OVArrangement
