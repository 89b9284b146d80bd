/*
 * Turns the untyped object of a notification into the typed value the inspector works with, and
 * compares the two.
 */
#include "inspectors/OVInspectedObject.h"

#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVShape.h"
#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFOutline.h"

OVInspectedObject OVInspectedObject::fromVariant(const QVariant &object)
{
    if (object.canConvert<std::shared_ptr<OVShape>>()) {
        // A variant can hold the right type with a null pointer in it; that falls through to the
        // empty result.
        if (auto shape = object.value<std::shared_ptr<OVShape>>())
            return of(OVSelectableObject::of(shape));
    }
    if (object.canConvert<std::shared_ptr<PDFAnnotation>>()) {
        if (auto annotation = object.value<std::shared_ptr<PDFAnnotation>>())
            return of(OVSelectableObject::of(annotation));
    }
    if (object.canConvert<std::shared_ptr<OVPDFPage>>()) {
        if (auto page = object.value<std::shared_ptr<OVPDFPage>>())
            return of(std::shared_ptr<PDFPage>(std::move(page)));
    }
    if (object.canConvert<std::shared_ptr<PDFOutline>>()) {
        if (auto outline = object.value<std::shared_ptr<PDFOutline>>())
            return of(std::move(outline));
    }
    return {};
}

bool OVInspectedObject::isNamedBy(const QVariant &object) const
{
    // An inspected page is not matched here. Without the first test an empty object would equal
    // any unknown variant, as both are null.
    return (!pageObject.isNull() || outline) && fromVariant(object) == *this;
}
