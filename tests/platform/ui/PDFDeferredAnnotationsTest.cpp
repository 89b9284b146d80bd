/*
 * Checks that a page is painted before its annotations are read, first through the two widgets and
 * then on the queue class alone. The widget tests share a one-page document with a red square and
 * a count of red pixels, so the annotation's absence and later presence show in a grabbed picture.
 * The queue test calls mayDraw() itself, turns the event loop by hand and records the pages that
 * its callback reports.
 */
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/ui/PDFDeferredAnnotations.h"
#include "platform/ui/PDFThumbnailView.h"
#include "platform/ui/PDFView.h"
#include "support/PDFFixtures.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One page whose file holds a red square annotation over most of it.
std::unique_ptr<PDFDocument> squarePDF()
{
    // The strings become numbered objects in the order given, so "4 0 R" in the page's /Annots is
    // the square in the fourth string.
    return PDFDocument::makeWithData(PDFFixtures::rawPDF({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] /Annots [4 0 R] >>",
        "<< /Type /Annot /Subtype /Square /Rect [20 20 280 380] /C [1 0 0] /IC [1 0 0] >>",
    }));
}

// grab() paints the widget there and then, so a call to this is itself a paint and not just a look
// at an earlier one.
int redPixels(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor color = image.pixelColor(x, y);
            red += color.red() > 200 && color.green() < 60 && color.blue() < 60;
        }
    }
    return red;
}

// A view's first paint shows the page without reading its annotations; they
// are read once the page's rendering has been shown, and drawn then.
void expectAnnotationsAfterContent(QWidget *paintedWidget, const PDFPage &page)
{
    // This first grab has to come before the event loop turns, or the reading could already have
    // happened. The waits below turn the loop, and the last one also paints again at each poll.
    EXPECT_EQ(redPixels(paintedWidget), 0);
    EXPECT_FALSE(page.hasReadAnnotations());
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.hasReadAnnotations(); }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return redPixels(paintedWidget) > 1000; }, 20000));
}

} // namespace

TEST(PDFDeferredAnnotationsView, ReadsAPagesAnnotationsAfterShowingItsContent)
{
    auto document = squarePDF();
    PDFView view;
    view.resize(600, 500);
    view.show();
    view.setDocument(document.get());
    expectAnnotationsAfterContent(view.documentView(), *document->pageAtIndex(0));
    view.setDocument(nullptr);
}

TEST(PDFDeferredAnnotationsView, ThumbnailsReadAnnotationsAfterShowingContent)
{
    auto document = squarePDF();
    PDFView view;
    view.resize(600, 500);
    // This view is not shown, so the paints that lead to the reading are those of the thumbnails.
    view.setDocument(document.get());
    PDFThumbnailView thumbnails;
    thumbnails.resize(300, 500);
    thumbnails.show();
    thumbnails.setPDFView(&view);
    expectAnnotationsAfterContent(thumbnails.viewport(), *document->pageAtIndex(0));
    thumbnails.setPDFView(nullptr);
    view.setDocument(nullptr);
}

TEST(PDFDeferredAnnotationsQueue, ReadsOnlyShownPagesThatStillWait)
{
    auto document = PDFDocument::makeWithData(PDFFixtures::textPDF(3));
    const auto first = document->pageAtIndex(0), second = document->pageAtIndex(1), third = document->pageAtIndex(2);
    QList<const PDFPage *> told;
    QObject owner;
    PDFDeferredAnnotations deferred([&](const PDFPage &page) { told.append(&page); }, &owner);

    // A page passed with false is refused and not put in line: it is still unread after the wait
    // in which the second page is read.
    EXPECT_FALSE(deferred.mayDraw(*first, false));
    EXPECT_FALSE(deferred.mayDraw(*second, true));
    // Asking again while the page waits does not queue it twice; the callback reports it once.
    EXPECT_FALSE(deferred.mayDraw(*second, true));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 5000));
    EXPECT_EQ(told, QList<const PDFPage *>{second.get()});
    EXPECT_FALSE(first->hasReadAnnotations());
    // Once the page's annotations are read it may be drawn, whatever the second argument.
    EXPECT_TRUE(deferred.mayDraw(*second, false));

    // The third page is waiting when clear() drops it. No event is processed between the two
    // calls, so the read cannot slip in first, and processEvents() then shows that nothing is left
    // to run.
    EXPECT_FALSE(deferred.mayDraw(*third, true));
    deferred.clear();
    QCoreApplication::processEvents();
    EXPECT_FALSE(third->hasReadAnnotations());
    EXPECT_EQ(told.size(), 1);
}
