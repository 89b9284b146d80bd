#pragma once

#include <QDialog>

class PDFOrvelDocument;
class QComboBox;
class QLineEdit;

// The sheet that relabels the selected pages of a document: a start number
// (left empty for labels without numbers), a prefix, a suffix and the style
// of the numerals. OK relabels, as one undo step; Cancel changes nothing.
class RelabelPagesSheet : public QDialog
{
    Q_OBJECT
public:
    // The document must outlive the sheet.
    explicit RelabelPagesSheet(PDFOrvelDocument &document, QWidget *parent = nullptr);

    // Shows a sheet for the document over the window; it goes when closed.
    static RelabelPagesSheet *showFor(PDFOrvelDocument &document, QWidget *window);

private:
    void relabel();

    PDFOrvelDocument &m_document;
    QLineEdit *m_startNumber;
    QLineEdit *m_prefix;
    QLineEdit *m_suffix;
    QComboBox *m_numeralStyle;
};
