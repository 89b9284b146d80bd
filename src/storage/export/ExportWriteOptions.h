#pragma once

#include "ExportSecurity.h"

#include <QString>
#include <QVariantMap>

// The options an exported PDF is written with.
namespace ExportWriteOptions {

// "PDFOrvel" and the application's version: the creator of every exported
// file, set on the written file only.
QString creator();

// The creator, and the export's passwords and permissions. The permissions
// withheld are withheld whichever passwords are set; without an owner
// password a random one is made, so that no password a reader knows lifts
// them.
QVariantMap forSecurity(const ExportSecurity &security);

} // namespace ExportWriteOptions
