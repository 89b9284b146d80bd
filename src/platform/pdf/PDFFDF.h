#pragma once

#include <QByteArray>
#include <QList>

#include <memory>
#include <optional>

class PDFAnnotation;

// Annotations in FDF files, which are written in PDF syntax.
namespace PDFFDF {

struct Annotation
{
    std::shared_ptr<PDFAnnotation> annotation;
    // The index of the page it belongs on, 0 for the first.
    int pageIndex = 0;
};

enum class ReadFailure { None, NotFDF, Damaged, NoAnnotations };

// The annotations of an FDF file, in its order: every dictionary of its list
// typed as an annotation of one of subtypes (names without their slash), with
// a rectangle and a page; a damaged one, or one of no kind the kit knows, is
// left out. An annotation whose Popup entry refers to a popup read for the
// same page has that popup. *failure says why nothing could be read.
QList<Annotation> readAnnotations(const QByteArray &data, const QList<QByteArray> &subtypes, ReadFailure *failure);

// The entries of the annotation's FDF object, between "<<" and ">>", as the
// kit writes its dictionary into a PDF and without its appearance: those of
// the FDF list of entries that it holds with the kind of value the list
// gives, in that order, with pageIndex as its page and, when it has one, a
// reference to object popupObjectNumber as its popup. None when the entries
// cannot be read.
std::optional<QByteArray> annotationEntries(const PDFAnnotation &annotation, int pageIndex,
                                            std::optional<int> popupObjectNumber);

} // namespace PDFFDF
