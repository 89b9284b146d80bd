/*
 * Turns lists of frames into shift vectors, index lists and stacking moves, with no state kept
 * between calls. The small helpers at the top reduce a frame to its two ends on one axis, so one
 * body of code serves both orientations. A distribution first picks its two end frames, then has
 * the rest put in centre order, and writes each shift back under the frame's own index, so that
 * the answer keeps the caller's order.
 */
#include "OVArrangement.h"

#include <algorithm>

namespace OVArrangement {

namespace {

// Page space has y running up, so a QRectF's top(), its smaller y, is the lower edge on the page,
// and bottom() is the upper one.
double low(const QRectF &frame, Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? frame.left() : frame.top();
}

double high(const QRectF &frame, Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? frame.right() : frame.bottom();
}

double centre(const QRectF &frame, Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? frame.center().x() : frame.center().y();
}

double extent(const QRectF &frame, Qt::Orientation orientation)
{
    return high(frame, orientation) - low(frame, orientation);
}

QPointF along(Qt::Orientation orientation, double distance)
{
    return orientation == Qt::Horizontal ? QPointF(distance, 0) : QPointF(0, distance);
}

// The frame that beats the others by value, ties broken by tie.
template<class Beats>
int extreme(const QList<QRectF> &frames, Beats beats)
{
    // The answer for an empty list has to come first, as the loop takes frame 0 as the one to
    // beat. A later frame must beat it outright, so a full tie keeps the earlier index.
    if (frames.isEmpty())
        return -1;
    int best = 0;
    for (int i = 1; i < frames.size(); ++i)
        if (beats(frames[i], frames[best]))
            best = i;
    return best;
}

// On equal low edges the frame ending sooner wins: of 0 to 10 and 0 to 6, the second.
int lowest(const QList<QRectF> &frames, Qt::Orientation o)
{
    return extreme(frames, [o](const QRectF &a, const QRectF &b) {
        return low(a, o) < low(b, o) || (low(a, o) == low(b, o) && high(a, o) < high(b, o));
    });
}

// The mirror of lowest: on equal high edges the frame starting later wins, so 4 to 10 beats 0 to
// 10.
int highest(const QList<QRectF> &frames, Qt::Orientation o)
{
    return extreme(frames, [o](const QRectF &a, const QRectF &b) {
        return high(a, o) > high(b, o) || (high(a, o) == high(b, o) && low(a, o) > low(b, o));
    });
}

// The ends of a distribution and the frames between them in centre order.
struct Spread {
    int first = -1;
    int last = -1;
    QList<int> middle;
};

Spread spreadOf(Qt::Orientation orientation, const QList<QRectF> &frames)
{
    Spread spread{lowest(frames, orientation), highest(frames, orientation), {}};
    QList<int> middle;
    for (int i = 0; i < frames.size(); ++i)
        if (i != spread.first && i != spread.last)
            middle.append(i);
    spread.middle = orderedByCentre(orientation, frames, middle);
    return spread;
}

} // namespace

QList<QPointF> alignmentShifts(Alignment alignment, const QList<QRectF> &frames)
{
    QList<QPointF> shifts;
    if (frames.isEmpty())
        return shifts;
    // Aligning vertical centres brings the frames onto one vertical line, which moves them in x;
    // that is why it belongs with the left and right edges.
    const Qt::Orientation o = alignment == Alignment::LeftEdges || alignment == Alignment::RightEdges
                                      || alignment == Alignment::VerticalCentres
                                  ? Qt::Horizontal
                                  : Qt::Vertical;
    double smallest = low(frames.first(), o);
    double largest = high(frames.first(), o);
    for (const QRectF &frame : frames) {
        smallest = std::min(smallest, low(frame, o));
        largest = std::max(largest, high(frame, o));
    }
    // This is the middle of the whole span, not the mean of the centres. Frames from 0 to 10 and
    // 20 to 60 span 0 to 60, so the middle is 30 and their centres at 5 and 40 shift by 25 and
    // -10.
    const double middle = smallest + (largest - smallest) * 0.5;
    for (const QRectF &frame : frames) {
        double distance = 0;
        switch (alignment) {
        case Alignment::LeftEdges:
        case Alignment::BottomEdges: distance = smallest - low(frame, o); break;
        case Alignment::RightEdges:
        case Alignment::TopEdges: distance = largest - high(frame, o); break;
        case Alignment::VerticalCentres:
        case Alignment::HorizontalCentres: distance = middle - centre(frame, o); break;
        }
        shifts.append(along(o, distance));
    }
    return shifts;
}

QList<QPointF> centreDistributionShifts(Qt::Orientation orientation, const QList<QRectF> &frames)
{
    // Starting from zero shifts keeps one entry per frame, which leaves the end frames where they
    // are and answers a list of fewer than three with zeros.
    QList<QPointF> shifts(frames.size(), QPointF());
    if (frames.size() < 3)
        return shifts;
    const Spread spread = spreadOf(orientation, frames);
    const double start = centre(frames[spread.first], orientation);
    // The frames between cut the distance into one more step than their number. With end centres
    // at 10 and 50 and three frames between, the step is 40 / 4 = 10 and the targets are 20, 30
    // and 40.
    const double step = (centre(frames[spread.last], orientation) - start) / double(spread.middle.size() + 1);
    double target = start + step;
    for (const int i : spread.middle) {
        shifts[i] = along(orientation, target - centre(frames[i], orientation));
        target += step;
    }
    return shifts;
}

QList<QPointF> freeSpaceDistributionShifts(Qt::Orientation orientation, const QList<QRectF> &frames)
{
    QList<QPointF> shifts(frames.size(), QPointF());
    if (frames.size() < 3)
        return shifts;
    const Spread spread = spreadOf(orientation, frames);
    // Only the room between the inner edges of the end frames counts. For ends 0 to 10 and 50 to
    // 60 with frames 10 and 6 wide between, 40 - 16 leaves 24, so each gap is 8 and the two land
    // at 18 to 28 and 36 to 42. Frames too large for the room make the gap negative, and
    // neighbours then overlap by equal amounts.
    double free = low(frames[spread.last], orientation) - high(frames[spread.first], orientation);
    for (const int i : spread.middle)
        free -= extent(frames[i], orientation);
    const double gap = free / double(spread.middle.size() + 1);
    double edge = high(frames[spread.first], orientation);
    for (const int i : spread.middle) {
        const double distance = edge + gap - low(frames[i], orientation);
        shifts[i] = along(orientation, distance);
        // The next gap is measured from where this frame ends up, not from where it was.
        edge = high(frames[i], orientation) + distance;
    }
    return shifts;
}

int leftmost(const QList<QRectF> &frames)
{
    return lowest(frames, Qt::Horizontal);
}

int rightmost(const QList<QRectF> &frames)
{
    return highest(frames, Qt::Horizontal);
}

int bottommost(const QList<QRectF> &frames)
{
    return lowest(frames, Qt::Vertical);
}

int topmost(const QList<QRectF> &frames)
{
    return highest(frames, Qt::Vertical);
}

QList<int> orderedByCentre(Qt::Orientation orientation, const QList<QRectF> &frames, const QList<int> &indexes)
{
    QList<int> result;
    for (const int index : indexes) {
        const double c = centre(frames[index], orientation);
        // The end is the default place, which also serves the first index, when there is nothing
        // to compare with.
        int place = int(result.size());
        for (int i = 0; i < result.size(); ++i) {
            const double pc = centre(frames[result[i]], orientation);
            if (pc > c) {
                place = i;
                break;
            }
            // The last entry has no neighbour after it, so the search stops here; this also keeps
            // result[i + 1] below in range.
            if (i == result.size() - 1)
                break;
            if (c > pc) {
                // Looks one entry ahead: with centres 5 and 20 placed, a centre of 12 stops at the
                // first entry because 20 lies beyond it, and goes in at 1.
                if (centre(frames[result[i + 1]], orientation) > c) {
                    place = i + 1;
                    break;
                }
                continue;
            }
            place = frames[index].left() >= frames[result[i]].left() ? i + 1 : i;
            break;
        }
        result.insert(place, index);
    }
    return result;
}

// Walks from the destination end towards the other, so each object is judged after the one it
// would have to pass. For selected, selected, unselected, selected and forward, index 3 is already
// on top, 1 can pass 2, and 0 can follow 1, which gives 1, 0.
QList<int> movable(const QList<bool> &selected, bool forward)
{
    QList<int> result;
    const int count = int(selected.size());
    if (count < 2)
        return result;
    bool previousQualified = false;
    for (int step = 0; step < count; ++step) {
        const int index = forward ? count - 1 - step : step;
        const int previous = forward ? index + 1 : index - 1;
        // The step test must stay first: at step 0 previous lies outside the list. A selected
        // neighbour blocks the move unless it can move itself, so a block of selected objects
        // moves together or stays together.
        const bool qualifies = step > 0 && selected[index] && (!selected[previous] || previousQualified);
        if (qualifies)
            result.append(index);
        previousQualified = qualifies;
    }
    return result;
}

} // namespace OVArrangement
