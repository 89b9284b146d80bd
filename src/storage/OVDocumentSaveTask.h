#pragma once

#include "storage/OVSaveProgress.h"
#include "storage/PDFOrvelDocumentSaving.h"

#include "document/DocumentPartsPointer.h"

#include <QObject>

#include <atomic>
#include <memory>

class BackgroundJob;
class PDFOrvelPackageSaveJob;

// A save of a document as a package that writes on the thread pool while
// the window goes on: the document's state is captured when the task starts,
// its progress comes through progress(), and finished() reports the end on
// the main thread, after the document took the save's effect. A change made
// while the package is written keeps the document edited.
class OVDocumentSaveTask : public QObject
{
    Q_OBJECT
public:
    // Starts saving document to path. The task deletes itself after
    // finished().
    static OVDocumentSaveTask *start(DocumentParts &document, const QString &path, OVSaveOperation operation,
                                     QObject *parent = nullptr);

    OVSaveProgress &progress() { return m_progress; }
    // Stops the save unless the new package already took the old one's
    // place; the old package, if any, stays as it was.
    void cancel() { m_cancelled->store(true); }

signals:
    // alertText is the alert to show when the save failed; empty when it was
    // cancelled.
    void finished(bool saved, const QString &alertText);

private:
    OVDocumentSaveTask(DocumentParts &document, OVSaveOperation operation, QObject *parent);
    ~OVDocumentSaveTask() override;
    void run(std::shared_ptr<PDFOrvelPackageSaveJob> job);
    void finish(bool saved, const QString &reason);

    DocumentPartsPointer m_document;
    OVSaveOperation m_operation;
    bool m_wasDirty = false;
    OVSaveProgress m_progress;
    std::unique_ptr<BackgroundJob> m_job;
    std::shared_ptr<std::atomic<bool>> m_cancelled = std::make_shared<std::atomic<bool>>(false);
};
