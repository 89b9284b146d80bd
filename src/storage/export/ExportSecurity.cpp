/*
 * Copies a document's stored passwords and permissions into an ExportSecurity, filled by position.
 */
#include "ExportSecurity.h"

#include "document/PDFOrvelDocumentSettings.h"

ExportSecurity ExportSecurity::ofSettings(const PDFOrvelDocumentSettings &settings)
{
    return {settings.masterPassword, settings.userPassword, settings.disallowsPrinting, settings.disallowsCopying};
}
