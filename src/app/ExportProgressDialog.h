#pragma once

#include "storage/export/ExportProgress.h"
#include "storage/export/ExportResult.h"

#include <QProgressDialog>

#include <functional>
#include <memory>

class BackgroundJob;
class PDFExportPlan;

// The progress of one export over its window, with a Cancel button that
// stops the export at its next page or file.
class ExportProgressDialog : public QProgressDialog
{
    Q_OBJECT
public:
    explicit ExportProgressDialog(QWidget *window);
    ~ExportProgressDialog() override;

    // Runs work on the main thread; the dialog keeps the window responsive
    // between the reports, so Cancel is heard.
    ExportResult runHere(const std::function<ExportResult(ExportProgress &)> &work);
    // Runs plan on the thread pool and returns at once; done is called on
    // the main thread when it ended, and the dialog goes.
    void runInBackground(PDFExportPlan plan, std::function<void(const ExportResult &)> done);
    // Runs work on the thread pool and returns at once, as above.
    void runInBackground(std::function<ExportResult(ExportProgress &)> work,
                         std::function<void(const ExportResult &)> done);

private:
    void show(const QString &text, const QString &detail, int done, int total);
    // Hidden for good: nothing shows it again.
    void end();

    std::shared_ptr<ExportProgress> m_progress;
    std::unique_ptr<BackgroundJob> m_job;
    bool m_ended = false;
};
