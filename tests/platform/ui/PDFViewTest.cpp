/*
 * Covers the view as a whole: navigation and history, zoom, conversion between page and view
 * coordinates, rendering on demand, text selection, links and overridden drawing. Tests open a
 * generated document, show a view on it and drive it by calls or synthetic mouse and wheel events.
 * Results are read from the current page's index, from page rectangles, from counted notifications
 * or from grabbed pixels. Page coordinates have y growing upwards from the lower left, view
 * coordinates have y growing downwards from the viewport's top, and many checks hinge on that
 * difference.
 */
#include "platform/core/NotificationCenter.h"
#include "platform/core/ScopedObserver.h"
#include "platform/pdf/PDFActionGoTo.h"
#include "platform/pdf/PDFActionNamed.h"
#include "platform/pdf/PDFActionURL.h"
#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFSelection.h"
#include "platform/ui/PDFPageRenderCache.h"
#include "platform/ui/PDFView.h"
#include "support/OpenedDocument.h"
#include "support/PDFFixtures.h"
#include "support/PageInView.h"
#include "support/TextPdfBuilder.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// A shown view of the given size over document.
struct ShownView {
    // The view gets a plain pointer and is not detached at the end, so the document must outlive
    // this object. The tests declare the document first, and locals are destroyed in reverse
    // order.
    explicit ShownView(PDFDocument *document, QSize size = QSize(800, 600))
    {
        view.resize(size);
        view.show();
        view.setDocument(document);
    }
    PDFView view;
};

// Page indexes count from 0. The view must have a document, as it is dereferenced here.
int indexOfCurrent(const PDFView &view)
{
    return view.document()->indexForPage(view.currentPage().get());
}

// Rounds to whole pixels, which is what the mouse calls take. Exact conversions are compared as
// QPointF instead.
QPoint viewPoint(const PDFView &view, const PDFPage *page, const QPointF &pagePoint)
{
    return view.convertPointFromPage(pagePoint, page).toPoint();
}

// Compares each axis by itself, so a failure tells which coordinate is off.
void expectNear(const QPointF &actual, const QPointF &expected, double tolerance = 0.01)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

TEST(PDFView, NavigatesPagesAndKeepsHistory)
{
    auto document = openedDocument(PDFFixtures::textPDF(6));
    ShownView shown(document.get());
    PDFView &view = shown.view;
    int pageNotifications = 0;
    // The observation lasts as long as this object, so it is kept in a named local for the whole
    // test. It is limited to this view and starts after the document was set, which leaves that
    // step out of the count.
    ScopedObserver observer = NotificationCenter::defaultCenter().observe(
        PDFViewPageChangedNotification, &view, [&](const Notification &) { ++pageNotifications; });

    EXPECT_EQ(indexOfCurrent(view), 0);
    EXPECT_FALSE(view.canGoToPreviousPage());
    EXPECT_FALSE(view.canGoToFirstPage());
    EXPECT_FALSE(view.canGoBack());
    view.goToNextPage();
    EXPECT_EQ(indexOfCurrent(view), 1);
    view.goToLastPage();
    EXPECT_EQ(indexOfCurrent(view), 5);
    EXPECT_FALSE(view.canGoToNextPage());
    EXPECT_FALSE(view.canGoToLastPage());
    // One for the step to page 1 and one for the jump to page 5; the questions asked in between
    // post nothing.
    EXPECT_EQ(pageNotifications, 2);

    // The places visited are 0, 1 and 5, so going back leads to 1 and then to 0, where the history
    // ends.
    view.goBack();
    EXPECT_EQ(indexOfCurrent(view), 1);
    view.goBack();
    EXPECT_EQ(indexOfCurrent(view), 0);
    EXPECT_FALSE(view.canGoBack());
    ASSERT_TRUE(view.canGoForward());
    view.goForward();
    EXPECT_EQ(indexOfCurrent(view), 1);
    // A new place drops the places ahead.
    view.goToPage(document->pageAtIndex(3));
    EXPECT_EQ(indexOfCurrent(view), 3);
    EXPECT_FALSE(view.canGoForward());
    // Page 3 was reached from 1, and 5 was dropped as a place ahead, so the step back leads to 1.
    view.goBack();
    EXPECT_EQ(indexOfCurrent(view), 1);

    // The page shown at the top of the view follows the scroll position.
    const QRectF third = view.pageRectInView(document->pageAtIndex(2).get());
    // The page's rectangle is relative to the viewport, so its top is the distance still to
    // scroll. With the bar at 900 and the top at 850, the new value is 1750.
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->value() + int(third.top()));
    EXPECT_EQ(indexOfCurrent(view), 2);
}

TEST(PDFView, MovesByRowsInTwoUpModes)
{
    auto document = openedDocument(PDFFixtures::textPDF(5));
    ShownView shown(document.get());
    PDFView &view = shown.view;
    view.setDisplayMode(kPDFDisplayTwoUp);
    view.goToNextPage();
    // Without book mode the rows are 0 1 | 2 3 | 4, so the next page from 0 is the first of the
    // next row.
    EXPECT_EQ(indexOfCurrent(view), 2);
    view.goToLastPage();
    EXPECT_EQ(indexOfCurrent(view), 4);
    view.setDisplaysAsBook(true); // rows 0 | 1 2 | 3 4
    view.goToFirstPage();
    view.goToNextPage();
    EXPECT_EQ(indexOfCurrent(view), 1);
    view.goToNextPage();
    EXPECT_EQ(indexOfCurrent(view), 3);
    // Page 4 does follow page 3, but it is already in the row shown, and there is no further row.
    EXPECT_FALSE(view.canGoToNextPage());
}

// Sends one wheel turn straight to the viewport and returns once it is handled. A delta of 120 is
// one notch of an ordinary wheel; negative values scroll down.
void turnWheel(PDFView &view, int delta)
{
    const QPointF at = QRectF(view.viewport()->rect()).center();
    // The pixel delta is left empty and just the angle given, as a mouse wheel reports it, in
    // contrast to a touchpad.
    QWheelEvent wheel(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view.viewport(), &wheel);
}

TEST(PDFView, TurnsSinglePagesWithTheWheelPastTheirEnds)
{
    auto document = openedDocument(PDFFixtures::textPDF(3));
    ShownView shown(document.get(), QSize(500, 400));
    PDFView &view = shown.view;
    view.setScaleFactor(1.0);
    view.setDisplayMode(kPDFDisplaySinglePage);
    QScrollBar *bar = view.verticalScrollBar();
    turnWheel(view, -120);
    EXPECT_EQ(indexOfCurrent(view), 0); // scrolled within the page first
    // Jumps to the end of the page, so that the next notch has nothing left to scroll and must
    // turn the page.
    bar->setValue(bar->maximum());
    turnWheel(view, -120);
    EXPECT_EQ(indexOfCurrent(view), 1);
    EXPECT_EQ(bar->value(), 0);
    turnWheel(view, 120);
    EXPECT_EQ(indexOfCurrent(view), 0);
    // Turning back lands at the bottom of the earlier page, so reading upwards goes on where it
    // left off.
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST(PDFView, GoesToDestinationPoint)
{
    auto document = openedDocument(PDFFixtures::textPDF(4));
    ShownView shown(document.get());
    PDFView &view = shown.view;
    view.setScaleFactor(1.0);
    const std::shared_ptr<PDFPage> page = document->pageAtIndex(2);
    // The point lies 500 points above the page's lower edge, so the part of the page above it has
    // to scroll out of view.
    view.goToDestination(std::make_shared<PDFDestination>(page, QPointF(0, 500)));
    EXPECT_EQ(indexOfCurrent(view), 2);
    // The destination's point is now at the top of the view.
    EXPECT_NEAR(view.convertPointFromPage(QPointF(0, 500), page.get()).y(), 0, 1.0);
    const std::shared_ptr<PDFDestination> current = view.currentDestination();
    EXPECT_EQ(current->page(), page);
    // The scroll bar holds whole pixels, so the point read back can differ a little from the one
    // asked for.
    EXPECT_NEAR(current->point().y(), 500, 1.0);
}

TEST(PDFView, PerformsGoToAndNamedActions)
{
    auto document = openedDocument(PDFFixtures::textPDF(5));
    ShownView shown(document.get());
    PDFView &view = shown.view;
    view.setScaleFactor(1.0);
    view.performAction(std::make_shared<PDFActionGoTo>(
        std::make_shared<PDFDestination>(document->pageAtIndex(2), QPointF(0, 400))));
    EXPECT_EQ(indexOfCurrent(view), 2);
    // The cases form one walk and depend on their order. From page 2 it goes on to 3, back to 2,
    // to the last page 4 and to the first, 0. Going back in the history then returns to 4, and
    // going forward to 0 again.
    const struct {
        PDFActionNamedName name;
        int page;
    } cases[] = {
        {kPDFActionNamedNextPage, 3},  {kPDFActionNamedPreviousPage, 2}, {kPDFActionNamedLastPage, 4},
        {kPDFActionNamedFirstPage, 0}, {kPDFActionNamedGoBack, 4},       {kPDFActionNamedGoForward, 0},
        {kPDFActionNamedPrint, 0}, // the window's business: the view stays
    };
    for (const auto &c : cases) {
        view.performAction(std::make_shared<PDFActionNamed>(c.name));
        EXPECT_EQ(indexOfCurrent(view), c.page) << "named action " << c.name;
    }
    view.performAction(std::make_shared<PDFActionNamed>(kPDFActionNamedZoomIn));
    EXPECT_GT(view.scaleFactor(), 1.0);
    // A null action is accepted and does nothing that is checked here; the test just needs the
    // call to return.
    view.performAction(nullptr);
}

// One combination of zoom and clockwise page rotation, in degrees, for the conversion test below.
struct ConversionCase {
    double scale;
    int rotation;
};

class PDFViewConversion : public testing::TestWithParam<ConversionCase>
{
};

// The crop box's lower left corner, as it shows after the page turns
// clockwise: bottom left, top left, top right, bottom right of the page.
QPointF shownCorner(const QRectF &rect, int rotation)
{
    // The rectangle is in view coordinates, with y downwards, so bottomLeft() is the corner seen
    // at the lower left. For a QRectF in page coordinates the same call would name the upper edge.
    switch (rotation) {
    case 90:
        return rect.topLeft();
    case 180:
        return rect.topRight();
    case 270:
        return rect.bottomRight();
    default:
        return rect.bottomLeft();
    }
}

TEST_P(PDFViewConversion, MapsPagePointsToViewAndBack)
{
    const auto [scale, rotation] = GetParam();
    auto document = openedDocument(PDFFixtures::textPDF(3, QSizeF(400, 600)));
    // The box starts away from the origin and has unequal sides, so a conversion that ignored the
    // offset or forgot to swap width and height would give a wrong result.
    const QRectF crop(20, 30, 300, 500);
    for (int index = 0; index < 3; ++index) {
        // Box and rotation are set before the view gets the document, so its first layout already
        // uses them. All three pages are changed because the ones before page 1 affect where it
        // lies.
        document->pageAtIndex(index)->setBoundsForBox(crop, PDFDisplayBox::Crop);
        document->pageAtIndex(index)->setRotation(rotation);
    }
    ShownView shown(document.get());
    PDFView &view = shown.view;
    view.layoutDocumentView();
    view.setScaleFactor(scale);
    const std::shared_ptr<PDFPage> page = document->pageAtIndex(1);
    view.goToPage(page);

    // The scale is relative to real size, and actualSizeScale() turns points into pixels. With a
    // factor of 4/3 for 96 dots per inch and a scale of 2, a crop of 300 by 500 points shows as
    // 800 by 1333.3 pixels, or 1333.3 by 800 when turned by 90 degrees.
    const double pixelsPerPoint = scale * view.actualSizeScale();
    const QRectF shownRect = view.pageRectInView(page.get());
    const QSizeF expectedSize = (rotation % 180 == 0 ? crop.size() : crop.size().transposed()) * pixelsPerPoint;
    EXPECT_NEAR(shownRect.width(), expectedSize.width(), 0.01);
    EXPECT_NEAR(shownRect.height(), expectedSize.height(), 0.01);
    // QRectF's top left is the smallest y: the lower left in user space.
    expectNear(view.convertPointFromPage(crop.topLeft(), page.get()), shownCorner(shownRect, rotation));

    // Points and rectangles go back where they came from.
    const QPointF pagePoint(100, 200);
    // A round trip alone would also pass if both directions shared a mistake; the corner check
    // above ties the forward direction to a known place.
    expectNear(view.convertPointToPage(view.convertPointFromPage(pagePoint, page.get()), page.get()), pagePoint);
    const QRectF pageRect(50, 60, 70, 80);
    const QRectF inView = view.convertRectFromPage(pageRect, page.get());
    // A quarter turn swaps the sides: 70 by 80 on the page becomes 80 by 70 in the view.
    const QSizeF turned = rotation % 180 == 0 ? pageRect.size() : pageRect.size().transposed();
    EXPECT_NEAR(inView.width(), turned.width() * pixelsPerPoint, 0.01);
    EXPECT_NEAR(inView.height(), turned.height() * pixelsPerPoint, 0.01);
    const QRectF back = view.convertRectToPage(inView, page.get());
    // Comparing both corners also shows that the rectangle comes back with positive width and
    // height, even where a rotation exchanged its corners.
    expectNear(back.topLeft(), pageRect.topLeft());
    expectNear(back.bottomRight(), pageRect.bottomRight());
    EXPECT_EQ(view.pageForPoint(inView.center(), false), page);
}

// Three scales with four rotations each make twelve runs.
INSTANTIATE_TEST_SUITE_P(ZoomsAndRotations, PDFViewConversion,
                         testing::Values(ConversionCase{0.5, 0}, ConversionCase{0.5, 90}, ConversionCase{0.5, 180},
                                         ConversionCase{0.5, 270}, ConversionCase{1, 0}, ConversionCase{1, 90},
                                         ConversionCase{1, 180}, ConversionCase{1, 270}, ConversionCase{2, 0},
                                         ConversionCase{2, 90}, ConversionCase{2, 180}, ConversionCase{2, 270}));

TEST(PDFView, FindsThePageUnderAPointInEveryMode)
{
    auto document = openedDocument(PDFFixtures::textPDF(5, QSizeF(300, 400)));
    ShownView shown(document.get(), QSize(900, 700));
    PDFView &view = shown.view;
    // At half size several pages fit in the window, so more of them get past the visibility check
    // in the loop.
    view.setScaleFactor(0.5);
    // Each case names the layout, the page to go to, and the pages that have a place in that
    // layout. The latter need not be in sight at the moment.
    struct Case {
        PDFDisplayMode mode;
        bool asBook;
        int goTo;
        QList<int> shownPages;
    };
    // In two-up mode going to page 3 shows its row, 2 and 3. With book mode page 0 has a row to
    // itself, so it is alone.
    const QList<Case> cases = {
        {kPDFDisplaySinglePage, false, 3, {3}},
        {kPDFDisplaySinglePageContinuous, false, 1, {0, 1, 2, 3, 4}},
        {kPDFDisplayTwoUp, false, 3, {2, 3}},
        {kPDFDisplayTwoUp, true, 0, {0}},
        {kPDFDisplayTwoUpContinuous, false, 0, {0, 1, 2, 3, 4}},
        {kPDFDisplayTwoUpContinuous, true, 0, {0, 1, 2, 3, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " book " << c.asBook);
        view.setDisplayMode(c.mode);
        view.setDisplaysAsBook(c.asBook);
        view.goToPage(document->pageAtIndex(c.goTo));
        for (int index = 0; index < 5; ++index) {
            const PDFPage *page = document->pageAtIndex(index).get();
            const QRectF rect = view.pageRectInView(page);
            // A page outside the current layout has an empty rectangle. In the continuous modes
            // all five have one, even those scrolled out of sight.
            EXPECT_EQ(!rect.isEmpty(), c.shownPages.contains(index)) << "page " << index;
            // A rectangle may be laid out but lie beyond the viewport, where a point lookup would
            // say nothing about what is shown.
            if (rect.isEmpty() || !QRectF(view.viewport()->rect()).contains(rect.center()))
                continue;
            EXPECT_EQ(view.pageForPoint(rect.center(), false).get(), page) << "page " << index;
            // Just outside the page's left edge lies the gap or the margin.
            const QPointF beside(rect.left() - 2, rect.center().y());
            EXPECT_NE(view.pageForPoint(beside, false).get(), page);
        }
        // In the margin above the first row shown, the nearest page is the
        // first of that row.
        const PDFPage *first = document->pageAtIndex(c.shownPages.first()).get();
        const QRectF firstRect = view.pageRectInView(first);
        // The point 2 pixels above the row must still be inside the viewport. When the row touches
        // or passes the top there is no such margin, and the check is skipped.
        if (firstRect.top() > 2) {
            const QPointF above(firstRect.center().x(), firstRect.top() - 2);
            // The second argument selects between the exact page, null in a margin, and the
            // nearest one.
            EXPECT_EQ(view.pageForPoint(above, false), nullptr);
            EXPECT_EQ(view.pageForPoint(above, true).get(), first);
        }
    }
    // Book mode puts the first page on the right of the spine.
    view.setDisplayMode(kPDFDisplayTwoUpContinuous);
    view.setDisplaysAsBook(true);
    // Page 1 opens the second row on the left of the spine, so page 0 must start further right.
    EXPECT_GT(view.pageRectInView(document->pageAtIndex(0).get()).left(),
              view.pageRectInView(document->pageAtIndex(1).get()).left());
    // Both are on the right of their rows, 0 alone and 1 2, and pages of equal size there share a
    // left edge.
    EXPECT_EQ(view.pageRectInView(document->pageAtIndex(0).get()).left(),
              view.pageRectInView(document->pageAtIndex(2).get()).left());
}

TEST(PDFView, ZoomsInStepsWithinItsLimits)
{
    auto document = openedDocument(PDFFixtures::textPDF(2));
    ShownView shown(document.get());
    PDFView &view = shown.view;
    int scaleNotifications = 0;
    ScopedObserver observer = NotificationCenter::defaultCenter().observe(
        PDFViewScaleChangedNotification, &view, [&](const Notification &) { ++scaleNotifications; });
    view.setScaleFactor(1.0);
    view.zoomIn();
    view.zoomIn();
    EXPECT_NEAR(view.scaleFactor(), 2.0, 1e-6);
    // Three calls but two notifications: one for each zoom step and none for setting 1.0.
    EXPECT_EQ(scaleNotifications, 2);
    view.setScaleFactor(1000);
    // A scale above the limit is cut down to it instead of being refused, and zooming out stays
    // possible from there.
    EXPECT_DOUBLE_EQ(view.scaleFactor(), 10.0);
    EXPECT_FALSE(view.canZoomIn());
    EXPECT_TRUE(view.canZoomOut());
    view.setAutoScales(true);
    const QRectF rect = view.pageRectInView(document->pageAtIndex(0).get());
    EXPECT_LE(rect.width(), view.viewport()->width());
    // Together with the bound above, this shows that the page fills the width and has left the
    // large scale set before.
    EXPECT_GT(rect.width(), view.viewport()->width() * 0.9);
}

// A window asks for its first page while it is still being built, and a
// view being shown asks for what it will show, both before any paint.
TEST(PDFView, AsksForThePageInViewBeforeItPaints)
{
    auto document = openedDocument(PDFFixtures::textPDF(2));
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "asked");
        PDFView view;
        view.resize(400, 400);
        view.setDocument(document.get());
        // Setting the document on a hidden view starts no rendering, so what is seen afterwards
        // comes from the one call under test.
        ASSERT_FALSE(view.renderCache().isRendering());
        if (shown)
            view.show();
        else
            view.requestRenderingsInView();
        // Checked at once, with no wait for a paint event in the test, so the request has to come
        // from show() or requestRenderingsInView() itself.
        EXPECT_TRUE(view.renderCache().isRendering());
    }
}

// The pages of an intact file are found in it as they are first asked for.
// Whatever page the view goes to, it is drawn without anything else asking
// for it first.
TEST(PDFView, DrawsPagesOfALazilyReadFileAsTheyComeIntoView)
{
    for (const bool last : {false, true}) {
        SCOPED_TRACE(last ? "the last page" : "the first page");
        // Opened anew for each pass, so that pages found during the first do not make the second
        // easier.
        auto document = openedDocument(PDFFixtures::textPDF(40));
        PDFView view;
        view.resize(400, 400);
        view.show();
        view.setDocument(document.get());
        if (last)
            view.goToLastPage();
        EXPECT_TRUE(showsCurrentPageDrawn(view));
    }
}

// A paint of a strip beside the pages (a shadow, a margin) comes between the
// paint that asked for a page's rendering and its arrival: the page is still
// in view and its rendering still arrives, without anything painting the view
// again.
TEST(PDFView, AsksForThePagesInViewWhenOnlyPartOfItIsPainted)
{
    auto document = openedDocument(PDFFixtures::textPDF(40));
    PDFView view;
    view.resize(600, 400);
    // Half size keeps the pages narrower than the window, which leaves the strip at the left edge
    // free of them.
    view.setScaleFactor(0.5);
    view.show();
    view.setDocument(document.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_TRUE(showsCurrentPageDrawn(view));
    // Lets the renderings for the first page finish, so they cannot be mistaken for the one that
    // is awaited below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.renderCache().isRendering(); }, 10000));
    QCoreApplication::processEvents();

    view.goToLastPage();
    const std::shared_ptr<PDFPage> last = view.currentPage();
    const QRectF page = view.pageRectInView(last.get());
    ASSERT_GT(page.left(), 1) << "the strip must lie beside the page";
    // repaint() paints immediately. The full paint asks for the last page's rendering, and the
    // strip of one pixel follows before the event loop can deliver it. If the strip's paint
    // counted as all that is in view, the request for the page would be lost.
    view.viewport()->repaint();
    view.viewport()->repaint(QRect(0, 0, 1, view.viewport()->height()));
    // Device pixels per point: zoom, points to logical pixels, and the screen's pixel ratio
    // multiplied together. The cache is asked for the page at this scale.
    const double pixelScale = view.scaleFactor() * view.actualSizeScale() * view.devicePixelRatioF();
    // Polls the cache instead of grabbing the view, because a grab would paint the view and ask
    // for the page again.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !view.renderCache().bestWholePage(*last, view.displayBox(), pixelScale).isNull(); }, 10000));
}

// Keeps the document together with its first page, so the document stays open as long as a test
// uses the page.
struct TextPage {
    std::unique_ptr<PDFDocument> document;
    std::shared_ptr<PDFPage> page;
};

// The first page has two lines and the second one, enough for selections by word, by line and
// across pages. The result can only be moved, as it owns the document.
TextPage textPage()
{
    TextPage result;
    result.document = openedDocument(TextPdfBuilder::build(
        {TextPdfBuilder::pageOfLines({"Hello brave new world", "Second line here"}),
         TextPdfBuilder::pageOfLines({"Another page"})}));
    result.page = result.document->pageAtIndex(0);
    return result;
}

// Inside character index of page, a quarter of its width from the left
// (start) or the right (end).
QPoint characterPoint(const PDFView &view, const PDFPage *page, int index, bool start)
{
    const QRectF bounds = page->characterBoundsAtIndex(index);
    // The side of the character matters because a selection's edge falls between characters. From
    // the left quarter of "b" to the right quarter of the last "w", "brave new" is selected whole,
    // with both end letters.
    const double x = start ? bounds.left() + bounds.width() / 4 : bounds.right() - bounds.width() / 4;
    return viewPoint(view, page, QPointF(x, bounds.center().y()));
}

TEST(PDFView, SelectsTheTextDraggedOver)
{
    TextPage text = textPage();
    ShownView shown(text.document.get());
    PDFView &view = shown.view;
    view.setScaleFactor(1.5);
    const PDFPage *page = text.page.get();
    const QString string = page->string();
    // In "Hello brave new world" these are 6 and 14, the first letter of "brave" and the last of
    // "new".
    const int brave = int(string.indexOf("brave")), newEnd = int(string.indexOf("new")) + 2;
    int selectionNotifications = 0;
    ScopedObserver observer = NotificationCenter::defaultCenter().observe(
        PDFViewSelectionChangedNotification, &view, [&](const Notification &) { ++selectionNotifications; });

    QWidget *target = view.documentView();
    // Press, move and release are sent one by one, as the selection grows during the move. A
    // single click would have no drag in it.
    QTest::mousePress(target, Qt::LeftButton, {}, characterPoint(view, page, brave, true));
    QTest::mouseMove(target, characterPoint(view, page, newEnd, false));
    QTest::mouseRelease(target, Qt::LeftButton, {}, characterPoint(view, page, newEnd, false));
    ASSERT_TRUE(view.currentSelection());
    EXPECT_EQ(view.currentSelection()->string(), "brave new");
    // How many are posted depends on the steps of the drag, so the test asks for at least one and
    // not for an exact number.
    EXPECT_GT(selectionNotifications, 0);

    // Shift-click moves the end of the selection.
    const int world = int(string.indexOf("world"));
    // The start at "brave" stays fixed while the end moves to the "d", at index 16 + 4 = 20.
    QTest::mouseClick(target, Qt::LeftButton, Qt::ShiftModifier, characterPoint(view, page, world + 4, false));
    EXPECT_EQ(view.currentSelection()->string(), "brave new world");

    view.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "brave new world");

    // A plain click clears it.
    QTest::mouseClick(target, Qt::LeftButton, {}, characterPoint(view, page, world, true), 600);
    // The delay of 600 ms before this click keeps it from counting as a double click, which would
    // select a word instead.
    EXPECT_FALSE(view.currentSelection());
}

TEST(PDFView, SelectsWordsAndLinesByMultipleClicks)
{
    TextPage text = textPage();
    ShownView shown(text.document.get());
    PDFView &view = shown.view;
    const PDFPage *page = text.page.get();
    // The search is for "line" in lower case, which first occurs in the second line. One character
    // further on is inside the word.
    const int second = int(page->string().indexOf("line"));
    QWidget *target = view.documentView();
    const QPoint inWord = characterPoint(view, page, second + 1, true);

    QTest::mouseDClick(target, Qt::LeftButton, {}, inWord);
    ASSERT_TRUE(view.currentSelection());
    EXPECT_EQ(view.currentSelection()->string(), "line");
    // A press 50 ms after the double click and at the same point counts as the third click, which
    // widens the selection from the word to its line.
    QTest::mousePress(target, Qt::LeftButton, {}, inWord, 50);
    QTest::mouseRelease(target, Qt::LeftButton, {}, inWord);
    ASSERT_TRUE(view.currentSelection());
    EXPECT_EQ(view.currentSelection()->string(), "Second line here");

    view.selectAll();
    // Both pages have text, so both take part in the selection.
    EXPECT_EQ(view.currentSelection()->pages().size(), 2);
    view.clearSelection();
    EXPECT_FALSE(view.currentSelection());
}

TEST(PDFView, DragAcrossPagesSelectsTheTextBetween)
{
    TextPage text = textPage();
    // The window is tall so that both ends of the drag can lie in it without scrolling; scrolling
    // would change the points worked out below.
    ShownView shown(text.document.get(), QSize(700, 1800));
    PDFView &view = shown.view;
    view.setScaleFactor(1.0);
    const PDFPage *first = text.page.get();
    const PDFPage *second = text.document->pageAtIndex(1).get();
    QWidget *target = view.documentView();
    const int here = int(first->string().indexOf("here"));
    const QPoint from = characterPoint(view, first, here, true);
    // Index 6 is the "r", and its right side takes it in, so the whole of "Another" is selected.
    const QPoint to = characterPoint(view, second, 6, false); // after "Anothe"
    QTest::mousePress(target, Qt::LeftButton, {}, from);
    QTest::mouseMove(target, to);
    QTest::mouseRelease(target, Qt::LeftButton, {}, to);
    ASSERT_TRUE(view.currentSelection());
    // The text from the two pages is joined by a newline.
    EXPECT_EQ(view.currentSelection()->string(), "here\nAnother");
}

TEST(PDFView, CentersTheSelectionAndPaintsSelectionsOverThePage)
{
    auto document = openedDocument(PDFFixtures::textPDF(5));
    ShownView shown(document.get());
    PDFView &view = shown.view;
    view.setScaleFactor(1.0);
    const std::shared_ptr<PDFPage> page = document->pageAtIndex(3);
    const std::shared_ptr<PDFSelection> word = page->selectionForRange(0, 4); // "Page"
    ASSERT_TRUE(word);
    view.setCurrentSelection(word);
    view.centerSelectionInVisibleArea();
    EXPECT_EQ(indexOfCurrent(view), 3);
    // Converted after the view has scrolled, since positions in the view depend on where it
    // stands.
    const QRectF shownWord = view.convertRectFromPage(word->boundsForPage(page.get()), page.get());
    // The page is narrower than the view, so only the height can centre.
    EXPECT_NEAR(shownWord.center().y(), QRectF(view.viewport()->rect()).center().y(), 1.0);
    EXPECT_TRUE(QRectF(view.viewport()->rect()).contains(shownWord));

    // A highlight in its own colour shows over the paper where its text is.
    view.clearSelection();
    // The colour is set on a copy, which leaves the selection made above as it is.
    const std::shared_ptr<PDFSelection> marked = word->copy();
    marked->setColor(Qt::red);
    view.setHighlightedSelections({marked});
    const QImage picture = view.viewport()->grab().toImage();
    // One pixel in from the corner avoids the highlight's edge. Red is high in white paper too, so
    // it is the low green that tells the highlight from the page.
    const QColor inside = picture.pixelColor(shownWord.topLeft().toPoint() + QPoint(1, 1));
    EXPECT_GT(inside.red(), 200);
    EXPECT_LT(inside.green(), 60);
    // Forty pixels to the right of the highlight is paper again, where green is high.
    const QColor beside = picture.pixelColor(shownWord.topRight().toPoint() + QPoint(40, 0));
    EXPECT_GT(beside.green(), 200);
}

// Three pages; the first has a link to a point of the second and a link to
// a web page.
QByteArray linkedPDF()
{
    // Objects are numbered by their place in the list, so 6 and 7 are the two links. The tests
    // click at (100, 325) and (100, 125), the middles of their rectangles.
    return PDFFixtures::rawPDF({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] /Annots [6 0 R 7 0 R] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] >>",
        "<< /Type /Annot /Subtype /Link /Rect [50 300 150 350] /Border [0 0 0] /Dest [4 0 R /XYZ 0 200 null] >>",
        "<< /Type /Annot /Subtype /Link /Rect [50 100 150 150] /Border [0 0 0]"
        " /A << /S /URI /URI (https://example.com/) >> >>",
    });
}

// A view that notes the URLs it is asked to open instead of opening them.
class URLRecordingView : public PDFView
{
public:
    QList<QUrl> opened;

protected:
    // Does not call the base class, so a test that clicks a web link starts nothing on the
    // desktop.
    void openURL(const QUrl &url) override { opened.append(url); }
};

// Stands in for the desktop's handler of the schemes it is registered for.
class DesktopURLHandler : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
    // Has to be invokable, because QDesktopServices calls it by name.
    Q_INVOKABLE void open(const QUrl &url) { opened.append(url); }
};

TEST(PDFView, HandsOnlyWebAndMailAddressesToTheDesktop)
{
    DesktopURLHandler desktop;
    // The handler is also registered for file and smb, which the view is expected to hold back. If
    // such an address were handed over, it would appear in the list and not vanish into the real
    // desktop.
    const QStringList schemes = {QStringLiteral("https"), QStringLiteral("mailto"), QStringLiteral("file"),
                                 QStringLiteral("smb")};
    for (const QString &scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &desktop, "open");
    // No document is set: URL actions do not depend on one.
    PDFView view;
    for (const char *address : {"https://example.com/", "file:///usr/share/applications/evil.desktop",
                                "mailto:someone@example.com", "smb://server/share/run.exe"})
        view.performAction(std::make_shared<PDFActionURL>(QUrl(QString::fromLatin1(address))));
    // The registrations are global and must be gone before the handler is destroyed at the end of
    // the test.
    for (const QString &scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
    // The exact list checks the order and the absence of the other two addresses at once.
    EXPECT_EQ(desktop.opened,
              (QList<QUrl>{QUrl("https://example.com/"), QUrl("mailto:someone@example.com")}));
}

TEST(PDFView, FollowsClickedLinks)
{
    auto document = openedDocument(linkedPDF());
    URLRecordingView view;
    view.resize(600, 500);
    view.show();
    view.setDocument(document.get());
    const std::shared_ptr<PDFPage> first = document->pageAtIndex(0);
    QWidget *target = view.documentView();

    const QPoint onLink = viewPoint(view, first.get(), QPointF(100, 325));
    // The areas add up as flags: a link is an annotation, and it lies on a page.
    EXPECT_EQ(view.areaOfInterestForMouse(QPointF(onLink)), kPDFPageArea | kPDFAnnotationArea | kPDFLinkArea);
    QTest::mouseClick(target, Qt::LeftButton, {}, onLink);
    EXPECT_EQ(indexOfCurrent(view), 1);
    // The link names y = 200 on the second page, so that height must now be at the top of the
    // view.
    EXPECT_NEAR(view.convertPointFromPage(QPointF(0, 200), document->pageAtIndex(1).get()).y(), 0, 1.0);
    EXPECT_TRUE(view.canGoBack());
    // The link added a place to the history, and returning puts the first page back for the next
    // click.
    view.goBack();
    EXPECT_EQ(indexOfCurrent(view), 0);

    // The delay keeps this click apart from the one before, so the two are not taken for a double
    // click.
    QTest::mouseClick(target, Qt::LeftButton, {}, viewPoint(view, first.get(), QPointF(100, 125)), 600);
    EXPECT_EQ(view.opened, QList<QUrl>{QUrl("https://example.com/")});
    // A web link goes to openURL() and leaves the page where it was.
    EXPECT_EQ(indexOfCurrent(view), 0);

    // Beside the links there is only the page; outside it nothing.
    EXPECT_EQ(view.areaOfInterestForMouse(QPointF(viewPoint(view, first.get(), QPointF(250, 200)))),
              PDFAreaOfInterest(kPDFPageArea));
    const QRectF page = view.pageRectInView(first.get());
    // Three pixels left of the page is the margin, where no flag is set.
    EXPECT_EQ(view.areaOfInterestForMouse(QPointF(page.left() - 3, page.center().y())),
              PDFAreaOfInterest(kPDFNoArea));
}

// A link read with a go-to or URL action leads where its action leads now,
// after the action was changed as the inspector and scripts change it.
TEST(PDFView, FollowsWhereALinksActionLeadsNow)
{
    auto document = openedDocument(PDFFixtures::rawPDF({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] /Annots [6 0 R 7 0 R] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] >>",
        "<< /Type /Annot /Subtype /Link /Rect [50 300 150 350] /Border [0 0 0]"
        " /A << /S /GoTo /D [4 0 R /XYZ 0 200 null] >> >>",
        "<< /Type /Annot /Subtype /Link /Rect [50 100 150 150] /Border [0 0 0]"
        " /A << /S /URI /URI (https://example.com/) >> >>",
    }));
    const std::shared_ptr<PDFPage> first = document->pageAtIndex(0);
    const auto annotations = first->annotations();
    // Must hold before the list is indexed below. The order follows /Annots: the page link first,
    // the web link second.
    ASSERT_EQ(annotations.size(), 2);
    // The cast is not checked at run time, so it relies on the first link having a go-to action,
    // as written in the file above. The file's target is the second page; the action now names the
    // third.
    std::static_pointer_cast<PDFActionGoTo>(annotations[0]->mouseUpAction())
        ->setDestination(std::make_shared<PDFDestination>(document->pageAtIndex(2), QPointF(0, 200)));
    std::static_pointer_cast<PDFActionURL>(annotations[1]->mouseUpAction())->setURL(QUrl("https://example.org/"));

    URLRecordingView view;
    view.resize(600, 500);
    view.show();
    view.setDocument(document.get());
    QTest::mouseClick(view.documentView(), Qt::LeftButton, {}, viewPoint(view, first.get(), QPointF(100, 325)));
    // Index 2 is the changed target; the file's own would give 1.
    EXPECT_EQ(indexOfCurrent(view), 2);
    view.goBack();
    QTest::mouseClick(view.documentView(), Qt::LeftButton, {}, viewPoint(view, first.get(), QPointF(100, 125)), 600);
    EXPECT_EQ(view.opened, QList<QUrl>{QUrl("https://example.org/")});
}

} // namespace

#include "PDFViewTest.moc"

// A view that shows its pages turned upside down, as a turned slot of a
// printed sheet shows its page.
class TurningView : public PDFView
{
protected:
    // The painter applies the latest transformation first: the page is turned about its origin and
    // then moved back by its full size. A point (x, y) lands at (width - x, height - y), so on a
    // page of 200 by 100 the point (40, 25) goes to (160, 75).
    void drawPage(const PDFPage *page, QPainter *painter) override
    {
        const QSizeF size = page->sizeForBox(displayBox());
        painter->translate(size.width(), size.height());
        painter->rotate(180);
        PDFView::drawPage(page, painter);
    }
};

TEST(PDFView, ShowsAPageDrawnUpsideDownTurned)
{
    // A black bar at the page's lower left and nothing at its upper right.
    auto document = openedDocument(PDFFixtures::rawPDF({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R >>",
        PDFFixtures::stream("0 g 10 10 60 30 re f"),
    }));
    TurningView view;
    view.resize(400, 300);
    view.show();
    view.setDocument(document.get());
    // Rendering takes place in the background, so the page has to be drawn before the picture is
    // taken.
    ASSERT_TRUE(showsCurrentPageDrawn(view));
    const PDFPage *page = document->pageAtIndex(0).get();
    const QImage shot = view.viewport()->grab().toImage();
    // Positions in the view are logical pixels while the grabbed image is in device pixels, hence
    // the factor.
    const auto grey = [&](QPointF point) {
        return qGray(shot.pixel(view.convertPointFromPage(point, page).toPoint() * shot.devicePixelRatio()));
    };
    // The bar's centre, turned about the page's centre, and where it was.
    EXPECT_LT(grey(QPointF(160, 75)), 64);
    // The bar spans 10 to 70 across and 10 to 40 up, so its centre is (40, 25) in the file. White
    // there shows that the bar has moved and was not just drawn twice.
    EXPECT_GT(grey(QPointF(40, 25)), 192);
}
