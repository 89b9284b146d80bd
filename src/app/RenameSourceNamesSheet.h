#pragma once

#include <QDialog>

class PDFOrvelDocument;
class QLineEdit;

// The sheet that gives the selected pages of a document one source name.
// OK renames, as one undo step; Cancel changes nothing.
class RenameSourceNamesSheet : public QDialog
{
    Q_OBJECT
public:
    // The document must outlive the sheet.
    explicit RenameSourceNamesSheet(PDFOrvelDocument &document, QWidget *parent = nullptr);

    // Shows a sheet for the document over the window; it goes when closed.
    static RenameSourceNamesSheet *showFor(PDFOrvelDocument &document, QWidget *window);

private:
    PDFOrvelDocument &m_document;
    QLineEdit *m_name;
};
