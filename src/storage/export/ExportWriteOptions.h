#pragma once

#include <QString>
#include <QVariantMap>

struct PDFOrvelDocumentSettings;

// The options an exported PDF is written with.
namespace ExportWriteOptions {

// "PDFOrvel" and the application's version: the creator of every exported
// file, set on the written file only.
QString creator();

// The creator, and the document's passwords and permissions. The
// permissions the document withholds are withheld whichever passwords are
// set; without an owner password a random one is made, so that no password
// a reader knows lifts them.
QVariantMap forSettings(const PDFOrvelDocumentSettings &settings);

} // namespace ExportWriteOptions
