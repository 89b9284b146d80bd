/*
 * Gathers the lines of the form widgets page by page, joins them into UTF-8 bytes, and hands these
 * to writeWholeFile() together with the message for a failed write.
 */
#include "FormDataExporter.h"

#include "WholeFileWriting.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage_FormValues.h"
#include "platform/pdf/PDFPage.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PDFOrvelDocument", text);
}

} // namespace

namespace FormDataExporter {

QByteArray formData(const PDFDocument &document)
{
    QStringList lines;
    for (int index = 0; index < document.pageCount(); ++index)
        lines += annotationWidgetFieldNamesAndUserValuesForExport(*document.pageAtIndex(index));
    return lines.join(u'\n').toUtf8();
}

ExportResult saveFormData(const OVPDFDocument &master, const QString &path)
{
    const QByteArray data = formData(master);
    // No lines join to empty bytes, so this catches a document without form fields before
    // writeWholeFile() is called.
    if (data.isEmpty()) {
        ExportResult result;
        result.errorMessage = tr("The document has no form fields to export.");
        return result;
    }
    return writeWholeFile(path, data, tr("The form data could not be written: %1"));
}

} // namespace FormDataExporter
