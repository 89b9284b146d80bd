#pragma once

#include <QGroupBox>

class PDFOrvelDocument;
class QCheckBox;
class QLineEdit;

// The passwords and permissions an exported PDF is written with: the
// document's own, shown as they are and changed in the document when the
// export goes ahead.
class PDFSecurityOptions : public QGroupBox
{
    Q_OBJECT
public:
    // document must outlive the box.
    explicit PDFSecurityOptions(PDFOrvelDocument &document, QWidget *parent = nullptr);

    // Stores what the user changed in the document, as one undo step.
    void applyToDocument();

private:
    PDFOrvelDocument &m_document;
    QLineEdit *m_ownerPassword;
    QLineEdit *m_userPassword;
    QCheckBox *m_disallowsPrinting;
    QCheckBox *m_disallowsCopying;
};
