#pragma once

#include "storage/export/ExportFilter.h"

#include <QWidget>

#include <optional>

class DesktopServices;
class ExportFilterPopUp;
class PDFOrvelDocument;
class PDFSecurityOptions;

// What the save panel of a PDF export adds: the filter the file is passed
// through, and the document's passwords and permissions.
class PDFExportAccessory : public QWidget
{
    Q_OBJECT
public:
    // options, when given, go above the filter (the explode's); desktop
    // opens the user's filter folder.
    PDFExportAccessory(PDFOrvelDocument &document, DesktopServices &desktop, QWidget *options = nullptr,
                       QWidget *parent = nullptr);

    std::optional<ExportFilter> filter() const;
    // The export goes ahead: the passwords and permissions as shown become
    // the document's.
    void applySecurity();

private:
    ExportFilterPopUp *m_filters;
    PDFSecurityOptions *m_security;
};
