#include "DocumentPrintJob.h"

#include "PDFExporter.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"

#include <QCoreApplication>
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
    return std::unique_ptr<DocumentPrintJob>(
        new DocumentPrintJob(std::move(*composed), std::move(folder), composedPath, composedLayout));
}

DocumentPrintJob::DocumentPrintJob(PDFExportPlan composed, std::unique_ptr<QTemporaryDir> folder,
                                   QString composedPath, const PDFPaperLayout &layout)
    : m_composed(std::move(composed)), m_folder(std::move(folder)), m_composedPath(std::move(composedPath)),
      m_layout(layout)
{
}

DocumentPrintJob::~DocumentPrintJob() = default;

ExportResult DocumentPrintJob::writeTo(const QString &path, ExportProgress &progress)
{
    ExportResult composed = m_composed.run(progress);
    if (!composed.succeeded())
        return {{}, composed.errorMessage, composed.cancelled};
    const QString printing = tr("Printing…");
    ExportResult result;
    const bool written = m_layout.write(
        m_composedPath, path,
        [&](int done, int total) {
            progress.report(printing, tr("Page %1 of %2").arg(done).arg(total), done, total);
            return !progress.isCancelled();
        },
        &result.errorMessage);
    if (written)
        result.writtenFiles.append(path);
    else if (result.errorMessage.isEmpty())
        result.cancelled = true;
    return result;
}
