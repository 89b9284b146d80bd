#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QTimer>

#include <memory>

class PDFAppearanceRenderings;
class PDFDeferredAnnotations;
class PDFPage;
class PDFPageRenderCache;
class PDFView;

// The pages of a PDF view's document as small pictures with their labels,
// in as many columns as fit. It follows the view: the view's current page is
// framed and kept in sight, and clicking a picture selects that page and
// takes the view there. The selection is only what the user or the program
// selected; reading on leaves it as it is. With multiple selection,
// Ctrl-click adds or removes a page and Shift-click a run of pages.
class PDFThumbnailView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit PDFThumbnailView(QWidget *parent = nullptr);
    ~PDFThumbnailView() override;

    PDFView *pdfView() const { return m_view; }
    // The view to follow; null shows nothing.
    void setPDFView(PDFView *view);

    // The largest size of a picture; pages keep their proportions in it.
    QSize thumbnailSize() const { return m_thumbnailSize; }
    void setAllowsMultipleSelection(bool allows);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);

    QList<std::shared_ptr<PDFPage>> selectedPages() const;
    // The indexes of the selected pages, ascending.
    QList<int> selectedIndexes() const;
    // Selects the pages at indexes, or the first of them without multiple
    // selection; indexes of no page are left out.
    void selectIndexes(const QList<int> &indexes);
    // Lays the pictures out and draws them again after pages were added,
    // removed, turned or reordered; the selection keeps the selected pages
    // that remain, wherever they went, or else the indexes that still name a
    // page.
    void reloadPages();
    // The page whose picture holds a point of the viewport; null between them.
    std::shared_ptr<PDFPage> pageAtPoint(const QPoint &point) const;
    // Where the picture cell of the page at index lies in the viewport.
    QRect cellRect(int index) const;

signals:
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int pageCount() const;
    int columns() const;
    QSize cellSize() const;
    void updateScrollBars();
    void followCurrentPage();
    void documentChanged();
    void setSelection(const QList<int> &indexes);
    void paintCell(QPainter &painter, int index, bool mayRequest);

    QPointer<PDFView> m_view;
    QList<QMetaObject::Connection> m_connections;
    QSize m_thumbnailSize{96, 128};
    bool m_allowsMultipleSelection = false;
    QColor m_backgroundColor = QColor(220, 220, 220);
    QList<int> m_selected;
    // The pages at m_selected, to find them again after the list changed.
    QList<std::weak_ptr<PDFPage>> m_selectedPages;
    int m_anchor = -1;
    bool m_deferRequests = false;
    PDFPageRenderCache *m_renderCache;
    PDFDeferredAnnotations *m_deferredAnnotations;
    std::unique_ptr<PDFAppearanceRenderings> m_appearances;
    // Appearances arriving together are painted together.
    QTimer m_appearancesArrived;
};
