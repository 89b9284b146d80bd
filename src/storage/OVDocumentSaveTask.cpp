/*
 * Runs a package save in three steps: start() captures the document and clears its edited mark,
 * run() writes on a background thread, and finish() settles the edited mark and emits the result.
 * The edited mark doubles as the detector of changes made during the write, so it has to be
 * cleared after the capture and read before the save takes effect. The cancel flag is shared
 * between the task and the job.
 */
#include "storage/OVDocumentSaveTask.h"

#include "document/DocumentParts.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/BackgroundJob.h"
#include "storage/PDFOrvelPackageSaveJob.h"

#include <QTimer>

OVDocumentSaveTask::OVDocumentSaveTask(DocumentParts &document, OVSaveOperation operation, QObject *parent)
    : QObject(parent), m_document(&document), m_operation(operation)
{
}

OVDocumentSaveTask::~OVDocumentSaveTask() = default;

OVDocumentSaveTask *OVDocumentSaveTask::start(DocumentParts &document, const QString &path, OVSaveOperation operation,
                                              QObject *parent)
{
    auto *task = new OVDocumentSaveTask(document, operation, parent);
    QString reason;
    std::shared_ptr<PDFOrvelPackageSaveJob> job = PDFOrvelPackageSaveJob::capture(document, path, &reason);
    // Reported after the caller has connected to the task.
    if (!job) {
        QTimer::singleShot(0, task, [task, reason] { task->finish(false, reason); });
        return task;
    }
    job->setKeepsFilesOfUser(PDFOrvelDocumentSaving::keepsFilesOfUser(operation));
    // Whatever changes from now on is not in the package.
    OVPDFDocument &master = document.masterPDFDocument();
    // The old mark is kept because clearing it is only provisional: finish() puts it back when the
    // save fails.
    task->m_wasDirty = master.isDirty();
    master.setDirty(false);
    task->run(std::move(job));
    return task;
}

void OVDocumentSaveTask::run(std::shared_ptr<PDFOrvelPackageSaveJob> job)
{
    using Outcome = std::pair<bool, QString>;
    // The flag is captured as a shared pointer, so the job can read it without touching the task;
    // progress is a plain pointer into the task, used only inside reported calls.
    m_job = BackgroundJob::start<Outcome>(
        [job, progress = &m_progress, cancelled = m_cancelled](const BackgroundJob::Context &context) {
            // The sheet hears of the progress on the main thread, and not
            // at all once the task is gone.
            const PDFOrvelPackageSaveJob::Progress reports{
                [&context, progress](OVPackageSaveStep step) {
                    context.report([progress, step] { progress->stepStarted(step); });
                },
                [&context, progress](int index, int count, bool done) {
                    context.report([progress, index, count, done] {
                        if (done)
                            progress->pageWriteEnded(index, count);
                        else
                            progress->pageWriteBegan(index, count);
                    });
                },
                [cancelled] { return cancelled->load(); },
                [&context, progress](int percent) {
                    context.report([progress, percent] { progress->objectsWritten(percent); });
                }};
            QString reason;
            const bool saved = job->run(reports, &reason);
            return Outcome(saved, reason);
        },
        [this](const Outcome &outcome) { finish(outcome.first, outcome.second); });
}

void OVDocumentSaveTask::finish(bool saved, const QString &reason)
{
    if (m_document) {
        OVPDFDocument &master = m_document->masterPDFDocument();
        // Read before finishSave(), so that it tells of edits made since start() and not of
        // anything the save's effect does.
        const bool changedMeanwhile = master.isDirty();
        if (saved)
            PDFOrvelDocumentSaving::finishSave(*m_document, m_operation);
        // A SaveTo leaves the document as edited as it was: dirty before and written well, it is
        // dirty again.
        if (changedMeanwhile || ((!saved || m_operation == OVSaveOperation::SaveTo) && m_wasDirty))
            master.setDirty(true);
    }
    // A cancel that came too late to stop the write still counts as saved.
    const bool cancelled = !saved && m_cancelled->load();
    emit finished(saved, saved || cancelled ? QString() : PDFOrvelDocumentSaving::failureAlert(reason));
    deleteLater();
}

#include "moc_OVDocumentSaveTask.cpp"
