#include "app/ExportProgressDialog.h"

#include "platform/core/BackgroundJob.h"
#include "platform/core/MainThread.h"
#include "platform/core/ProcessHeap.h"
#include "storage/export/PDFExportPlan.h"

#include <QCoreApplication>
#include <QPointer>

ExportProgressDialog::~ExportProgressDialog()
{
    // The export's plan goes with its job; the heap would keep what the
    // export read and wrote.
    m_job.reset();
    ProcessHeap::releaseFreeMemory();
}

ExportProgressDialog::ExportProgressDialog(QWidget *window) : QProgressDialog(window)
{
    setWindowModality(Qt::WindowModal);
    setMinimumDuration(0);
    setAutoClose(false);
    setAutoReset(false);
    setRange(0, 0);
    connect(this, &QProgressDialog::canceled, this, [this] {
        if (m_progress)
            m_progress->cancel();
    });
}

void ExportProgressDialog::show(const QString &text, const QString &detail, int done, int total)
{
    setLabelText(detail.isEmpty() ? text : text + QLatin1Char('\n') + detail);
    setMaximum(std::max(total, 0));
    setValue(std::clamp(done, 0, std::max(total, 0)));
    if (wasCanceled() && m_progress)
        m_progress->cancel();
}

ExportResult ExportProgressDialog::runHere(const std::function<ExportResult(ExportProgress &)> &work)
{
    m_progress = std::make_shared<ExportProgress>([this](const QString &text, const QString &detail, int done, int total) {
        show(text, detail, done, total);
        // The window is blocked by the dialog; only its Cancel is heard.
        QCoreApplication::processEvents();
    });
    QProgressDialog::show();
    const ExportResult result = work(*m_progress);
    end();
    return result;
}

void ExportProgressDialog::end()
{
    m_ended = true;
    // Also stops the timer that would show the dialog again, over the
    // message that may follow, when the export ended before it first fired.
    reset();
    hide();
}

void ExportProgressDialog::runInBackground(PDFExportPlan plan, std::function<void(const ExportResult &)> done)
{
    runInBackground([plan = std::make_shared<PDFExportPlan>(std::move(plan))](
                        ExportProgress &progress) { return plan->run(progress); },
                    std::move(done));
}

void ExportProgressDialog::runInBackground(std::function<ExportResult(ExportProgress &)> work,
                                           std::function<void(const ExportResult &)> done)
{
    QPointer<ExportProgressDialog> dialog(this);
    m_progress = std::make_shared<ExportProgress>(
        [dialog](const QString &text, const QString &detail, int step, int total) {
            performOnMainThread([=] {
                // A report still queued when the export ended would show
                // the dialog again over the message that follows.
                if (dialog && !dialog->m_ended)
                    dialog->show(text, detail, step, total);
            });
        });
    QProgressDialog::show();
    std::shared_ptr<ExportProgress> progress = m_progress;
    m_job = BackgroundJob::start<ExportResult>(
        [work = std::move(work), progress](const BackgroundJob::Context &) { return work(*progress); },
        [this, done = std::move(done)](const ExportResult &result) {
            end();
            done(result);
            deleteLater();
        });
}
