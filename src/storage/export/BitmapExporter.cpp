/*
 * Draws the pages of a document one by one into numbered bitmap files. When a filter is set, the
 * pages first go through it into a temporary PDF, whose pages are then drawn in place of the
 * originals. Session flags mark the export while it lasts, and both halves work through the same
 * result, which carries the files written, a cancel or the reason for a failure.
 */
#include "BitmapExporter.h"

#include "PDFExportPlan.h"
#include "RenderingForExport.h"
#include "document/DocumentSettingsContext.h"
#include "document/PDFOrvelDocumentSession.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/BackgroundJob.h"
#include "platform/pdf/PDFBitmapWriter.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFWriteJob.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>


namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PDFOrvelDocument", text);
}

// The document's bitmap flags while the export draws, put back after it.
class BitmapExportFlags
{
public:
    // The destructor clears the flags on each way out of the export, early returns included. It
    // sets them to false and not to their former values, so two of these must not overlap on one
    // session.
    BitmapExportFlags(PDFOrvelDocumentSession &session, bool transparent) : m_session(session)
    {
        m_session.exportingBitmaps = true;
        m_session.exportBitmapTransparentBackground = transparent;
    }
    ~BitmapExportFlags()
    {
        m_session.exportingBitmaps = false;
        m_session.exportBitmapTransparentBackground = false;
    }

private:
    PDFOrvelDocumentSession &m_session;
};

} // namespace

BitmapExporter::BitmapExporter(DocumentSettingsContext &document, const OVPDFDocument &pages)
    : m_document(document), m_pages(pages)
{
}

QString BitmapExporter::pagePath(const QString &chosenPath, int number, PDFBitmapFormat format)
{
    const QFileInfo info(chosenPath);
    // The chosen path only gives the stem: "/tmp/Book.png" as page 3 in PNG becomes "/tmp/Book
    // 3.png". The extra character cut off is the dot, and the new extension follows the format,
    // not the chosen name.
    QString stem = chosenPath;
    if (!info.suffix().isEmpty())
        stem.chop(info.suffix().size() + 1);
    return QStringLiteral("%1 %2.%3").arg(stem).arg(number).arg(extensionForBitmapFormat(format));
}

ExportResult BitmapExporter::exportPages(const QString &chosenPath, ExportProgress &progress) const
{
    const RenderingForExport rendering(m_document);
    const BitmapExportFlags flags(m_document.session(), m_transparent);
    PDFBitmapWriter writer(m_format);
    writer.setDotsPerInch(m_dotsPerInch);
    writer.setTransparentBackground(m_transparent);
    ExportResult result;
    // Declared before filtered and so destroyed after it: the folder with the temporary PDF
    // outlasts the document read from it.
    QTemporaryDir filterFolder;
    std::unique_ptr<PDFDocument> filtered;
    if (m_filter) {
        filtered = filteredPages(filterFolder.path(), progress, &result);
        if (!filtered)
            return result;
    }
    const int count = m_pages.pageCount();
    const QString text = tr("Splitting into individual bitmaps…");
    for (int index = 0; index < count; ++index) {
        // Asked only before a page is begun, so a cancel during the last page goes unnoticed and
        // the files stay.
        if (progress.isCancelled()) {
            result.cancelled = true;
            break;
        }
        progress.report(text, tr("Exporting page %1 of %2").arg(index + 1).arg(count), index, count);
        const std::shared_ptr<OVPDFPage> page = m_pages.orvelPageAtIndex(index);
        // The filtered page supplies the drawing and the original one the box, so page n of both
        // documents must be the same page.
        const std::shared_ptr<PDFPage> drawn = filtered ? filtered->pageAtIndex(index) : page;
        const QString path = pagePath(chosenPath, index + 1, m_format);
        QString error;
        // A page that fails (a full disk) ends the export: the pages after
        // it would leave a gap in the numbering the user cannot see.
        if (!page || !drawn || !writer.writePage(*drawn, page->effectiveDisplayBox(), path, &error)) {
            result.stopAt(tr("Page %1 of %2 could not be exported as an image. %3")
                              .arg(index + 1)
                              .arg(count)
                              .arg(error)
                              .trimmed());
            break;
        }
        result.writtenFiles.append(path);
    }
    // A cancelled export takes back its files and empties the list, so that callers do not count
    // files that are gone. A failed page does not come through here.
    if (result.cancelled) {
        for (const QString &path : std::as_const(result.writtenFiles))
            QFile::remove(path);
        result.writtenFiles.clear();
    }
    progress.report(text, {}, count, count);
    return result;
}

// Returns null after a failure or a cancel, with the cause in result. The folder belongs to the
// caller and must stay while the returned document is in use.
std::unique_ptr<PDFDocument> BitmapExporter::filteredPages(const QString &folder, ExportProgress &progress,
                                                           ExportResult *result) const
{
    // Without the document's passwords: the file is read back at once.
    std::unique_ptr<PDFWriteJob> job = m_pages.writeJob({}, &result->errorMessage);
    if (!job)
        return nullptr;
    const QString path = folder + QStringLiteral("/filtered.pdf");
    PDFExportPlan plan;
    plan.setFilter(*m_filter, {});
    plan.addFile(path, std::move(job));
    // Writing and filtering read nothing of the model: they run on a thread
    // of their own while this one keeps telling progress, so that a cancel
    // is heard while Ghostscript runs. The worker's reports go nowhere.
    ExportProgress filtering;
    // The worker writes this through a reference, so it is read only after the wait below has seen
    // the worker end.
    ExportResult ran;
    BackgroundJob running([&](const BackgroundJob::Context &) { ran = plan.run(filtering); });
    running.start();
    // Wakes at short intervals to report and to look for a cancel. A cancel is passed on but does
    // not leave the loop, because the worker still uses the local variables here until it ends.
    while (!running.wait(50)) {
        progress.report(tr("Splitting into individual bitmaps…"), tr("Passing the pages through the filter…"));
        if (progress.isCancelled())
            filtering.cancel();
    }
    *result = ran;
    // The plan's list would name the temporary PDF, which is no file of the user's and must not be
    // counted with the bitmaps.
    result->writtenFiles.clear();
    if (!result->succeeded())
        return nullptr;
    std::unique_ptr<PDFDocument> filtered = PDFDocument::makeWithURL(path, &result->errorMessage);
    if (!filtered && result->errorMessage.isEmpty())
        result->errorMessage = tr("The filtered pages could not be read.");
    return filtered;
}
