#pragma once

#include "PDFPageGeometry.h"

#include <optional>
#include <vector>

// What a write job writes of one page in place of what the page holds, so
// that a form of the document other than the one shown (a package's master:
// the pages as their file had them) is written without changing the pages.
struct PDFPageWriteOverride {
    // The boxes and rotation written; the page's own when empty.
    std::optional<PDFPageGeometry> geometry;
    // The page's PDF content alone, without the layers its kind adds.
    bool contentOnly = false;
};

// By page index; pages past the end are written as they are.
using PDFPageWriteOverrides = std::vector<PDFPageWriteOverride>;
