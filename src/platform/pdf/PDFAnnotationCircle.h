/*
 * Declares the ellipse annotation, which adds a fill to what every annotation has and overrides
 * painting, reading and writing to take account of it.
 */
#pragma once

#include "PDFAnnotation.h"

// An ellipse drawn on the page, inside its bounds.
class PDFAnnotationCircle : public PDFAnnotation
{
public:
    using PDFAnnotation::PDFAnnotation;

    Kind kind() const override { return Kind::Circle; }
    QString type() const override { return QStringLiteral("Circle"); }
    std::shared_ptr<PDFAnnotation> duplicate() const override;

    // The fill; invalid for none.
    QColor interiorColor() const { return m_interiorColor; }
    void setInteriorColor(const QColor &color);

    void paintAppearance(QPainter *painter) const override;
    void readProperties(QPDFObjectHandle dictionary, const PDFAnnotationReadContext &context) override;
    void writeProperties(QPDFObjectHandle dictionary, PDFAnnotationWriteContext &context) const override;

private:
    // Default-constructed, and so invalid: a new circle has no fill until one is set or read.
    QColor m_interiorColor;
};
