/*
 * Copies a list of annotations while keeping parents and popups together. Both public functions
 * run the same routine and differ only in the member function that makes each copy.
 */
#include "PDFAnnotationCopies.h"

#include "PDFAnnotation.h"
#include "PDFAnnotationPopup.h"

#include <map>

namespace PDFAnnotationCopies {

namespace {

QList<std::shared_ptr<PDFAnnotation>> made(const QList<std::shared_ptr<PDFAnnotation>> &annotations,
                                           std::shared_ptr<PDFAnnotation> (PDFAnnotation::*make)() const)
{
    QList<std::shared_ptr<PDFAnnotation>> result;
    // Maps each original to its copy, so that links between originals can be carried over to the
    // copies.
    std::map<const PDFAnnotation *, std::shared_ptr<PDFAnnotation>> copyOf;
    for (const auto &annotation : annotations) {
        result.append(((*annotation).*make)());
        copyOf.emplace(annotation.get(), result.last());
    }
    // A second pass is needed because a popup may stand after its parent in the list. A popup that
    // is not on the list is not found, and the parent's copy keeps what make gave it.
    for (const auto &annotation : annotations) {
        const auto popup = annotation->popup();
        const auto found = popup ? copyOf.find(popup.get()) : copyOf.end();
        if (found != copyOf.end() && found->second->kind() == PDFAnnotation::Kind::Popup)
            copyOf.at(annotation.get())->setPopup(std::static_pointer_cast<PDFAnnotationPopup>(found->second));
    }
    return result;
}

} // namespace

QList<std::shared_ptr<PDFAnnotation>> copies(const QList<std::shared_ptr<PDFAnnotation>> &annotations)
{
    return made(annotations, &PDFAnnotation::copy);
}

QList<std::shared_ptr<PDFAnnotation>> duplicates(const QList<std::shared_ptr<PDFAnnotation>> &annotations)
{
    return made(annotations, &PDFAnnotation::duplicate);
}

} // namespace PDFAnnotationCopies
