#pragma once

#include "platform/ui/PDFView.h"

#include <QList>
#include <QRectF>

#include <memory>

class QCursor;

// The page preview of the outline and link sheets, on which the user draws
// the areas of interest around a table of contents or an index. Areas are
// kept as drawn on pages of even index; pages of odd index show them, and
// are hit, moved right by the even-page offset. Outside the areas the page
// is dimmed; the area being edited is outlined.
class OVTextBasedAutomationsView : public PDFView
{
    Q_OBJECT
public:
    // What of an area lies under a point.
    enum Element : int {
        Nothing = 0, // a new area starts there
        TopLeft = 1,
        Top = 2,
        TopRight = 4,
        Right = 8,
        BottomRight = 16,
        Bottom = 32,
        BottomLeft = 64,
        Left = 128,
        Inside = 512,
        Centre = 768,
    };
    static constexpr int kNoArea = -1;

    explicit OVTextBasedAutomationsView(QWidget *parent = nullptr);

    QList<QRectF> interestingRects() const { return m_rects; }
    void setInterestingRects(const QList<QRectF> &rects);
    int activeRectIndex() const { return m_activeIndex; }
    void setActiveRectIndex(int index);
    // The area being edited; null when there is none.
    QRectF interestingRect() const;
    // Columns can be found when there is exactly one area.
    bool canAutoDetect() const { return m_rects.size() == 1; }

    // The pages (numbered from 1) on which the areas are shown.
    void setPageRange(int from, int to);
    double evenPageOffset() const { return m_evenPageOffset; }
    void setEvenPageOffset(double offset);

    // The areas drawn over page, in its points: those with a size, moved by
    // the offset on pages of odd index; none outside the page range.
    QList<QRectF> areasShownOnPage(const PDFPage &page) const;
    // What lies under point (page points of page); rectIndex receives the
    // area's index, or kNoArea.
    Element elementForPoint(const QPointF &point, const PDFPage &page, int *rectIndex = nullptr) const;
    static const QCursor &cursorForElement(int element);

    // A drag over page, in its points, as the mouse makes it. Starting
    // outside every area begins a new one, alone unless adding; a drag ends
    // with the areas aligned to their text unless keepAsDrawn.
    void beginDrag(const QPointF &point, const std::shared_ptr<PDFPage> &page, bool adding);
    void dragTo(const QPointF &point);
    void endDrag(const QPointF &point, bool keepAsDrawn);

    void removeActiveArea();
    void removeAllAreas();
    // With two areas or more, moves their left edges so that the text of
    // each starts as far in as the text that starts furthest in.
    void normalizeRects();
    // Replaces the only area by one per column of text on the current page,
    // the columns' gaps at least gap wide; the even-page offset between
    // the current page and its neighbour in the page range becomes the
    // view's offset. False, with the area and offset as they were, when
    // no gap parts the text into columns.
    bool detectColumns(double gap);

signals:
    void canAutoDetectChanged();
    // The offset column detection found, for the sheet's field.
    void evenPageOffsetDetected(double offset);

protected:
    void drawPagePost(const PDFPage *page, QPainter *painter) override;
    void mouseDown(const QMouseEvent *event, int clickCount) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    bool showsAreasOn(const PDFPage &page) const;
    double offsetOn(const PDFPage &page) const;
    QPointF pagePointFor(const QPointF &viewPoint, const PDFPage &page) const;
    QRectF resizedActiveRect(const QPointF &current) const;
    void changeAreas(const QList<QRectF> &rects, int activeIndex);

    QList<QRectF> m_rects;
    int m_activeIndex = kNoArea;
    int m_fromPage = 1;
    int m_toPage = 1;
    double m_evenPageOffset = 0;

    // The drag under way, in area points of its page.
    std::shared_ptr<PDFPage> m_dragPage;
    Element m_dragElement = Nothing;
    QPointF m_mouseDownPoint;
    QPointF m_previousMousePoint;
};
