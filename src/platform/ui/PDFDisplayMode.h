#pragma once

// How a PDF view arranges pages; the numbers are those stored in documents
// and settings.
enum PDFDisplayMode {
    kPDFDisplaySinglePage = 0,
    kPDFDisplaySinglePageContinuous = 1,
    kPDFDisplayTwoUp = 2,
    kPDFDisplayTwoUpContinuous = 3
};
