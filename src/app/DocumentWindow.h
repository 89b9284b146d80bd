#pragma once

#include <QMainWindow>

#include <memory>

class PDFDocument;
class PDFThumbnailView;
class PDFView;
class QAction;
class QActionGroup;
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

signals:
    void openRequested();

private:
    void makeActions();
    void makeMenus();
    QToolBar *makeToolBar();
    void updateState();

    // Declared first: the document's pages ask them until the document is gone.
    std::unique_ptr<UserDefaultsDocumentServices> m_services;
    std::unique_ptr<PDFDocument> m_document;
    QString m_filePath;
    PDFView *m_view;
    PDFThumbnailView *m_thumbnails;
    QLabel *m_status;
    QAction *m_open = nullptr, *m_close = nullptr, *m_copy = nullptr, *m_selectAll = nullptr;
    QAction *m_first = nullptr, *m_previous = nullptr, *m_next = nullptr, *m_last = nullptr;
    QAction *m_back = nullptr, *m_forward = nullptr;
    QAction *m_zoomIn = nullptr, *m_zoomOut = nullptr, *m_actualSize = nullptr, *m_fitWidth = nullptr;
    QActionGroup *m_modes = nullptr;
};
