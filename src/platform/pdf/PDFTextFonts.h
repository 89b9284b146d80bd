#pragma once

#include "PDFPageText.h"

#include <QByteArray>
#include <QStringList>

#include <memory>
#include <vector>

class PDFSource;

// The fonts a page's words are set in, as the file names them (without the
// subset prefix of an embedded subset) and at the size they are drawn.
//
// Read with poppler's C++ interface, the one that reports fonts with text,
// from the PDF's bytes; words are matched to the page text's words by their
// text, in order. A word the reading does not match, a file it cannot open
// (one that needs a user password) or a build without that interface gives
// fonts with no name.
namespace PDFTextFonts {

// False in a build without poppler's C++ interface: every font has no name.
bool available();

// One font per entry of words, the texts of the words of page pageIndex.
std::vector<PDFTextFont> read(const QByteArray &pdf, int pageIndex, const QStringList &words);

// The font reader of page pageIndex of source, for PDFPageText. It does not
// keep the source alive.
PDFPageText::FontReader reader(const std::shared_ptr<PDFSource> &source, int pageIndex);

} // namespace PDFTextFonts
