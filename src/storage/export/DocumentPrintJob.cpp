#include "DocumentPrintJob.h"

#include "PDFExporter.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/pdf/PDFWriteJob.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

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
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid()) {
        if (errorMessage)
            *errorMessage = folder->errorString();
        return nullptr;
    }
    const QString composedPath = folder->filePath(QStringLiteral("composed.pdf"));
    PDFExporter exporter(document, pages);
    // The composed pages only pass through this process: no passwords.
    exporter.setSecurity({});
    // Only the pages printed are composed; the layout then names them by
    // their place in the composed file.
    QList<int> chosen = layout.pages;
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    std::optional<PDFExportPlan> composed = chosen.isEmpty() ? exporter.planDocument(composedPath, errorMessage)
                                                             : exporter.planPages(chosen, composedPath, errorMessage);
    if (!composed)
        return nullptr;
    composed->setProgressText(tr("Preparing the pages for printing…"));
    PDFPaperLayout composedLayout = layout;
    for (int &page : composedLayout.pages)
        page = int(chosen.indexOf(page));
    // Laid out as they are composed, in memory: writing the composed pages
    // and reading them again would double the work.
    composed->layOutOnPaper(composedLayout);
    return std::unique_ptr<DocumentPrintJob>(
        new DocumentPrintJob(std::move(*composed), std::move(folder), composedPath));
}

DocumentPrintJob::DocumentPrintJob(PDFExportPlan composed, std::unique_ptr<QTemporaryDir> folder,
                                   QString composedPath)
    : m_composed(std::move(composed)), m_folder(std::move(folder)), m_composedPath(std::move(composedPath))
{
}

DocumentPrintJob::~DocumentPrintJob() = default;

ExportResult DocumentPrintJob::writeTo(const QString &path, ExportProgress &progress)
{
    ExportResult composed = m_composed.run(progress);
    if (!composed.succeeded())
        return {{}, composed.errorMessage, composed.cancelled};
    ExportResult result;
    QFile printed(m_composedPath);
    if (!printed.open(QIODevice::ReadOnly))
        result.errorMessage = printed.errorString();
    else if (PDFWriteJob::saveData(printed.readAll(), path, &result.errorMessage))
        result.writtenFiles.append(path);
    return result;
}
