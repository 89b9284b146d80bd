/*
 * Draws, copies and stores an ellipse annotation. Stroke colour and border come from the base
 * class; only the fill is kept here, and an invalid colour means no fill throughout. Reading and
 * writing let the base class go first, then handle the /IC entry.
 */
#include "PDFAnnotationCircle.h"

#include "private/PDFAnnotationValues.h"
#include "PDFBorder.h"

#include <QPainter>

#include <qpdf/QPDFObjectHandle.hh>

std::shared_ptr<PDFAnnotation> PDFAnnotationCircle::duplicate() const
{
    auto circle = std::make_shared<PDFAnnotationCircle>();
    copyPropertiesTo(*circle);
    // The fill is copied by hand because the base class knows nothing of it.
    circle->m_interiorColor = m_interiorColor;
    return circle;
}

void PDFAnnotationCircle::setInteriorColor(const QColor &color)
{
    m_interiorColor = color;
    didChange();
}

void PDFAnnotationCircle::paintAppearance(QPainter *painter) const
{
    // The stroke stays inside the bounds.
    const double width = borderWidth(1);
    // A pen straddles its path, so each side moves in by half the width: with a width of 2, bounds
    // of 100 by 50 give an ellipse of 98 by 48.
    const QRectF r = bounds().adjusted(width / 2, width / 2, -width / 2, -width / 2);
    painter->save();
    painter->setPen(width > 0 ? (border() ? border()->pen(paintColor()) : QPen(paintColor(), width)) : QPen(Qt::NoPen));
    painter->setBrush(m_interiorColor.isValid() ? QBrush(m_interiorColor) : QBrush(Qt::NoBrush));
    painter->drawEllipse(r);
    painter->restore();
}

void PDFAnnotationCircle::readProperties(QPDFObjectHandle dictionary, const PDFAnnotationReadContext &context)
{
    PDFAnnotation::readProperties(dictionary, context);
    m_interiorColor = PDFAnnotationValues::color(dictionary.getKey("/IC"));
}

void PDFAnnotationCircle::writeProperties(QPDFObjectHandle dictionary, PDFAnnotationWriteContext &context) const
{
    PDFAnnotation::writeProperties(dictionary, context);
    // Removing the key matters as much as setting it: a fill already in the dictionary would
    // otherwise outlive its removal here.
    if (m_interiorColor.isValid())
        dictionary.replaceKey("/IC", PDFAnnotationValues::colorArray(m_interiorColor));
    else
        dictionary.removeKey("/IC");
}
