#pragma once

#include <QRectF>

#include <functional>
#include <memory>
#include <type_traits>

class PDFAnnotation;

// The steps every undoable change of an annotation takes, for the setters of
// this folder.
namespace AnnotationChange {

// Records inverse on the undo manager of the annotation's document.
void registerInverse(const PDFAnnotation &annotation, std::function<void()> inverse);
void markDocumentDirty(const PDFAnnotation &annotation);
// The editing view's zoom, 1 when no view shows the document.
float viewScaleFactor(const PDFAnnotation &annotation);
// The annotation's bounds grown by its redisplay margin: half its border's
// width, rounded up, and 7 view pixels.
QRectF redisplayRect(const PDFAnnotation &annotation, const QRectF &rect);
// After a property was set: stamping, the dirty mark and the notifications.
void finish(const std::shared_ptr<PDFAnnotation> &annotation);

// Registers the inverse, setting the old value back through again, then sets
// value.
template <class Kind, class Arg, class Getter, class Setter>
void set(const std::shared_ptr<Kind> &annotation, void (*again)(const std::shared_ptr<Kind> &, Arg), Getter getter,
         Setter setter, std::type_identity_t<Arg> value)
{
    registerInverse(*annotation,
                    [annotation, again, old = std::invoke(getter, *annotation)] { again(annotation, old); });
    std::invoke(setter, *annotation, value);
}

// The whole change: set, stamp, mark dirty, announce.
template <class Kind, class Arg, class Getter, class Setter>
void change(const std::shared_ptr<Kind> &annotation, void (*again)(const std::shared_ptr<Kind> &, Arg),
            Getter getter, Setter setter, std::type_identity_t<Arg> value)
{
    set(annotation, again, getter, setter, value);
    finish(annotation);
}

} // namespace AnnotationChange
