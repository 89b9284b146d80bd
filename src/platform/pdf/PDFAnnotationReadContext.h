#pragma once

#include "PDFLinkObjects.h"

class QPDF;

// What reading an annotation dictionary needs beyond the dictionary: the file
// it is in, the document's pages for destinations, and the form dictionary
// for the fonts of field appearances.
struct PDFAnnotationReadContext {
    QPDF *pdf = nullptr;
    PDFLinkObjects::PageForObject pageFor;
    QPDFObjectHandle acroForm;
};
