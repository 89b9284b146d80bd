#pragma once

#include "storage/import/OVImportLoader.h"
#include "storage/import/OVImportOptions.h"
#include "storage/import/OVImportResult.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class PDFOrvelDocument;
class UserDefaults;

// Reads the files of an import one by one, then hands those it could read to
// the change that puts them into the document, all at once. Nothing changes
// in the document before every file is read, so a run cancelled or failing
// while reading leaves the document as it was. Runs on the main thread: the
// pages it reads are model objects.
class OVImportTask : public QObject
{
    Q_OBJECT
public:
    using Change = std::function<OVImportResult(const QList<std::shared_ptr<OVImportedFile>> &files)>;

    // document and defaults must outlive the task.
    OVImportTask(PDFOrvelDocument &document, const UserDefaults &defaults, const QStringList &files,
                 const OVImportOptions &options, Change change);
    ~OVImportTask() override;

    int fileCount() const { return int(m_files.size()); }
    // The files' pages come with their annotations read (OVImportLoader).
    void setReadsAnnotations(bool reads) { m_loader.setReadsAnnotations(reads); }

    // Reads one file per turn of the event loop, telling progress, and
    // reports the end with finished().
    void start();
    // Stops before the next file; finished() then reports the cancel.
    void cancel();
    // Reads every file at once and makes the change; the result.
    OVImportResult run();

signals:
    // done of total files read.
    void progress(int done, int total);
    void finished(const OVImportResult &result);

private:
    void readNextFile();
    void step();
    OVImportResult finish();

    PDFOrvelDocument &m_document;
    OVImportLoader m_loader;
    QStringList m_files;
    OVImportOptions m_options;
    Change m_change;
    QList<std::shared_ptr<OVImportedFile>> m_read;
    QStringList m_failures;
    int m_next = 0;
    bool m_cancelled = false;
    bool m_running = false;
};
