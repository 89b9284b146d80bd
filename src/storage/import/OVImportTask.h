#pragma once

#include "storage/import/OVImportLoader.h"
#include "storage/import/OVImportOptions.h"
#include "storage/import/OVImportResult.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class DocumentImposition;
class DocumentNotices;
class DocumentSettingsContext;
class UserDefaults;

// Reads the files of an import one by one, then hands those it could read to
// the change that puts them into the document, all at once. Nothing changes
// in the document before every file is read, so a run cancelled or failing
// while reading leaves the document as it was. Runs on the main thread: the
// pages it reads are model objects. Started, it opens a file in one turn of
// the event loop and takes its pages one a turn, so that a cancel is heard
// between the pages of a long file.
class OVImportTask : public QObject
{
    Q_OBJECT
public:
    using Change = std::function<OVImportResult(const QList<std::shared_ptr<OVImportedFile>> &files)>;

    // The document's notices tell what went wrong; its settings and
    // imposition read the files (OVImportLoader). They and defaults must
    // outlive the task.
    OVImportTask(DocumentNotices &notices, const DocumentSettingsContext &settings,
                 const DocumentImposition &imposition, const UserDefaults &defaults, const QStringList &files,
                 const OVImportOptions &options, Change change);
    ~OVImportTask() override;

    int fileCount() const { return int(m_files.size()); }
    // The files' pages come with their annotations read (OVImportLoader).
    void setReadsAnnotations(bool reads) { m_loader.setReadsAnnotations(reads); }

    // Reads the files over turns of the event loop, telling progress, and
    // reports the end with finished().
    void start();
    // Stops before the next file or page; finished() then reports the cancel.
    void cancel();
    // Reads every file at once and makes the change; the result.
    OVImportResult run();

signals:
    // done of total files read.
    void progress(int done, int total);
    // page of pageCount pages of the file at path read.
    void pageProgress(const QString &path, int page, int pageCount);
    void finished(const OVImportResult &result);

private:
    // Opens the next file, or reads the next page of the one open.
    void readStep();
    void fileRead(OVImportLoader::Loaded loaded);
    void step();
    OVImportResult finish();

    DocumentNotices &m_notices;
    OVImportLoader m_loader;
    QStringList m_files;
    OVImportOptions m_options;
    Change m_change;
    std::unique_ptr<OVImportLoader::Reading> m_reading;
    QList<std::shared_ptr<OVImportedFile>> m_read;
    QStringList m_failures;
    int m_next = 0;
    bool m_cancelled = false;
    bool m_running = false;
};
