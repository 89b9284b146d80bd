#pragma once

#include <QByteArray>

#include <optional>

class PDFPage;

// The FDF object of the annotation at index of the page's annotations: the
// entries of its dictionary, without the enclosing "<<" and ">>", as the FDF
// export writes them for object number objectNumber. The export numbers the
// annotations it writes one after another over the pages; a popup on the
// same page is referred to by the number it gets that way. None when there
// is no annotation at index, it has no subtype, or the page is in no
// document.
std::optional<QByteArray> FDFStringForAnnotationAtIndexForObjectRefNumber(const PDFPage &page, int index,
                                                                          int objectNumber);
