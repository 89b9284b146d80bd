#pragma once

#include "OVShape.h"

// A path the user drew with the freehand tool, stretched to the frame: the
// stored path is relative to the frame's origin and spans its own bounding
// box, which is mapped onto the frame at every draw. Hit testing, handles
// and the marquee use the frame.
class OVFreehandSketch : public OVShape
{
public:
    OVFreehandSketch();
    // path is in page space; it is kept relative to bounds' origin.
    OVFreehandSketch(OVShapeOwner *page, const QRectF &bounds, const QPainterPath &path);

    std::shared_ptr<OVShape> copy() const override;
    QStringList archiveClassNames() const override;
    void encodeWithCoder(KeyedArchiver &coder) const override;
    void initWithCoder(KeyedUnarchiver &coder) override;

    QPainterPath sketchPath() const { return m_sketchPath; }
    void setSketchPath(const QPainterPath &path) { m_sketchPath = path; }
    bool closesPath() const { return m_closesPath; }
    void setClosesPath(bool closes) { m_closesPath = closes; }
    void undoableSetClosesPath(bool closes);

    // The stored path stretched onto the frame and turned with the shape.
    QPainterPath stretchedPath() const;
    void drawStrokeAndFill(QPainter *painter) const override;
    // Leaves the callout where it is; a live resize re-centres the frame on
    // the outline as drawn, as for a polygon.
    void setBounds(const QRectF &bounds) override;

private:
    QPainterPath m_sketchPath;
    bool m_closesPath = false;
};
