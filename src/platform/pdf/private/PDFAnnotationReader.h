#pragma once

#include "PDFLinkObjects.h"

#include <QList>

#include <functional>
#include <memory>
#include <string>

class PDFAnnotation;
class PDFSource;

// Reading a page's annotation dictionaries into the kit's annotation kinds.
namespace PDFAnnotationReader {

// The annotations of page pageIndex of source, bottom first, popups linked
// to their parents; each keeps its dictionary and appearance as its origin.
QList<std::shared_ptr<PDFAnnotation>> readPageAnnotations(const std::shared_ptr<PDFSource> &source, int pageIndex,
                                                          const PDFLinkObjects::PageForObject &pageFor);

// An empty annotation of the kind the dictionary describes.
std::shared_ptr<PDFAnnotation> makeAnnotation(QPDFObjectHandle dictionary);

// Makes an application's own kind of annotation for a dictionary it wrote,
// or answers null for a dictionary that is not one of its.
using KindMaker = std::function<std::shared_ptr<PDFAnnotation>(QPDFObjectHandle dictionary)>;
// Asks maker first for every dictionary of subtype (as "/Stamp"). Register
// at start-up, before any file is read: reading does not lock the makers.
void registerKind(const std::string &subtype, KindMaker maker);

} // namespace PDFAnnotationReader
