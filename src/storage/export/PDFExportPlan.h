#pragma once

#include "ExportFilter.h"
#include "ExportProgress.h"
#include "ExportResult.h"

#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

class PDFWriteJob;
struct PDFPaperLayout;

// The PDF files of one export, each with a write job taken from the model
// on the main thread. Running the plan reads nothing of the model, so it
// may run on a worker thread.
//
// Each file is written completely or not at all: it is written beside its
// final path and renamed over it once whole; the files of a plan of several
// reach the disk together, synced once at its end. A cancelled plan removes the
// files it wrote; a failed one stops at the file that failed and keeps the
// files written before it.
class PDFExportPlan
{
public:
    PDFExportPlan();
    ~PDFExportPlan();
    PDFExportPlan(PDFExportPlan &&) noexcept;
    PDFExportPlan &operator=(PDFExportPlan &&) noexcept;

    // The main line of the progress report while file number k (from 1) of
    // count is written: "%1" and "%2" stand for k and count.
    void setProgressText(const QString &text) { m_progressText = text; }
    // A filter each file is passed through after it was written. options are
    // the write options again (the passwords and permissions, the creator),
    // which the filtered file is written with in turn.
    void setFilter(const ExportFilter &filter, const QVariantMap &options);

    void addFile(const QString &path, std::unique_ptr<PDFWriteJob> job);
    // Writes the plan's one file at path in place of the path it was planned
    // with: for a file planned before the place it goes is known.
    void setPath(const QString &path);
    // Each file becomes its pages laid out on paper for printing.
    void layOutOnPaper(const PDFPaperLayout &layout);
    int fileCount() const;

    ExportResult run(ExportProgress &progress);

private:
    struct File;
    struct Files;
    // Pages written of all files, and their number.
    struct PageSteps {
        static constexpr int perPage = 100;
        int done = 0;
        int total = 0;
    };
    bool writeFile(File &file, int number, PageSteps &steps, ExportProgress &progress, QString *errorMessage) const;
    bool filterInto(const QString &written, const QString &path, ExportProgress &progress,
                    QString *errorMessage) const;

    std::unique_ptr<Files> m_files;
    QString m_progressText;
    std::optional<ExportFilter> m_filter;
    QVariantMap m_filterOptions;
};
