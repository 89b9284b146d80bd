#pragma once

#include <QString>

struct PDFOrvelDocumentSettings;

// The passwords and permissions one export writes its files with. They
// belong to that export: the document keeps none of them.
struct ExportSecurity {
    QString ownerPassword;
    QString userPassword;
    bool disallowsPrinting = false;
    bool disallowsCopying = false;

    // What a document read from an older package still carries.
    static ExportSecurity ofSettings(const PDFOrvelDocumentSettings &settings);
};
