/*
 * Collects the field names of a document's widgets once, at construction, then hands out names
 * outside that set, adding each to it.
 */
#include "OVFormFieldNames.h"

#include "OVPDFPage.h"
#include "platform/pdf/PDFAnnotationWidget.h"
#include "platform/pdf/PDFDocument.h"

OVFormFieldNames::OVFormFieldNames(const PDFDocument &document)
{
    for (int index = 0; index < document.pageCount(); ++index)
        for (const auto &annotation : document.pageAtIndex(index)->annotations())
            if (const auto *widget = dynamic_cast<const PDFAnnotationWidget *>(annotation.get()))
                m_used.insert(widget->fieldName());
}

QString OVFormFieldNames::takeFreeName(const OVPDFPage &page)
{
    // On page 3 with 2 annotations and "3-2" in use, the result is "3-3".
    int number = int(page.annotations().size());
    QString name;
    do
        name = QStringLiteral("%1-%2").arg(page.userIndexInDocument()).arg(number++);
    while (m_used.contains(name));
    m_used.insert(name);
    return name;
}
