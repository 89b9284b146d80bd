#pragma once

#include <QList>

#include <memory>
#include <vector>

#include <qpdf/QPDFObjectHandle.hh>

class PDFAnnotation;
struct PDFAnnotationWriteContext;

// Writing the kit's annotations into a PDF being written.
namespace PDFAnnotationWriter {

// A form-field widget as written, for the form's field tree.
struct WrittenWidget {
    const PDFAnnotation *annotation;
    QPDFObjectHandle object;
};

// Writes annotations onto context.pageObject as its /Annots, with popups
// linked to their parents, and gives the widgets written. Those that lead
// only to a page the file does not hold are left out.
std::vector<WrittenWidget> writePageAnnotations(const QList<std::shared_ptr<PDFAnnotation>> &annotations,
                                                PDFAnnotationWriteContext &context);

// One annotation as an indirect dictionary of context.pdf: the entries it was
// read with that the kit does not model, its properties, and its appearance
// (the one it came with while unchanged, otherwise painted by its kind).
QPDFObjectHandle writeAnnotation(const PDFAnnotation &annotation, PDFAnnotationWriteContext &context);

// Whether the object written for one listing may stand for another listing
// of the same object: not when the writer links it to others afterwards
// (popups and their parents) or lists it in the form's field tree.
bool sharesWrittenObject(const PDFAnnotation &annotation);

} // namespace PDFAnnotationWriter
