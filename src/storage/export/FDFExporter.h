#pragma once

#include "ExportResult.h"

#include <QByteArray>
#include <QList>
#include <QString>

class OVPDFDocument;
class PDFDocument;

// Writes the annotations of a document's pages as an FDF 1.2 file, which
// names the PDF file the annotations belong to. Reads the model, so it runs
// on the main thread.
namespace FDFExporter {

// The file's bytes: one object per annotation of the document's pages that
// the pages layer gives an FDF text for, numbered from 1 in page and stacking
// order, then the catalogue. documentPath is the file named; fileID the
// entries of its file identifier, written only when there are exactly two.
QByteArray FDFData(const PDFDocument &document, const QString &documentPath, const QList<QByteArray> &fileID);

// The entries of the file identifier of the PDF the master's first page
// is read from; none without pages or identifier.
QList<QByteArray> fileIDStrings(const OVPDFDocument &master);

// The path the FDF file names for a document saved at documentFilePath: a
// package "Report.pdfw" names "Report.pdf". Without a file, the path the
// master PDF was read from.
QString annotatedFilePath(const OVPDFDocument &master, const QString &documentFilePath);

// Writes the FDF file of the master's pages to path, completely or not
// at all. documentFilePath is where the document is saved, empty when it
// has no file.
ExportResult saveAnnotationsAsFDF(const OVPDFDocument &master, const QString &path,
                                  const QString &documentFilePath);

} // namespace FDFExporter
