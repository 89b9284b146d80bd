#pragma once

#include "storage/export/ExplodeNaming.h"

#include <QGroupBox>

struct PDFOrvelDocumentSession;
class QCheckBox;
class QComboBox;
class QSpinBox;

// The explode's choices in its save panel: pages per file (one at least),
// files numbered from a first number or named by page labels, and names
// that begin with each file's source name. They start as the document last
// had them.
class ExplodeOptions : public QGroupBox
{
    Q_OBJECT
public:
    // session (the document's) must outlive the options.
    explicit ExplodeOptions(PDFOrvelDocumentSession &session, QWidget *parent = nullptr);

    // The naming of the files for the folder and name the user confirmed.
    ExplodeNaming naming(const QString &basePath) const;
    // Keeps the choices in the document for its next explode.
    void storeInDocument() const;

private:
    void numberingChanged();

    PDFOrvelDocumentSession &m_session;
    QSpinBox *m_pagesPerFile;
    QComboBox *m_numbering;
    QSpinBox *m_firstNumber;
    QCheckBox *m_sourceNames;
};
