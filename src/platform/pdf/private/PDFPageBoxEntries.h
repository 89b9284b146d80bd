#pragma once

#include <qpdf/QPDFObjectHandle.hh>

// What a page dictionary says of its boxes and rotation, inherited entries
// included; a null handle where it says nothing.
struct PDFPageBoxEntries {
    QPDFObjectHandle media, crop, bleed, trim, art, rotate;
};
