#include "storage/OVDocumentSaveTask.h"

#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "storage/PDFOrvelPackageSaveJob.h"

#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

OVDocumentSaveTask::OVDocumentSaveTask(PDFOrvelDocument &document, OVSaveOperation operation, QObject *parent)
    : QObject(parent), m_document(&document), m_operation(operation)
{
}

OVDocumentSaveTask *OVDocumentSaveTask::start(PDFOrvelDocument &document, const QString &path,
                                              OVSaveOperation operation, QObject *parent)
{
    auto *task = new OVDocumentSaveTask(document, operation, parent);
    QString reason;
    std::shared_ptr<PDFOrvelPackageSaveJob> job = PDFOrvelPackageSaveJob::capture(document, path, &reason);
    // Reported after the caller has connected to the task.
    if (!job) {
        QTimer::singleShot(0, task, [task, reason] { task->finish(false, reason); });
        return task;
    }
    // Whatever changes from now on is not in the package.
    OVPDFDocument &master = document.masterPDFDocument();
    task->m_wasDirty = master.isDirty();
    master.setDirty(false);
    task->run(std::move(job));
    return task;
}

void OVDocumentSaveTask::run(std::shared_ptr<PDFOrvelPackageSaveJob> job)
{
    connect(&m_watcher, &QFutureWatcher<std::pair<bool, QString>>::finished, this, [this] {
        const auto [saved, reason] = m_watcher.result();
        finish(saved, reason);
    });
    PDFOrvelPackageSaveJob::Progress callbacks = m_progress.callbacks();
    callbacks.cancelled = [cancelled = m_cancelled] { return cancelled->load(); };
    m_watcher.setFuture(QtConcurrent::run([job, callbacks] {
        QString reason;
        const bool saved = job->run(callbacks, &reason);
        return std::pair(saved, reason);
    }));
}

void OVDocumentSaveTask::finish(bool saved, const QString &reason)
{
    if (m_document) {
        OVPDFDocument &master = m_document->masterPDFDocument();
        const bool changedMeanwhile = master.isDirty();
        if (saved)
            PDFOrvelDocumentSaving::finishSave(*m_document, m_operation);
        if (changedMeanwhile || ((!saved || m_operation == OVSaveOperation::SaveTo) && m_wasDirty))
            master.setDirty(true);
    }
    const bool cancelled = !saved && m_cancelled->load();
    emit finished(saved, saved || cancelled ? QString() : PDFOrvelDocumentSaving::failureAlert(reason));
    deleteLater();
}
