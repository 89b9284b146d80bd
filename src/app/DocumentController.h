#pragma once

#include "ControllerFileOpener.h"
#include "DocumentOpener.h"
#include "RecentDocuments.h"
#include "storage/export/ExportPreview.h"

#include <QList>
#include <QObject>
#include <QSet>

#include <functional>
#include <memory>
#include <vector>

class DesktopServices;
class DocumentHandle;
class DocumentPrompt;
class DocumentWindow;
class PDFOrvelDocument;
class UserDefaults;
class QWidget;

// Makes and lists the open documents, one window each: opens files (a file
// already open brings its window to the front instead), knows the frontmost
// document, finds a document by its session ID, and keeps the list of recent
// documents. The documents and their windows are its own.
class DocumentController : public QObject
{
    Q_OBJECT
public:
    // Settings (the recent documents, what to open at start-up, the
    // settings a new document starts with) come from and go to defaults.
    explicit DocumentController(UserDefaults &defaults, QObject *parent = nullptr);
    ~DocumentController() override;

    // Reads the documents; replace its prompts to answer without dialogs.
    DocumentOpener &opener() { return m_opener; }
    // What documents opened from now on ask their user through; message
    // boxes until set. Not owned; it must outlive the documents.
    // Null gives the documents made later the message boxes back.
    void setPrompt(DocumentPrompt *prompt) { m_prompt = prompt ? prompt : m_ownPrompt.get(); }
    // Saves a document before its window closes when its user asks to; true
    // when it was saved. Until set, the window saves it as its File menu does.
    using SaveHandler = std::function<bool(DocumentHandle &document)>;
    void setSaveHandler(SaveHandler save) { m_save = std::move(save); }
    // What windows opened from now on hand files and folders to (exported
    // PDFs for the desktop's viewer, the filter folder); the desktop's own
    // until set. Not owned; it must outlive the windows.
    void setDesktopServices(DesktopServices &desktop) { m_desktop = &desktop; }
    DesktopServices &desktopServices() const { return *m_desktop; }

    // The open documents, in the order they were opened.
    QList<DocumentHandle *> documents() const;
    // The document of the window the user worked in last; null when none is
    // open.
    DocumentHandle *currentDocument() const;
    DocumentHandle *documentWithSessionID(const QString &sessionID) const;

    // Shows the document of path in a window of its own, or brings its
    // window to the front when it is open already; null when it cannot be
    // opened (the user has been told why).
    DocumentHandle *openDocumentWithContentsOfURL(const QString &path);
    // Reads the document of path without showing it; *filePath is where it
    // lives (for images and text, the package it would be saved as), and
    // *fromResources whether it is one of the application's own files. Null
    // when it cannot be opened; the opener has reported why.
    std::unique_ptr<PDFOrvelDocument> readDocument(const QString &path, QString *filePath,
                                                   bool *fromResources = nullptr);
    // Each file that opens, in order, each document once.
    QList<DocumentHandle *> openDocuments(const QStringList &paths);
    // Lets the user choose files and opens them; parent carries the dialog.
    QList<DocumentHandle *> chooseAndOpen(QWidget *parent);

    // Files opened or saved lately that still exist, most recent first.
    QStringList recentDocumentURLs() const;
    // Opens the document at index in recentDocumentURLs(), as
    // openDocumentWithContentsOfURL does; null when there is none there or it
    // cannot be opened.
    DocumentHandle *openRecentDocument(int index);

    // Asked when the application has no document to show. While it is
    // starting (applicationHasStarted false), and when the user wants it,
    // the documents open at the last quit open again (the most recent
    // document when none were), and no untitled document is wanted when one
    // did; otherwise the answer is the user's choice of a new empty
    // document.
    bool applicationShouldOpenUntitledFile(bool applicationHasStarted);
    // Quit: closes every window of the application, each document asking to
    // save its changes as its window closes; false when one stayed open.
    // When all closed, the documents that were open and lie in files come
    // back, every one, when the next launch reopens the last documents.
    bool closeAllWindowsToQuit();

signals:
    // A document's window has just been shown.
    void documentShown();
    // Another document's window is now the one in front.
    void currentDocumentChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DocumentHandle *documentOfFile(const QString &path) const;
    // The files of the documents open at the last quit, forgotten as they are
    // read: a later run that ends otherwise restores none of them.
    QStringList takeDocumentsOpenAtQuit();
    std::unique_ptr<PDFOrvelDocument> makeDocument();
    // A package or a PDF, which Revert to Saved reads again.
    static bool isRevertable(const QString &path);
    // A new document read from path; null, with the reason, when it cannot be.
    std::unique_ptr<PDFOrvelDocument> readDocumentAgain(const QString &path, QString *errorMessage);
    DocumentHandle *show(DocumentWindow *window);
    // Keeps what Revert to Saved reads: the file the document lives in when
    // that is a package or a PDF.
    void revertTo(DocumentWindow *window, const QString &path);
    void makeCurrent(DocumentHandle *document);
    void noteRecent(const DocumentHandle &document);
    void forget(DocumentHandle *document);

    UserDefaults &m_defaults;
    DocumentOpener m_opener;
    RecentDocuments m_recent;
    std::unique_ptr<DocumentPrompt> m_ownPrompt;
    DocumentPrompt *m_prompt;
    SaveHandler m_save;
    DesktopServices *m_desktop;
    ControllerFileOpener m_exportedFiles{*this};
    ExportPreview m_exportPreview{m_defaults, m_exportedFiles};
    std::vector<std::unique_ptr<DocumentHandle>> m_documents;
    // Most recently worked in first.
    QList<DocumentHandle *> m_activationOrder;
    // The documents of the application's own files.
    QSet<const DocumentHandle *> m_ownFiles;
};
