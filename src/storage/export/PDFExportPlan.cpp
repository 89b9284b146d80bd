/*
 * Runs write jobs one after another and puts their PDF bytes on disk. run() passes each file to
 * writeFile(), which turns the job's callbacks into progress and then takes one of three ways: the
 * shared FileSetWriter for a plan of several files, a direct save for a single one, or a temporary
 * folder and filterInto() when a filter is set. PageSteps carries the bar's position from file to
 * file. A run uses up the plan's files, so paths and paper layout must be set before it.
 */
#include "PDFExportPlan.h"

#include "platform/core/FileSetWriter.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFWriteJob.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PDFOrvelDocument", text);
}

// Thrown from a job's page progress to stop it.
struct ExportCancelled : std::runtime_error {
    ExportCancelled() : std::runtime_error("cancelled") {}
};

} // namespace

struct PDFExportPlan::File {
    QString path;
    std::unique_ptr<PDFWriteJob> job;
};

struct PDFExportPlan::Files {
    std::vector<File> list;
    // The files' pages come from the same sources: each is read once.
    std::shared_ptr<PDFWriteJob::OpenedSources> opened = PDFWriteJob::makeOpenedSources();
    // The files of a plan of several are synced together once all are written.
    FileSetWriter writer;
};

PDFExportPlan::PDFExportPlan() : m_files(std::make_unique<Files>()) {}
// Defined here, where Files is complete: the header only declares it, and unique_ptr needs the
// full type to delete it. A plan that was moved from holds no Files, so it may only be destroyed
// or assigned to.
PDFExportPlan::~PDFExportPlan() = default;
PDFExportPlan::PDFExportPlan(PDFExportPlan &&) noexcept = default;
PDFExportPlan &PDFExportPlan::operator=(PDFExportPlan &&) noexcept = default;

void PDFExportPlan::setFilter(const ExportFilter &filter, const QVariantMap &options)
{
    m_filter = filter;
    m_filterOptions = options;
}

void PDFExportPlan::addFile(const QString &path, std::unique_ptr<PDFWriteJob> job)
{
    job->setOpenedSources(m_files->opened);
    m_files->list.push_back({path, std::move(job)});
}

void PDFExportPlan::setPath(const QString &path)
{
    // Needs exactly one addFile() before it and no run() since, as front() of an empty list is
    // undefined.
    Q_ASSERT(m_files->list.size() == 1);
    m_files->list.front().path = path;
}

void PDFExportPlan::layOutOnPaper(const PDFPaperLayout &layout)
{
    // Reaches only the files added so far, so it belongs after the last addFile().
    for (File &file : m_files->list)
        file.job->layOutOnPaper(layout);
}

int PDFExportPlan::fileCount() const
{
    return int(m_files->list.size());
}

ExportResult PDFExportPlan::run(ExportProgress &progress)
{
    ExportResult result;
    std::vector<File> &files = m_files->list;
    // The bar counts the pages of all files twice: as each is placed, and
    // as the objects of its file are written, which takes longer in a long
    // file. A page is a hundred steps, so that a file of one page moves too.
    PageSteps steps;
    // Summed up front, because writeFile() releases each job as it goes. Files of 3 pages and 1
    // page give 2 × 100 × 4 = 800 steps.
    for (const File &file : files)
        steps.total += 2 * PageSteps::perPage * file.job->pageCount();
    for (size_t index = 0; index < files.size(); ++index) {
        if (progress.isCancelled()) {
            result.cancelled = true;
            break;
        }
        QString error;
        // When a file fails while a cancel is pending, it counts as the cancel: no error is
        // reported, and the files already written are removed below.
        if (!writeFile(files[index], int(index) + 1, steps, progress, &error)) {
            if (progress.isCancelled())
                result.cancelled = true;
            else
                result.stopAt(error);
            break;
        }
        result.writtenFiles.append(files[index].path);
    }
    // Runs after a failed file too, since the files written before it are kept. A cancelled run
    // skips it, as its files are removed next.
    if (QString error; !result.cancelled && !m_files->writer.sync(&error))
        result.stopAt(error);
    if (result.cancelled) {
        for (const QString &path : std::as_const(result.writtenFiles))
            QFile::remove(path);
        result.writtenFiles.clear();
    }
    // Releases the jobs not reached and the opened sources. The plan is left with no files, so a
    // second run would write nothing.
    m_files = std::make_unique<Files>();
    return result;
}

bool PDFExportPlan::writeFile(File &file, int number, PageSteps &steps, ExportProgress &progress,
                              QString *errorMessage) const
{
    const int count = fileCount();
    const QString text =
        m_progressText.contains(QLatin1String("%2")) ? m_progressText.arg(number).arg(count) : m_progressText;
    progress.report(text, {}, steps.done, steps.total);
    file.job->setPageProgress([&](int index, bool done) {
        if (progress.isCancelled())
            throw ExportCancelled();
        if (done)
            steps.done += PageSteps::perPage;
        else
            progress.report(text, tr("Writing page %1…").arg(index + 1), steps.done, steps.total);
    });
    const int share = PageSteps::perPage * file.job->pageCount();
    // Fixed before the job runs, because steps.done moves while it does. For 3 pages starting at
    // 0, share and placed are both 300, so 50 percent gives 300 + 300 × 50 / 100 = 450.
    const int placed = steps.done + share;
    file.job->setWriteProgress([&, placed, share](int percent) {
        if (progress.isCancelled())
            throw ExportCancelled();
        steps.done = placed + share * percent / 100;
        progress.report(text, tr("Post-processing"), steps.done, steps.total);
    });
    const QByteArray data = file.job->run(errorMessage);
    // Frees the job before its bytes are saved or filtered; its page count had to be taken above
    // for that reason.
    file.job.reset();
    // Puts the bar at the end of this file's share, whatever percentage was reported last, so the
    // next file starts from the right step.
    steps.done = placed + share;
    if (data.isEmpty())
        return false;
    if (!m_filter && count > 1)
        return m_files->writer.write(file.path, data, errorMessage);
    if (!m_filter)
        return PDFWriteJob::saveData(data, file.path, errorMessage);
    // Goes away with the files in it when this function returns, so filterInto() has to finish its
    // work before then.
    QTemporaryDir work(QFileInfo(file.path).absolutePath() + QStringLiteral("/.pdforvel-export-XXXXXX"));
    const QString written = work.isValid() ? work.filePath(QStringLiteral("written.pdf")) : QString();
    QFile temporary(written);
    if (written.isEmpty() || !temporary.open(QIODevice::WriteOnly) || temporary.write(data) != data.size()) {
        if (errorMessage)
            *errorMessage = tr("The file could not be written in its folder.");
        return false;
    }
    // Closing flushes the buffered bytes, which the filter reads through the path and not through
    // this object.
    temporary.close();
    return filterInto(written, file.path, progress, errorMessage);
}

bool PDFExportPlan::filterInto(const QString &written, const QString &path, ExportProgress &progress,
                               QString *errorMessage) const
{
    const QString filtered = QFileInfo(written).absolutePath() + QStringLiteral("/filtered.pdf");
    if (!m_filter->apply(written, filtered, [&] { return progress.isCancelled(); }, errorMessage))
        return false;
    // Ghostscript writes its own file: the passwords, permissions and
    // creator go on again.
    const std::unique_ptr<PDFDocument> document = PDFDocument::makeWithURL(filtered, errorMessage);
    const std::unique_ptr<PDFWriteJob> job = document ? document->writeJob(m_filterOptions, errorMessage) : nullptr;
    return job && job->runToFile(path, errorMessage);
}
