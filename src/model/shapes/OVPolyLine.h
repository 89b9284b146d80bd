#pragma once

#include "OVShape.h"

#include <QList>

// An open or closed chain of straight segments through a list of points,
// each point with a handle of its own. Its frame follows from its points.
//
// The points are stored unrotated: rotation() turns the chain about
// centerPoint() when it is drawn and when its handles are placed. While a
// point is dragged the turn is folded into the points, so that a point lands
// where the user drops it; finalizeResize() folds it back out.
class OVPolyLine : public OVShape
{
public:
    OVPolyLine();
    explicit OVPolyLine(OVShapeOwner *page);
    OVPolyLine(OVShapeOwner *page, const QPointF &firstPoint);
    // A chain without points yet, in frame.
    OVPolyLine(OVShapeOwner *page, const QRectF &frame);

    std::shared_ptr<OVShape> copy() const override;
    QStringList archiveClassNames() const override;
    void encodeWithCoder(KeyedArchiver &coder) const override;
    void initWithCoder(KeyedUnarchiver &coder) override;

    // ---- Points (no undo, no notification) ----
    void addPoint(const QPointF &point);
    // An index outside the list is ignored.
    void insertPointAtIndex(const QPointF &point, int index);
    void removePointAtIndex(int index);
    QPointF pointAtIndex(int index) const { return m_points.at(index); }
    QPointF currentPoint() const { return m_points.last(); }
    int numberOfPoints() const { return int(m_points.size()); }
    int indexOfLastPoint() const { return numberOfPoints() - 1; }
    QList<QPointF> points() const { return m_points; }
    void setPoints(const QList<QPointF> &points);
    // The end point of every element of path, in order.
    void resetPointsWithBezierPath(const QPainterPath &path);
    // Every point p becomes (p.x * scale.x + translation.x, p.y * scale.y + translation.y).
    void adjustPointsToTranslationScale(const QPointF &translation, const QPointF &scale);
    // Sets the frame to the smallest rectangle holding every point, without
    // moving any of them.
    void adjustBounds();
    // Moves a point to where the user sees it (see the class comment);
    // nothing for a locked chain or an index outside the list.
    void movePointAtIndexToPoint(int index, const QPointF &point);
    bool closesPath() const { return m_closesPath; }
    void setClosesPath(bool closes) { m_closesPath = closes; }

    // ---- Outline and handles ----
    // A move to the first point and a line to each further one.
    QPainterPath rawPath() const;
    QPainterPath path() const override;
    // One handle per point, in the order of the list.
    QList<QRectF> selectionThumbsForScaleFactor(float scale) const override;

    // Moves every point with the frame; during a live resize maps them from
    // the old frame onto the new one.
    void setBounds(const QRectF &bounds) override;
    // Ends a point drag: restores the rotation and makes the whole drag one
    // undo step.
    void finalizeResize() override;
    // The rotation stored during a point drag, -1 outside one.
    float savedRotation() const { return m_savedRotation; }

    // ---- Undoable edits; the caller names the undo step ----
    void undoableSetClosesPath(bool closes);
    void undoableAddPoint(const QPointF &point);
    void undoableInsertPointAtIndex(const QPointF &point, int index);
    void undoableRemovePointAtIndex(const QPointF &point, int index);
    void undoableMovePointAtIndexToPoint(int index, const QPointF &point);
    void undoableResetPointsWithBezierPath(const QPainterPath &path);

private:
    QRectF pageDisplayBounds() const;

    QList<QPointF> m_points;
    bool m_closesPath = false;
    float m_savedRotation = -1;
    QPainterPath m_savedPath;
    QRectF m_savedBounds;
};
