#pragma once

#include "app/DocumentGridSettings.h"
#include "app/MenuState.h"

#include <QHash>
#include <QMainWindow>

#include <functional>
#include <memory>

class MenuBarBuilder;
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
    MenuBarBuilder *menus() const { return m_menus; }
    MenuState menuState() const;
    // File › Save and Save As, and Save before closing unless a handler is set.
    OVDocumentSaveController &saveController() const { return *m_saver; }
    // Saves the document when the user chooses Save before closing; true
    // when it was saved. Until set, closing saves as File › Save does and
    // closes once the save succeeded.
    void setSaveHandler(std::function<bool()> save) { m_save = std::move(save); }

signals:
    void openRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void makeMenus();
    QHash<QString, std::function<void()>> pageCommands();
    void toggleFullscreen();
    QToolBar *makeToolBar();
    void watchDocument();
    void updateState();
    void redraw();
    void pagesChanged();
    bool mayClose();

    void rotateSelectedPages(int degrees);
    void deleteSelectedPages();
    void reverseSelectedPages();
    void relabelSelectedPages();
    // The document now lives at path.
    void adoptFilePath(const QString &path);
    void selectEveryOtherPage(int first);

    std::unique_ptr<PDFOrvelDocument> m_document;
    QString m_filePath;
    PDFView *m_view;
    PDFThumbnailView *m_thumbnails;
    QLabel *m_status;
    MenuBarBuilder *m_menus = nullptr;
    std::function<bool()> m_save;
    OVDocumentSaveController *m_saver;
    bool m_closesAfterSave = false;
    DocumentGridSettings m_gridSettings;
};
