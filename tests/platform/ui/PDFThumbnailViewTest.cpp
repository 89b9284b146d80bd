/*
 * Exercises the thumbnail pane beside a live view: following the current page, selecting by click
 * and by index, keeping the selection when pages move, and drawing pictures made on workers. A
 * shared fixture builds the document, shows both widgets and connects them. The tests then act on
 * one side and read the result on the other, using cell rectangles in viewport coordinates both as
 * click targets and as proof of what is in sight.
 */
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/ui/PDFThumbnailView.h"
#include "platform/ui/PDFView.h"
#include "support/PDFFixtures.h"

#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Members are destroyed in reverse order, so the thumbnails go before the view they follow and the
// view before the document it shows.
struct Views {
    explicit Views(int pageCount = 8)
    {
        document = PDFDocument::makeWithData(PDFFixtures::textPDF(pageCount));
        view.resize(600, 500);
        view.show();
        view.setDocument(document.get());
        thumbnails.resize(300, 500);
        thumbnails.show();
        thumbnails.setPDFView(&view);
    }
    // Both links are cut while all three objects still live, the thumbnails' first because they
    // depend on the view.
    ~Views()
    {
        thumbnails.setPDFView(nullptr);
        view.setDocument(nullptr);
    }
    std::unique_ptr<PDFDocument> document;
    PDFView view;
    PDFThumbnailView thumbnails;
};

// Gives -1 when nothing or more than one page is selected, so a comparison with a page index also
// proves that the selection is single.
int selectedIndex(const Views &views)
{
    const auto pages = views.thumbnails.selectedPages();
    return pages.size() == 1 ? views.document->indexForPage(pages.first().get()) : -1;
}

TEST(PDFThumbnailView, FollowsTheViewAndTakesItToTheClickedPage)
{
    Views views;
    EXPECT_TRUE(views.thumbnails.selectedIndexes().isEmpty());
    views.view.goToPage(views.document->pageAtIndex(6));
    EXPECT_TRUE(views.thumbnails.selectedIndexes().isEmpty()) << "reading selects nothing";
    // The current page's picture is scrolled into sight.
    const QRect cell = views.thumbnails.cellRect(6);
    // A top of at least 0 and a bottom within the viewport's height mean that the whole cell is in
    // sight, not just a part of it.
    EXPECT_GE(cell.top(), 0);
    EXPECT_LE(cell.bottom(), views.thumbnails.viewport()->height());

    // Showing page 6 may have scrolled cell 2 out of the viewport, where a click at its centre
    // would miss it.
    views.thumbnails.verticalScrollBar()->setValue(0);
    QTest::mouseClick(views.thumbnails.viewport(), Qt::LeftButton, {}, views.thumbnails.cellRect(2).center());
    EXPECT_EQ(views.view.currentPage(), views.document->pageAtIndex(2));
    EXPECT_EQ(selectedIndex(views), 2);
    EXPECT_EQ(views.thumbnails.pageAtPoint(views.thumbnails.cellRect(3).center()), views.document->pageAtIndex(3));
}

TEST(PDFThumbnailView, KeepsTheCurrentPageInSightWhenResized)
{
    // As when the view goes full screen and back: the pane widens to
    // several columns while the reader moves on, then narrows again.
    Views views(60);
    // More columns put page 50 in an earlier row than a single column does, so a scroll position
    // kept from the wide layout would show other pages after narrowing.
    views.thumbnails.resize(1200, 500);
    views.view.goToPage(views.document->pageAtIndex(50));
    views.thumbnails.resize(300, 500);
    const QRect cell = views.thumbnails.cellRect(50);
    EXPECT_GE(cell.top(), 0);
    EXPECT_LE(cell.bottom(), views.thumbnails.viewport()->height());
}

// The selected pages stay selected where the page list moved them; when
// they went, the pages in their places are.
TEST(PDFThumbnailView, KeepsTheSelectedPagesWhenThePagesChange)
{
    Views views;
    views.thumbnails.setAllowsMultipleSelection(true);
    views.thumbnails.selectIndexes({2, 5});
    views.document->insertPageAtIndex(views.document->pageAtIndex(7)->copy(), 0);
    views.thumbnails.reloadPages();
    // The copy inserted at 0 pushes each page one place on, so 2 and 5 become 3 and 6.
    EXPECT_EQ(views.thumbnails.selectedIndexes(), (QList<int>{3, 6}));
    // The higher index goes first, as removing 3 would shift 6 to 5. Seven of the nine pages
    // remain, so 6 is still a valid index afterwards.
    views.document->removePageAtIndex(6);
    views.document->removePageAtIndex(3);
    views.thumbnails.reloadPages();
    EXPECT_EQ(views.thumbnails.selectedIndexes(), (QList<int>{3, 6}));
}

TEST(PDFThumbnailView, SelectsSeveralPagesWhenAllowed)
{
    Views views;
    views.thumbnails.setAllowsMultipleSelection(true);
    QWidget *target = views.thumbnails.viewport();
    QTest::mouseClick(target, Qt::LeftButton, {}, views.thumbnails.cellRect(0).center());
    QTest::mouseClick(target, Qt::LeftButton, Qt::ControlModifier, views.thumbnails.cellRect(2).center());
    EXPECT_EQ(views.thumbnails.selectedPages().size(), 2);
    // The Ctrl-click on page 2 set the anchor, and the Shift-click replaces the selection with the
    // range from there, so page 0 drops out.
    QTest::mouseClick(target, Qt::LeftButton, Qt::ShiftModifier, views.thumbnails.cellRect(4).center());
    EXPECT_EQ(views.thumbnails.selectedPages().size(), 3); // 2, 3, 4 from the anchor
    // Without multiple selection a modified click selects one page.
    views.thumbnails.setAllowsMultipleSelection(false);
    // Turning the mode off is enough to cut the three selected pages to one; no click is made
    // here.
    EXPECT_EQ(views.thumbnails.selectedPages().size(), 1);
}

TEST(PDFThumbnailView, RendersThePagesOnWorkers)
{
    Views views;
    views.thumbnails.viewport()->repaint();
    // The pictures arrive from the workers; the first shows the page's black
    // square at its lower left.
    const QRect cell = views.thumbnails.cellRect(0);
    QImage grabbed;
    // qWait() turns the event loop, which lets finished pictures be delivered, and each grab
    // paints again. The first dark pixel ends the test as passed; after 100 tries of 20 ms or more
    // it fails.
    for (int attempt = 0; attempt < 100; ++attempt) {
        QTest::qWait(20);
        grabbed = views.thumbnails.viewport()->grab().toImage();
        bool dark = false;
        for (int y = cell.top(); y < cell.bottom() && !dark; ++y) {
            for (int x = cell.left(); x < cell.right() && !dark; ++x)
                dark = qGray(grabbed.pixel(x, y)) < 40;
        }
        if (dark)
            return;
    }
    FAIL() << "the first page's picture never arrived";
}

} // namespace
