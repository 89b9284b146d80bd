#pragma once

#include "model/pages/OVPrinterMarkElements.h"
#include "platform/pdf/PDFDisplayBox.h"

class OVImpositionTemplate;
class OVPDFSheetSide;
struct OVImpositionSheetSettings;

// The printer's marks of a laid-out sheet side: each slot's frame, each
// slot's bleed and trim corner marks, then the registration marks, the colour
// and gray bars, the plate letters and the corner marks of the side's own
// bleed and trim boxes where the template sets those boxes. A mark kind is on
// when the document's settings or the template switch it on. Marks are
// placed around the slots, or around the pages in them (box: the box pages
// are shown in).
namespace OVSheetSideMarks {

OVPrinterMarkElements marksForSide(const OVPDFSheetSide &side, const OVImpositionTemplate &imposition,
                                   const OVImpositionSheetSettings &settings, PDFDisplayBox box);

} // namespace OVSheetSideMarks
