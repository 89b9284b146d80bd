#pragma once

#include "DefaultsGridSettings.h"
#include "app/MenuState.h"
#include "platform/core/UserDefaults.h"

#include <QMainWindow>

#include <memory>

class MenuBarBuilder;
class PDFDocument;
class PDFThumbnailView;
class PDFView;
class QLabel;
class QToolBar;
class UserDefaultsDocumentServices;

// The window of one open document: the page view beside the page thumbnails,
// a toolbar for going through the pages, zooming and arranging them, and a
// status line with the current page. The window owns its document; one
// without a file path is untitled.
class DocumentWindow : public QMainWindow
{
    Q_OBJECT
public:
    DocumentWindow(std::unique_ptr<PDFDocument> document, const QString &filePath, QWidget *parent = nullptr);
    ~DocumentWindow() override;

    PDFDocument *document() const { return m_document.get(); }
    PDFView *pdfView() const { return m_view; }
    PDFThumbnailView *thumbnailView() const { return m_thumbnails; }
    QString filePath() const { return m_filePath; }
    // "Page 3 of 19", with the page's label when it differs from its number.
    QString pageStatus() const;
    MenuBarBuilder *menus() const { return m_menus; }
    MenuState menuState() const;

signals:
    void openRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void makeMenus();
    void toggleFullscreen();
    QToolBar *makeToolBar();
    void updateState();

    // Declared first: the document's pages ask them until the document is gone.
    std::unique_ptr<UserDefaultsDocumentServices> m_services;
    std::unique_ptr<PDFDocument> m_document;
    QString m_filePath;
    PDFView *m_view;
    PDFThumbnailView *m_thumbnails;
    QLabel *m_status;
    MenuBarBuilder *m_menus = nullptr;
    // The grid is a document setting; until documents keep settings of their
    // own, the grid sheet edits the user defaults the windows draw from.
    DefaultsGridSettings m_gridSettings{UserDefaults::standard()};
};
