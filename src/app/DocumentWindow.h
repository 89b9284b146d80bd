#pragma once

#include "app/DocumentGridSettings.h"
#include "app/DocumentPDFView.h"
#include "app/MenuState.h"

#include <QHash>
#include <QMainWindow>

#include <functional>
#include <memory>

class DocumentExports;
class DocumentImports;
class MenuBarBuilder;
class OVPDFPage;
class OVDocumentSaveController;
class PDFOrvelDocument;
class PDFThumbnailView;
class PDFView;
class QLabel;
class QToolBar;

// The window of one open document: the page view beside the page thumbnails,
// a toolbar for going through the pages, zooming and arranging them, and a
// status line with the current page. The window owns its document, draws
// the pages through it, undoes and redoes its changes, and asks before a
// window with unsaved changes closes. One without a file path is untitled.
class DocumentWindow : public QMainWindow
{
    Q_OBJECT
public:
    DocumentWindow(std::unique_ptr<PDFOrvelDocument> document, const QString &filePath, QWidget *parent = nullptr);
    ~DocumentWindow() override;

    PDFOrvelDocument *document() const { return m_document.get(); }
    PDFView *pdfView() const { return m_view; }
    PDFThumbnailView *thumbnailView() const { return m_thumbnails; }
    QString filePath() const { return m_filePath; }
    // "Page 3 of 19", with the page's label when it differs from its number.
    QString pageStatus() const;
    // What the status bar says once the document is shown when its file had
    // to be repaired to be read: that it was, and what was guessed. Empty for
    // a sound file.
    QString repairReport() const;
    MenuBarBuilder *menus() const { return m_menus; }
    MenuState menuState() const;
    // File › Save and Save As, and Save before closing unless a handler is set.
    OVDocumentSaveController &saveController() const { return *m_saver; }
    // Saves the document when the user chooses Save before closing; true
    // when it was saved. Until set, closing saves as File › Save does and
    // closes once the save succeeded.
    void setSaveHandler(std::function<bool()> save) { m_save = std::move(save); }

    // Reads the file at path into a new document; null, with the reason in
    // *errorMessage, when it cannot.
    using DocumentReader = std::function<std::unique_ptr<PDFOrvelDocument>(const QString &path,
                                                                           QString *errorMessage)>;
    // File › Revert to Saved reads path again with reader: the package or
    // PDF the document was opened from. Until set, there is nothing to
    // revert to.
    void setRevertSource(const QString &path, DocumentReader reader);
    // Asks, then shows the document as read again from its revert source,
    // with no undo history and, when that is the file it lives in, no
    // unsaved changes. A file that cannot be read leaves the document as it
    // was, and the user is told why. True when the document was reverted.
    bool revertDocumentToSaved();
    // File › Export.
    DocumentExports &exports() const { return *m_exports; }
    // File › Import and the FDF and form data exchange.
    DocumentImports &imports() const { return *m_imports; }
    // The file's name without its extension, as save panels propose it.
    QString documentBaseName() const;
    // Where panels for this document start: its file's folder, or the home
    // folder for a document without a file.
    QString documentFolder() const;

signals:
    void openRequested();
    // The document now lives in the package at path.
    void documentSaved(const QString &path);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void makeMenus();
    void makeSaveController();
    void replaceDocument(std::unique_ptr<PDFOrvelDocument> document);
    QString documentName() const;
    QHash<QString, std::function<void()>> pageCommands();
    void toggleFullscreen();
    QToolBar *makeToolBar();
    void watchDocument();
    void showPageSelection();
    void updateState();
    void reportRepairs();
    void redraw();
    void pagesChanged();
    bool mayClose();

    void rotateSelectedPages(int degrees);
    void deleteSelectedPages();
    void reverseSelectedPages();
    void relabelSelectedPages();
    void renameSelectedSources();
    void applyMediaBoxTemplate(int tag);
    void resetMediaBox();
    std::shared_ptr<OVPDFPage> currentMasterPage() const;
    // The document now lives at path.
    void adoptFilePath(const QString &path);
    void selectEveryOtherPage(int first);

    std::unique_ptr<PDFOrvelDocument> m_document;
    QString m_filePath;
    DocumentPDFView *m_view;
    PDFThumbnailView *m_thumbnails;
    QLabel *m_status;
    MenuBarBuilder *m_menus = nullptr;
    std::function<bool()> m_save;
    OVDocumentSaveController *m_saver = nullptr;
    bool m_closesAfterSave = false;
    std::unique_ptr<DocumentGridSettings> m_gridSettings;
    DocumentExports *m_exports;
    DocumentImports *m_imports;
    QString m_revertPath;
    DocumentReader m_revertReader;
};
