/*
 * Keeps the marked areas as corner points relative to the bounds' origin and turns them into page
 * coordinates whenever they are painted or written. Reading subtracts the origin that
 * quadrilaterals() adds again, so the marks follow the bounds when these move. Painting and
 * writing both go through quadrilaterals() and therefore agree on what an empty or incomplete list
 * means.
 */
#include "PDFAnnotationMarkup.h"

#include "private/PDFAnnotationValues.h"

#include <QPainter>
#include <QPolygonF>

#include <qpdf/QPDFObjectHandle.hh>

QString PDFAnnotationMarkup::type() const
{
    switch (m_markupType) {
    case StrikeOut:
        return QStringLiteral("StrikeOut");
    case Underline:
        return QStringLiteral("Underline");
    default:
        return QStringLiteral("Highlight");
    }
}

std::shared_ptr<PDFAnnotation> PDFAnnotationMarkup::duplicate() const
{
    auto markup = std::make_shared<PDFAnnotationMarkup>();
    copyPropertiesTo(*markup);
    markup->m_markupType = m_markupType;
    markup->m_quadrilateralPoints = m_quadrilateralPoints;
    return markup;
}

void PDFAnnotationMarkup::setMarkupType(MarkupType type)
{
    m_markupType = type;
    didChange();
}

void PDFAnnotationMarkup::setQuadrilateralPoints(const QList<QPointF> &points)
{
    m_quadrilateralPoints = points;
    didChange();
}

QList<QList<QPointF>> PDFAnnotationMarkup::quadrilaterals() const
{
    const QPointF origin = bounds().topLeft();
    QList<QList<QPointF>> result;
    // Points beyond the last full group of four are ignored: six points give one quadrilateral.
    for (qsizetype index = 0; index + 3 < m_quadrilateralPoints.size(); index += 4) {
        QList<QPointF> corners;
        for (qsizetype corner = 0; corner < 4; ++corner)
            corners.append(m_quadrilateralPoints[index + corner] + origin);
        result.append(corners);
    }
    // Fewer than four points mark the whole bounds. With y up, bottom(), the larger y, is the
    // upper edge: bounds from (100, 200) to (150, 220) give (100, 220), (150, 220), (100, 200),
    // (150, 200).
    if (result.isEmpty()) {
        const QRectF r = bounds();
        result.append({QPointF(r.left(), r.bottom()), QPointF(r.right(), r.bottom()), r.topLeft(), r.topRight()});
    }
    return result;
}

void PDFAnnotationMarkup::paintAppearance(QPainter *painter) const
{
    painter->save();
    for (const QList<QPointF> &q : quadrilaterals()) {
        // Corners: upper left, upper right, lower left, lower right.
        const QPointF upperLeft = q[0], upperRight = q[1], lowerLeft = q[2], lowerRight = q[3];
        const double height = QLineF(lowerLeft, upperLeft).length();
        if (m_markupType == Highlight) {
            QColor fill = paintColor(QColor(255, 255, 0));
            fill.setAlphaF(0.45f);
            painter->setPen(Qt::NoPen);
            painter->setBrush(fill);
            // The lower corners swap places to go round the outline; in stored order the polygon
            // would cross itself.
            painter->drawPolygon(QPolygonF({upperLeft, upperRight, lowerRight, lowerLeft}));
            continue;
        }
        const double width = std::max(0.5, borderWidth(height / 14));
        painter->setPen(QPen(paintColor(m_markupType == StrikeOut ? QColor(Qt::red) : QColor(Qt::blue)), width));
        // Share of the way from the lower to the upper edge: between y 200 and 220 a strike-out
        // lies at 210, an underline at 202.
        const double at = m_markupType == StrikeOut ? 0.5 : 0.1;
        painter->drawLine(lowerLeft + (upperLeft - lowerLeft) * at, lowerRight + (upperRight - lowerRight) * at);
    }
    painter->restore();
}

void PDFAnnotationMarkup::readProperties(QPDFObjectHandle dictionary, const PDFAnnotationReadContext &context)
{
    PDFAnnotation::readProperties(dictionary, context);
    const std::string subtype = dictionary.getKey("/Subtype").isName() ? dictionary.getKey("/Subtype").getName() : "";
    m_markupType = subtype == "/StrikeOut" ? StrikeOut : subtype == "/Underline" ? Underline : Highlight;
    const QPointF origin = bounds().topLeft();
    m_quadrilateralPoints.clear();
    for (const QPointF &point : PDFAnnotationValues::points(dictionary.getKey("/QuadPoints")))
        m_quadrilateralPoints.append(point - origin);
    // Integer division drops an incomplete last group: 10 points become 8.
    m_quadrilateralPoints.resize(m_quadrilateralPoints.size() / 4 * 4);
}

void PDFAnnotationMarkup::writeProperties(QPDFObjectHandle dictionary, PDFAnnotationWriteContext &context) const
{
    PDFAnnotation::writeProperties(dictionary, context);
    QList<QPointF> points;
    for (const QList<QPointF> &q : quadrilaterals())
        points += q;
    // Written even when no points are stored: the whole bounds then go out as one quadrilateral.
    dictionary.replaceKey("/QuadPoints", PDFAnnotationValues::pointArray(points));
}
