#pragma once

#include "OVLineEndShapeType.h"
#include "OVShape.h"

// A straight line from a start point to an end point, each end finished with
// one of the line-end shapes (OVLineEndShapeType), scaled by its own factor
// and filled with its own colour.
//
// The two points live in bounds(): the start in its origin, the end in its
// size fields, which therefore hold a point and may be negative. The line's
// rotation is its direction; it draws and hit-tests itself as a segment and
// treats a change of its points as a change of the whole page's area unless
// it points right.
class OVLine : public OVShape
{
public:
    OVLine();
    OVLine(OVShapeOwner *page, const QRectF &startAndEnd);

    // The rectangle that carries start and end as a line's bounds.
    static QRectF boundsForPoints(const QPointF &start, const QPointF &end);

    std::shared_ptr<OVShape> copy() const override;
    QStringList archiveClassNames() const override;
    void encodeWithCoder(KeyedArchiver &coder) const override;
    void initWithCoder(KeyedUnarchiver &coder) override;

    QPointF startPoint() const;
    void setStartPoint(const QPointF &point);
    QPointF endPoint() const;
    void setEndPoint(const QPointF &point);

    // Degrees anticlockwise from the +x axis to the direction from start to
    // end, above 0 and up to 360 (a line pointing right has 360; a line of
    // no length counts as pointing right).
    float angle() const;
    // The direction clockwise: 360 - angle(), 0 for a line pointing right.
    float rotation() const override;
    // Turns the end point about the start to point clockwise by degrees.
    void setRotation(float degrees) override;
    double width() const override;
    double height() const override;
    QPointF bottomLeft() const override;
    QPointF topRight() const override;
    double horizontalCenter() const override;
    double verticalCenter() const override;
    // The segment itself.
    QPainterPath path() const override;

    quint32 startShapeType() const { return m_startShapeType; }
    void setStartShapeType(quint32 type) { m_startShapeType = type; }
    float startShapeScale() const { return m_startShapeScale; }
    void setStartShapeScale(float scale) { m_startShapeScale = scale; }
    quint32 endShapeType() const { return m_endShapeType; }
    void setEndShapeType(quint32 type) { m_endShapeType = type; }
    float endShapeScale() const { return m_endShapeScale; }
    void setEndShapeScale(float scale) { m_endShapeScale = scale; }
    QColor startShapeFillColor() const { return m_startShapeFillColor; }
    void setStartShapeFillColor(const QColor &color) { m_startShapeFillColor = color; }
    QColor endShapeFillColor() const { return m_endShapeFillColor; }
    void setEndShapeFillColor(const QColor &color) { m_endShapeFillColor = color; }

    // ---- Line ends (OVLine_EndShapes.cpp) ----
    // The outline of each end's shape, turned to the line's direction in
    // whole degrees.
    QPainterPath pathForStartShape() const;
    QPainterPath pathForEndShape() const;
    // Where the drawn segment meets each end's shape.
    QPointF pointForStartShapeJoin() const;
    QPointF pointForEndShapeJoin() const;
    // Turns path anticlockwise by whole degrees about point.
    static void rotatePathAtPointByDegrees(QPainterPath &path, const QPointF &point, unsigned degrees);

    void drawWithBox(QPainter *painter, PDFDisplayBox box) const override;
    std::vector<OVOutputFragment> outputFragmentsWithBox(PDFDisplayBox box) const override;

    // ---- Hit testing (OVLine_HitTesting.cpp) ----
    // What of the line lies under point: startHandle, endHandle, body, or
    // nothing (0), at the editing view's zoom.
    enum HitCode { StartHandleHit = 3, EndHandleHit = 9, BodyHit = 5 };
    int hitTestPoint(const QPointF &point) const;
    // Whether point lies within half the line width plus padding of the
    // segment from start to end, and not beyond either end.
    bool hitTestPointOnStraightLineWithStartPointEndPointPadding(const QPointF &point, const QPointF &start,
                                                                 const QPointF &end, float padding) const;
    // The marquee test: an end point in rect, or the segment crossing an edge.
    bool intersectsRect(const QRectF &rect) const;
    // 1 when p and q lie on the same side of the line through a and b, -1
    // when on opposite sides, 0 when one of them lies on it (for a vertical
    // or horizontal segment: on the segment itself).
    static int pointOnSameSideOfLineAsPoint(const QPointF &p, const QPointF &a, const QPointF &b,
                                            const QPointF &q);
    // Whether this line's segment meets the segment from start to end.
    bool intersectsStraightLineWithStartPointEndPoint(const QPointF &start, const QPointF &end) const;
    // Squares of side 7/scale on the start point, then the end point.
    QList<QRectF> selectionThumbsForScaleFactor(float scale) const override;

    // ---- Changes ----
    QRectF redisplayArea(const QRectF &rect) const override;
    void undoableSetBounds(const QRectF &bounds) override;
    // No number that is not finite is taken.
    void undoableSetRotation(float degrees) override;
    void undoableSetStartShapeType(quint32 type);
    void undoableSetEndShapeType(quint32 type);
    void undoableSetStartShapeScale(float scale);
    void undoableSetEndShapeScale(float scale);
    void undoableSetStartShapeFillColor(const QColor &color);
    void undoableSetEndShapeFillColor(const QColor &color);

private:
    // along is +1 for the start (pointing away from the line) and -1 for the
    // end, whose figures are mirrored.
    QPainterPath endShapePath(quint32 type, float scale, const QPointF &end, double along) const;
    QPointF joinPoint(quint32 type, float scale, const QPointF &end, double along) const;
    unsigned wholeDegreeAngle() const;
    // Fills and strokes one end's shape (none for type 0).
    void drawEndShape(QPainter *painter, quint32 type, const QPainterPath &shape, const QColor &fill) const;
    void announceOnPage() { propagateChangesWithRect(mediaBox()); }

    quint32 m_startShapeType = OVLineEndNone;
    float m_startShapeScale = 1;
    quint32 m_endShapeType = OVLineEndNone;
    float m_endShapeScale = 1;
    QColor m_startShapeFillColor = Qt::transparent;
    QColor m_endShapeFillColor = Qt::transparent;
};
