#pragma once

#include "PDFPageText.h"

#include <memory>

class PDFSource;

// The fonts a page's words are set in, as the file names them (without the
// subset prefix of an embedded subset) and at the size they are drawn.
//
// Read with a word reader of the source when first asked for; words are
// matched to the page text's words by their text, in order. A word the
// reading does not match, or a source gone by then, gives a font with no name.
namespace PDFTextFonts {

// The font reader of page pageIndex of source, for PDFPageText. It does not
// keep the source alive.
PDFPageText::FontReader reader(const std::shared_ptr<PDFSource> &source, int pageIndex);

} // namespace PDFTextFonts
