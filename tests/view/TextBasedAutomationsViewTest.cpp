/*
 * Drives the preview in which the user marks areas of text, with real mouse and key events on an
 * exposed window. Areas are stored once, in page coordinates, and shown on each page of the range;
 * pages of odd index show them moved sideways by the offset, which has to be taken off again when
 * the mouse edits them there. Releasing the mouse aligns the areas to their text unless Alt is
 * held, so tests of plain geometry hold Alt. Column detection works from a single area and reports
 * an offset of its own.
 */
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFSelection.h"
#include "support/ExposedWindow.h"
#include "support/OpenedDocument.h"
#include "support/TextPdfBuilder.h"
#include "view/OVCursors.h"
#include "view/OVTextBasedAutomationsView.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Element = OVTextBasedAutomationsView::Element;
using TextPdfBuilder::Line;

// Two letter pages, each with two lines at x 100 and 300.
TextPdfBuilder::Page twoBlocks()
{
    TextPdfBuilder::Page page;
    page.lines = {Line{"Left block", QPointF(100, 700)}, Line{"Right block", QPointF(300, 700)}};
    return page;
}

class PreviewWindow
{
public:
    // The scale of 1 keeps a page point near one pixel, which the tolerances below rely on. Page
    // ranges count from 1, while page() counts from 0.
    PreviewWindow() : document(openedDocument(TextPdfBuilder::build({twoBlocks(), twoBlocks()})))
    {
        view.resize(800, 900);
        view.setScaleFactor(1);
        view.setDocument(document.get());
        view.setPageRange(1, 2);
        showExposed(view);
    }
    // Detaches the document before the members are destroyed, so the view does not hold it while
    // it is being taken down.
    ~PreviewWindow() { view.setDocument(nullptr); }

    std::shared_ptr<PDFPage> page(int index = 0) const { return document->pageAtIndex(index); }
    QPoint at(const QPointF &point, int index = 0) const
    {
        // Viewport positions are whole pixels, so a point sent through here can come back up to
        // half a pixel off.
        return view.convertPointFromPage(point, page(index).get()).toPoint();
    }
    // Presses, moves by way of the middle and releases. The keys go with the press and the
    // release; the moves carry none of their own. Without Alt the areas may move once more when
    // the button comes up.
    void drag(const QPointF &from, const QPointF &to, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QTest::mousePress(view.viewport(), Qt::LeftButton, keys, at(from));
        QTest::mouseMove(view.viewport(), at((from + to) / 2));
        QTest::mouseMove(view.viewport(), at(to));
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, keys, at(to));
        QCoreApplication::processEvents();
    }
    // Where the text of the block starting at x begins.
    double textStart(double x) const
    {
        // Looks from 10 points left of x, so the whole first letter is inside, and measures where
        // the text really begins, which can differ from the x it was placed at.
        return page()->selectionForRect(QRectF(x - 10, 650, 150, 100))->boundsForPage(page().get()).x();
    }

    std::unique_ptr<PDFDocument> document;
    OVTextBasedAutomationsView view;
};

const QRectF kArea(100, 100, 200, 100);

// Mouse points land on whole pixels: areas drawn with the mouse are near
// what was asked, within a pixel.
::testing::AssertionResult near(const QList<QRectF> &actual, const QList<QRectF> &expected)
{
    // Compares areas by position in the list too, and a different count fails before any element
    // is read.
    bool same = actual.size() == expected.size();
    for (int index = 0; same && index < actual.size(); ++index) {
        const QRectF &a = actual[index], &e = expected[index];
        same = std::abs(a.x() - e.x()) < 1 && std::abs(a.y() - e.y()) < 1 && std::abs(a.width() - e.width()) < 1 &&
               std::abs(a.height() - e.height()) < 1;
    }
    if (same)
        return ::testing::AssertionSuccess();
    // Lists the actual areas, as a bare true or false would not tell what the mouse produced.
    auto failure = ::testing::AssertionFailure();
    for (const QRectF &a : actual)
        failure << "(" << a.x() << ", " << a.y() << ", " << a.width() << ", " << a.height() << ") ";
    return failure;
}

TEST(TextBasedAutomationsView, pointsFindCornersEdgesInsideAndCentreInThatOrder)
{
    PreviewWindow window;
    // The area without width comes first, so a hit on kArea must answer index 1, and (400, 420),
    // which lies right on the flat area, must find nothing.
    window.view.setInterestingRects({QRectF(400, 400, 0, 50), kArea});
    // kArea spans x 100 to 300 and y 100 to 200. Points a few units outside still grab it: 94 hits
    // the left edge, 310 misses the right one. (305, 205) is near two edges and counts as their
    // corner, and (200, 150) is the centre although it is also inside.
    const struct {
        QPointF point;
        Element element;
    } cases[] = {
        {{100, 200}, Element::TopLeft},    {{305, 205}, Element::TopRight}, {{300, 100}, Element::BottomRight},
        {{95, 95}, Element::BottomLeft},   {{200, 205}, Element::Top},      {{305, 150}, Element::Right},
        {{200, 95}, Element::Bottom},      {{94, 150}, Element::Left},      {{200, 150}, Element::Centre},
        {{150, 130}, Element::Inside},     {{310, 150}, Element::Nothing},  {{400, 420}, Element::Nothing},
    };
    for (const auto &[point, element] : cases) {
        // Starts at a value that is no valid answer, so the call must write the index even when it
        // finds nothing.
        int index = 99;
        EXPECT_EQ(window.view.elementForPoint(point, *window.page(0), &index), element) << point.x() << "," << point.y();
        EXPECT_EQ(index, element == Element::Nothing ? OVTextBasedAutomationsView::kNoArea : 1);
        // Pages of odd index hit the area moved by the offset.
        window.view.setEvenPageOffset(30);
        // The point moves by the same 30 as the area, so the element found must not change. The
        // index argument may be left out.
        EXPECT_EQ(window.view.elementForPoint(point + QPointF(30, 0), *window.page(1)), element);
        window.view.setEvenPageOffset(0);
    }
}

TEST(TextBasedAutomationsView, areasAreShownWithTheOffsetOnOddPagesOnlyWithinTheRangeAndWithASize)
{
    PreviewWindow window;
    // The two areas without width or without height are kept in the list but must not be shown.
    window.view.setInterestingRects({kArea, QRectF(400, 400, 0, 50), QRectF(400, 400, 50, 0)});
    window.view.setEvenPageOffset(12.5);
    EXPECT_EQ(window.view.areasShownOnPage(*window.page(0)), QList<QRectF>({kArea}));
    EXPECT_EQ(window.view.areasShownOnPage(*window.page(1)), QList<QRectF>({kArea.translated(12.5, 0)}));
    // The range now holds the second page alone, so the first shows no area.
    window.view.setPageRange(2, 2);
    EXPECT_TRUE(window.view.areasShownOnPage(*window.page(0)).isEmpty());

    // The page is dimmed outside the areas, not inside them.
    window.view.setPageRange(1, 2);
    window.view.setInterestingRects({QRectF(100, 100, 200, 100)});
    const QImage shown = window.view.viewport()->grab().toImage();
    const QColor inside = shown.pixelColor(window.at({200, 150}));
    const QColor outside = shown.pixelColor(window.at({200, 300}));
    // Compares lightness instead of exact colours, as the test is about the contrast, not the
    // shade. Both points lie away from the text.
    EXPECT_GT(inside.lightness(), outside.lightness());
}

// What was grabbed decides which sides move; the opposite ones stay. Pulling the top-left corner
// from (100, 200) to (80, 220) leaves the right side at 300 and the bottom at 100, giving 220 x
// 120. When the right edge is pulled to 60, past the left one at 100, the area spans 60 to 100 and
// keeps a positive width of 40.
TEST(TextBasedAutomationsView, draggingReshapesTheActiveAreaByWhatWasGrabbed)
{
    const struct {
        QPointF from, to;
        QRectF expected;
    } cases[] = {
        {{100, 200}, {80, 220}, QRectF(80, 100, 220, 120)},   // top-left corner
        {{200, 200}, {210, 230}, QRectF(100, 100, 200, 130)}, // top edge
        {{300, 100}, {320, 90}, QRectF(100, 90, 220, 110)},   // bottom-right corner
        {{100, 100}, {110, 120}, QRectF(110, 120, 190, 80)},  // bottom-left corner
        {{100, 150}, {50, 150}, QRectF(50, 100, 250, 100)},   // left edge
        {{150, 130}, {170, 140}, QRectF(120, 110, 200, 100)}, // inside: moved
        {{300, 150}, {60, 150}, QRectF(60, 100, 40, 100)},    // right edge past the left: turned over
    };
    for (const auto &[from, to, expected] : cases) {
        // A fresh window for each case, so every drag starts from the same area.
        PreviewWindow window;
        window.view.setInterestingRects({kArea});
        window.drag(from, to, Qt::AltModifier);
        EXPECT_TRUE(near(window.view.interestingRects(), {expected})) << from.x() << "," << from.y();
    }
}

TEST(TextBasedAutomationsView, onPagesOfOddIndexAreasFollowTheMouseAndAreKeptWithoutTheOffset)
{
    PreviewWindow window;
    // Scrolls to the second page first, because the mouse can only reach points that are inside
    // the viewport.
    window.view.goToPage(window.page(1));
    window.view.setEvenPageOffset(30);
    window.view.setInterestingRects({QRectF(100, 400, 200, 100)});
    // The right edge shows at 330 on this page.
    QTest::mousePress(window.view.viewport(), Qt::LeftButton, Qt::NoModifier, window.at({330, 450}, 1));
    // The edge is dropped at 350 as shown, which is 320 without the offset, so the stored width
    // becomes 320 - 100 = 220.
    QTest::mouseMove(window.view.viewport(), window.at({350, 450}, 1));
    // Alt is given at the release alone, which is enough: alignment is decided when the drag ends.
    QTest::mouseRelease(window.view.viewport(), Qt::LeftButton, Qt::AltModifier, window.at({350, 450}, 1));
    EXPECT_TRUE(near(window.view.interestingRects(), {QRectF(100, 400, 220, 100)}));
    QTest::mousePress(window.view.viewport(), Qt::LeftButton, Qt::NoModifier, window.at({50, 200}, 1));
    QTest::mouseMove(window.view.viewport(), window.at({150, 250}, 1));
    QTest::mouseRelease(window.view.viewport(), Qt::LeftButton, Qt::AltModifier, window.at({150, 250}, 1));
    // Drawn from x 50 to 150 on the page, the new area is stored at 50 - 30 = 20, and adding the
    // offset again shows it where it was drawn.
    EXPECT_TRUE(near(window.view.interestingRects(), {QRectF(20, 200, 100, 50)}));
    EXPECT_TRUE(near(window.view.areasShownOnPage(*window.page(1)), {QRectF(50, 200, 100, 50)}));
}

TEST(TextBasedAutomationsView, aNewAreaReplacesTheOthersUnlessShiftIsHeld)
{
    PreviewWindow window;
    // Counts the changes of the answer, not of the areas: one when the first area makes detection
    // possible and one when the second ends it.
    QSignalSpy canAutoDetect(&window.view, &OVTextBasedAutomationsView::canAutoDetectChanged);
    window.drag({50, 50}, {150, 100}, Qt::AltModifier);
    EXPECT_TRUE(near(window.view.interestingRects(), {QRectF(50, 50, 100, 50)}));
    EXPECT_TRUE(window.view.canAutoDetect());
    // Drawn leftwards and upwards, yet stored with a positive size from its smallest corner, (350,
    // 400). The area added last becomes the active one.
    window.drag({400, 400}, {350, 500}, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_TRUE(near(window.view.interestingRects(), {QRectF(50, 50, 100, 50), QRectF(350, 400, 50, 100)}));
    EXPECT_EQ(window.view.activeRectIndex(), 1);
    EXPECT_FALSE(window.view.canAutoDetect());
    EXPECT_EQ(canAutoDetect.count(), 2);
    window.drag({200, 600}, {250, 650}, Qt::AltModifier);
    EXPECT_TRUE(near(window.view.interestingRects(), {QRectF(200, 600, 50, 50)}));
    // A click makes no area of no size.
    QTest::mouseClick(window.view.viewport(), Qt::LeftButton, Qt::NoModifier, window.at({500, 300}));
    // A plain click on an empty place also removes the areas there were, just as starting a new
    // one does.
    EXPECT_TRUE(window.view.interestingRects().isEmpty());
}

TEST(TextBasedAutomationsView, aDragEndsWithTheAreasAlignedToTheirTextUnlessAltIsHeld)
{
    for (const bool alt : {false, true}) {
        PreviewWindow window;
        // Measured instead of assumed, so that the gaps of 3.7 and 5.9 between area and text hold
        // whatever the font's first letters look like.
        const double left = window.textStart(100), right = window.textStart(300);
        window.view.setInterestingRects({QRectF(left - 3.7, 650, 150, 100)});
        window.view.goToPage(window.page(0));
        const QRectF second(right - 5.9, 650, 150, 100);
        window.drag(second.topLeft(), second.bottomRight(), Qt::ShiftModifier | (alt ? Qt::AltModifier : Qt::NoModifier));
        ASSERT_EQ(window.view.interestingRects().size(), 2);
        // The first area is the one measured because it was set exactly, not drawn with the mouse.
        // Its move shows that alignment reaches areas the drag never touched: its gap to the text
        // grows from 3.7 to 5.0. With Alt it stays put.
        const double moved = window.view.interestingRects()[0].x() - (left - 3.7);
        EXPECT_NEAR(moved, alt ? 0 : -1.3, 0.02) << alt;
    }
}

TEST(TextBasedAutomationsView, deleteRemovesTheActiveAreaAndEscapeAll)
{
    PreviewWindow window;
    const QList<QRectF> three{QRectF(10, 10, 20, 20), QRectF(50, 50, 20, 20), QRectF(90, 90, 20, 20)};
    window.view.setInterestingRects(three);
    window.view.setActiveRectIndex(1);
    QTest::keyClick(&window.view, Qt::Key_Delete);
    EXPECT_EQ(window.view.interestingRects(), QList<QRectF>({three[0], three[2]}));
    // The active index steps back to the area before the one removed, and stays at 0 when the
    // first is removed, so pressing Delete again keeps working.
    EXPECT_EQ(window.view.activeRectIndex(), 0);
    QTest::keyClick(&window.view, Qt::Key_Delete);
    EXPECT_EQ(window.view.interestingRects(), QList<QRectF>({three[2]}));
    EXPECT_EQ(window.view.activeRectIndex(), 0);
    window.view.setInterestingRects(three);
    QTest::keyClick(&window.view, Qt::Key_Escape);
    EXPECT_TRUE(window.view.interestingRects().isEmpty());
    // Without areas the single-area getter answers an empty rectangle.
    EXPECT_EQ(window.view.interestingRect(), QRectF());
    // Delete with nothing left must do nothing.
    QTest::keyClick(&window.view, Qt::Key_Delete);
    EXPECT_TRUE(window.view.interestingRects().isEmpty());
}

TEST(TextBasedAutomationsView, hoveringShowsTheCursorOfWhatIsUnderThePointer)
{
    PreviewWindow window;
    window.view.setInterestingRects({kArea});
    const QCursor arrow(Qt::ArrowCursor);
    const struct {
        QPointF point;
        const QCursor &cursor;
    } cases[] = {
        {{100, 200}, OVCursors::cursor(OVCursors::ResizeAllDirections)},
        {{200, 200}, OVCursors::cursor(OVCursors::ResizeVertically)},
        {{300, 150}, OVCursors::cursor(OVCursors::ResizeHorizontally)},
        {{150, 130}, arrow},
        {{500, 500}, arrow},
    };
    for (const auto &[point, cursor] : cases) {
        // Sent straight to the viewport with no button down, so it is hovering and not a drag, and
        // does not depend on where the real pointer is.
        QMouseEvent move(QEvent::MouseMove, QPointF(window.at(point)), window.view.viewport()->mapToGlobal(window.at(point)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.view.viewport(), &move);
        EXPECT_EQ(window.view.viewport()->cursor().shape(), cursor.shape()) << point.x() << "," << point.y();
        // All cursors made from pictures share the one shape BitmapCursor, so the shape alone
        // could not tell two of them apart and the whole cursor is compared.
        if (cursor.shape() == Qt::BitmapCursor)
            EXPECT_EQ(window.view.viewport()->cursor(), cursor);
    }
}

TEST(TextBasedAutomationsView, columnsReplaceTheOnlyAreaAndGiveTheOffsetBetweenPages)
{
    PreviewWindow window;
    window.view.goToPage(window.page(0));
    // One area wide enough to take in both text blocks, so that detection has two columns to find
    // in it.
    window.view.setInterestingRects({QRectF(60, 600, 500, 150)});
    QSignalSpy offsets(&window.view, &OVTextBasedAutomationsView::evenPageOffsetDetected);
    window.view.detectColumns(10);
    // The area that covered both blocks is gone: two columns stand in its place, the first of them
    // active.
    EXPECT_EQ(window.view.interestingRects().size(), 2);
    EXPECT_EQ(window.view.activeRectIndex(), 0);
    // Both pages start their text at the same place.
    ASSERT_EQ(offsets.count(), 1);
    EXPECT_NEAR(offsets.first().first().toDouble(), 0, 0.01);
    // With two areas nothing is detected.
    window.view.detectColumns(10);
    // The count stays at 1, which shows that the second call stopped before reporting an offset.
    EXPECT_EQ(offsets.count(), 1);
}

} // namespace
