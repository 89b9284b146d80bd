#pragma once

#include "PDFAnnotation.h"

#include <QList>
#include <QPointF>

// A highlight, strike-out or underline over text.
class PDFAnnotationMarkup : public PDFAnnotation
{
public:
    // Values as stored in documents and scripts.
    enum MarkupType { Highlight = 0, StrikeOut = 1, Underline = 2 };

    using PDFAnnotation::PDFAnnotation;

    Kind kind() const override { return Kind::Markup; }
    // "Highlight", "StrikeOut" or "Underline".
    QString type() const override;
    std::shared_ptr<PDFAnnotation> duplicate() const override;

    MarkupType markupType() const { return m_markupType; }
    void setMarkupType(MarkupType type);
    // Groups of four corners, relative to the bounds' origin: upper left,
    // upper right, lower left, lower right of each marked area. Empty marks
    // the whole bounds.
    QList<QPointF> quadrilateralPoints() const { return m_quadrilateralPoints; }
    void setQuadrilateralPoints(const QList<QPointF> &points);

    void paintAppearance(QPainter *painter) const override;
    void readProperties(QPDFObjectHandle dictionary, const PDFAnnotationReadContext &context) override;
    void writeProperties(QPDFObjectHandle dictionary, PDFAnnotationWriteContext &context) const override;

private:
    // The marked areas in user space, each as its four corners.
    QList<QList<QPointF>> quadrilaterals() const;

    MarkupType m_markupType = Highlight;
    QList<QPointF> m_quadrilateralPoints;
};
