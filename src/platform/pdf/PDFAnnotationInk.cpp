/*
 * Keeps freehand strokes as painter paths and converts them to and from the point lists of
 * /InkList. In memory the paths are relative to the top left of the bounds, while the file holds
 * page coordinates, so painting and writing add that origin and reading subtracts it. Moving the
 * bounds therefore moves the strokes too.
 */
#include "PDFAnnotationInk.h"

#include "private/PDFAnnotationValues.h"
#include "PDFBorder.h"

#include <QPainter>

#include <qpdf/QPDFObjectHandle.hh>

std::shared_ptr<PDFAnnotation> PDFAnnotationInk::duplicate() const
{
    auto ink = std::make_shared<PDFAnnotationInk>();
    copyPropertiesTo(*ink);
    ink->m_paths = m_paths;
    return ink;
}

void PDFAnnotationInk::addBezierPath(const QPainterPath &path)
{
    m_paths.append(path);
    didChange();
}

void PDFAnnotationInk::removeBezierPath(const QPainterPath &path)
{
    // Takes out the first equal path only, and reports no change when there is none.
    if (m_paths.removeOne(path))
        didChange();
}

void PDFAnnotationInk::paintAppearance(QPainter *painter) const
{
    QPen pen = border() ? border()->pen(paintColor()) : QPen(paintColor(), 1);
    // Round caps and joins replace those of the border's pen, so that strokes have no hard
    // corners.
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter->save();
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->translate(bounds().topLeft());
    for (const QPainterPath &path : m_paths)
        painter->drawPath(path);
    painter->restore();
}

void PDFAnnotationInk::readProperties(QPDFObjectHandle dictionary, const PDFAnnotationReadContext &context)
{
    // Comes first because the points below are measured from bounds().
    PDFAnnotation::readProperties(dictionary, context);
    // Reading replaces the strokes, so a second read does not add them twice.
    m_paths.clear();
    QPDFObjectHandle list = dictionary.getKey("/InkList");
    for (int index = 0; list.isArray() && index < list.getArrayNItems(); ++index) {
        const QList<QPointF> points = PDFAnnotationValues::points(list.getArrayItem(index));
        // An empty or unreadable list has no first point to start a path from.
        if (points.isEmpty())
            continue;
        // With the bounds' origin at (100, 200), a page point (110, 215) becomes (10, 15).
        QPainterPath path(points.first() - bounds().topLeft());
        for (qsizetype point = 1; point < points.size(); ++point)
            path.lineTo(points[point] - bounds().topLeft());
        m_paths.append(path);
    }
}

void PDFAnnotationInk::writeProperties(QPDFObjectHandle dictionary, PDFAnnotationWriteContext &context) const
{
    PDFAnnotation::writeProperties(dictionary, context);
    // Curves are written as the polylines of their flattened outlines.
    QPDFObjectHandle list = QPDFObjectHandle::newArray();
    for (const QPainterPath &path : m_paths) {
        // Each subpath becomes a list of its own, so one path with two separate parts is read back
        // as two paths.
        for (const QPolygonF &polygon : path.toSubpathPolygons()) {
            QList<QPointF> points;
            for (const QPointF &point : polygon)
                points.append(point + bounds().topLeft());
            list.appendItem(PDFAnnotationValues::pointArray(points));
        }
    }
    dictionary.replaceKey("/InkList", list);
}
