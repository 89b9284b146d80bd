/*
 * Answers from the shape when there is one, else from the annotation; a value holding neither
 * gives an empty rectangle or an invalid QVariant.
 */
#include "document/OVSelectableObject.h"

#include "model/shapes/OVShape.h"
#include "platform/pdf/PDFAnnotation.h"

QRectF OVSelectableObject::bounds() const
{
    if (shape)
        return shape->bounds();
    if (annotation)
        return annotation->bounds();
    return QRectF();
}

QVariant OVSelectableObject::toVariant() const
{
    if (shape)
        return QVariant::fromValue(shape);
    if (annotation)
        return QVariant::fromValue(annotation);
    return QVariant();
}
