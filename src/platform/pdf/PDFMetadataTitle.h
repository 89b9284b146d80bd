#pragma once

#include <QString>

class QPDF;

// The title a file's XMP metadata gives, which readers show before the
// information dictionary's.
namespace PDFMetadataTitle {

// Sets the dc:title of the catalogue's metadata stream to title, or removes
// it when title is empty. A file without metadata, or whose metadata has no
// title, is left as it is.
void write(QPDF &pdf, const QString &title);

} // namespace PDFMetadataTitle
