#pragma once

#include <QWidget>

#include <memory>

class PDFActionRemoteGoTo;
class PDFDocument;
class PDFThumbnailView;
class PDFView;

// A window of its own showing the PDF file a link into another file leads
// to, at the link's page and point, with the file's thumbnails beside it.
// It owns the file it reads and goes when closed.
class OVRemoteDocumentController : public QWidget
{
    Q_OBJECT
public:
    // Shows the file of action, a path taken from the folder of the document
    // holding the link when it is relative. A file that cannot be read shows
    // no window: the answer is null and *errorMessage says why, in the
    // user's words. A page the file does not have shows its first page.
    static OVRemoteDocumentController *showForAction(const PDFActionRemoteGoTo &action,
                                                     const QString &documentFolder, QString *errorMessage);
    // The file a link leads to, as a path.
    static QString targetPath(const PDFActionRemoteGoTo &action, const QString &documentFolder);

    ~OVRemoteDocumentController() override;

    PDFView *pdfView() const { return m_pdfView; }
    PDFThumbnailView *thumbnailView() const { return m_thumbnailView; }

private:
    OVRemoteDocumentController(std::unique_ptr<PDFDocument> document, const PDFActionRemoteGoTo &action);

    std::unique_ptr<PDFDocument> m_document;
    PDFView *m_pdfView;
    PDFThumbnailView *m_thumbnailView;
};
