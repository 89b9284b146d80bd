#pragma once

#include "platform/pdf/PDFAnnotationKinds.h"
#include "PDFLinkObjects.h"

#include <QList>

#include <functional>
#include <memory>
#include <string>

class PDFAnnotation;
class PDFSource;
struct PDFAnnotationReadContext;

// Reading a page's annotation dictionaries into the kit's annotation kinds.
namespace PDFAnnotationReader {

// The annotations of page pageIndex of source, bottom first, popups linked
// to their parents; each keeps its dictionary and appearance as its origin.
// Without destinationFor they are read to be drawn: no action or destination is
// read, which would look names up through the whole name tree and keep it.
QList<std::shared_ptr<PDFAnnotation>> readPageAnnotations(const std::shared_ptr<PDFSource> &source, int pageIndex,
                                                          const PDFLinkObjects::DestinationForObject &destinationFor);

// An empty annotation of the kind the dictionary describes.
std::shared_ptr<PDFAnnotation> makeAnnotation(QPDFObjectHandle dictionary);

// Reads the dictionary into annotation: the kit's entries, then the
// annotation's own.
void readAnnotation(PDFAnnotation &annotation, QPDFObjectHandle dictionary, const PDFAnnotationReadContext &context);

} // namespace PDFAnnotationReader
