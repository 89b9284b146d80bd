#include "DocumentPrintJob.h"

#include "PDFExporter.h"
#include "model/pages/OVPDFDocument.h"

#include <QCoreApplication>


namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PDFOrvelDocument", text);
}

} // namespace

std::unique_ptr<DocumentPrintJob> DocumentPrintJob::plan(DocumentSettingsContext &document, const OVPDFDocument &pages,
                                                         const PDFPaperLayout &layout, QString *errorMessage)
{
    PDFExporter exporter(document, pages);
    // The composed pages only pass through this process: no passwords.
    exporter.setSecurity({});
    // Composed as the export writes the document, whatever is printed of
    // it: the layout names the printed pages by their place in it. Where
    // the file goes is known when it is written.
    std::optional<PDFExportPlan> printed = exporter.planDocument({}, errorMessage);
    if (!printed)
        return nullptr;
    printed->setProgressText(tr("Preparing the pages for printing…"));
    // Laid out as they are composed, in memory: writing the composed pages
    // and reading them again would double the work.
    printed->layOutOnPaper(layout);
    return std::unique_ptr<DocumentPrintJob>(new DocumentPrintJob(std::move(*printed)));
}

DocumentPrintJob::DocumentPrintJob(PDFExportPlan printed) : m_printed(std::move(printed)) {}

DocumentPrintJob::~DocumentPrintJob() = default;

ExportResult DocumentPrintJob::writeTo(const QString &path, ExportProgress &progress)
{
    m_printed.setPath(path);
    return m_printed.run(progress);
}
