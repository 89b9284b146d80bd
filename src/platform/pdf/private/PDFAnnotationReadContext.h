#pragma once

#include "PDFLinkObjects.h"

class PDFNamedDestinations;

// What reading an annotation dictionary needs beyond the dictionary: the
// named destinations of its file and the document's pages, for its link
// targets, and the form dictionary for the fonts of field appearances.
struct PDFAnnotationReadContext {
    const PDFNamedDestinations *namedDestinations = nullptr;
    PDFLinkObjects::DestinationForObject destinationFor;
    QPDFObjectHandle acroForm;
};
