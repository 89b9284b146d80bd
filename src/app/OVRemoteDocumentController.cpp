/*
 * Opens the PDF file another document links to in a separate window, or reports why it cannot.
 * showForAction turns the link into a path, loads the file and only then builds the window, so the
 * constructor can count on an unlocked document. The window owns the document, while its two views
 * merely point to it, which fixes the order of teardown.
 */
#include "OVRemoteDocumentController.h"

#include "platform/pdf/PDFActionRemoteGoTo.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/ui/PDFThumbnailView.h"
#include "platform/ui/PDFView.h"

#include <QDir>
#include <QFileInfo>
#include <QSplitter>
#include <QVBoxLayout>

QString OVRemoteDocumentController::targetPath(const PDFActionRemoteGoTo &action, const QString &documentFolder)
{
    const QUrl url = action.URL();
    const QString path = url.isLocalFile() || url.scheme().isEmpty() ? url.toLocalFile() : QString();
    if (path.isEmpty())
        return url.path();
    // An absolute path stays as it is. A relative one is put under the folder and its steps are
    // resolved: ../c.pdf from /a/b gives /a/c.pdf.
    return QDir::cleanPath(QDir(documentFolder).absoluteFilePath(path));
}

OVRemoteDocumentController *OVRemoteDocumentController::showForAction(const PDFActionRemoteGoTo &action,
                                                                      const QString &documentFolder,
                                                                      QString *errorMessage)
{
    const QString path = targetPath(action, documentFolder);
    QString reason;
    std::unique_ptr<PDFDocument> document =
        path.isEmpty() ? nullptr : PDFDocument::makeWithURL(path, &reason);
    // A locked file counts as a failure, as no password is asked for here. The document just
    // loaded is freed on return.
    if (!document || document->isLocked()) {
        if (errorMessage) {
            const QString name = path.isEmpty() ? action.URL().toString() : QFileInfo(path).fileName();
            *errorMessage = tr("The link leads to “%1”, which could not be opened.").arg(name);
            if (document)
                *errorMessage += QLatin1Char(' ') + tr("It is protected by a password.");
            else if (!reason.isEmpty())
                *errorMessage += QLatin1Char(' ') + reason;
        }
        return nullptr;
    }
    auto *controller = new OVRemoteDocumentController(std::move(document), action);
    controller->show();
    return controller;
}

OVRemoteDocumentController::OVRemoteDocumentController(std::unique_ptr<PDFDocument> document,
                                                       const PDFActionRemoteGoTo &action)
    : m_document(std::move(document)), m_pdfView(new PDFView), m_thumbnailView(new PDFThumbnailView)
{
    // The window has no parent and deletes itself when closed, so a pointer kept by the caller is
    // good only until then.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);
    setWindowTitle(QFileInfo(m_document->documentURL()).fileName());
    auto *splitter = new QSplitter;
    splitter->addWidget(m_thumbnailView);
    splitter->addWidget(m_pdfView);
    // Only the page view grows with the window; the thumbnails keep their width.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({160, 700});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    m_thumbnailView->setPDFView(m_pdfView);
    m_pdfView->setDocument(m_document.get());
    m_pdfView->setAutoScales(true);
    resize(900, 800);
    const std::shared_ptr<PDFPage> page = m_document->pageAtIndex(action.pageIndex());
    if (page)
        m_pdfView->goToDestination(std::make_shared<PDFDestination>(page, action.point()));
}

// m_document is destroyed right after this body, but the child views only later, by the base
// class. They have to let go of it here, or they would outlive what they point to.
OVRemoteDocumentController::~OVRemoteDocumentController()
{
    // The views hold the document without owning it.
    m_thumbnailView->setPDFView(nullptr);
    m_pdfView->setDocument(nullptr);
}

#include "moc_OVRemoteDocumentController.cpp"
