#pragma once

#include <functional>
#include <memory>
#include <string>

class PDFAnnotation;
class PDFAnnotationEntries;

namespace PDFAnnotationReader {

// Makes an application's own kind of annotation for a dictionary it wrote,
// or answers null for a dictionary that is not one of its.
using KindMaker = std::function<std::shared_ptr<PDFAnnotation>(const PDFAnnotationEntries &entries)>;
// Asks maker first for every dictionary of subtype (as "/Stamp"). Register
// at start-up, before any file is read: reading does not lock the makers.
void registerKind(const std::string &subtype, KindMaker maker);

} // namespace PDFAnnotationReader
