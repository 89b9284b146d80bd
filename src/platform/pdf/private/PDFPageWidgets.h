#pragma once

#include "platform/pdf/private/PDFStreamedObjects.h"

#include <qpdf/QPDFObjectHandle.hh>

// Whether a page has a form field among its annotations, told from the
// text of each annotation where the text can tell, and from a copy read
// alone otherwise (see PDFStreamedObjects): a long file's links are many,
// and qpdf would parse every object of the streams they are in. page is
// the page's dictionary, a copy or qpdf's. Belongs to the thread of the
// objects' QPDF; throws where an object cannot be read alone.
namespace PDFPageWidgets {

bool hasWidget(PDFStreamedObjects &objects, QPDFObjectHandle page);

} // namespace PDFPageWidgets
