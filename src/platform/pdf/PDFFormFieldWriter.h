#pragma once

#include "PDFAnnotationWriter.h"

#include <QByteArray>

#include <map>
#include <vector>

class QPDF;

// Writing the document's form: the field tree over the widgets written and
// the form dictionary, so that field values and widgets agree.
namespace PDFFormFieldWriter {

// Builds /AcroForm in pdf from the widgets written, their fully qualified
// names split into the field tree; widgets sharing a name become the kids of
// one field. The resources and settings of original (a form dictionary of
// another file, or null) come along; fonts are added to the resources. A
// form of original is written even without widgets, and keeps asking
// readers to make appearances where it did.
void writeForm(QPDF &pdf, const std::vector<PDFAnnotationWriter::WrittenWidget> &widgets, QPDFObjectHandle original,
               const std::map<QByteArray, QByteArray> &fonts);

} // namespace PDFFormFieldWriter
