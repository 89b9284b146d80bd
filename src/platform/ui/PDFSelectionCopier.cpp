/*
 * Copies a selection's text to the clipboard, either directly or through a worker whose callbacks
 * drive a progress dialog; finishing, the dialog's Cancel button, a new copy and destruction all
 * go through cancel(), which drops worker and dialog together.
 */
#include "platform/ui/PDFSelectionCopier.h"

#include "platform/pdf/PDFSelection.h"
#include "platform/pdf/PDFSelectionStringWorker.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QProgressDialog>

namespace {

// Reading the text of a page takes up to some tens of milliseconds; beyond
// this many the window would stall.
constexpr int pagesReadAtOnce = 8;

} // namespace

PDFSelectionCopier::PDFSelectionCopier(QWidget *window) : QObject(window), m_window(window) {}

PDFSelectionCopier::~PDFSelectionCopier()
{
    cancel();
}

void PDFSelectionCopier::copy(const PDFSelection &selection)
{
    cancel();
    PDFSelectionStringWorker::Reports reports;
    reports.progress = [this](int pagesDone, int) {
        if (m_progress)
            m_progress->setValue(pagesDone);
    };
    reports.finished = [this](const QString &text) { finish(text); };
    auto worker = std::make_unique<PDFSelectionStringWorker>(selection, std::move(reports));
    // With up to 8 pages to read the text is made right here and the worker is dropped unstarted;
    // 9 go to the background.
    if (worker->pagesToRead() <= pagesReadAtOnce) {
        QGuiApplication::clipboard()->setText(selection.string());
        return;
    }
    m_worker = std::move(worker);
    m_progress = new QProgressDialog(QCoreApplication::translate("PDFView", "Copying text\u2026"),
                                     QCoreApplication::translate("PDFView", "Cancel"), 0, m_worker->pageCount(),
                                     m_window);
    m_progress->setWindowModality(Qt::NonModal);
    m_progress->setMinimumDuration(400);
    // By default the dialog would reset and hide itself on reaching its maximum; here it stays
    // until cancel() takes it down.
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    connect(m_progress, &QProgressDialog::canceled, this, &PDFSelectionCopier::cancel);
    m_worker->start();
}

void PDFSelectionCopier::cancel()
{
    m_worker.reset();
    // Possibly from the dialog's own Cancel button.
    if (m_progress) {
        m_progress->hide();
        m_progress->deleteLater();
    }
    // deleteLater() leaves the pointer set until the event loop deletes the dialog, so it is
    // cleared by hand.
    m_progress.clear();
}

void PDFSelectionCopier::finish(const QString &text)
{
    // The text is used before cancel() destroys the worker that reported it.
    QGuiApplication::clipboard()->setText(text);
    cancel();
}
