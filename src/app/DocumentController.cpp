/*
 * Opens files into document windows and tracks those windows until they are destroyed. A path goes
 * through readDocument into a DocumentWindow and then to show, which registers the handle, wires
 * the window's signals back to the controller and makes the document current. m_documents owns the
 * handles in opening order, and m_activationOrder lists them with the last used first; show adds
 * to both, and forget removes from both when a window is destroyed. On quitting, the files of the
 * visible windows are stored in the defaults, and the next launch takes them out again.
 */
#include "DocumentController.h"
#include "DesktopServices.h"
#include "DocumentExports.h"

#include "DocumentHandle.h"
#include "DocumentWindow.h"
#include "app/ApplicationImpositionTemplates.h"
#include "app/ApplicationMenuContext.h"
#include "FirstPaintReport.h"
#include "PDFOrvelApp.h"
#include "WindowPlacement.h"
#include "app/MessageBoxDocumentPrompt.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/NativePath.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/PackageFileDialog.h"
#include "storage/OVDocumentInputKind.h"
#include "storage/PDFOrvelDocumentInput.h"
#include "storage/PDFOrvelPackage.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kDocumentsOpenAtQuit = QStringLiteral("DocumentsOpenAtQuit");

// Two spellings of one file, such as a symbolic link and its target, come out the same, which lets
// documentOfFile compare them. canonicalFilePath is empty for a file that does not exist; the
// absolute path then takes its place, so a file deleted since it was opened still has a path to
// compare.
QString canonicalPath(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

void bringToFront(QWidget *window)
{
    // Only the minimized bit is cleared, so a maximized window comes back maximized.
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->raise();
    window->activateWindow();
}

} // namespace

// m_prompt is initialized from m_ownPrompt, so m_ownPrompt must stay declared before it in the
// class.
DocumentController::DocumentController(UserDefaults &defaults, QObject *parent)
    : QObject(parent), m_defaults(defaults), m_recent(defaults),
      m_ownPrompt(std::make_unique<MessageBoxDocumentPrompt>()), m_prompt(m_ownPrompt.get()),
      m_desktop(&DesktopServices::system())
{
    // The process ends without destructors once the event loop is done.
    if (const QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, [this] { m_recent.writeNoted(); });
}

DocumentController::~DocumentController()
{
    m_recent.writeNoted();
    for (const std::unique_ptr<DocumentHandle> &document : m_documents) {
        if (DocumentWindow *window = document->window()) {
            // Deleting the window emits destroyed, whose slot calls forget and erases from
            // m_documents. With the connections cut first, the vector cannot change while this
            // loop walks it.
            window->removeEventFilter(this);
            window->disconnect(this);
            // Deleted here in the body, while the prompt and the export preview that were lent to
            // the documents and windows still exist.
            delete window;
        }
    }
}

QList<DocumentHandle *> DocumentController::documents() const
{
    QList<DocumentHandle *> documents;
    for (const std::unique_ptr<DocumentHandle> &document : m_documents)
        documents.append(document.get());
    return documents;
}

DocumentHandle *DocumentController::currentDocument() const
{
    return m_activationOrder.isEmpty() ? nullptr : m_activationOrder.first();
}

DocumentHandle *DocumentController::documentWithSessionID(const QString &sessionID) const
{
    for (const std::unique_ptr<DocumentHandle> &document : m_documents) {
        if (document->sessionID() == sessionID)
            return document.get();
    }
    return nullptr;
}

DocumentHandle *DocumentController::openDocumentWithContentsOfURL(const QString &given)
{
    const QString path = NativePath::absolute(given);
    DocumentHandle *document = documentOfFile(path);
    if (document) {
        bringToFront(document->window());
        makeCurrent(document);
    } else {
        QString filePath;
        bool fromResources = false;
        std::unique_ptr<PDFOrvelDocument> opened = readDocument(path, &filePath, &fromResources);
        if (!opened)
            return nullptr;
        auto *window = new DocumentWindow(std::move(opened), filePath);
        // Holds when the document lives in the file that was read. An image or a text read as
        // pages gets the path of the package it would be saved as, which differs, so it has no
        // saved state to revert to yet.
        if (filePath == QFileInfo(path).absoluteFilePath())
            revertTo(window, filePath);
        // Qt puts the mark of unsaved changes where [*] stands, so a replaced title has to carry
        // it too.
        if (fromResources)
            window->setWindowTitle(tr("PDFOrvel Pro User Guide") + QStringLiteral("[*]"));
        document = show(window);
        if (fromResources)
            m_ownFiles.insert(document);
    }
    // Reached for a file that was already open as well, so going back to it counts as recent use.
    // The application's own files stay out of the list.
    if (!document->filePath().isEmpty() && !m_ownFiles.contains(document))
        noteRecent(*document);
    return document;
}

// A window still to draw its first page writes the list once the page is on
// screen, or once it goes without.
void DocumentController::noteRecent(const DocumentHandle &document)
{
    const QString path = canonicalPath(document.filePath());
    DocumentWindow *window = document.window();
    if (!window || window->areListsFilled()) {
        m_recent.note(path);
        return;
    }
    m_recent.noteLater(path);
    connect(window, &DocumentWindow::listsFilled, this, [this] { m_recent.writeNoted(); }, Qt::SingleShotConnection);
    connect(window, &QObject::destroyed, this, [this] { m_recent.writeNoted(); }, Qt::SingleShotConnection);
}

std::unique_ptr<PDFOrvelDocument> DocumentController::readDocument(const QString &path, QString *filePath,
                                                                   bool *fromResources)
{
    std::unique_ptr<PDFOrvelDocument> opened = makeDocument();
    const OVOpenResult result = m_opener.openIntoDocument(*opened, path);
    if (result.status != OVOpenResult::Status::Opened)
        return nullptr;
    if (fromResources)
        *fromResources = result.fromResources;
    // Images and text read as pages are new documents, unsaved from the
    // start and named after the package they would be saved as.
    const bool isNew = opened->masterPDFDocument().documentURL().isEmpty();
    if (isNew)
        opened->updateChangeCount(PDFOrvelDocument::ChangeKind::Done);
    *filePath = isNew ? result.fileURL : QFileInfo(path).absoluteFilePath();
    return opened;
}

QList<DocumentHandle *> DocumentController::openDocuments(const QStringList &paths)
{
    QList<DocumentHandle *> opened;
    for (const QString &path : paths) {
        DocumentHandle *document = openDocumentWithContentsOfURL(path);
        // A path given twice yields its document once: a.pdf, b.pdf, a.pdf gives two documents,
        // and the third step just brings the window of a.pdf to the front again.
        if (document && !opened.contains(document))
            opened.append(document);
    }
    return opened;
}

QList<DocumentHandle *> DocumentController::chooseAndOpen(QWidget *parent)
{
    PackageFileDialog panel(parent, tr("Open"), QString(), {PDFOrvelPackage::Extension});
    panel.setFileMode(QFileDialog::ExistingFiles);
    panel.setNameFilters({tr("Documents (*.pdfw *.pdf *.png *.jpg *.jpeg *.gif *.bmp *.tif *.tiff *.webp *.txt *.html "
                             "*.htm *.rtf *.doc *.docx *.odt)"),
                          tr("PDF documents (*.pdf)"), tr("All files (*)")});
    if (panel.exec() != QDialog::Accepted)
        return {};
    return openDocuments(panel.selectedFiles());
}

QStringList DocumentController::recentDocumentURLs() const
{
    return m_recent.paths();
}

DocumentHandle *DocumentController::openRecentDocument(int index)
{
    // value() gives an empty string for an index outside the list, negative ones included, so an
    // outdated index opens nothing.
    const QString path = recentDocumentURLs().value(index);
    return path.isEmpty() ? nullptr : openDocumentWithContentsOfURL(path);
}

bool DocumentController::applicationShouldOpenUntitledFile(bool applicationHasStarted)
{
    if (!applicationHasStarted) {
        // Taken before the setting is looked at, so this launch uses the stored list up even when
        // the user does not want documents reopened.
        const QStringList openAtQuit = takeDocumentsOpenAtQuit();
        if (m_defaults.boolForKey(QStringLiteral("OpenMostRecentDocument"))) {
            const QStringList recent = recentDocumentURLs();
            // The stored list is preferred as a whole. With nothing stored and the recent files x
            // and y, just x is opened; with no recent files either, mid(0, 1) is empty and nothing
            // is tried.
            const QStringList reopened = openAtQuit.isEmpty() ? recent.mid(0, 1) : openAtQuit;
            // One document that opens is enough to answer no. When none does, the NewEmptyDoc
            // setting below decides.
            if (!reopened.isEmpty() && !openDocuments(reopened).isEmpty())
                return false;
        }
    }
    return m_defaults.boolForKey(QStringLiteral("NewEmptyDoc"));
}

bool DocumentController::closeAllWindowsToQuit()
{
    // Least recently worked in first, so that reopening them in this order
    // leaves the window in front in front again.
    QVariantList open;
    // Gathered before the windows close, because forget takes documents out of m_activationOrder.
    // With C in front, then A, then B, the stored order is B, A, C; show makes each reopened
    // document current in turn, so C ends up in front. Documents with no file on disk cannot be
    // reopened and are left out.
    for (auto document = m_activationOrder.crbegin(); document != m_activationOrder.crend(); ++document) {
        const DocumentWindow *window = (*document)->window();
        const QString path = (*document)->filePath();
        if (window && window->isVisible() && !path.isEmpty() && QFileInfo::exists(path))
            open.append(canonicalPath(path));
    }
    QApplication::closeAllWindows();
    // A window that is closed but not yet deleted still has its handle here, so visibility is what
    // counts. If one window stays open, the quit is called off and the list is not stored.
    const bool closed = std::none_of(m_documents.begin(), m_documents.end(), [](const auto &document) {
        return document->window() && document->window()->isVisible();
    });
    if (closed) {
        m_defaults.setObjectForKey(open, kDocumentsOpenAtQuit);
        m_defaults.synchronize();
    }
    return closed;
}

QStringList DocumentController::takeDocumentsOpenAtQuit()
{
    QStringList paths;
    // Files moved or deleted since the quit are dropped without a message.
    for (const QVariant &path : m_defaults.arrayForKey(kDocumentsOpenAtQuit)) {
        if (QFileInfo::exists(path.toString()))
            paths.append(path.toString());
    }
    m_defaults.removeObjectForKey(kDocumentsOpenAtQuit);
    m_defaults.synchronize();
    return paths;
}

bool DocumentController::eventFilter(QObject *watched, QEvent *event)
{
    // show installs this filter on each document window, so activation by the user reorders the
    // documents. The base class returns false, which lets the window have the event as well.
    if (event->type() == QEvent::WindowActivate) {
        for (const std::unique_ptr<DocumentHandle> &document : m_documents) {
            if (document->window() == watched)
                makeCurrent(document.get());
        }
    }
    return QObject::eventFilter(watched, event);
}

DocumentHandle *DocumentController::documentOfFile(const QString &path) const
{
    // Both sides of the comparison go through canonicalPath, so opening a link to an open file
    // finds its window. Documents without a path match nothing.
    const QString wanted = canonicalPath(path);
    for (const std::unique_ptr<DocumentHandle> &document : m_documents) {
        // A closed window lingers until it is deleted.
        const DocumentWindow *window = document->window();
        if (window && window->isVisible() && !document->filePath().isEmpty() &&
            canonicalPath(document->filePath()) == wanted)
            return document.get();
    }
    return nullptr;
}

bool DocumentController::isRevertable(const QString &path)
{
    const OVDocumentInputKind kind = OVDocumentInputKindOfFile(path);
    return kind == OVDocumentInputKind::PDF || kind == OVDocumentInputKind::Package;
}

void DocumentController::revertTo(DocumentWindow *window, const QString &path)
{
    // The source is a function and not a copy of the document: the file is read when the window
    // calls it. show calls revertTo again after each save, so a document saved under another name
    // reverts to the new file.
    if (isRevertable(path))
        window->setRevertSource(path, [this](const QString &from, QString *error) { return readDocumentAgain(from, error); });
}

std::unique_ptr<PDFOrvelDocument> DocumentController::readDocumentAgain(const QString &path, QString *errorMessage)
{
    std::unique_ptr<PDFOrvelDocument> document = makeDocument();
    const OVOpenResult result = m_opener.readIntoDocument(*document, path);
    if (result.status == OVOpenResult::Status::Opened)
        return document;
    // The reason goes back to the caller, who may pass null to do without it. A cancelled read
    // gets a text of its own in place of the opener's message.
    if (errorMessage)
        *errorMessage = result.status == OVOpenResult::Status::Cancelled ? tr("Reading it again was cancelled.")
                                                                         : result.errorMessage;
    return nullptr;
}

// A document copies its settings from the defaults as they are now; later
// changes of the defaults are for the documents opened after.
std::unique_ptr<PDFOrvelDocument> DocumentController::makeDocument()
{
    auto document =
        std::make_unique<PDFOrvelDocument>(m_defaults, &ApplicationMenuContext::application().impositionTemplates);
    document->setDisplayBox(int(m_defaults.integerForKey(QStringLiteral("DisplayBox"))));
    // Passed by address, so the documents share the one set of attributes the application holds.
    // Without a PDFOrvelApp instance the document is not given any.
    if (PDFOrvelApp *app = PDFOrvelApp::instance())
        document->setLastUsedDrawingAttributes(&app->lastUsedDrawingAttributes());
    document->setPrompt(m_prompt);
    return document;
}

DocumentHandle *DocumentController::show(DocumentWindow *window)
{
    // Registered before the window is connected and shown, because eventFilter looks windows up in
    // m_documents. The raw pointer taken next stays good when the vector grows, since that moves
    // the unique_ptr and not the handle.
    m_documents.push_back(std::make_unique<DocumentHandle>(window));
    DocumentHandle *document = m_documents.back().get();
    if (FirstPaintReport::isWanted())
        FirstPaintReport::watch(window->pdfView());
    connect(window, &DocumentWindow::openRequested, this, [this, window] { chooseAndOpen(window); });
    // Saved work is had back as it was saved, from Open Recent and from
    // Revert to Saved.
    connect(window, &DocumentWindow::documentSaved, this, [this, window](const QString &path) {
        m_recent.note(canonicalPath(path));
        revertTo(window, path);
    });
    // The source is searched for at each call, so one whose window has been destroyed in the
    // meantime gives null and not a dangling pointer.
    window->setDocumentLookup([this](const QString &sessionID) -> PDFOrvelDocument * {
        const DocumentHandle *source = documentWithSessionID(sessionID);
        return source ? source->document() : nullptr;
    });
    window->exports().setPreview(&m_exportPreview);
    window->exports().setDesktopServices(*m_desktop);
    // Whether the window gets a handler is settled now, but the lambda reads m_save when it runs,
    // so a handler put in its place later is the one called.
    if (m_save)
        window->setSaveHandler([this, document] { return m_save(*document); });
    connect(window, &QObject::destroyed, this, [this, document] { forget(document); });
    window->installEventFilter(this);
    // A package brings the frame its window was saved with.
    const PDFOrvelDocument &opened = *document->document();
    // A package without a valid frame is placed like any other document. The new document is not
    // current yet, so currentDocument() is still the one worked in before; its window guides the
    // placement, or null does when this is the first.
    if (opened.runtimeFlag(OVRuntimeFlag::OpenedFromPDFOrvelFile) && opened.session().restoredWindowFrame.isValid())
        keepWindowOnScreen(*window);
    else
        placeNewWindow(*window, currentDocument() ? currentDocument()->window() : nullptr);
    window->show();
    // Called without waiting for the activation event, so the document is current on return even
    // if the desktop activates the window late or not at all.
    makeCurrent(document);
    emit documentShown();
    return document;
}

void DocumentController::makeCurrent(DocumentHandle *document)
{
    const DocumentHandle *former = currentDocument();
    // Removing first keeps each document in the list once: with A, B, C, making C current gives C,
    // A, B. A new document is not found and simply goes to the front. The signal is sent when the
    // front changes, not when the same window is activated again.
    m_activationOrder.removeAll(document);
    m_activationOrder.prepend(document);
    if (document != former)
        emit currentDocumentChanged();
}

void DocumentController::forget(DocumentHandle *document)
{
    // The raw pointers go before the handle, which is destroyed as its unique_ptr is erased below;
    // currentDocument() would otherwise return a deleted document.
    m_activationOrder.removeAll(document);
    m_ownFiles.remove(document);
    std::erase_if(m_documents, [document](const std::unique_ptr<DocumentHandle> &held) {
        return held.get() == document;
    });
}

#include "moc_DocumentController.cpp"
