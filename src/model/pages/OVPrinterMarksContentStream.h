#pragma once

#include "OVPrinterMarkElements.h"

#include <QByteArray>

#include <memory>

class PDFComposerItem;

// Printer's marks as PDF content-stream operators, for written files: a
// colour given in CMYK reaches the file as device CMYK, so that a mark prints
// on the plates it names; any other colour as device RGB. Alpha is not
// written: marks are opaque.
namespace OVPrinterMarksContentStream {

QByteArray operators(const OVPrinterMarkElements &elements);
// The operators as a layer of a composed page.
std::shared_ptr<PDFComposerItem> layer(const OVPrinterMarkElements &elements);

} // namespace OVPrinterMarksContentStream
