#pragma once

#include <QSet>
#include <QString>

class OVPDFPage;
class PDFDocument;

// The names the form fields of a document use, and new names none of them
// has: fields of one name share one value, so every new field needs its own.
class OVFormFieldNames
{
public:
    explicit OVFormFieldNames(const PDFDocument &document);

    // "3-0" for the first annotation of page 3: the page's number and its
    // count of annotations, counting on while a field has the name. The name
    // is then in use.
    QString takeFreeName(const OVPDFPage &page);

private:
    QSet<QString> m_used;
};
