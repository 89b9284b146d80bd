#include "DocumentOpener.h"

#include "ContentPDFMaker.h"
#include "DocumentWindow.h"
#include "FirstPaintReport.h"
#include "foundation/OVContentHelpers.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/pdf/PDFDocument.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QUrl>

namespace {

std::optional<QString> askForPassword(const QString &fileName, bool wrongPassword)
{
    const QString question =
        wrongPassword ? DocumentOpener::tr("The password is not correct. Enter the password of “%1”:").arg(fileName)
                      : DocumentOpener::tr("“%1” is protected by a password. Enter it to open the document:")
                            .arg(fileName);
    bool ok = false;
    const QString password = QInputDialog::getText(QApplication::activeWindow(), DocumentOpener::tr("Password"),
                                                   question, QLineEdit::Password, QString(), &ok);
    return ok ? std::optional(password) : std::nullopt;
}

void showError(const QString &message)
{
    QMessageBox::warning(QApplication::activeWindow(), QApplication::applicationDisplayName(), message);
}

// A PDF starts with its header, which readers look for within the first
// kilobyte. A file named as a PDF, or one that cannot be read, goes the PDF
// way too, whose messages say why it does not open.
bool looksLikePDF(const QString &path)
{
    QFile file(path);
    return QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0 ||
           !file.open(QIODevice::ReadOnly) || file.read(1024).contains("%PDF-");
}

QString canonicalPath(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

void bringToFront(QWidget *window)
{
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->raise();
    window->activateWindow();
}

} // namespace

DocumentOpener::DocumentOpener(QObject *parent)
    : QObject(parent), m_passwordPrompt(askForPassword), m_errorReporter(showError)
{
}

std::unique_ptr<PDFDocument> DocumentOpener::openDocument(const QString &path)
{
    if (!looksLikePDF(path))
        return documentOfContent(path);
    const QString fileName = QFileInfo(path).fileName();
    QString reason;
    std::unique_ptr<PDFDocument> document = PDFDocument::makeWithURL<OVPDFDocument>(path, &reason);
    if (!document) {
        m_errorReporter(tr("The document “%1” could not be opened. %2").arg(fileName, reason));
        return nullptr;
    }
    if (document->isLocked() && !unlock(*document, fileName))
        return nullptr;
    return document;
}

std::unique_ptr<PDFDocument> DocumentOpener::documentOfContent(const QString &path)
{
    QApplication::setOverrideCursor(Qt::WaitCursor); // word-processing files take a while to convert
    const OVLoadedContent content = OVContentFromURL(QUrl::fromLocalFile(path));
    QString reason = content.errorString();
    QByteArray bytes;
    switch (content.kind()) {
    case OVLoadedContent::Kind::PDFDocument:
        bytes = content.data();
        break;
    case OVLoadedContent::Kind::Image:
        bytes = ContentPDFMaker::imagePDF(content.image());
        break;
    case OVLoadedContent::Kind::AttributedString:
        bytes = ContentPDFMaker::textPDF(content.attributedString());
        break;
    case OVLoadedContent::Kind::ArchiveData:
        reason = tr("Documents of this older kind cannot be opened.");
        break;
    case OVLoadedContent::Kind::Nothing:
        break;
    }
    QApplication::restoreOverrideCursor();
    std::unique_ptr<PDFDocument> document =
        bytes.isEmpty() ? nullptr : PDFDocument::makeWithData<OVPDFDocument>(bytes, &reason);
    if (!document)
        m_errorReporter(reason.isEmpty() ? tr("The document “%1” could not be opened.").arg(QFileInfo(path).fileName())
                                         : reason);
    return document;
}

bool DocumentOpener::unlock(PDFDocument &document, const QString &fileName)
{
    bool wrongPassword = false;
    while (document.isLocked()) {
        const std::optional<QString> password = m_passwordPrompt(fileName, wrongPassword);
        if (!password)
            return false;
        wrongPassword = !document.unlockWithPassword(*password) || document.isLocked();
    }
    return true;
}

QList<DocumentWindow *> DocumentOpener::openFiles(const QStringList &paths)
{
    QList<DocumentWindow *> windows;
    m_windows.removeAll(nullptr); // closed and gone
    for (const QString &path : paths) {
        if (DocumentWindow *open = windowOfFile(path)) {
            bringToFront(open);
            if (!windows.contains(open))
                windows.append(open);
            continue;
        }
        std::unique_ptr<PDFDocument> document = openDocument(path);
        if (!document)
            continue;
        const QString filePath = document->documentURL();
        auto *window = new DocumentWindow(std::move(document), filePath);
        if (FirstPaintReport::isWanted())
            FirstPaintReport::watch(window->pdfView());
        connect(window, &DocumentWindow::openRequested, this, [this, window] { chooseAndOpen(window); });
        window->show();
        windows.append(window);
        m_windows.append(window);
    }
    return windows;
}

DocumentWindow *DocumentOpener::windowOfFile(const QString &path) const
{
    const QString wanted = canonicalPath(path);
    for (const QPointer<DocumentWindow> &window : m_windows) {
        // A closed window lingers until it is deleted.
        if (window && window->isVisible() && !window->filePath().isEmpty() &&
            canonicalPath(window->filePath()) == wanted)
            return window;
    }
    return nullptr;
}

QList<DocumentWindow *> DocumentOpener::chooseAndOpen(QWidget *parent)
{
    const QStringList paths = QFileDialog::getOpenFileNames(
        parent, tr("Open"), QString(),
        tr("Documents (*.pdf *.png *.jpg *.jpeg *.gif *.bmp *.tif *.tiff *.webp *.txt *.html *.htm *.rtf *.doc "
           "*.docx *.odt);;PDF documents (*.pdf);;All files (*)"));
    return openFiles(paths);
}
