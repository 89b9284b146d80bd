#pragma once

#include "platform/pdf/PDFBitmapFormat.h"

#include <QWidget>

class BitmapExporter;
class DesktopServices;
class ExportFilterPopUp;
struct PDFOrvelDocumentSession;
class QCheckBox;
class QComboBox;
class QSpinBox;

// What the save panel of the bitmap export adds: the format, the
// resolution (as the document last had it, 72 dots per inch at first), a
// transparent background, which is for this export only, and the filter
// the pages pass through.
class BitmapExportAccessory : public QWidget
{
    Q_OBJECT
public:
    // session (the document's) and desktop (which opens the user's filter
    // folder) must outlive the accessory.
    BitmapExportAccessory(PDFOrvelDocumentSession &session, DesktopServices &desktop, QWidget *parent = nullptr);

    PDFBitmapFormat format() const;
    unsigned dotsPerInch() const;
    bool transparentBackground() const;

    // Gives the exporter the choices and keeps format and resolution in the
    // document for its next export.
    void configure(BitmapExporter &exporter) const;

signals:
    void formatChanged();

private:
    PDFOrvelDocumentSession &m_session;
    QComboBox *m_format;
    QSpinBox *m_dotsPerInch;
    QCheckBox *m_transparent;
    ExportFilterPopUp *m_filters;
};
