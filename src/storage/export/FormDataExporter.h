#pragma once

#include "ExportResult.h"

#include <QByteArray>
#include <QString>

class OVPDFDocument;
class PDFDocument;

// Writes the values of a document's form fields as comma-separated lines:
// one per text, choice or button widget, in page and stacking order, each
// "name,value" or, for a button, "name,on-state value,state". Reads the
// model, so it runs on the main thread.
namespace FormDataExporter {

// The file's UTF-8 bytes: the lines separated by line feeds, the last one
// without. Empty when the pages have no form field.
QByteArray formData(const PDFDocument &document);

// Writes the form values of the master's pages to path, completely or
// not at all; a document without form fields writes nothing.
ExportResult saveFormData(const OVPDFDocument &master, const QString &path);

} // namespace FormDataExporter
