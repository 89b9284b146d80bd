#pragma once

#include "storage/export/ExportSecurity.h"

#include <QGroupBox>

struct PDFOrvelDocumentSettings;
class QCheckBox;
class QLineEdit;

// The passwords and permissions an exported PDF is written with. They are
// the export's own: the document keeps none of them, and a panel starts
// with none but what a document read from an older package carries.
class PDFSecurityOptions : public QGroupBox
{
    Q_OBJECT
public:
    explicit PDFSecurityOptions(const PDFOrvelDocumentSettings &settings, QWidget *parent = nullptr);

    // The passwords and permissions as shown.
    ExportSecurity security() const;

private:
    QLineEdit *m_ownerPassword;
    QLineEdit *m_userPassword;
    QCheckBox *m_disallowsPrinting;
    QCheckBox *m_disallowsCopying;
};
