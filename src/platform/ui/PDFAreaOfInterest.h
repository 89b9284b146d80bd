#pragma once

#include <QFlags>

// What lies under a point of a PDF view. Views that build on the PDF view
// add their own bits from 0x100 up, so the kit keeps to the low byte.
enum PDFAreaOfInterestFlag {
    kPDFNoArea = 0,
    kPDFPageArea = 1,
    kPDFTextArea = 2,
    kPDFAnnotationArea = 4,
    kPDFLinkArea = 8,
    kPDFControlArea = 16,
    kPDFTextFieldArea = 32,
    kPDFIconArea = 64,
    kPDFPopupArea = 128
};
Q_DECLARE_FLAGS(PDFAreaOfInterest, PDFAreaOfInterestFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(PDFAreaOfInterest)
