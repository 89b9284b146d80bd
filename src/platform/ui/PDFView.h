#pragma once

#include "PDFAreaOfInterest.h"
#include "PDFDisplayMode.h"
#include "PDFViewLayout.h"
#include "platform/pdf/PDFDisplayBox.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QList>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class PDFAction;
class PDFAnnotation;
class PDFAppearanceRenderings;
class PDFDestination;
class PDFDocument;
class PDFPage;
class PDFDeferredAnnotations;
class PDFPageRenderCache;
class PDFSelection;
class PDFSelectionCopier;
class QUrl;

// Notifications posted through the NotificationCenter with the view as
// object, alongside the view's signals of the same meaning.
inline const QString PDFViewPageChangedNotification = QStringLiteral("PDFViewPageChangedNotification");
inline const QString PDFViewScaleChangedNotification = QStringLiteral("PDFViewScaleChangedNotification");
inline const QString PDFViewDisplayModeChangedNotification = QStringLiteral("PDFViewDisplayModeChangedNotification");
inline const QString PDFViewDisplayBoxChangedNotification = QStringLiteral("PDFViewDisplayBoxChangedNotification");
inline const QString PDFViewDocumentChangedNotification = QStringLiteral("PDFViewDocumentChangedNotification");
inline const QString PDFViewSelectionChangedNotification = QStringLiteral("PDFViewSelectionChangedNotification");

// Shows a PDF document's pages, scrolls and zooms them, selects their text
// and follows their links. Built for subclassing: the drawing hooks, the
// mouse and key events and the delegate hooks are virtual.
//
// Coordinates: view points are the viewport's pixels (documentView(), where
// mouse events arrive), y down. Page points are in the page's PDF user space,
// y up, where the page's boxes, annotations and text live, whatever the
// page's rotation. Drawing hooks get a painter in page space of the display
// box (origin at the lower left of the rotated box, y up, one unit a point;
// PDFPage::transformForBox maps user space into it).
//
// Pages are rendered on worker threads; until a page's rendering arrives its
// paper shows, and after a zoom the previous rendering is shown scaled.
class PDFView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit PDFView(QWidget *parent = nullptr);
    ~PDFView() override;

    // The document is not owned; it must outlive the view or be taken away
    // (setDocument(nullptr)) first.
    PDFDocument *document() const { return m_document; }
    virtual void setDocument(PDFDocument *document);
    // Asks for the renderings of what the view shows, before it paints: a
    // window can have its first page drawn while it is still being built.
    // Showing the view asks for them too.
    void requestRenderingsInView();

    PDFDisplayMode displayMode() const { return m_displayMode; }
    void setDisplayMode(PDFDisplayMode mode);
    bool displaysAsBook() const { return m_displaysAsBook; }
    void setDisplaysAsBook(bool asBook);
    bool displaysPageBreaks() const { return m_displaysPageBreaks; }
    void setDisplaysPageBreaks(bool breaks);
    PDFDisplayBox displayBox() const { return m_displayBox; }
    virtual void setDisplayBox(PDFDisplayBox box);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);

    // Zoom: 1 shows pages at their real size on the screen, one point a
    // 72nd of an inch at the screen's logical resolution.
    double scaleFactor() const { return m_scaleFactor; }
    // View pixels per point at zoom 1.
    double actualSizeScale() const { return m_actualSizeScale; }
    void setScaleFactor(double scale);
    // Scaling to fit the pages' width into the view, kept as the view resizes.
    bool autoScales() const { return m_autoScales; }
    void setAutoScales(bool autoScales);
    bool canZoomIn() const;
    bool canZoomOut() const;

    // Navigation. Pages move by rows: two at a time in two-up modes.
    std::shared_ptr<PDFPage> currentPage() const;
    // The current page and the page point at the top left of the view.
    std::shared_ptr<PDFDestination> currentDestination() const;
    void goToPage(const std::shared_ptr<PDFPage> &page);
    virtual void goToDestination(const std::shared_ptr<PDFDestination> &destination);
    // Scrolls so that rect (page points of page) is in view.
    void goToRectOnPage(const QRectF &rect, const std::shared_ptr<PDFPage> &page);
    bool canGoToFirstPage() const;
    bool canGoToLastPage() const;
    bool canGoToNextPage() const;
    bool canGoToPreviousPage() const;
    bool canGoBack() const { return !m_back.isEmpty(); }
    bool canGoForward() const { return !m_forward.isEmpty(); }

    // Geometry between view points and page points.
    QPointF convertPointToPage(const QPointF &point, const PDFPage *page) const;
    QPointF convertPointFromPage(const QPointF &point, const PDFPage *page) const;
    QRectF convertRectToPage(const QRectF &rect, const PDFPage *page) const;
    QRectF convertRectFromPage(const QRectF &rect, const PDFPage *page) const;
    // The page under a view point; with nearest, the closest shown page when
    // the point lies between pages.
    std::shared_ptr<PDFPage> pageForPoint(const QPointF &point, bool nearest) const;
    // The page's display box in view points; empty when the page is not shown.
    QRectF pageRectInView(const PDFPage *page) const;
    virtual PDFAreaOfInterest areaOfInterestForMouse(const QPointF &point) const;
    PDFAreaOfInterest areaOfInterestForMouse(const QMouseEvent *event) const;

    // The widget the pages are drawn on; view points are its coordinates.
    QWidget *documentView() const { return viewport(); }
    // Places the pages again after a change of the document, the pages'
    // sizes or the arrangement.
    virtual void layoutDocumentView();

    // Text selection.
    std::shared_ptr<PDFSelection> currentSelection() const { return m_currentSelection; }
    virtual void setCurrentSelection(const std::shared_ptr<PDFSelection> &selection);
    QList<std::shared_ptr<PDFSelection>> highlightedSelections() const { return m_highlightedSelections; }
    void setHighlightedSelections(const QList<std::shared_ptr<PDFSelection>> &selections);
    void centerSelectionInVisibleArea();
    bool canCopy() const;

    // Link following and actions.
    virtual void performAction(const std::shared_ptr<PDFAction> &action);

    // Redraws page after its annotations changed.
    virtual void annotationsChangedOnPage(const PDFPage *page);

    // The renderings shown, for views that draw the same pages.
    PDFPageRenderCache &renderCache() const { return *m_renderCache; }

    // Paints page's rendering in box, and its annotations, where the
    // painter's transform puts the box's page space.
    using RenderingPainter = std::function<void(const PDFPage &page, PDFDisplayBox box, QPainter *painter)>;
    // Draws page as this view draws it, without the view's own marks, where
    // the painter's transform puts the page space of the view's display box,
    // taking each rendering it shows from rendering: another widget (the
    // thumbnails) shows the pages so from renderings of its own. False,
    // drawing nothing, for a page the view draws as its rendering and
    // annotations alone.
    virtual bool drawPageFromRenderings(const PDFPage &page, QPainter *painter,
                                        const RenderingPainter &rendering) const;

public slots:
    void zoomIn();
    void zoomOut();
    void goToFirstPage();
    void goToLastPage();
    void goToNextPage();
    void goToPreviousPage();
    void goBack();
    void goForward();
    virtual void selectAll();
    virtual void clearSelection();
    virtual void copy();

signals:
    void pageChanged();
    void scaleChanged();
    void displayModeChanged();
    void displayBoxChanged();
    void documentChanged();
    void selectionChanged();

protected:
    // Drawing hooks, called for each page shown with the painter in the page
    // space of the display box. drawPage paints the page's rendering and its
    // annotations over the paper; drawPagePost what goes over the selection.
    virtual void drawPage(const PDFPage *page, QPainter *painter);
    virtual void drawPagePost(const PDFPage *page, QPainter *painter);
    // Draws page as PDFPage::drawWithBox() does, in whatever transform the
    // painter has (a page placed on another, stretched or turned with its
    // frame), from the view's renderings: nothing waits for poppler, and
    // what is not drawn yet shows when it arrives.
    void drawPlacedPage(const PDFPage &page, PDFDisplayBox box, QPainter *painter);

    // What the delegate of the view answers: the scale to use when scale is
    // asked for (by default kept within 0.1 to 10), the opening of a URL (by
    // default only web and mail addresses are handed to the desktop), and the
    // opening of another file's page.
    virtual double willChangeScaleFactor(double scale) const;
    virtual void openURL(const QUrl &url);
    virtual void openRemoteGoTo(const std::shared_ptr<PDFAction> &action);
    // Following a link annotation clicked on; the default performs its
    // destination, URL or action.
    virtual void followLink(const std::shared_ptr<PDFAnnotation> &link);

    // A press of the left button, counted: 1, or 2 and 3 for presses close
    // in time and place. A press and the double-click event after it come
    // here once. The view selects text and follows links.
    virtual void mouseDown(const QMouseEvent *event, int clickCount);
    // The pointer's shape over what area holds; the view shows a pointing
    // hand over links and a text cursor over text.
    virtual void setCursorForAreaOfInterest(PDFAreaOfInterest area);
    // The click count of a press, and of a double-click event: 0 when the
    // press before it counted the click already.
    int clickCountFor(const QMouseEvent *event);
    int clickCountForDoubleClick(const QMouseEvent *event);

    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // A text position: a page and a character boundary in its string.
    struct TextPoint {
        std::shared_ptr<PDFPage> page;
        int index = 0;
        QPointF pagePoint; // where it was taken
    };
    struct HistoryEntry {
        std::weak_ptr<PDFPage> page;
        QPointF point;
    };

    // Layout and scrolling (PDFView.cpp).
    void relayout(bool keepPosition);
    void updateScrollBars();
    void measurePageSizes(std::chrono::milliseconds allowed);
    void measureMorePageSizes();
    QPointF documentOrigin() const;
    QPointF viewToDocument(const QPointF &point) const;
    QPointF documentToView(const QPointF &point) const;
    QTransform pageToView(const PDFPage *page) const;
    int indexOf(const PDFPage *page) const;
    void scrollDocumentPointToTop(const QPointF &point);
    void setScaleKeeping(double scale, const QPointF &anchor);
    void keepDocumentPointAt(const QPointF &documentPoint, const QPointF &anchor);
    void updateActualSizeScale();
    // View pixels per point.
    double viewScale() const { return m_scaleFactor * m_actualSizeScale; }
    double fittingScale() const;
    void post(const QString &name);

    // Pages and history (PDFView_Navigation.cpp).
    void setCurrentPageIndex(int index, bool scroll);
    void updateCurrentPageFromScroll();
    void goToPageIndex(int index);
    void pushHistory();
    HistoryEntry historyEntry() const;
    void goToHistoryEntry(const HistoryEntry &entry);

    // Painting (PDFView_Drawing.cpp).
    void paintPage(QPainter &painter, int index, const QRect &exposed);
    struct RenderingArea {
        double ratio = 1;          // device pixels per view pixel
        double pixelScale = 1;     // device pixels per point
        QRectF pageInPixels;       // the page, in device pixels of the viewport
        QPoint origin;             // where the rendering's top left lands
        QRect visible;             // what shows, in pixels of the rendering
        QTransform toDevice;       // pixels of the rendering to device pixels
    };
    // Where the page's rendering lands when the page is drawn with toView
    // (points to view pixels) and clipped to clip (view pixels).
    RenderingArea renderingArea(const PDFPage *page, const QTransform &toView, const QRectF &clip) const;
    // True when the page's rendering, or an earlier one, fills what shows.
    bool drawRendering(const PDFPage *page, QPainter *painter);
    void drawSelectionOnPage(const std::shared_ptr<PDFPage> &page, const PDFSelection &selection, const QColor &color,
                             QPainter *painter);
    void drawAnnotations(const PDFPage *page, QPainter *painter, bool contentShown);

    // Mouse (PDFView_Mouse.cpp).
    void beginSelection(const QMouseEvent *event, int clickCount);
    void extendSelection(const QPointF &point);
    std::optional<TextPoint> textPointAt(const QPointF &point, bool nearest) const;
    std::shared_ptr<PDFSelection> selectionBetween(const TextPoint &from, const TextPoint &to) const;
    std::shared_ptr<PDFAnnotation> annotationAt(const QPointF &point) const;
    std::shared_ptr<PDFAnnotation> linkAt(const QPointF &point) const;
    void publishPrimarySelection();
    // A screen down or up; pages that are not continuous turn at their ends.
    void scrollByScreen(bool down);

    PDFDocument *m_document = nullptr;
    PDFDisplayMode m_displayMode = kPDFDisplaySinglePageContinuous;
    bool m_displaysAsBook = false;
    bool m_displaysPageBreaks = true;
    PDFDisplayBox m_displayBox = PDFDisplayBox::Crop;
    QColor m_backgroundColor = QColor(128, 128, 128);
    double m_scaleFactor = 1.0;
    double m_actualSizeScale = 1.0;
    bool m_autoScales = false;
    PDFViewLayout m_layout;
    QList<QSizeF> m_pageSizes; // as placed
    qsizetype m_measuredPages = 0; // the first ones, whose sizes are known
    QTimer m_measuring;
    int m_currentPage = 0;
    bool m_scrollingToPage = false;
    QList<HistoryEntry> m_back;
    QList<HistoryEntry> m_forward;

    std::shared_ptr<PDFSelection> m_currentSelection;
    QList<std::shared_ptr<PDFSelection>> m_highlightedSelections;
    std::optional<TextPoint> m_selectionAnchor;
    int m_selectionGranularity = 1; // clicks: characters, words, lines
    std::shared_ptr<PDFAnnotation> m_pressedLink;
    bool m_selecting = false;
    QPointF m_lastPressPoint;
    quint64 m_lastPressTime = 0;
    int m_clickCount = 0;

    PDFPageRenderCache *m_renderCache;
    PDFDeferredAnnotations *m_deferredAnnotations;
    std::unique_ptr<PDFAppearanceRenderings> m_appearances;
    // Appearances arriving together are painted together.
    QTimer m_appearancesArrived;
    PDFSelectionCopier *m_copier;
};
