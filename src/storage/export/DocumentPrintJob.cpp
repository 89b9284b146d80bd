#include "DocumentPrintJob.h"

#include "PDFExporter.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PDFOrvelDocument", text);
}

} // namespace

std::unique_ptr<DocumentPrintJob> DocumentPrintJob::plan(PDFOrvelDocument &document, const OVPDFDocument &pages,
                                                         const PDFPaperLayout &layout, QString *errorMessage)
{
    PDFExporter exporter(document, pages);
    // The composed pages only pass through this process: no passwords.
    exporter.setSecurity({});
    // Only the pages printed are composed; the layout then names them by
    // their place in the composed file. Where the file goes is known when
    // it is written.
    QList<int> chosen = layout.pages;
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    std::optional<PDFExportPlan> printed = chosen.isEmpty() ? exporter.planDocument({}, errorMessage)
                                                            : exporter.planPages(chosen, {}, errorMessage);
    if (!printed)
        return nullptr;
    printed->setProgressText(tr("Preparing the pages for printing…"));
    PDFPaperLayout composedLayout = layout;
    for (int &page : composedLayout.pages)
        page = int(chosen.indexOf(page));
    // Laid out as they are composed, in memory: writing the composed pages
    // and reading them again would double the work.
    printed->layOutOnPaper(composedLayout);
    return std::unique_ptr<DocumentPrintJob>(new DocumentPrintJob(std::move(*printed)));
}

DocumentPrintJob::DocumentPrintJob(PDFExportPlan printed) : m_printed(std::move(printed)) {}

DocumentPrintJob::~DocumentPrintJob() = default;

ExportResult DocumentPrintJob::writeTo(const QString &path, ExportProgress &progress)
{
    m_printed.setPath(path);
    return m_printed.run(progress);
}
