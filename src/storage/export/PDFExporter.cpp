/*
 * Turns a choice of pages into a PDFExportPlan. Each planning method checks its input, sets up
 * RenderingForExport, takes the write jobs from the model and adds them to a plan from newPlan().
 * The whole document gives its job directly, while the other methods go through jobForPages(),
 * which copies pages. With a filter set, the jobs get empty options and the plan keeps the real
 * ones for the filtered file, so filter and security must be set before planning.
 */
#include "PDFExporter.h"

#include "EvenOddNaming.h"
#include "ExportWriteOptions.h"
#include "RenderingForExport.h"
#include "document/DocumentSettingsContext.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/pdf/PDFWriteJob.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PDFOrvelDocument", text);
}

// Lets a planning method give its reason and fail in one return statement; errorMessage may be
// null.
std::optional<PDFExportPlan> refused(QString *errorMessage, const QString &reason)
{
    if (errorMessage)
        *errorMessage = reason;
    return std::nullopt;
}

} // namespace

// Both arguments are held by reference and must outlive the exporter. The security is taken from
// the settings once, here, so a later change to them needs setSecurity().
PDFExporter::PDFExporter(DocumentSettingsContext &document, const OVPDFDocument &pages)
    : m_document(document), m_pages(pages), m_security(ExportSecurity::ofSettings(document.settings()))
{
}

QVariantMap PDFExporter::writeOptions() const
{
    return ExportWriteOptions::forSecurity(m_security);
}

PDFExportPlan PDFExporter::newPlan(const QString &progressText) const
{
    PDFExportPlan plan;
    plan.setProgressText(progressText);
    if (m_filter)
        plan.setFilter(*m_filter, writeOptions());
    return plan;
}

std::optional<PDFExportPlan> PDFExporter::planDocument(const QString &path, QString *errorMessage) const
{
    if (m_pages.pageCount() == 0)
        return refused(errorMessage, tr("The document has no pages to export."));
    const RenderingForExport rendering(m_document);
    // A filtered file takes the passwords after the filter.
    std::unique_ptr<PDFWriteJob> job = m_pages.writeJob(m_filter ? QVariantMap{} : writeOptions(), errorMessage);
    if (!job)
        return std::nullopt;
    PDFExportPlan plan = newPlan(tr("Exporting document to PDF…"));
    plan.addFile(path, std::move(job));
    return plan;
}

std::optional<PDFExportPlan> PDFExporter::planPages(QList<int> indexes, const QString &path,
                                                    QString *errorMessage) const
{
    // unique() drops only equal neighbours, so the sort has to come first: 4, 1, 4 becomes 1, 4.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    const auto outside = [&](int index) { return index < 0 || index >= m_pages.pageCount(); };
    if (indexes.isEmpty())
        return refused(errorMessage, tr("No pages are selected."));
    // One index outside the document refuses the whole selection; it is not quietly dropped. The
    // check comes before any page is copied.
    if (std::any_of(indexes.begin(), indexes.end(), outside))
        return refused(errorMessage, tr("A selected page is no longer in the document."));
    const RenderingForExport rendering(m_document);
    std::unique_ptr<PDFWriteJob> job = jobForPages(indexes, errorMessage);
    if (!job)
        return std::nullopt;
    PDFExportPlan plan = newPlan(tr("Exporting selection to PDF…"));
    plan.addFile(path, std::move(job));
    return plan;
}

std::optional<PDFExportPlan> PDFExporter::planExplode(const ExplodeNaming &naming, QString *errorMessage) const
{
    if (naming.pagesPerFile < 1)
        return refused(errorMessage, tr("Each file must hold at least one page."));
    const int count = m_pages.pageCount();
    if (count == 0)
        return refused(errorMessage, tr("The document has no pages to export."));
    const auto page = [&](int index) { return m_pages.orvelPageAtIndex(index); };
    // Paths and page ranges are settled before the first job is taken. A page for which
    // orvelPageAtIndex() gives null has an empty source name.
    const QList<ExplodeNaming::File> files = naming.files(
        count, [&](int index) { return m_pages.pageAtIndex(index)->label(); },
        [&](int index) { return page(index) ? page(index)->sourceName() : QString(); });
    const RenderingForExport rendering(m_document);
    PDFExportPlan plan = newPlan(tr("Exploding to document %1 of %2…"));
    for (const ExplodeNaming::File &file : files) {
        // A file with firstIndex 4 and pageCount 2 takes the indexes 4 and 5.
        QList<int> indexes;
        for (int index = file.firstIndex; index < file.firstIndex + file.pageCount; ++index)
            indexes.append(index);
        std::unique_ptr<PDFWriteJob> job = jobForPages(indexes, errorMessage);
        // The plan is dropped along with the jobs already in it, so the caller gets every file or
        // none.
        if (!job)
            return std::nullopt;
        plan.addFile(file.path, std::move(job));
    }
    return plan;
}

std::optional<PDFExportPlan> PDFExporter::planEvenOdd(const QString &chosenPath, QString *errorMessage) const
{
    if (m_pages.pageCount() == 0)
        return refused(errorMessage, tr("The document has no pages to export."));
    const EvenOddNaming names = EvenOddNaming::forChosenPath(chosenPath);
    const RenderingForExport rendering(m_document);
    PDFExportPlan plan = newPlan(tr("Splitting odd and even pages: file %1 of %2…"));
    // Index 0 is page 1, so the odd file starts there: of 5 pages it takes the indexes 0, 2, 4 and
    // the even file takes 1, 3.
    for (const auto &[path, firstIndex] : {std::pair{names.oddPath, 0}, std::pair{names.evenPath, 1}}) {
        QList<int> indexes;
        for (int index = firstIndex; index < m_pages.pageCount(); index += 2)
            indexes.append(index);
        // In a document of one page the even file has no indexes. Passing over it leaves a plan of
        // one file, whose progress reads 1 of 1.
        if (indexes.isEmpty())
            continue;
        std::unique_ptr<PDFWriteJob> job = jobForPages(indexes, errorMessage);
        if (!job)
            return std::nullopt;
        plan.addFile(path, std::move(job));
    }
    return plan;
}

std::unique_ptr<PDFWriteJob> PDFExporter::jobForPages(const QList<int> &indexes, QString *errorMessage) const
{
    // Each copy takes its page's boxes along.
    m_pages.readGeometryOfEveryPage();
    // The document of copied pages is asked for its job within this one statement; only the job is
    // handed on to the plan.
    return m_pages.documentOfPages(indexes)->writeJob(m_filter ? QVariantMap{} : writeOptions(), errorMessage);
}
