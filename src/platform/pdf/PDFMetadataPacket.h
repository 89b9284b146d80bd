#pragma once

#include <QDateTime>
#include <QString>

class QPDF;

// The XMP metadata of a file's catalogue, which readers show before the
// information dictionary: kept saying what the dictionary says. A file
// without metadata, or whose metadata cannot be read, is left as it is.
namespace PDFMetadataPacket {

// Sets the dc:title to title, or removes it when title is empty. Metadata
// without a title is left as it is.
void writeTitle(QPDF &pdf, const QString &title);
// Sets the producer (pdf:Producer) unless producer is empty, and the dates
// of the change (xmp:ModifyDate, xmp:MetadataDate) to modified when it is
// valid, where the metadata has them.
void writeProducerAndDate(QPDF &pdf, const QString &producer, const QDateTime &modified);

} // namespace PDFMetadataPacket
