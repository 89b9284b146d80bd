#pragma once

#include <QList>

#include <memory>

class PDFAnnotation;

namespace PDFAnnotationCopies {

// Independent copies of annotations, in order; a popup on the list stays the
// popup of its parent's copy, one that is not comes along with its parent's.
QList<std::shared_ptr<PDFAnnotation>> copies(const QList<std::shared_ptr<PDFAnnotation>> &annotations);
// The same of duplicates (PDFAnnotation::duplicate()), which keep their dates.
QList<std::shared_ptr<PDFAnnotation>> duplicates(const QList<std::shared_ptr<PDFAnnotation>> &annotations);

} // namespace PDFAnnotationCopies
