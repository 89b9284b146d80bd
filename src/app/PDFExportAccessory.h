#pragma once

#include "storage/export/ExportFilter.h"
#include "storage/export/ExportSecurity.h"

#include <QWidget>

#include <optional>

class DesktopServices;
class ExportFilterPopUp;
class PDFSecurityOptions;
struct PDFOrvelDocumentSettings;

// What the save panel of a PDF export adds: the filter the file is passed
// through, and the passwords and permissions of the files written.
class PDFExportAccessory : public QWidget
{
    Q_OBJECT
public:
    // options, when given, go above the filter (the explode's); desktop
    // opens the user's filter folder; the passwords and permissions start
    // as settings have them.
    PDFExportAccessory(const PDFOrvelDocumentSettings &settings, DesktopServices &desktop, QWidget *options = nullptr,
                       QWidget *parent = nullptr);

    std::optional<ExportFilter> filter() const;
    ExportSecurity security() const;

private:
    ExportFilterPopUp *m_filters;
    PDFSecurityOptions *m_security;
};
