#pragma once

#include <QRectF>
#include <QVariant>

#include <memory>

class OVShape;
class PDFAnnotation;

// An object on a page that the editing view can select and the inspector can
// show: one of the editor's drawing objects or an annotation, or nothing.
struct OVSelectableObject
{
    std::shared_ptr<OVShape> shape;
    std::shared_ptr<PDFAnnotation> annotation;

    static OVSelectableObject of(std::shared_ptr<OVShape> shape) { return {std::move(shape), nullptr}; }
    static OVSelectableObject of(std::shared_ptr<PDFAnnotation> annotation) { return {nullptr, std::move(annotation)}; }

    bool isNull() const { return !shape && !annotation; }
    bool operator==(const OVSelectableObject &other) const = default;

    // Its bounds in page space; the zero rectangle for nothing.
    QRectF bounds() const;
    // The object's shared pointer as a notification carries it under "object".
    QVariant toVariant() const;
};
